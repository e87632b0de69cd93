// Idle motions at a fixed frame time: each goes from the rest pose to the far end and back, eased,
// and a destroyed tween leaves its object where it was.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/anim/Tween.h"
#include "platform/engine/object/World.h"
#include "platform/shell/RunServices.h"

namespace dd {
namespace {

class TweenTest : public ::testing::Test {
protected:
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) world.Frame(1.0 / 60.0);
    }
    RunServices run{RunDescription::WorldOnly(nullptr)};
    World& world = run.world();
};

TEST_F(TweenTest, EachMotionSwingsToItsFarEndAndBack) {
    const glm::vec3 rest{1.0f, 2.0f, 3.0f};
    // duration 0.5 s = 30 frames to the far end; the ease puts a quarter of the way at 10 frames.
    const struct {
        int frames;
        float part;  // of the way from rest to the far end
    } samples[] = {{10, 0.25f}, {15, 0.5f}, {30, 1.0f}, {45, 0.5f}, {60, 0.0f}, {90, 1.0f}};
    for (TweenMotion motion : {TweenMotion::Move, TweenMotion::Rotate, TweenMotion::Scale}) {
        SCOPED_TRACE(static_cast<int>(motion));
        GameObject& card = GameObject::Create("Card");
        card.transform().SetLocalPosition(rest);
        card.transform().SetLocalScale(rest);
        card.transform().SetLocalEulerAngles({0.0f, 30.0f, 0.0f});
        const glm::quat restRotation = card.transform().localRotation();
        Tween& tween = card.AddComponent<Tween>();
        tween.motion = motion;
        tween.amount = {0.0f, 0.0f, 8.0f};
        tween.duration = 0.5f;
        Step(1);  // Start takes the rest pose; this frame's update already moves a little
        int frame = 1;
        for (const auto& s : samples) {
            Step(s.frames - frame);
            frame = s.frames;
            const Transform& t = card.transform();
            const glm::vec3 moved = rest + glm::vec3(0.0f, 0.0f, 8.0f * s.part);
            const glm::quat turned = restRotation * Transform::Euler({0.0f, 0.0f, 8.0f * s.part});
            EXPECT_NEAR(glm::distance(t.localPosition(), motion == TweenMotion::Move ? moved : rest), 0.0f, 1e-4f)
                << frame;
            EXPECT_NEAR(glm::distance(t.localScale(), motion == TweenMotion::Scale ? moved : rest), 0.0f, 1e-4f)
                << frame;
            const glm::quat want = motion == TweenMotion::Rotate ? turned : restRotation;
            EXPECT_NEAR(std::abs(glm::dot(t.localRotation(), want)), 1.0f, 1e-6f) << frame;
        }
        Destroy(card);
        Step(1);
    }
}

TEST_F(TweenTest, ATweenHoldsWhileTheSimulationIsPausedAndGoesOnFromThereAfter) {
    GameObject& coin = GameObject::Create("Coin");
    Tween& tween = coin.AddComponent<Tween>();
    tween.motion = TweenMotion::Move;
    tween.amount = {0.0f, 1.0f, 0.0f};
    Step(10);
    const glm::vec3 held = coin.transform().localPosition();
    world.SetSimulationPaused(true);
    Step(20);
    EXPECT_EQ(coin.transform().localPosition(), held);
    world.SetSimulationPaused(false);
    Step(1);
    EXPECT_GT(coin.transform().localPosition().y, held.y);
    EXPECT_LT(coin.transform().localPosition().y, held.y + 0.05f);  // one frame on, not twenty
}

TEST_F(TweenTest, ADestroyedTweenStopsMovingItsObject) {
    GameObject& card = GameObject::Create("Card");
    Tween& tween = card.AddComponent<Tween>();
    tween.motion = TweenMotion::Rotate;
    tween.amount = {0.0f, 0.0f, 10.0f};
    tween.duration = 0.5f;
    Step(20);
    const glm::quat swayed = card.transform().localRotation();
    EXPECT_LT(std::abs(glm::dot(swayed, glm::quat(1, 0, 0, 0))), 0.9999f);  // it did move

    Destroy(tween);
    Step(1);  // gone at the end of the frame it was destroyed in, after its last update
    const glm::quat last = card.transform().localRotation();
    EXPECT_EQ(card.GetComponent<Tween>(), nullptr);
    Step(30);
    EXPECT_EQ(card.transform().localRotation(), last);
}

}  // namespace
}  // namespace dd
