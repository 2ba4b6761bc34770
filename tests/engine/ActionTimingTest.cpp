// Where each action puts its node at chosen points of its time, the easing curves, and the interval that game code
// subclasses.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/scene/Actions.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scheduler.h"

using namespace engine;

namespace {

// At 2 seconds, a share of the time and a number of seconds differ: t = 0.5 is reached after 1
// second.
constexpr float kDuration = 2;
// The first step after starting shows t = 0 whatever its dt.
constexpr float kFirstStep = 1.0f / 60;
// Wide enough for expected values written to three decimals, such as 70.711 for 100 times the
// square root of 0.5.
constexpr float kTolerance = 1e-3f;

// Moves the scheduler that steps the actions on by dt seconds. No test here waits for real time.
void tick(float dt) {
    Scheduler::current().tick(dt);
}

// t is a share of the action's duration from 0 to 1, not seconds. The value is whatever the case's
// read function returns.
struct Sample {
    float t;
    Vec2 value;
};

// Holds functions rather than a finished node and action, so that the test loop can make both
// afresh for each case. The setup runs before the action starts, because actions that work by a
// difference count from the state they find.
struct TimingCase {
    const char* name;
    std::function<void(Node&)> setUp;
    std::function<Ref<Action>()> action;
    std::function<Vec2(const Node&)> read;
    std::vector<Sample> samples;  // in order, the first at t = 0
};

Vec2 position(const Node& node) {
    return node.getPosition();
}
Vec2 scale(const Node& node) {
    return {node.getScaleX(), node.getScaleY()};
}
// A single number goes in x. y stays 0, matching the 0 in the samples' second place.
Vec2 rotation(const Node& node) {
    return {node.getRotation(), 0};
}
Vec2 opacity(const Node& node) {
    return {node.getOpacity(), 0};
}
// A Vec2 has room for two channels, so green is not read.
Vec2 redAndBlue(const Node& node) {
    return {node.getColor().r, node.getColor().b};
}

TEST(ActionTiming, EachActionIsWhereItShouldBeAtTheStartHalfWayAndTheEnd) {
    // Makes a setup function that places the node. The position is captured by value because the
    // returned function is used after this call has ended.
    const auto at = [](Vec2 position) { return [position](Node& node) { node.setPosition(position); }; };
    const auto none = [](Node&) {};
    // Halves are rounded up for opacity and colour: 255 faded half way is 127.5 and reads 128. The
    // bezier from (0, 0) is at (50, 75) half way: x is (3 * 100 + 100) / 8 and y is (3 * 100 + 3 *
    // 100) / 8. The spline's 46.875 is the middle of its first segment, 50, plus (25 - 50) / 8
    // from the tangents at its two ends, with 53.125 likewise from 50 + (25 - 0) / 8.
    const std::vector<TimingCase> cases = {
        {"move by",
         at({10, 10}),
         [] { return MoveBy::create(kDuration, {100, -40}); },
         position,
         {{0, {10, 10}}, {0.5f, {60, -10}}, {1, {110, -30}}}},
        {"move to",
         at({10, 10}),
         [] { return MoveTo::create(kDuration, {110, 50}); },
         position,
         {{0, {10, 10}}, {0.5f, {60, 30}}, {1, {110, 50}}}},
        {"scale to",
         none,
         [] { return ScaleTo::create(kDuration, 3, -1); },
         scale,
         {{0, {1, 1}}, {0.5f, {2, 0}}, {1, {3, -1}}}},
        {"scale by",
         [](Node& node) { node.setScale(2); },
         [] { return ScaleBy::create(kDuration, 0.5f); },
         scale,
         {{0, {2, 2}}, {0.5f, {1.5f, 1.5f}}, {1, {1, 1}}}},
        // From 350 degrees to -90 the short way is 80 degrees anticlockwise, and it ends on -90 itself.
        {"rotate to",
         [](Node& node) { node.setRotation(350); },
         [] { return RotateTo::create(kDuration, -90); },
         rotation,
         {{0, {350, 0}}, {0.5f, {310, 0}}, {1, {-90, 0}}}},
        {"rotate by",
         [](Node& node) { node.setRotation(10); },
         [] { return RotateBy::create(kDuration, 90); },
         rotation,
         {{0, {10, 0}}, {0.5f, {55, 0}}, {1, {100, 0}}}},
        {"fade in",
         [](Node& node) { node.setOpacity(0); },
         [] { return FadeIn::create(kDuration); },
         opacity,
         {{0, {0, 0}}, {0.5f, {128, 0}}, {1, {255, 0}}}},
        {"fade out",
         none,
         [] { return FadeOut::create(kDuration); },
         opacity,
         {{0, {255, 0}}, {0.5f, {128, 0}}, {1, {0, 0}}}},
        {"fade to",
         none,
         [] { return FadeTo::create(kDuration, 55); },
         opacity,
         {{0, {255, 0}}, {0.5f, {155, 0}}, {1, {55, 0}}}},
        {"tint to",
         none,
         [] { return TintTo::create(kDuration, {0, 100, 155}); },
         redAndBlue,
         {{0, {255, 255}}, {0.5f, {128, 205}}, {1, {0, 155}}}},
        {"tint by",
         none,
         [] { return TintBy::create(kDuration, -255, 0, -100); },
         redAndBlue,
         {{0, {255, 255}}, {0.5f, {128, 205}}, {1, {0, 155}}}},
        // One hop: the top of the parabola half way, 40 above the straight line.
        {"jump by",
         none,
         [] { return JumpBy::create(kDuration, {100, 20}, 40, 1); },
         position,
         {{0, {0, 0}}, {0.5f, {50, 50}}, {1, {100, 20}}}},
        // Two hops: on the line at each landing, at the top a quarter of the way.
        {"jump to, two hops",
         none,
         [] { return JumpTo::create(kDuration, {100, 0}, 40, 2); },
         position,
         {{0, {0, 0}}, {0.25f, {25, 40}}, {0.5f, {50, 0}}, {0.75f, {75, 40}}, {1, {100, 0}}}},
        {"bezier to",
         none,
         [] { return BezierTo::create(kDuration, {{0, 100}, {100, 100}, {100, 0}}); },
         position,
         {{0, {0, 0}}, {0.5f, {50, 75}}, {1, {100, 0}}}},
        {"bezier by",
         at({10, 10}),
         [] { return BezierBy::create(kDuration, {{0, 100}, {100, 100}, {100, 0}}); },
         position,
         {{0, {10, 10}}, {0.5f, {60, 85}}, {1, {110, 10}}}},
        // Through three points with tension 0.5; it goes to the first point at once.
        {"cardinal spline to",
         at({5, 5}),
         [] { return CardinalSplineTo::create(kDuration, {{0, 0}, {100, 100}, {200, 0}}, 0.5f); },
         position,
         {{0, {0, 0}}, {0.25f, {46.875f, 53.125f}}, {0.5f, {100, 100}}, {0.75f, {153.125f, 53.125f}}, {1, {200, 0}}}},
        {"cardinal spline by",
         at({10, 10}),
         [] { return CardinalSplineBy::create(kDuration, {{0, 0}, {100, 100}, {200, 0}}, 0.5f); },
         position,
         {{0, {10, 10}}, {0.25f, {56.875f, 63.125f}}, {0.5f, {110, 110}}, {1, {210, 10}}}},
        // Out by rate 2 is the square root: 0.707 of the way half way through.
        {"ease out",
         none,
         [] { return Ease::create(EaseCurve::Out, MoveBy::create(kDuration, {100, 0}), 2); },
         position,
         {{0, {0, 0}}, {0.5f, {70.711f, 0}}, {1, {100, 0}}}},
        // Back-out overshoots the end on the way.
        {"ease back out",
         none,
         [] { return Ease::create(EaseCurve::BackOut, MoveBy::create(kDuration, {100, 0})); },
         position,
         {{0, {0, 0}}, {0.5f, {108.770f, 0}}, {1, {100, 0}}}},
    };
    for (const TimingCase& sample : cases) {
        SCOPED_TRACE(sample.name);
        // A new node for each case, so that no position, scale or colour carries over from the one
        // before.
        const Ref<Node> node = Node::create();
        sample.setUp(*node);
        node->runAction(sample.action());
        // This step only shows t = 0, so its length is not counted in reached.
        tick(kFirstStep);
        float reached = 0;
        for (const auto& [t, expected] : sample.samples) {
            // Ticks only the gap since the last sample: from t = 0.25 to 0.5 that is 0.25 * 2 =
            // 0.5 seconds. The sample at t = 0 needs no further tick.
            if (t > reached) tick((t - reached) * kDuration);
            reached = t;
            const Vec2 value = sample.read(*node);
            EXPECT_NEAR(value.x, expected.x, kTolerance) << "at t = " << t;
            EXPECT_NEAR(value.y, expected.y, kTolerance) << "at t = " << t;
        }
        // The action has to be gone in the same step that reaches t = 1, not one step later.
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST(ActionTiming, EasingCurvesStartAtZeroEndAtOneAndBendAsTheirKind) {
    struct CurveCase {
        EaseCurve curve;
        // In raises t to this power: 0.25 is 0.0625 at rate 2 and 0.015625 at rate 3. Out takes
        // the root instead, 0.5 at rate 2. The other kinds are given 0.
        float rate;
        float atQuarter;
        float atHalf;
    };
    // The values can be checked against each other. An Out curve is its In curve turned round, so
    // at half time the two add up to 1: back gives -0.0877 + 1.0877. Each InOut curve is at 0.5
    // half way, and at a quarter it has half of what In has at half time: bounce gives 0.23438 / 2
    // = 0.11719. Back curves leave the range from 0 to 1 on the way.
    const CurveCase cases[] = {
        {EaseCurve::In, 2, 0.0625f, 0.25f},
        {EaseCurve::Out, 2, 0.5f, 0.70711f},
        {EaseCurve::InOut, 2, 0.125f, 0.5f},
        {EaseCurve::In, 3, 0.015625f, 0.125f},
        {EaseCurve::SineIn, 0, 0.07612f, 0.29289f},
        {EaseCurve::SineOut, 0, 0.38268f, 0.70711f},
        {EaseCurve::SineInOut, 0, 0.14645f, 0.5f},
        {EaseCurve::BackIn, 0, -0.06414f, -0.08770f},
        {EaseCurve::BackOut, 0, 0.81741f, 1.08770f},
        {EaseCurve::BackInOut, 0, -0.09968f, 0.5f},
        {EaseCurve::BounceIn, 0, 0.02734f, 0.23438f},
        {EaseCurve::BounceOut, 0, 0.47266f, 0.76563f},
        {EaseCurve::BounceInOut, 0, 0.11719f, 0.5f},
        {EaseCurve::CircleIn, 0, 0.03175f, 0.13397f},
        {EaseCurve::CircleOut, 0, 0.66144f, 0.86603f},
        {EaseCurve::CircleInOut, 0, 0.06699f, 0.5f},
    };
    // The table is written to five decimals, and this leaves room for that rounding.
    constexpr float kCurveTolerance = 1e-4f;
    for (const CurveCase& sample : cases) {
        SCOPED_TRACE(static_cast<int>(sample.curve));
        // Both ends are compared exactly, without a tolerance, so that an eased action starts and
        // finishes precisely where the plain one does.
        EXPECT_EQ(Ease::apply(sample.curve, sample.rate, 0), 0);
        EXPECT_EQ(Ease::apply(sample.curve, sample.rate, 1), 1);
        EXPECT_NEAR(Ease::apply(sample.curve, sample.rate, 0.25f), sample.atQuarter, kCurveTolerance);
        EXPECT_NEAR(Ease::apply(sample.curve, sample.rate, 0.5f), sample.atHalf, kCurveTolerance);
    }
}

// An animation of the game's own: it hears every progress value, from 0 to 1.
class ProgressProbe : public ActionInterval {
public:
    // Keeps a reference to the caller's vector, which therefore has to outlive the action and its
    // clones.
    ProgressProbe(float duration, std::vector<float>& heard) : ActionInterval(duration), m_heard(heard) {}
    void update(float t) override { m_heard.push_back(t); }
    // A clone has the same duration and writes into the same vector as the action it was made
    // from.
    Ref<ActionInterval> clone() const override { return make<ProgressProbe>(getDuration(), m_heard); }

private:
    std::vector<float>& m_heard;
};

TEST(ActionTiming, ASubclassedIntervalHearsProgressFromZeroToOneOverItsDuration) {
    const Ref<Node> node = Node::create();
    std::vector<float> heard;
    node->runAction(make<ProgressProbe>(1, heard));
    // The first step gives 0 and the next four go up to 1. The sixth shows that nothing more is
    // heard after the end.
    for (int frame = 0; frame < 6; ++frame) tick(0.25f);
    // Exact comparison works because quarters have no rounding error in binary floats.
    EXPECT_EQ(heard, (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    // Of length 0 it ends in its first step, at t = 1.
    heard.clear();
    node->runAction(make<ProgressProbe>(0, heard));
    // The first step ends the action and the second must add nothing, so a single value is heard.
    tick(0.25f);
    tick(0.25f);
    EXPECT_EQ(heard, (std::vector<float>{1}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

}  // namespace
