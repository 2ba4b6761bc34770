// The locked slots of the city against the local server's player: a locked slot that may be built now opens its
// ring like a built one, and one whose unlock condition is not met (the seventh iron mine, which waits for the
// Command Centre's level 18) says what it waits for and opens no ring.
#include <string>

#include "app/AppHooks.h"
#include "core/popup/PropmtLayer.h"
#include "home/screens/BuildComponent.h"
#include "home/screens/CastleLayer.h"
#include "support/WorldJourney.h"

using namespace std::chrono_literals;

namespace {

// The fifth to seventh iron mines at the city's right end: locked, the last one behind a higher Command Centre.
constexpr int kFifthIronMine = 305;
constexpr int kSixthIronMine = 306;
constexpr int kSeventhIronMine = 307;
constexpr int kItsCommandCenterLevel = 18;
// A ring opens, or the condition shows, by then.
constexpr auto kTapWait = 0.3s;

class LockedSlots : public WorldJourney {
protected:
    void SetUp() override {
        WorldJourney::SetUp();
        if (HasFatalFailure()) return;
        plugHooks();
        openHud();
        transferUnderHud(CastleLayer::getKey());
        ASSERT_TRUE(isShown(CastleLayer::getKey()));
    }

    CastleLayer& castle() const { return *dynamic_cast<CastleLayer*>(require(CastleLayer::getKey())); }

    // The city brought round the slot, and a tap on its middle.
    void tapSlot(int type) {
        castle().removeArchitectureKeyHUD();
        castle().makeBuildVisibleOnScreen(type, 0, true);
        advance(0.5s);
        const BuildComponent* slot = castle().findBuildComponentByBuildType(type);
        ASSERT_NE(slot, nullptr);
        const engine::Node& panel = *slot->getSlot();
        tapAt(panel.convertToWorldSpace({panel.getContentSize().width / 2, panel.getContentSize().height / 2}));
        advance(kTapWait);
    }
};

TEST_F(LockedSlots, ASlotThatMayBeBuiltOpensItsRingAndOneThatWaitsSaysWhatFor) {
    for (const int type : {kFifthIronMine, kSixthIronMine}) {
        SCOPED_TRACE("building type " + std::to_string(type));
        ASSERT_TRUE(castle().findBuildComponentByBuildType(type)->isLocked());
        tapSlot(type);
        EXPECT_EQ(castle().getRingMenuType(), type);
    }
    const BuildComponent* waiting = castle().findBuildComponentByBuildType(kSeventhIronMine);
    ASSERT_NE(waiting, nullptr);
    EXPECT_TRUE(waiting->isLocked());
    EXPECT_FALSE(waiting->isActive());
    tapSlot(kSeventhIronMine);
    EXPECT_EQ(castle().getRingMenuType(), 0);
    ASSERT_TRUE(isShown(PropmtLayer::getKey())) << "the slot tells what it waits for";
    EXPECT_EQ(textOf(PropmtLayer::getKey() + ">text_prompt"),
              "Needs level " + std::to_string(kItsCommandCenterLevel) + " of the Command Centre.");
}

}  // namespace
