// Root ownership of a scene.
#include "platform/engine/object/Scene.h"

#include "platform/engine/object/GameObject.h"

namespace dd {

// Holds the root objects of a scene: takes them in, gives them up and finds objects by path.
Scene::~Scene() = default;

GameObject& Scene::AddRoot(std::unique_ptr<GameObject> root) {
    GameObject& ref = *root;
    _roots.push_back(std::move(root));
    // The scene must be set first, since activation depends on whether it is loaded.
    ref.SetScene(this);
    ref.RefreshActivation();
    return ref;
}

std::unique_ptr<GameObject> Scene::DetachRoot(GameObject& root) {
    for (auto it = _roots.begin(); it != _roots.end(); ++it)
        if (it->get() == &root) {
            // Moved out before the erase, which would otherwise destroy the object.
            auto owned = std::move(*it);
            _roots.erase(it);
            return owned;
        }
    return nullptr;
}

GameObject* Scene::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (auto& root : _roots)
        if (root->name == first) {
            // The first root with the name decides; later roots of that name are not searched.
            if (slash == std::string_view::npos) return root.get();
            Transform* t = root->transform().Find(path.substr(slash + 1));
            return t ? &t->gameObject() : nullptr;
        }
    return nullptr;
}

}  // namespace dd
