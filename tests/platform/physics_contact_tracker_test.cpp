// The pairs of touching colliders from step to step, as both physics worlds track them.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/physics/world/ContactTracker.h"

using platform::physics_detail::ContactPhase;
using platform::physics_detail::ContactTracker;

namespace {

struct FakeCollider {
    int id;
    int GetInstanceID() const { return id; }
};

using Tracker = ContactTracker<FakeCollider, int>;

// One step: the pairs touching, then what the hooks hear, as "a-b:phase:side" lines.
std::vector<std::string> Step(Tracker& t,
                              const std::vector<std::pair<FakeCollider*, FakeCollider*>>& touching,
                              const std::vector<const FakeCollider*>& gone = {}) {
    t.BeginStep();
    for (auto [a, b] : touching) {
        bool swapped = false, made = false;
        t.Touch(a, b, swapped, made);
    }
    std::vector<std::string> heard;
    auto inWorld = [&](const Tracker::Pair& p) {
        for (const FakeCollider* g : gone)
            if (p.a == g || p.b == g) return false;
        return true;
    };
    t.Dispatch(inWorld, [&](const Tracker::Pair& p, bool sideA, ContactPhase phase) {
        const char* names[] = {"enter", "stay", "exit"};
        heard.push_back(std::to_string(p.a->id) + "-" + std::to_string(p.b->id) + ":" +
                        names[static_cast<int>(phase)] + ":" + (sideA ? "a" : "b"));
    });
    return heard;
}

using Lines = std::vector<std::string>;

}  // namespace

TEST(ContactTrackerTest, PairsBeginGoOnAndEndOncePerSide) {
    FakeCollider one{1}, two{2}, three{3};
    Tracker t;
    EXPECT_EQ(Step(t, {{&two, &one}}), (Lines{"1-2:enter:a", "1-2:enter:b"}));  // lower id first
    EXPECT_EQ(Step(t, {{&one, &two}, {&three, &one}}),
              (Lines{"1-2:stay:a", "1-2:stay:b", "1-3:enter:a", "1-3:enter:b"}));
    EXPECT_EQ(Step(t, {{&one, &three}}), (Lines{"1-3:stay:a", "1-3:stay:b", "1-2:exit:a", "1-2:exit:b"}));
    EXPECT_EQ(Step(t, {}), (Lines{"1-3:exit:a", "1-3:exit:b"}));
    EXPECT_EQ(Step(t, {}), Lines{});
}

TEST(ContactTrackerTest, ReportsOfTheSamePairInOneStepMakeOneEntry) {
    FakeCollider one{1}, two{2};
    Tracker t;
    t.BeginStep();
    bool swapped = false, made = false;
    Tracker::Pair& first = t.Touch(&two, &one, swapped, made);
    EXPECT_TRUE(made);
    EXPECT_TRUE(swapped);
    first.data = 7;
    Tracker::Pair& again = t.Touch(&one, &two, swapped, made);
    EXPECT_FALSE(made);
    EXPECT_FALSE(swapped);
    EXPECT_EQ(again.data, 7);
}

TEST(ContactTrackerTest, DroppedAndForgottenPairsSendNoEnd) {
    FakeCollider one{1}, two{2}, three{3};
    Tracker t;
    Step(t, {{&one, &two}, {&one, &three}});
    t.Drop(&two);  // removed by a hook: its collider may be gone by the next step
    EXPECT_EQ(Step(t, {}), (Lines{"1-3:exit:a", "1-3:exit:b"}));

    Step(t, {{&one, &two}});
    EXPECT_EQ(Step(t, {}, {&two}), Lines{});  // a collider out of the world hears no end
    Step(t, {{&one, &three}});
    t.Forget();  // a scene load
    EXPECT_EQ(Step(t, {}), Lines{});
}
