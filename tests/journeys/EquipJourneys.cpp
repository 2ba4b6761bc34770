// The equipment and VIP screens against the local server: a better weapon is put on and the old one broken down
// into its material, a double touch wears a piece, a piece above the player's level stays home, pieces won while
// the part's screen is open are listed and can be worn, and the VIP levels are browsed while new points move the
// bar and raise the level.
#include <string>
#include <vector>

#include "Protocol/MsgDefine.pb.h"
#include "Protocol/MsgStruct.pb.h"
#include "core/Param.h"
#include "core/util/Popups.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "net/connection/ErrorManager.h"
#include "player/screens/CItemUseLayer.h"
#include "player/screens/EquipBagLayer.h"
#include "player/screens/SelectEquipLayer.h"
#include "player/screens/VipLayer.h"
#include "player/state/BagProxy.h"
#include "player/state/EquipProxy.h"
#include "player/state/RoleProxy.h"
#include "server/Features.h"
#include "server/SamplePlayer.h"
#include "server/ServerState.h"
#include "support/Journey.h"
#include "support/LocalServer.h"

using namespace std::chrono_literals;

namespace {

using DataStruct::Equip;

// The sample player's pieces: 1 the worn weapon, 2 a better weapon, 3 a weapon above the player's level.
constexpr std::uint64_t kWornWeapon = 1;
constexpr std::uint64_t kBetterWeapon = 2;
constexpr std::uint64_t kHighWeapon = 3;
constexpr int kMaterial = 106101;
constexpr int kWeaponPart = 1;

class EquipOnline : public Journey {
protected:
    void SetUp() override {
        Journey::SetUp();
        // The prompts the screens show, read back as texts.
        ErrorManager::getInstance()->setPromptPopup([this](const std::string&, float, engine::Ref<Param> param) {
            std::string text;
            if (param) param->getParam(text);
            m_prompts.push_back(text);
        });
        ASSERT_TRUE(enterGameOnServer());
        ASSERT_EQ(RoleProxy::getInstance()->m_roleInfo.m_roleId, sample::SamplePlayer::kRoleId);
    }

    void TearDown() override {
        Utils::removePopup(true);
        frames(2);
        leaveGameOnServer();
        EquipProxy::getInstance()->initEquipVect();
        ErrorManager::getInstance()->setPromptPopup(nullptr);
        Journey::TearDown();
    }

    std::vector<std::string> m_prompts;

    static const Equip* piece(std::uint64_t id) { return EquipProxy::getInstance()->getEquipVoById(id); }
    static bool worn(std::uint64_t id) { return piece(id) && piece(id)->m_state == Equip::ES_worn; }
    static int material() {
        const auto* goods = BagProxy::getInstance()->getGoodsById(kMaterial);
        return goods ? goods->m_second : 0;
    }
    bool shownPath(std::string_view name) const {
        const engine::Node* node = find(name);
        if (!node) return false;
        for (; node; node = node->getParent())
            if (!node->isVisible()) return false;
        return true;
    }
    SelectEquipLayer* partScreen() const { return dynamic_cast<SelectEquipLayer*>(find(SelectEquipLayer::getKey())); }
    // The slot of a piece in the bag: six a row, in the store's order.
    void tapBagSlot(int index) {
        tap(EquipBagLayer::getKey() + ">row_" + std::to_string(index / EquipBagLayer::kSlotsPerRow) + ">btn_package_" +
            std::to_string(index % EquipBagLayer::kSlotsPerRow));
    }
    void tapPartSlot(int index) {
        tap(SelectEquipLayer::getKey() + ">row_" + std::to_string(index / SelectEquipLayer::kSlotsPerRow) +
            ">btn_package_" + std::to_string(index % SelectEquipLayer::kSlotsPerRow));
    }
    static int storeIndex(std::uint64_t id) {
        const auto& list = EquipProxy::getInstance()->m_equipList;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].m_equipId == id) return static_cast<int>(i);
        return -1;
    }
};

