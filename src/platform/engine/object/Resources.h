// Resources: loads object templates and assets from the content folder by resource path, once each.
// "Levels/Level3" reads content/Levels/Level3.json; paths are checked (relative, no "..", inside the folder).
// Templates live outside every scene: Instantiate copies them in. Failures log one line and return null.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "platform/engine/object/Asset.h"

namespace dd {

class ContentContext;
class GameObject;
class TypeRegistry;
struct TypeInfo;

class Resources {
public:
    // Reads a resolved file; its problems are reported as errors of `from` (ContentContext::Report).
    using FileLoader = std::function<std::unique_ptr<Asset>(const std::filesystem::path& file, ContentContext* from)>;

    // Where content lives and which types it may name; clears the cache.
    static void Configure(std::filesystem::path contentRoot, const TypeRegistry* registry);
    static const std::filesystem::path& Root();
    static const TypeRegistry* Registry();

    // The template object tree of "<path>.json", or null. A missing, refused or unreadable file is
    // reported as an error of `from` (the content that names it) when given.
    static GameObject* Load(std::string_view path, ContentContext* from = nullptr);
    // An asset of type T: a data record ("<path>.json" naming its type) or a file read by the loader
    // registered for T with its extension.
    template <class T>
    static T* LoadAsset(std::string_view path) {
        return static_cast<T*>(LoadAsset(typeid(T), path));
    }
    static Asset* LoadAsset(const std::type_info& type, std::string_view path, ContentContext* from = nullptr);
    template <class T>
    static void AddFileLoader(std::string extension, FileLoader loader) {
        AddFileLoader(typeid(T), std::move(extension), std::move(loader));
    }
    static void AddFileLoader(const std::type_info& type, std::string extension, FileLoader loader);
    // Reads "<path>.json" as a data record of `type` (its "type" key must name it), uncached.
    static std::unique_ptr<Asset> ReadDataAsset(const TypeInfo& type, std::string_view path,
                                                ContentContext* from = nullptr);

    // The file of a resource path with the given extension ("" when the path carries it), if the path
    // is acceptable and inside the content folder; otherwise reports why.
    static std::optional<std::filesystem::path> Resolve(std::string_view path, std::string_view extension,
                                                        ContentContext* from = nullptr);
    // Whether "<path><extension>" is there (a link that cannot be followed is not), without throwing.
    static bool Exists(std::string_view path, std::string_view extension = ".json");
    // The resource path a template was loaded from, or "" when it is not a cached template root.
    static std::string PathOf(const GameObject& templateRoot);
    static void Clear();
};

}  // namespace dd
