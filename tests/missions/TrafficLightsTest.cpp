// The city's traffic lights as a player sees them: each head shows one bright lamp at a time (green while no
// crossing has turned it red), the others dark.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Resources.h"
#include "platform/engine/object/World.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/shell/RunServices.h"
#include "support/game/SdkWorld.h"

namespace dd {
namespace {

// The visible lamps of a head whose colour is bright: lit, not a dark lens.
std::vector<std::string> LitLamps(const GameObject& head) {
    std::vector<std::string> lit;
    std::function<void(const GameObject&, const std::string&)> visit = [&](const GameObject& o,
                                                                           const std::string& lamp) {
        if (!o.activeSelf()) return;
        const MeshRenderer* renderer = o.GetComponent<MeshRenderer>();
        const Material* material = renderer ? renderer->sharedMaterial() : nullptr;
        if (material && std::max({material->color.r, material->color.g, material->color.b}) > 0.5f) lit.push_back(lamp);
        for (int i = 0; i < o.transform().childCount(); ++i) visit(o.transform().GetChild(i).gameObject(), lamp);
    };
    for (int i = 0; i < head.transform().childCount(); ++i) {
        const GameObject& lamp = head.transform().GetChild(i).gameObject();
        visit(lamp, lamp.name);
    }
    return lit;
}

TEST(TrafficLightsTest, EachTrafficLightShowsOneLightAtATime) {
    RunServices run{RunDescription::WorldOver(&GameServiceTypes(), DD_SOURCE_CONTENT)};
    const GameObject* city = Resources::Load("World/City");
    ASSERT_NE(city, nullptr);
    int heads = 0;
    std::function<void(const GameObject&)> find = [&](const GameObject& o) {
        if (o.name == "Head" && o.transform().Find("Red") && o.transform().Find("Green")) {
            ++heads;
            EXPECT_EQ(LitLamps(o), std::vector<std::string>{"Green"}) << o.transform().parent()->gameObject().name;
        }
        for (int i = 0; i < o.transform().childCount(); ++i) find(o.transform().GetChild(i).gameObject());
    };
    find(*city);
    EXPECT_GT(heads, 0);
}

}  // namespace
}  // namespace dd
