/*
 * Checks when an Object dies: at once with its last Ref or, inside a CallbackScope, when the
 * outermost scope ends, unless a new handle was taken meanwhile.
 */
#include "engine/base/Object.h"

#include <gtest/gtest.h>

#include <functional>

using namespace engine;

namespace {

struct Probe : Object {
    ~Probe() override {
        if (onDeath) onDeath();
    }
    std::function<void()> onDeath;
};

TEST(Object, DiesWithItsLastHandleOrWhenTheOutermostCallbackReturns) {
    Ref<Probe> handle = make<Probe>();
    const WeakRef<Probe> watched = handle;
    {
        const CallbackScope outer;
        {
            const CallbackScope inner;
            handle.reset();
        }
        EXPECT_TRUE(watched);
    }
    EXPECT_FALSE(watched);
}

TEST(Object, SurvivesWhenTakenUpAgainInsideTheCallback) {
    Ref<Probe> handle = make<Probe>();
    const WeakRef<Probe> watched = handle;
    {
        const CallbackScope scope;
        handle.reset();
        // The object has no owner here but lives until the scope ends, so a new handle rescues it.
        handle = watched.get();
    }
    ASSERT_TRUE(watched);
    handle.reset();
    EXPECT_FALSE(watched);
}

TEST(Object, IsDestroyedOnceThoughItsDestructorTakesAHandle) {
    int deaths = 0;
    Ref<Probe> handle = make<Probe>();
    // self is a raw pointer: a Ref held in the probe's own member would keep it alive for good.
    handle->onDeath = [&deaths, self = handle.get()] {
        const CallbackScope scope;
        const Ref<Probe> again = self;
        ++deaths;
    };
    handle.reset();
    EXPECT_EQ(deaths, 1);
}

}  // namespace
