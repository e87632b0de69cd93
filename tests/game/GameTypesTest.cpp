// The registration list: every component type names its true base, so type-based look-ups (GetComponent,
// ComponentAs) answer as dynamic_cast would.
#include "game/GameTypes.h"

#include <gtest/gtest.h>

#include "platform/engine/object/Component.h"
#include "platform/engine/reflect/TypeInfo.h"
#include "platform/engine/reflect/TypeRegistry.h"

namespace dd {
namespace {

TEST(GameTypesTest, EveryComponentTypeIsOfItsRegisteredBasesExactlyWhenACastSaysSo) {
    static TypeRegistry types;  // the type slots point into it for the rest of the program
    RegisterGameTypes(types);
    std::vector<const TypeInfo*> components;
    types.ForEach([&](const TypeInfo& t) {
        if (t.kind == TypeInfo::Kind::Component && t.cast) components.push_back(&t);
    });
    ASSERT_FALSE(components.empty());
    for (const TypeInfo* made : components) {
        if (!made->create) continue;  // abstract
        const std::unique_ptr<Component> instance = made->create();
        for (const TypeInfo* base : components) {
            EXPECT_EQ(made->IsA(*base), base->cast(*instance) != nullptr) << made->name << " as " << base->name;
        }
    }
}

}  // namespace
}  // namespace dd