TEST_F(EquipOnline, WearingABetterWeaponThenBreakingDownTheOldOne) {
    ASSERT_TRUE(worn(kWornWeapon));
    open(EquipBagLayer::getKey());
    advance(1s);
    EXPECT_TRUE(shownPath(EquipBagLayer::getKey() + ">row_0>btn_package_0>word_state"));
    EXPECT_FALSE(shownPath(EquipBagLayer::getKey() + ">row_0>btn_package_1>word_state"));

    // The better weapon: the part's screen compares it with the worn one.
    tapBagSlot(storeIndex(kBetterWeapon));
    advance(1s);
    SelectEquipLayer* screen = partScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getPart(), kWeaponPart);
    EXPECT_EQ(screen->getEquipIds().size(), 3u);
    EXPECT_TRUE(shownPath("panel_detailed_1"));
    EXPECT_TRUE(shownPath("panel_detailed_2"));
    EXPECT_FALSE(shownPath("panel_detailed_3"));
    EXPECT_EQ(textOf("panel_detailed_1>word_goods_name"), "Pulse Rifle");
    EXPECT_EQ(textOf("panel_detailed_2>word_goods_name"), "Rail Carbine");
    // Strengthening level 1 adds to the worn piece only.
    EXPECT_EQ(textOf("panel_detailed_1>word_score"), "100(+20)");
    EXPECT_EQ(textOf("panel_detailed_2>word_score"), "180");
    EXPECT_EQ(textOf("panel_detailed_2>panel_entry_1>word_entry_number"), "+5.00%");
    savePicture("SelectEquip-compare.png");

    // Worn: the server swaps the weapons and the part's screen closes; the bag marks the new one.
    tap(SelectEquipLayer::getKey() + ">btn_attire_in");
    advance(1s);
    EXPECT_EQ(server().received<MsgProto::MsgC2SReqEquipWear>().size(), 1u);
    EXPECT_TRUE(worn(kBetterWeapon));
    EXPECT_FALSE(worn(kWornWeapon));
    EXPECT_EQ(partScreen(), nullptr);
    EXPECT_FALSE(shownPath(EquipBagLayer::getKey() + ">row_0>btn_package_0>word_state"));
    EXPECT_TRUE(shownPath(EquipBagLayer::getKey() + ">row_0>btn_package_1>word_state"));

    // The old weapon is broken down after the confirmation: it leaves the store, the material comes, and the
    // part's screen stays open on the piece now at the same place.
    const int before = material();
    tapBagSlot(storeIndex(kWornWeapon));
    advance(1s);
    ASSERT_NE(partScreen(), nullptr);
    EXPECT_EQ(partScreen()->getSelectedId(), kWornWeapon);
    tap(SelectEquipLayer::getKey() + ">btn_decompose");
    advance(1s);
    EXPECT_TRUE(server().received<MsgProto::MsgC2SReqEquipDecompose>().empty());
    tap("btn_confirm");
    advance(1s);
    ASSERT_EQ(server().received<MsgProto::MsgC2SReqEquipDecompose>().size(), 1u);
    EXPECT_EQ(server().received<MsgProto::MsgC2SReqEquipDecompose>().front().m_equipid(), kWornWeapon);
    EXPECT_EQ(piece(kWornWeapon), nullptr);
    EXPECT_EQ(material(), before + 1);
    ASSERT_NE(partScreen(), nullptr);
    EXPECT_EQ(partScreen()->getEquipIds().size(), 2u);
    EXPECT_EQ(partScreen()->getSelectedId(), partScreen()->getEquipIds().front());
    // The material's icon grows, waits and flies to the bag at its own pace from the answer on, and a busy machine
    // may bring the answer in late: the picture is of the screen once the icon has landed.
    for (int step = 0; step < 100 && find(CItemUseLayer::getKey()); ++step) advance(0.1s);
    EXPECT_EQ(find(CItemUseLayer::getKey()), nullptr);
    savePicture("SelectEquip-after-break.png");
}

