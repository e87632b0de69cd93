// Current<T>: scopes nest, the newest is current, closing one makes the one before current again, and with none
// open there is no current one; checked builds stop on scopes closed out of order.
#include "platform/engine/base/Current.h"

#include <gtest/gtest.h>

#include <optional>

namespace dd {
namespace {

struct Service {
    int id = 0;
};

TEST(CurrentTest, ScopesNestAndCloseBackToTheOneBefore) {
    Service outer{1}, inner{2};
    EXPECT_EQ(Current<Service>::Get(), nullptr);
    const unsigned installs = Current<Service>::Installs();
    {
        Current<Service>::Scope a(outer);
        EXPECT_EQ(Current<Service>::Get(), &outer);
        {
            Current<Service>::Scope b(inner);
            EXPECT_EQ(Current<Service>::Get(), &inner);
        }
        EXPECT_EQ(Current<Service>::Get(), &outer);
    }
    EXPECT_EQ(Current<Service>::Get(), nullptr);
    EXPECT_EQ(Current<Service>::Installs(), installs + 2);
}

#ifndef NDEBUG
// Opens two scopes and closes the first while the second is still open.
void CloseOutOfOrder() {
    Service first;
    Service second;
    std::optional<Current<Service>::Scope> outer(first);
    Current<Service>::Scope inner(second);
    outer.reset();
}

TEST(CurrentTest, ScopesClosedOutOfOrderStopCheckedBuilds) { EXPECT_DEATH(CloseOutOfOrder(), "reverse order"); }
#endif

}  // namespace
}  // namespace dd
