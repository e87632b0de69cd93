// Scene: a set of root objects that load and unload together. The world holds the active scene and
// the persistent set of objects marked DontDestroyOnLoad; a scene owns its roots.
// Only objects of a loaded scene are active and get callbacks.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace dd {

class GameObject;

class Scene {
public:
    Scene(std::string name, int buildIndex) : _name(std::move(name)), _buildIndex(buildIndex) {}
    ~Scene();

    const std::string& name() const { return _name; }
    int buildIndex() const { return _buildIndex; }  // -1 for the persistent set
    bool isLoaded() const { return _loaded; }
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return _roots; }

    // Adds a root object (and its subtree) and, when the scene is loaded, activates it.
    GameObject& AddRoot(std::unique_ptr<GameObject> root);
    // First root by exact name, or a path from the roots ("Canvas/HUD/TaskText"). Null when absent.
    GameObject* Find(std::string_view path) const;

private:
    friend class World;
    friend class Transform;

    std::unique_ptr<GameObject> DetachRoot(GameObject& root);

    std::string _name;
    int _buildIndex;
    bool _loaded = false;
    std::vector<std::unique_ptr<GameObject>> _roots;
};

}  // namespace dd