TEST_F(EquipOnline, TheWornPieceCannotBeBrokenDownAndAHighPieceStaysHome) {
    EquipProxy::getInstance()->m_curEquipId = kWornWeapon;
    open(SelectEquipLayer::getKey(), Param::createParam(kWeaponPart));
    advance(1s);
    ASSERT_NE(partScreen(), nullptr);
    // Only the worn piece: alone, with the take-off button, and no break-down.
    EXPECT_TRUE(shownPath("panel_detailed_3"));
    EXPECT_TRUE(shownPath("btn_unfix"));
    EXPECT_FALSE(shownPath("btn_attire_in"));
    EXPECT_FALSE(dynamic_cast<engine::Widget*>(require("btn_decompose"))->isEnabled());

    // The weapon above the player's level: the level message, no request.
    tapPartSlot(2);
    advance(1s);
    ASSERT_EQ(partScreen()->getPickedId(), kHighWeapon);
    tap(SelectEquipLayer::getKey() + ">btn_attire_in");
    advance(1s);
    EXPECT_TRUE(server().received<MsgProto::MsgC2SReqEquipWear>().empty());
    EXPECT_FALSE(worn(kHighWeapon));
    ASSERT_EQ(m_prompts.size(), 1u);
    EXPECT_EQ(m_prompts.front(), "Reach commander level 20 to wear this piece.");
    Utils::removePopup(true);
    advance(1s);

    // Taking the worn one off keeps the screen open and offers to wear it again.
    EquipProxy::getInstance()->m_curEquipId = kWornWeapon;
    open(SelectEquipLayer::getKey(), Param::createParam(kWeaponPart));
    advance(1s);
    tap(SelectEquipLayer::getKey() + ">btn_unfix");
    advance(1s);
    EXPECT_FALSE(worn(kWornWeapon));
    ASSERT_NE(partScreen(), nullptr);
    EXPECT_TRUE(shownPath("btn_attire_in"));

    // At exactly its level the high weapon is worn.
    RoleProxy::getInstance()->m_roleInfo.m_level = 20;
    {
        const auto held = server().server().lock();
        server().server().state().player->mutable_m_role()->set_m_level(20);
    }
    for (int slot = 0; slot < 3 && partScreen() && partScreen()->getPickedId() != kHighWeapon; ++slot) {
        tapPartSlot(slot);
        advance(1s);
    }
    ASSERT_NE(partScreen(), nullptr);
    ASSERT_EQ(partScreen()->getPickedId(), kHighWeapon);
    tap(SelectEquipLayer::getKey() + ">btn_attire_in");
    advance(1s);
    EXPECT_EQ(m_prompts.size(), 1u) << "no level message this time";
    ASSERT_EQ(server().received<MsgProto::MsgC2SReqEquipWear>().size(), 1u);
    EXPECT_TRUE(worn(kHighWeapon));
}

TEST_F(EquipOnline, ADoubleTouchWearsAndTouchesFurtherApartOnlySelect) {
    open(SelectEquipLayer::getKey(), Param::createParam(kWeaponPart));
    advance(1s);
    ASSERT_NE(partScreen(), nullptr);
    tapPartSlot(1);
    advance(0.5s);
    tapPartSlot(1);
    advance(0.5s);
    EXPECT_TRUE(server().received<MsgProto::MsgC2SReqEquipWear>().empty());
    EXPECT_EQ(partScreen()->getPickedId(), kBetterWeapon);
    tapPartSlot(1);
    advance(0.1s);
    tapPartSlot(1);
    advance(1s);
    EXPECT_EQ(server().received<MsgProto::MsgC2SReqEquipWear>().size(), 1u);
    EXPECT_TRUE(worn(kBetterWeapon));
    EXPECT_EQ(partScreen(), nullptr);
}

