// The mother-ship screen against the local server: too few pieces are refused without a
// request; with the pieces in the bag the ship is assembled, loses its lock and can no longer be assembled; the
// page buttons move the selection one ship at a time; and in march mode the screen hands the march's parameters
// to the army selection with the chosen ship.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>

#include <string>
#include <string_view>

#include "app/AppHooks.h"
#include "core/Param.h"
#include "core/message/LayerMessage.h"
#include "engine/ui/Button.h"
#include "player/state/BagProxy.h"
#include "support/Journey.h"
#include "world/screens/ArmyAttackLayer.h"
#include "world/screens/MotherShipLayer.h"
#include "world/state/MotherShipProxy.h"

using namespace std::chrono_literals;

namespace {

// Two pages of ships. The Dreadnought (row 2, the second of page one) is made of 20 pieces of goods 103102, all of
// which the sample bag holds; the Leviathan (row 11, the first of page two) of 30 pieces of 103103, of which it
// holds 12.
constexpr std::uint32_t kDreadnoughtPieces = 103102;
constexpr std::uint32_t kDreadnoughtPiecesNeeded = 20;
constexpr int kLeviathanIndex = 10;
constexpr int kLastIndex = 11;

class MotherShips : public Journey {
protected:
    void SetUp() override {
        Journey::SetUp();
        // The error notice goes through the game's prompt.
        plugHooks();
        ASSERT_TRUE(enterGameOnServer());
        advance(0.5s);
    }

    void tapTimes(std::string_view name, int times) {
        for (int time = 0; time < times; ++time) tap(name);
    }
    MotherShipLayer& screen() const { return *dynamic_cast<MotherShipLayer*>(require(MotherShipLayer::getKey())); }
    bool actionEnabled() const { return dynamic_cast<const engine::Button*>(require("cBtn"))->isEnabled(); }
};

TEST_F(MotherShips, AssemblingNeedsEveryPieceAndTheBuiltShipLosesItsLock) {
    MotherShipProxy::getInstance()->m_fromHomeBase = true;
    open(MotherShipLayer::getKey());
    advance(1s);
    EXPECT_EQ(textOf("cBtn>Text_1"), "Assemble");
    EXPECT_EQ(screen().getPageCount(), 2);
    EXPECT_FALSE(actionEnabled()) << "the first ship is no pieced one";
    EXPECT_TRUE(isShown("item2>lock"));
    EXPECT_EQ(textOf("item2>countTxt"), "20/20");

    tap("rightPageBtn");
    EXPECT_EQ(screen().getSelectedIndex(), 1);
    EXPECT_EQ(textOf("nameTxt"), "Dreadnought");
    tapTimes("rightPageBtn", kLastIndex);
    EXPECT_EQ(screen().getSelectedIndex(), kLastIndex) << "the last ship stays selected";
    tapTimes("leftPageBtn", kLastIndex + 1);
    EXPECT_EQ(screen().getSelectedIndex(), 0) << "the first ship stays selected";

    // Too few pieces: refused on the client, nothing sent.
    tapTimes("rightPageBtn", kLeviathanIndex);
    EXPECT_EQ(screen().getSelectedIndex(), kLeviathanIndex);
    EXPECT_EQ(textOf("nameTxt"), "Leviathan");
    ASSERT_TRUE(actionEnabled());
    tap("cBtn");
    advance(0.3s);
    EXPECT_EQ(textOf("text_prompt"), "Not enough pieces to assemble this ship.");
    EXPECT_TRUE(server().received<MsgProto::MsgC2SUseItem>().empty()) << "nothing is sent";
    advance(2s);

    // Every piece there: the server takes them and adds the ship.
    tapTimes("leftPageBtn", kLeviathanIndex - 1);
    tap("item2>btn");
    EXPECT_EQ(screen().getSelectedIndex(), 1);
    ASSERT_TRUE(actionEnabled());
    tap("cBtn");
    advance(0.5s);
    const auto uses = server().received<MsgProto::MsgC2SUseItem>();
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_EQ(uses[0].m_itemid(), kDreadnoughtPieces);
    EXPECT_EQ(uses[0].m_itemnum(), kDreadnoughtPiecesNeeded);
    EXPECT_FALSE(isShown("item2>lock")) << "the ship is owned now";
    EXPECT_FALSE(actionEnabled()) << "an owned ship is not assembled again";
    savePicture("world/mother-ships.png");
}

TEST_F(MotherShips, MarchModeHandsTheChainToTheArmySelection) {
    open(MotherShipLayer::getKey(), Param::createParam(1));
    advance(1s);
    EXPECT_EQ(textOf("cBtn>Text_1"), "March");
    EXPECT_TRUE(actionEnabled()) << "every player has the first ship";
    tap("item2>btn");
    EXPECT_FALSE(actionEnabled()) << "a pieced ship not owned cannot march";
    tap("item1>btn");
    tap("cBtn");
    advance(1s);
    auto* selection = dynamic_cast<ArmyAttackLayer*>(require("csd/ArmyAttackLayer.csb"));
    ASSERT_TRUE(selection);
    int value = 0;
    EXPECT_TRUE(Param::read(selection->getParam(), value));
    EXPECT_EQ(value, 1);
    EXPECT_EQ(MotherShipProxy::getInstance()->m_chosenShipId, 1);
}

TEST_F(MotherShips, OpenedToJoinATeamFightItClosesWithTheFight) {
    open(MotherShipLayer::getKey(), Param::createParam(1));
    advance(0.5s);
    Utils::broadcastLayerMessage(LayerMessage::MT_army_popup_close);
    advance(0.2s);
    EXPECT_TRUE(isShown(MotherShipLayer::getKey())) << "a march of its own is no team fight";
    open(MotherShipLayer::getKey(), Param::createParam(11));
    advance(0.5s);
    ASSERT_EQ(countShown(MotherShipLayer::getKey()), 2);
    Utils::broadcastLayerMessage(LayerMessage::MT_army_popup_close);
    advance(0.2s);
    EXPECT_EQ(countShown(MotherShipLayer::getKey()), 1);
}

}  // namespace
