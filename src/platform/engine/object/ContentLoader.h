// ContentLoader: builds object trees from the JSON files of the content folder (docs/ARCHITECTURE.md, "Content"):
// objects with pose, components and fields, children, instances of other files with overrides.
// Bad items log one line naming the file and JSON location and are skipped; a tree always comes back.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace dd {

class ContentContext;
class GameObject;
class Scene;
class TypeRegistry;

class ContentLoader {
public:
    // One load (a file with its instances of other files) makes at most kMaxObjects objects, nested at most
    // kMaxDepth deep; what lies beyond is left out with one error line.
    static constexpr int kMaxObjects = 100000;
    static constexpr int kMaxDepth = 64;

    explicit ContentLoader(const TypeRegistry& registry) : _registry(registry) {}

    // One object tree. Paths with a leading "/" resolve against `scene` (may be null). Adds the number
    // of problems found to `errors` when given.
    std::unique_ptr<GameObject> BuildTree(const nlohmann::json& tree, const std::string& file, const Scene* scene,
                                          int* errors = nullptr) const;
    // A scene file {"objects": [trees...]}: builds every root into `scene` (not yet activated).
    int BuildScene(const nlohmann::json& document, const std::string& file, Scene& scene) const;

    // Reads and parses a JSON file; reports why (as an error of `from` when given) and returns null JSON
    // when it cannot.
    static nlohmann::json ReadFile(const std::string& resourcePath, ContentContext* from = nullptr);

private:
    class Build;
    const TypeRegistry& _registry;
};

}  // namespace dd
