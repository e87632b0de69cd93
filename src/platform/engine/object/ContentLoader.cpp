// Two passes: first every object and component of the file is made, then fields are read, so that
// references may point anywhere in the tree (or, with "/", the scene).
#include "platform/engine/object/ContentLoader.h"

#include <algorithm>

#include "platform/engine/base/JsonText.h"
#include "platform/engine/object/Cloner.h"
#include "platform/engine/object/Codec.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Resources.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/object/TypeRegistry.h"

namespace dd {

using json = nlohmann::json;

// Builds game object trees from JSON in two passes that share one context, one queue and one set
// of counters. Create makes an object or copies a prefab, then Apply sets its keys and recurses
// through ReadChildren back into Create. ReadComponents only attaches or finds components and
// queues a Pending for each, and ReadFields later drains that queue. ReadFields has to come after
// the last Create of a load, since a field may refer to an object made late. The queue holds raw
// pointers into the tree and the JSON, so both must outlive it.
class ContentLoader::Build {
public:
    Build(const TypeRegistry& registry, const std::string& file, const Scene* scene) : _registry(registry) {
        _context.file = file;
        _context.scene = scene;
        _context.registry = &registry;
    }

    int Errors() const { return _context.errors; }
    ContentContext& Context() { return _context; }

    // An object from its description, or null when the item has to be skipped.
    std::unique_ptr<GameObject> Create(const json& j, GameObject* fileRoot) {
        if (!j.is_object()) {
            _context.Error("expected an object description");
            return nullptr;
        }
        std::unique_ptr<GameObject> object;
        bool instance = false;
        if (auto prefab = j.find("prefab"); prefab != j.end()) {
            ContentContext::Segment at(_context, "prefab");
            // The count is kept so that the general message below appears only when the failed
            // load reported nothing itself. One bad prefab then gives no second line here.
            const int before = _context.errors;
            GameObject* original =
                prefab->is_string() ? Resources::Load(prefab->get<std::string>(), &_context) : nullptr;
            if (!original) {
                if (_context.errors == before) _context.Error("cannot instantiate " + prefab->dump());
                return nullptr;
            }
            // The whole prefab is measured before the copy, so a refused one costs no copying.
            if (!WithinLimits(Measure(*original))) return nullptr;
            // The keys of this entry are applied to the copy, which leaves the loaded original as
            // it was for other instances.
            object = Cloner::Copy(*original, "");
            instance = true;
        } else {
            if (!WithinLimits({1, 1})) return nullptr;
            object = std::make_unique<GameObject>();
        }
        // Depth is raised only while this object is filled in. The topmost object is checked at 0
        // + 1 levels and its child at 1 + 1, so level 64 still fits and level 65 is refused.
        ++_depth;
        // The topmost object becomes its own root. Everything below it, nested prefabs included,
        // is handed that same root.
        Apply(*object, j, fileRoot ? fileRoot : object.get(), instance);
        --_depth;
        return object;
    }

    // Entries are read in the order they were queued. The path segments of the first pass are gone
    // by now, so each entry brings back its saved root and location before its fields are read,
    // and error lines still point at the right place.
    void ReadFields() {
        for (const Pending& p : _pending) {
            _context.root = p.root;
            _context.SetLocation(p.location);
            for (auto& [key, value] : p.fields->items()) {
                // The first pass has already used this key to choose the component; it is not a
                // field.
                if (key == "type") continue;
                ContentContext::Segment at(_context, key);
                // The field may be declared in a base type, whose part of the component can lie at
                // another address. The reader therefore gets the pointer cast to the declaring
                // type, not to the entry's own type.
                const TypeInfo* owner = nullptr;
                if (const FieldInfo* field = p.type->FindField(key, &owner))
                    field->read(owner->cast(*p.component), value, _context);
                else _context.Error("unknown field \"" + key + "\" of " + p.type->name);
            }
            // This looks at the component after reading, so a value that an instance inherited
            // from its prefab counts as set even when the entry doesn't mention it.
            CheckRequired(p);
        }
        _pending.clear();
    }

private:
    struct Size {
        int objects;
        int height;  // levels of objects, the root's included
    };

    // Recursive count of a tree and its height. A root with two children, one of which has a child
    // of its own, gives 4 objects and height 3.
    static Size Measure(const GameObject& tree) {
        Size size{1, 1};
        for (int i = 0; i < tree.transform().childCount(); ++i) {
            const Size child = Measure(tree.transform().GetChild(i).gameObject());
            size.objects += child.objects;
            size.height = std::max(size.height, child.height + 1);
        }
        return size;
    }

