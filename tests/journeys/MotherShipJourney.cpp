// The mother-ship screen against the local server, the assembly scripted: too few pieces are refused without a
// request; with the pieces in the bag the ship is assembled, loses its lock and can no longer be assembled; the
// page buttons move the selection one ship at a time; and in march mode the screen hands the march's parameters
// to the army selection with the chosen ship.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>

#include <string>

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

// The Dreadnought: ship row 2, made of 30 pieces of goods 103001, of which the sample bag holds 2.
constexpr std::uint32_t kPieces = 103001;
constexpr std::uint32_t kPiecesNeeded = 30;

class MotherShips : public Journey {
protected:
    void SetUp() override {
        Journey::SetUp();
        // The error notice goes through the game's prompt.
        plugHooks();
        ASSERT_TRUE(enterGameOnServer());
        advance(0.5s);
        // Using the pieces takes them and adds the ship to the two the player owns then.
        server().replace<MsgProto::MsgC2SUseItem>([this](const MsgProto::MsgC2SUseItem& use) {
            MsgProto::MsgS2CUpdateRoleInfo update;
            update.add_m_types(MsgProto::MsgS2CUpdateRoleInfo::E_Item);
            MsgProto::SKeyValuePair left;
            left.set_m_ukey(use.m_itemid());
            left.set_m_uvalue(0);
            update.add_m_values(left.SerializeAsString());
            update.add_m_types(MsgProto::MsgS2CUpdateRoleInfo::E_AircraftData);
            MsgProto::AircraftData ships;
            ships.add_m_aircrafts()->set_m_tableid(1);
            ships.add_m_aircrafts()->set_m_tableid(2);
            update.add_m_values(ships.SerializeAsString());
            server().push(update);
        });
    }

    void giveAllPieces() {
        MsgProto::MsgS2CUpdateRoleInfo gift;
        gift.add_m_types(MsgProto::MsgS2CUpdateRoleInfo::E_Item);
        MsgProto::SKeyValuePair goods;
        goods.set_m_ukey(kPieces);
        goods.set_m_uvalue(kPiecesNeeded);
        gift.add_m_values(goods.SerializeAsString());
        ASSERT_TRUE(server().push(gift));
        advance(0.5s);
    }
    MotherShipLayer& screen() const { return *dynamic_cast<MotherShipLayer*>(require(MotherShipLayer::getKey())); }
    bool actionEnabled() const { return dynamic_cast<const engine::Button*>(require("cBtn"))->isEnabled(); }
};

TEST_F(MotherShips, AssemblingNeedsEveryPieceAndTheBuiltShipLosesItsLock) {
    MotherShipProxy::getInstance()->m_fromHomeBase = true;
    open(MotherShipLayer::getKey());
    advance(1s);
    EXPECT_EQ(textOf("cBtn>Text_1"), "Assemble");
    EXPECT_EQ(screen().getPageCount(), 1);
    EXPECT_FALSE(actionEnabled()) << "the first ship is no pieced one";
    EXPECT_TRUE(isShown("item2>lock"));
    EXPECT_EQ(textOf("item2>countTxt"), "2/30");

    tap("rightPageBtn");
    EXPECT_EQ(screen().getSelectedIndex(), 1);
    EXPECT_EQ(textOf("nameTxt"), "Dreadnought");
    tap("rightPageBtn");
    EXPECT_EQ(screen().getSelectedIndex(), 1) << "the last ship stays selected";
    tap("leftPageBtn");
    tap("leftPageBtn");
    EXPECT_EQ(screen().getSelectedIndex(), 0) << "the first ship stays selected";

    tap("item2>btn");
    EXPECT_EQ(screen().getSelectedIndex(), 1);
    ASSERT_TRUE(actionEnabled());
    tap("cBtn");
    advance(0.3s);
    EXPECT_EQ(textOf("text_prompt"), "Not enough pieces to assemble this ship.");
    EXPECT_TRUE(server().received<MsgProto::MsgC2SUseItem>().empty()) << "nothing is sent";
    advance(2s);

    giveAllPieces();
    tap("cBtn");
    advance(0.5s);
    const auto uses = server().received<MsgProto::MsgC2SUseItem>();
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_EQ(uses[0].m_itemid(), kPieces);
    EXPECT_EQ(uses[0].m_itemnum(), kPiecesNeeded);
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