// Pieces won while the part's screen is open move the store's list; the screen fetches its pieces again by id and
// can wear a new one.
TEST_F(EquipOnline, PiecesWonWhileThePartIsShownAreListedAndWorn) {
    EquipProxy::getInstance()->m_curEquipId = kBetterWeapon;
    open(SelectEquipLayer::getKey(), Param::createParam(kWeaponPart));
    advance(1s);
    ASSERT_NE(partScreen(), nullptr);
    ASSERT_EQ(partScreen()->getPickedId(), kBetterWeapon);
    EquipProxy::getInstance()->m_equipList.shrink_to_fit();

    constexpr std::uint64_t kFirstWon = 100;
    constexpr int kWon = 8;
    MsgProto::MsgS2CUpdateRoleInfo update;
    for (int i = 0; i < kWon; ++i) {
        MsgProto::Equip won;
        won.set_m_equipid(kFirstWon + static_cast<std::uint64_t>(i));
        won.set_m_equipbaseid(4);
        won.add_m_equipattrs(2);
        update.add_m_types(MsgProto::MsgS2CUpdateRoleInfo::E_fun_equip_update);
        update.add_m_values(won.SerializeAsString());
    }
    deliver(update, [](const unsigned char* body, std::size_t length) {
        RoleProxy::getInstance()->handleMsgS2CUpdateRoleInfo(body, static_cast<unsigned short>(length));
    });
    advance(0.5s);
    ASSERT_NE(partScreen(), nullptr);
    EXPECT_EQ(partScreen()->getEquipIds().size(), 3u + kWon);
    // The shown pieces are read afresh from the moved list.
    EXPECT_EQ(textOf("panel_detailed_2>word_goods_name"), "Rail Carbine");

    // The last piece won, in the third row.
    tapPartSlot(static_cast<int>(partScreen()->getEquipIds().size()) - 1);
    advance(1s);
    ASSERT_EQ(partScreen()->getPickedId(), kFirstWon + kWon - 1);
    tap(SelectEquipLayer::getKey() + ">btn_attire_in");
    advance(1s);
    const auto sent = server().received<MsgProto::MsgC2SReqEquipWear>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.front().m_equipid(), kFirstWon + kWon - 1);
}

TEST_F(EquipOnline, BrowsingTheVipLevelsWhilePointsArrive) {
    open(VipLayer::getKey());
    advance(1s);
    auto* screen = dynamic_cast<VipLayer*>(require(VipLayer::getKey()));
    ASSERT_NE(screen, nullptr);
    // VIP 2 with 900 points, on the way to VIP 3 at 1500.
    EXPECT_EQ(screen->getShownLevel(), 2);
    EXPECT_EQ(textOf("word_level_current"), "2");
    EXPECT_EQ(textOf("word_exp"), "900/1500");
    const auto* bar = dynamic_cast<engine::Widget*>(require("panel_bar_left>panel_bar"));
    EXPECT_NEAR(bar->getContentSize().width, 0.6f * VipLayer::kBarWidth, 0.01f);
    EXPECT_EQ(textOf("word_vipLvTitle"), "VIP 2 Privileges");
    // The badge glitters without end.
    const auto* sparks = dynamic_cast<engine::ParticleEmitter*>(require("node_particle>particle"));
    ASSERT_NE(sparks, nullptr);
    EXPECT_GT(sparks->getParticleCount(), 0u);
    EXPECT_LT(sparks->getSettings().duration, 0);
    savePicture("Vip-level2.png");

    // Dragged left by a cell the strip snaps to the next level; a sideways swipe on the list goes back.
    drag("panel_lvList", {-90, 0});
    advance(1s);
    EXPECT_EQ(screen->getShownLevel(), 3);
    EXPECT_EQ(textOf("word_vipLvTitle"), "VIP 3 Privileges");
    drag(VipLayer::getKey() + ">panel_list", {160, 0});
    advance(1s);
    EXPECT_EQ(screen->getShownLevel(), 2);

    // New points: the bar moves; enough for the next level raises it.
    ASSERT_TRUE(sample::VipPoints::add(server().server(), 300));
    advance(1s);
    EXPECT_EQ(textOf("word_exp"), "1200/1500");
    EXPECT_NEAR(bar->getContentSize().width, 0.8f * VipLayer::kBarWidth, 0.01f);
    ASSERT_TRUE(sample::VipPoints::add(server().server(), 400));
    advance(1s);
    EXPECT_EQ(RoleProxy::getInstance()->m_roleInfo.m_castle.m_vipLevel, 3u);
    EXPECT_EQ(textOf("word_level_current"), "3");
    EXPECT_EQ(textOf("word_exp"), "1600/4000");
    savePicture("Vip-level3.png");
}

}  // namespace

