// The resource cache: one template or asset per resource path for the whole run.
#include "platform/engine/object/Resources.h"

#include <map>
#include <typeindex>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "platform/engine/object/Codec.h"
#include "platform/engine/object/ContentLoader.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/TypeRegistry.h"

namespace dd {
namespace {

// Turns resource paths into object trees and assets and keeps the results in one process-wide
// cache. Load and LoadAsset look there first, store a null entry, then read the content and
// replace the null on success. A typed asset goes to the file loader registered for its type,
// otherwise to ReadDataAsset, which works from the type registry. Configure supplies that registry
// and empties the cache, so it has to run before templates or data records are loaded. The cache
// owns what it hands out; callers hold plain pointers that end with Clear.
struct FileKind {
    std::string extension;
    Resources::FileLoader load;
};

struct Cache {
    std::filesystem::path root = "content";
    std::filesystem::path canonicalRoot;  // the root with its links resolved, worked out at the first look-up
    const TypeRegistry* registry = nullptr;
    // Failed loads are kept as null, so a missing file is reported once.
    std::unordered_map<std::string, std::unique_ptr<GameObject>> templates;
    // Keyed by type as well as path, so one path asked for as two types gives two separate
    // entries.
    std::map<std::pair<std::type_index, std::string>, std::unique_ptr<Asset>> assets;
    std::unordered_map<std::type_index, FileKind> fileKinds;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

bool AcceptablePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos)
        return false;
    size_t start = 0;
    // Runs while start equals the size too, so a trailing slash is caught: for "a/" the second
    // pass starts at 2, finds an empty part and refuses the path.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

void Resources::Configure(std::filesystem::path contentRoot, const TypeRegistry* registry) {
    // Templates and assets read from the old folder with the old registry must not answer for the
    // new ones.
    Clear();
    TheCache().root = std::move(contentRoot);
    // Empty makes the next Resolve work out the canonical root of the new folder.
    TheCache().canonicalRoot.clear();
    TheCache().registry = registry;
}

const std::filesystem::path& Resources::Root() { return TheCache().root; }
const TypeRegistry* Resources::Registry() { return TheCache().registry; }

std::optional<std::filesystem::path> Resources::Resolve(std::string_view path, std::string_view extension,
                                                        ContentContext* from) {
    if (!AcceptablePath(path)) {
        ContentContext::Report(
            from, "refused resource path \"" + std::string(path) + "\" (must be relative, without \"..\")");
        return std::nullopt;
    }
    // The extension is joined to the string, so a dot already in the name stays: "v1.2" with
    // ".json" gives "v1.2.json".
    std::filesystem::path file = Root() / (std::string(path) + std::string(extension));
    // A link inside the folder must not lead out of it.
    std::error_code ec;
    std::filesystem::path& root = TheCache().canonicalRoot;
    if (root.empty()) root = std::filesystem::weakly_canonical(Root(), ec);
    // Skipped after a failure, because a second call that succeeds would clear ec and hide the
    // first error.
    const auto real = ec ? std::filesystem::path{} : std::filesystem::weakly_canonical(file, ec);
    const auto rel = real.lexically_relative(root);
    // A file outside the root gives a relative path that starts with "..": root /c and file /x/a
    // give "../x/a". The whole first component is compared, so a file named "..a" inside the root
    // passes.
    if (ec || rel.empty() || *rel.begin() == "..") {
        ContentContext::Report(from,
                               "refused resource path \"" + std::string(path) + "\" (outside the content folder)");
        return std::nullopt;
    }
    return file;
}

bool Resources::Exists(std::string_view path, std::string_view extension) {
    std::error_code ec;
    return std::filesystem::exists(Root() / (std::string(path) + std::string(extension)), ec);
}

GameObject* Resources::Load(std::string_view path, ContentContext* from) {
    Cache& cache = TheCache();
    std::string key(path);
    if (auto it = cache.templates.find(key); it != cache.templates.end()) return it->second.get();
    cache.templates[key] = nullptr;  // null while loading, so a file that includes itself fails
    if (!cache.registry) {
        ContentContext::Report(from, "no type registry to load \"" + key + "\"");
        return nullptr;
    }
    nlohmann::json document = ContentLoader::ReadFile(key, from);
    if (document.is_null()) return nullptr;
    auto tree = ContentLoader(*cache.registry).BuildTree(document, key + ".json", nullptr);
    cache.templates[key] = std::move(tree);
    return cache.templates[key].get();
}

Asset* Resources::LoadAsset(const std::type_info& type, std::string_view path, ContentContext* from) {
    Cache& cache = TheCache();
    auto key = std::make_pair(std::type_index(type), std::string(path));
    if (auto it = cache.assets.find(key); it != cache.assets.end()) return it->second.get();
    // Marks the asset as in progress: a loader that asks for the same type and path again gets
    // null instead of recursing.
    cache.assets[key] = nullptr;

    std::unique_ptr<Asset> asset;
    if (auto kind = cache.fileKinds.find(std::type_index(type)); kind != cache.fileKinds.end()) {
        if (auto file = Resolve(path, kind->second.extension, from)) asset = kind->second.load(*file, from);
    } else if (const TypeInfo* info = cache.registry ? cache.registry->Find(type) : nullptr;
               info && info->createAsset) {
        asset = ReadDataAsset(*info, path, from);
    } else {
        ContentContext::Report(from, "no loader for the asset \"" + std::string(path) + "\"");
    }
    if (!asset) return nullptr;
    asset->path = std::string(path);
    return (cache.assets[key] = std::move(asset)).get();
}

std::unique_ptr<Asset> Resources::ReadDataAsset(const TypeInfo& type, std::string_view path, ContentContext* from) {
    nlohmann::json document = ContentLoader::ReadFile(std::string(path), from);
    if (document.is_null()) return nullptr;
    ContentContext context;
    context.file = std::string(path) + ".json";
    context.registry = TheCache().registry;
    // is_object comes first because value() throws on JSON that is not an object.
    if (!document.is_object() || document.value("type", "") != type.name) {
        context.Error("expected an object with \"type\": \"" + type.name + "\"");
        return nullptr;
    }
    document.erase("type");
    auto asset = type.createAsset();
    ReadRecordFields(type.castAsset(*asset), type, document, context);
    return asset;
}

void Resources::AddFileLoader(const std::type_info& type, std::string extension, FileLoader loader) {
    TheCache().fileKinds[std::type_index(type)] = {std::move(extension), std::move(loader)};
}

// Compares addresses, so a child of a template or an instantiated copy gives an empty path, and
// the null entries of failed loads match nothing.
std::string Resources::PathOf(const GameObject& templateRoot) {
    for (auto& [path, tree] : TheCache().templates)
        if (tree.get() == &templateRoot) return path;
    return {};
}

// Destroys the cached objects, so pointers from earlier loads dangle afterwards. File loaders stay
// registered.
void Resources::Clear() {
    TheCache().templates.clear();
    TheCache().assets.clear();
}

}  // namespace dd
