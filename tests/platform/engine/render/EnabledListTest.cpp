// EnabledList: the lists belong to the world their components live in, so a run inside another sees none of the
// outer run's cameras and gives the outer list back untouched when it closes.
#include "platform/engine/render/EnabledList.h"

#include <gtest/gtest.h>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/render/Camera.h"
#include "platform/shell/RunServices.h"

namespace dd {
namespace {

TEST(EnabledListTest, AWorldSeesOnlyItsOwnComponents) {
    RunServices outer(RunDescription::WorldOnly(nullptr));
    Camera& outerCamera = GameObject::Create("Outer").AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), &outerCamera);
    {
        RunServices inner(RunDescription::WorldOnly(nullptr));
        EXPECT_EQ(Camera::main(), nullptr);
        Camera& innerCamera = GameObject::Create("Inner").AddComponent<Camera>();
        EXPECT_EQ(Camera::main(), &innerCamera);
        EXPECT_EQ(EnabledList<Camera>::Items().size(), 1u);
    }
    EXPECT_EQ(EnabledList<Camera>::Items(), std::vector<Camera*>{&outerCamera});
}

}  // namespace
}  // namespace dd
