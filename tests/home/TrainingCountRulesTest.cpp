// The count rules of the training screen: a request of 0 counts as 1, the maximum bounds every count, the edit
// box's text, the slider's scale, the lock rule and the class each training building opens on.
#include <gtest/gtest.h>

#include "home/screens/BuildTrainingLayer.h"

namespace {

TEST(TrainingCounts, ClampingAndTheEditBoxText) {
    struct Case {
        unsigned requested;
        unsigned maximum;
        unsigned count;
    };
    for (const Case c :
         {Case{0, 50, 1}, Case{1, 50, 1}, Case{49, 50, 49}, Case{80, 50, 50}, Case{0, 0, 0}, Case{7, 0, 0}}) {
        EXPECT_EQ(BuildTrainingLayer::clampCount(c.requested, c.maximum), c.count)
            << c.requested << " of " << c.maximum;
    }
    struct Typed {
        const char* text;
        unsigned count;
    };
    for (const Typed t : {Typed{"12", 12}, Typed{"", 0}, Typed{"007", 7}, Typed{"500", 50}, Typed{"1a", 50},
                          Typed{"-3", 50}, Typed{" 4", 50}, Typed{"99999999999999999999", 50}}) {
        EXPECT_EQ(BuildTrainingLayer::countFromText(t.text, 50), t.count) << '"' << t.text << '"';
    }
    EXPECT_EQ(BuildTrainingLayer::percentOf(25, 50), 500);
    EXPECT_EQ(BuildTrainingLayer::percentOf(3, 0), 0);
    EXPECT_EQ(BuildTrainingLayer::countAtPercent(500, 50), 25u);
    EXPECT_EQ(BuildTrainingLayer::countAtPercent(999, 50), 49u);
    EXPECT_EQ(BuildTrainingLayer::countAtPercent(1000, 50), 50u);
    EXPECT_TRUE(BuildTrainingLayer::isLevelUnlocked(2, 2));
    EXPECT_FALSE(BuildTrainingLayer::isLevelUnlocked(2, 3));
    EXPECT_EQ(BuildTrainingLayer::firstClassOf(102), SoldierItem::SC_1);
    EXPECT_EQ(BuildTrainingLayer::firstClassOf(103), SoldierItem::SC_3);
    EXPECT_EQ(BuildTrainingLayer::firstClassOf(104), SoldierItem::SC_2);
    EXPECT_EQ(BuildTrainingLayer::firstClassOf(105), SoldierItem::SC_4);
}

}  // namespace