namespace {

// The VIP screen over a seeded record, without a server.
class VipOffline : public Journey {
protected:
    void TearDown() override {
        Utils::removePopup(true);
        frames(2);
        RoleProxy::getInstance()->m_roleInfo = DataStruct::RoleInfo();
        Journey::TearDown();
    }
    VipLayer* openAt(std::uint32_t level, std::uint32_t exp) {
        auto& castle = RoleProxy::getInstance()->m_roleInfo.m_castle;
        castle.m_vipLevel = level;
        castle.m_vipExp = exp;
        open(VipLayer::getKey());
        advance(1s);
        return dynamic_cast<VipLayer*>(require(VipLayer::getKey()));
    }
    float barWidth() const {
        return dynamic_cast<engine::Widget*>(require("panel_bar_left>panel_bar"))->getContentSize().width;
    }
};

TEST_F(VipOffline, TheBarAtEveryStage) {
    struct Case {
        std::uint32_t level;
        std::uint32_t exp;
        const char* shown;
        float ratio;
    };
    // VIP 0 on the way to VIP 1 (100 points), more points than the next level needs, and the top level.
    const Case cases[] = {
        {0, 0, "0/100", 0}, {0, 40, "40/100", 0.4f}, {3, 5000, "5000/4000", 1}, {5, 12000, "10000/10000", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE("VIP " + std::to_string(c.level) + " with " + std::to_string(c.exp));
        ASSERT_NE(openAt(c.level, c.exp), nullptr);
        EXPECT_EQ(textOf("word_exp"), c.shown);
        EXPECT_NEAR(barWidth(), c.ratio * VipLayer::kBarWidth, 0.01f);
        Utils::removePopup(true);
        advance(1s);
    }
}

// Each privilege reads its value as its kind has it: the free finish in whole minutes, the march queues as a
// count, every other kind as a percentage. VIP 3 of the sample's table lists nine, two to a line.
TEST_F(VipOffline, EachPrivilegeReadsItsValueAsItsKindHasIt) {
    ASSERT_NE(openAt(3, 1600), nullptr);
    const auto* list = dynamic_cast<engine::ListView*>(require(VipLayer::getKey() + ">panel_list"));
    ASSERT_NE(list, nullptr);
    std::vector<std::string> shown;
    for (const auto& item : list->getItems()) {
        for (const char* entry : {"panel_item_0", "panel_item_1"}) {
            const engine::Node* panel = item->findDescendant(entry);
            if (!panel || !panel->isVisible()) continue;
            const auto* line = dynamic_cast<const engine::Text*>(panel->findDescendant("word_des1"));
            shown.push_back(line ? line->getString() : "?");
        }
    }
    // Free finish 900 s, production 1500, monster and world marches 1500 and 900, one more march queue, wounded
    // capacity and healing 1500, training count and troop load 500 (ten-thousandths).
    const std::vector<std::string> expected{"Finish timers under 15 minutes for free",
                                            "Production +15%",
                                            "Monster march speed +15%",
                                            "March speed +9%",
                                            "March queues +1",
                                            "Wounded capacity +15%",
                                            "Healing speed +15%",
                                            "Training count +5%",
                                            "Troop load +5%"};
    EXPECT_EQ(shown, expected);
}

TEST_F(VipOffline, TheStripStopsAtItsEndsAndSnaps) {
    VipLayer* screen = openAt(1, 150);
    ASSERT_NE(screen, nullptr);
    ItemScaleScrollCtl* strip = screen->getLevelStrip();
    ASSERT_NE(strip, nullptr);
    // Dragged right at level 1: the first cell goes no further than 17.5 % of the width past the centre, and
    // comes back when let go.
    press("panel_lvList", 0.1);
    moveFinger({400, 0});
    EXPECT_NEAR(strip->getCellItem(0)->getPosition().x, strip->getCenterX() + strip->getScaleRange() / 2, 0.01f);
    release();
    advance(0.5s);
    EXPECT_EQ(screen->getShownLevel(), 1);
    EXPECT_NEAR(strip->getCellItem(0)->getPosition().x, strip->getCenterX(), 0.01f);
    // A far drag left ends on the last level; swiping left on the list there changes nothing.
    drag("panel_lvList", {-1000, 0});
    advance(0.5s);
    EXPECT_EQ(screen->getShownLevel(), screen->getLevelCount());
    drag(VipLayer::getKey() + ">panel_list", {-160, 0});
    advance(0.5s);
    EXPECT_EQ(screen->getShownLevel(), screen->getLevelCount());
    // A tap on another cell selects its level.
    tap("panel_lv_3");
    advance(0.5s);
    EXPECT_EQ(screen->getShownLevel(), 3);
    EXPECT_EQ(textOf("word_vipLvTitle"), "VIP 3 Privileges");
}

}  // namespace