    // Counts a tree about to be made at the current depth; past a limit, says so once and refuses it.
    bool WithinLimits(Size tree) {
        // Objects are counted only when the tree is accepted, and a prefab is accepted or refused
        // as a whole. With 99998 objects made, a prefab of 5 is refused and the count stays, so a
        // single object after it still fits. Likewise at depth 62 a tree of height 3 is refused,
        // because 65 is over 64.
        const bool fits =
            _objects + tree.objects <= ContentLoader::kMaxObjects && _depth + tree.height <= ContentLoader::kMaxDepth;
        if (fits) _objects += tree.objects;
        else if (!_limitReported) {
            _limitReported = true;
            _context.Error("more than " + std::to_string(ContentLoader::kMaxObjects) +
                           " objects or nested deeper than " + std::to_string(ContentLoader::kMaxDepth) +
                           ": left out, with every such object after it");
        }
        return fits;
    }

    // A component waiting for its fields. The location is a copy because the context moves on,
    // while the other members point at things owned elsewhere: the component by its object, the
    // fields by the caller's document.
    struct Pending {
        Component* component;
        const TypeInfo* type;
        const json* fields;
        std::string location;
        GameObject* root;
    };

    // Each required field of the component (its bases' included) that is still empty, once its fields are read.
    void CheckRequired(const Pending& p) {
        // Fields are looked up type by type along the base chain, and each is written back to JSON
        // through a cast to the type that declares it. The test thus judges the value now held,
        // whatever its C++ type.
        for (const TypeInfo* type = p.type; type; type = type->base)
            for (const FieldInfo& field : type->fields)
                if (field.required && IsEmpty(field.ToJson(type->cast(*p.component))))
                    _context.Error("\"" + field.name + "\" of " + p.type->name + " is not set");
    }

    // Null, an empty list and a list with any null element count as empty. The values 0, false and
    // "" count as set.
    static bool IsEmpty(const json& value) {
        if (!value.is_array()) return value.is_null();
        return value.empty() || std::any_of(value.begin(), value.end(), [](const json& v) { return v.is_null(); });
    }

    // The JSON library keeps object keys sorted, so they arrive alphabetically and not in file
    // order: "children" is handled before "components" and "name". No branch may depend on a key
    // that sorts later. An absent key leaves the default, or in an instance the prefab's value.
    void Apply(GameObject& object, const json& j, GameObject* root, bool instance) {
        for (auto& [key, value] : j.items()) {
            ContentContext::Segment at(_context, key);
            if (key == "prefab") continue;
            if (key == "name") Codec<std::string>::Read(object.name, value, _context);
            else if (key == "tag") Codec<std::string>::Read(object.tag, value, _context);
            else if (key == "layer") ReadLayer(object, value);
            else if (key == "active") ReadActive(object, value);
            else if (key == "position") ReadVector(object.transform(), &Transform::SetLocalPosition, value);
            else if (key == "rotation") ReadRotation(object, value);
            else if (key == "scale") ReadVector(object.transform(), &Transform::SetLocalScale, value);
            else if (key == "components") ReadComponents(object, value, root, instance);
            else if (key == "children") ReadChildren(object, value, root, instance);
            else _context.Error("unknown key \"" + key + "\"");
        }
    }

    void ReadLayer(GameObject& object, const json& value) {
        // Starting from the current layer means that a read which leaves the variable alone
        // changes nothing.
        int layer = object.layer;
        Codec<int>::Read(layer, value, _context);
        if (layer < 0 || layer > 31) _context.Error("layer must be 0..31");
        else object.layer = layer;
    }

    void ReadActive(GameObject& object, const json& value) {
        bool active = object.activeSelf();
        Codec<bool>::Read(active, value, _context);
        object.SetActive(active);
    }

    void ReadVector(Transform& transform, void (Transform::*set)(const glm::vec3&), const json& value) {
        glm::vec3 v(0.0f);
        // The setter runs only if reading added no error, so a malformed vector leaves the pose as
        // it was and never applies a partly read one.
        const int before = _context.errors;
        Codec<glm::vec3>::Read(v, value, _context);
        if (_context.errors == before) (transform.*set)(v);
    }

    void ReadRotation(GameObject& object, const json& value) {
        ReadVector(object.transform(), &Transform::SetLocalEulerAngles, value);
    }

