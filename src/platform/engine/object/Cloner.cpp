// Structure first, then fields, so every reference can be mapped to its copy.
#include "platform/engine/object/Cloner.h"

#include <utility>
#include <vector>

#include "platform/engine/base/Log.h"
#include "platform/engine/object/ContentContext.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/TypeInfo.h"

namespace dd {
namespace {

using Pairs = std::vector<std::pair<Component*, Component*>>;  // copy, original

}  // namespace

static std::unique_ptr<GameObject> CopyStructure(const GameObject& original, Remap& remap, Pairs& pairs);

// Works in two passes: CopyStructure builds the whole tree and fills `remap` and `pairs`, then the
// fields are copied. A field that refers to an object later in the tree can only be mapped once
// that object's copy exists.
std::unique_ptr<GameObject> Cloner::Copy(const GameObject& original, std::string_view suffix) {
    Remap remap;
    Pairs pairs;
    auto root = CopyStructure(original, remap, pairs);
    root->name += suffix;
    // Walks from the component's own type up through its bases, as each TypeInfo is asked only for
    // its own `fields`; `cast` gives the pointer that the field functions of that level expect.
    for (auto [copy, from] : pairs)
        for (const TypeInfo* t = from->Type(); t; t = t->base)
            for (const FieldInfo& field : t->fields) field.copy(t->cast(*copy), t->cast(*from), remap);
    return root;
}

static std::unique_ptr<GameObject> CopyStructure(const GameObject& original, Remap& remap, Pairs& pairs) {
    auto copy = std::make_unique<GameObject>(original.name);
    copy->tag = original.tag;
    copy->layer = original.layer;
    copy->SetActive(original.activeSelf());  // not in a scene yet: no callbacks
    Transform& t = copy->transform();
    t.SetLocalPosition(original.transform().localPosition());
    t.SetLocalRotation(original.transform().localRotation());
    t.SetLocalScale(original.transform().localScale());
    // The transform gets an entry of its own, so a reference to it follows the copy just as one to
    // the object does.
    remap.objects[&original] = copy.get();
    remap.objects[&original.transform()] = &t;

    for (size_t i = 1; i < original.Components().size(); ++i) {
        Component& component = *original.Components()[i];
        const TypeInfo* type = component.Type();
        if (!type || !type->create) {
            // A left-out component gets no entry in `remap`, so a copied reference to it still
            // points at the original's component.
            Log::Write("instantiate: left out a component of an unregistered type on \"" + original.name + "\"");
            continue;
        }
        Component& made = copy->AddComponent(type->create(), type);
        remap.objects[&component] = &made;
        pairs.emplace_back(&made, &component);
    }
    for (int i = 0; i < original.transform().childCount(); ++i)
        t.AddChild(CopyStructure(original.transform().GetChild(i).gameObject(), remap, pairs));
    return copy;
}

}  // namespace dd