    void ReadComponents(GameObject& object, const json& list, GameObject* root, bool instance) {
        if (!list.is_array()) {
            _context.Error("expected a list of components");
            return;
        }
        std::map<const TypeInfo*, int> seen;  // an instance's n-th entry of a type overrides its n-th component
        for (size_t i = 0; i < list.size(); ++i) {
            ContentContext::Segment at(_context, i);
            const json& entry = list[i];
            // For an entry that isn't an object the end iterator stands in, so the next test
            // catches both cases before the iterator is dereferenced.
            auto type = entry.is_object() ? entry.find("type") : entry.end();
            if (type == entry.end() || !type->is_string()) {
                _context.Error("a component needs a \"type\"");
                continue;
            }
            const TypeInfo* info = _registry.Find(type->get<std::string>());
            if (!info || info->kind != TypeInfo::Kind::Component) {
                _context.Error("unknown component type \"" + type->get<std::string>() + "\"");
                continue;
            }
            // The counter starts at 0 for each type. If the prefab has one component of a type and
            // the instance lists two, the first entry overrides it with n = 0; the second asks for
            // n = 1, finds nothing and adds a component.
            Component* target = instance ? NthOfType(object, *info, seen[info]++) : nullptr;
            // The GameObject constructor has already made the Transform, so an entry for it fills
            // in the existing one, in plain objects too.
            if (!target && info == TypeSlot<Transform>::info) target = &object.transform();
            if (!target) {
                if (!info->create) {
                    _context.Error("component type \"" + info->name + "\" cannot be added");
                    continue;
                }
                target = &object.AddComponent(info->create(), info);
            }
            // The entry is kept by address, which holds because the document is not changed during
            // the load.
            _pending.push_back({target, info, &entry, _context.Location(), root});
        }
    }

    // Derived types match as well. Short-circuiting lowers n only on a match: with n = 1 the first
    // match brings it to 0 and the second is returned.
    static Component* NthOfType(GameObject& object, const TypeInfo& type, int n) {
        for (auto& c : object.Components())
            if (c->Type() && c->Type()->IsA(type) && n-- == 0) return c.get();
        return nullptr;
    }

    void ReadChildren(GameObject& object, const json& list, GameObject* root, bool instance) {
        if (!list.is_array()) {
            _context.Error("expected a list of children");
            return;
        }
        for (size_t i = 0; i < list.size(); ++i) {
            ContentContext::Segment at(_context, i);
            const json& entry = list[i];
            // In an instance, an entry naming an existing child (and no file of its own) overrides it.
            if (instance && entry.is_object() && !entry.contains("prefab") && entry.contains("name") &&
                entry["name"].is_string()) {
                // The parent test limits overrides to direct children, whatever Find matches. A
                // name without such a child falls through to Create and becomes an additional
                // child.
                if (Transform* existing = object.transform().Find(entry["name"].get<std::string>());
                    existing && existing->parent() == &object.transform()) {
                    // No limit check is needed for the existing child, which was counted when its
                    // prefab was measured. Depth still rises, so that new objects below it are
                    // checked at their real level.
                    ++_depth;
                    Apply(existing->gameObject(), entry, root, true);
                    --_depth;
                    continue;
                }
            }
            if (auto child = Create(entry, root)) object.transform().AddChild(std::move(child));
        }
    }

    const TypeRegistry& _registry;
    ContentContext _context;
    std::vector<Pending> _pending;
    int _objects = 0;  // made so far, instances' copies included
    int _depth = 0;    // of the object being filled in
    bool _limitReported = false;
};

std::unique_ptr<GameObject> ContentLoader::BuildTree(const json& tree, const std::string& file, const Scene* scene,
                                                     int* errors) const {
    Build build(_registry, file, scene);
    auto root = build.Create(tree, nullptr);
    // A refused description still yields an empty object named after the file. Nothing was queued
    // in that case, so ReadFields has no work.
    if (!root) root = std::make_unique<GameObject>(file);
    build.ReadFields();
    if (errors) *errors += build.Errors();
    return root;
}

int ContentLoader::BuildScene(const json& document, const std::string& file, Scene& scene) const {
    Build build(_registry, file, &scene);
    // Both a document that isn't an object and a missing key end up as the end iterator, and from
    // there as a null pointer.
    const auto found = document.is_object() ? document.find("objects") : document.end();
    const json* objects = found != document.end() ? &*found : nullptr;
    if (!objects || !objects->is_array()) {
        ContentContext context;
        context.file = file;
        context.Error("a scene needs a list \"objects\"");
        return 1;
    }
    {
        ContentContext::Segment list(build.Context(), "objects");
        for (size_t i = 0; i < objects->size(); ++i) {
            ContentContext::Segment at(build.Context(), i);
            if (auto root = build.Create((*objects)[i], nullptr)) scene.AddRoot(std::move(root));
        }
    }
    // All roots are in the scene by now, so a path starting with "/" can reach any of them,
    // including those listed later.
    build.ReadFields();
    return build.Errors();
}

// Null JSON stands for failure, so a file whose whole content is the literal null looks the same
// to the caller.
json ContentLoader::ReadFile(const std::string& resourcePath, ContentContext* from) {
    auto file = Resources::Resolve(resourcePath, ".json", from);
    if (!file) return nullptr;
    std::string why;
    auto document = JsonText::ReadFile(*file, why);
    if (!document) {
        ContentContext::Report(from, resourcePath + ".json: " + why);
        return nullptr;
    }
    return std::move(*document);
}

}  // namespace dd
