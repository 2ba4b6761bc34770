// The guild storage against the local server: the grid fills and a goods folds its description out under its row
// and back; pieces go to a member one at a time, the prompt naming both, until the last closes the popup and the
// grid closes the gap; the log opens a kill to show its helpers and drops, and its other tab lists what was handed
// out. A member of the guild sees the storage's buttons disabled.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "Protocol/MsgDefine.pb.h"
#include "Protocol/MsgStruct.pb.h"
#include "config/Localization.h"
#include "core/BaseLayer.h"
#include "core/Param.h"
#include "core/message/Request.h"
#include "core/util/Popups.h"
#include "engine/ui/Button.h"
#include "engine/ui/TableView.h"
#include "guild/screens/GuildBagDistributeLayer.h"
#include "guild/screens/GuildBagHistoryLayer.h"
#include "guild/screens/GuildBagLayer.h"
#include "guild/state/GuildBagProxy.h"
#include "guild/state/GuildProxy.h"
#include "net/connection/ErrorManager.h"
#include "server/SampleGuild.h"
#include "support/Journey.h"
#include "support/LocalServer.h"

namespace {

using namespace std::chrono_literals;

// Two pieces of it are in the sample storage, one of the other.
constexpr int kSpeedUp = 102002;
constexpr int kCrate = 101001;
constexpr const char* kPrompt = "csd/PromptLayer.csb";
constexpr const char* kRowUnderTest = "row_under_test";
constexpr const char* kMemberRowUnderTest = "member_row_under_test";

// The path of a node in the table's row `row`: the row's cell gets the name (the last one named loses it).
std::string inRow(engine::TableView* table, std::ptrdiff_t row, const std::string& inner,
                  const char* name = kRowUnderTest) {
    for (engine::TableViewCell* cell : table->getVisibleCells()) {
        if (cell->getName() == name) cell->setName("");
    }
    engine::TableViewCell* cell = table->cellAtIndex(row);
    if (!cell) return "no cell";
    cell->setName(name);
    return std::string(name) + ">" + inner;
}

std::string text(const char* key) {
    return Localization::getInstance()->getLocalization(key);
}

int held(int itemId) {
    for (const auto& goods : GuildBagProxy::getInstance()->m_goods) {
        if (goods.m_first == itemId) return goods.m_second;
    }
    return 0;
}

class StorageOnServer : public Journey {
protected:
    void SetUp() override {
        Journey::SetUp();
        // The self-closing error notices, read back as texts.
        ErrorManager::getInstance()->setPromptPopup([this](const std::string&, float, engine::Ref<Param> param) {
            std::string text;
            if (param) param->getParam(text);
            m_errors.push_back(text);
        });
        ASSERT_TRUE(enterGameOnServer());
        // The storage is reached through the hall, which has asked for the members by then.
        sendRequest(MsgProto::MsgC2SReqGuildMemberUI());
        advance(0.5s);
    }
    void TearDown() override {
        ErrorManager::getInstance()->setPromptPopup(nullptr);
        Journey::TearDown();
    }
    GuildBagLayer& openStorage() {
        open(GuildBagLayer::getKey());
        advance(0.5s);
        return *dynamic_cast<GuildBagLayer*>(require(GuildBagLayer::getKey()));
    }
    // The slot of a goods in the grid.
    static std::string slotOf(GuildBagLayer& bag, int itemId) {
        const auto& shown = bag.getShownGoods();
        for (std::size_t i = 0; i < shown.size(); ++i) {
            if (shown[i].m_first != itemId) continue;
            const int index = static_cast<int>(i);
            return inRow(bag.getTableView(), index / GuildBagLayer::kItemsPerRow,
                         "panel_item" + std::to_string(index % GuildBagLayer::kItemsPerRow + 1));
        }
        return "no slot";
    }
    bool enabled(const std::string& name) {
        auto* button = dynamic_cast<engine::Button*>(require(name));
        return button && button->isEnabled();
    }
    std::vector<std::string> m_errors;
};

TEST_F(StorageOnServer, TheGridFillsAndAGoodsFoldsItsDescriptionOutAndBack) {
    GuildBagLayer& bag = openStorage();
    EXPECT_EQ(server().received<MsgProto::MsgC2SReqGuildStorage>().size(), 1u);
    ASSERT_EQ(bag.getShownGoods().size(), 6u);
    // Every row that the table shows, and the spacer; the goods fill the first two.
    EXPECT_GE(bag.getRowCount(), 3);
    EXPECT_EQ(textOf(slotOf(bag, kSpeedUp) + ">word_count"), "2");
    savePicture("guild/storage.png");

    tap(slotOf(bag, kSpeedUp));
    EXPECT_EQ(bag.getSelectedIndex(), 1);
    EXPECT_EQ(bag.getExpandedRow(), 1);
    EXPECT_EQ(textOf("desItem>word_title"), "5-Minute Speed-Up");
    EXPECT_EQ(textOf("desItem>word_explain"), "Shortens any timer by 5 minutes.");
    EXPECT_TRUE(enabled("desItem>distributeBtn"));
    EXPECT_TRUE(enabled("desItem>rollBtn"));
    savePicture("guild/storage-description.png");
    // Another goods of the same row moves the description; the first touch again folds it.
    tap(slotOf(bag, kCrate));
    EXPECT_EQ(bag.getSelectedIndex(), 0);
    EXPECT_EQ(bag.getExpandedRow(), 1);
    tap(slotOf(bag, kCrate));
    EXPECT_EQ(bag.getSelectedIndex(), -1);
    EXPECT_EQ(bag.getExpandedRow(), -1);
    EXPECT_FALSE(isShown("desItem"));

    // Rolling is not open.
    tap(slotOf(bag, kCrate));
    tap("desItem>rollBtn");
    advance(0.2s);
    ASSERT_EQ(m_errors.size(), 1u);
    EXPECT_EQ(m_errors[0], text("rankNotOpen.rank"));
}

TEST_F(StorageOnServer, PiecesGoToAMemberOneAtATimeUntilTheLastClosesThePopup) {
    GuildBagLayer& bag = openStorage();
    tap(slotOf(bag, kSpeedUp));
    tap("desItem>distributeBtn");
    advance(0.5s);
    auto& popup = *dynamic_cast<GuildBagDistributeLayer*>(require(GuildBagDistributeLayer::getKey()));
    EXPECT_EQ(popup.getItemId(), kSpeedUp);
    const auto members = GuildProxy::getInstance()->m_guildInfo.m_members;
    ASSERT_EQ(members.size(), std::size(sample::SampleGuild::kMembers));
    // Three members a row.
    EXPECT_EQ(popup.getRowCount(), static_cast<int>((members.size() + 2) / 3));
    const std::string distribute = GuildBagDistributeLayer::getKey() + ">distributeBtn";
    EXPECT_FALSE(enabled(distribute));

    // Choosing a member and choosing it again leaves none chosen.
    tap(inRow(popup.getTableView(), 0, "panel_items_2", kMemberRowUnderTest));
    EXPECT_EQ(popup.getSelectedMember(), 2);
    EXPECT_TRUE(enabled(distribute));
    tap(inRow(popup.getTableView(), 0, "panel_items_2", kMemberRowUnderTest));
    EXPECT_EQ(popup.getSelectedMember(), -1);
    EXPECT_FALSE(enabled(distribute));

    tap(inRow(popup.getTableView(), 1, "panel_items_0", kMemberRowUnderTest));
    ASSERT_EQ(popup.getSelectedMember(), 3);
    const std::string receiver = members[3].m_name;
    tap(distribute);
    ASSERT_TRUE(isShown("tips_panel"));
    EXPECT_EQ(textOf("tips_panel>desTxt"), "Give one 5-Minute Speed-Up to " + receiver + "?");
    // The arrow between the goods and the member points at the member.
    const engine::Node* arrow = require("tips_panel>tipsArrow");
    const engine::Node* member = require("tips_panel")->getChildByName("panel_icon");
    ASSERT_TRUE(member);
    const engine::Size arrowSize = arrow->getContentSize();
    const engine::Vec2 middle = arrow->convertToWorldSpace({arrowSize.width / 2, arrowSize.height / 2});
    const engine::Vec2 tip = arrow->convertToWorldSpace({arrowSize.width / 2, arrowSize.height});
    const engine::Size memberSize = member->getContentSize();
    const engine::Vec2 target = member->convertToWorldSpace({memberSize.width / 2, memberSize.height / 2});
    const engine::Vec2 pointing = tip - middle;
    const engine::Vec2 wanted = target - middle;
    EXPECT_GT(pointing.x * wanted.x + pointing.y * wanted.y,
              0.9f * std::hypot(pointing.x, pointing.y) * std::hypot(wanted.x, wanted.y));
    savePicture("guild/storage-distribute.png");
    tap("tips_panel>btn_confirm");
    advance(0.5s);
    const auto sent = server().received<MsgProto::MsgC2SReqGuildItemAllot>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].m_itemid(), static_cast<std::uint32_t>(kSpeedUp));
    EXPECT_EQ(sent[0].m_rid(), members[3].m_rid);
    EXPECT_EQ(sent[0].m_num(), 1u);
    // One left: the prompt names both, the popup stays with the member chosen.
    EXPECT_EQ(held(kSpeedUp), 1);
    EXPECT_EQ(textOf(std::string(kPrompt) + ">text_prompt"), "5-Minute Speed-Up went to " + receiver + ".");
    EXPECT_FALSE(isShown("tips_panel"));
    EXPECT_TRUE(isShown(GuildBagDistributeLayer::getKey()));
    EXPECT_EQ(textOf(slotOf(bag, kSpeedUp) + ">word_count"), "1");

    // The last piece closes the popup, and the grid closes the gap.
    tap(distribute);
    tap("tips_panel>btn_confirm");
    advance(0.5s);
    EXPECT_EQ(server().received<MsgProto::MsgC2SReqGuildItemAllot>().size(), 2u);
    EXPECT_EQ(held(kSpeedUp), 0);
    EXPECT_FALSE(isShown(GuildBagDistributeLayer::getKey()));
    EXPECT_EQ(bag.getShownGoods().size(), 5u);
    EXPECT_EQ(bag.getSelectedIndex(), -1);
    EXPECT_EQ(bag.getExpandedRow(), -1);
    EXPECT_EQ(slotOf(bag, kSpeedUp), "no slot");
}

TEST_F(StorageOnServer, TheLogOpensAKillsHelpersAndDropsAndListsWhatWasHandedOut) {
    open(GuildBagHistoryLayer::getKey());
    advance(0.5s);
    auto& log = *dynamic_cast<GuildBagHistoryLayer*>(require(GuildBagHistoryLayer::getKey()));
    auto asked = server().received<MsgProto::MsgC2SReqGuildLogList>();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].m_type(), MsgProto::et_guild_log_in);
    EXPECT_EQ(asked[0].m_id(), 0u);
    // Three kills, newest first, and the spacer.
    ASSERT_EQ(log.getRowCount(), 4);
    EXPECT_EQ(textOf(inRow(log.getTableView(), 0, "nameTxt")), "Void Leviathan");
    EXPECT_EQ(textOf(inRow(log.getTableView(), 1, "assignedNameTxt")), "Lyra Stone");
    EXPECT_EQ(textOf(inRow(log.getTableView(), 1, "nameTitleTxt")), text("source.guildBag"));

    // The second kill had three helpers (two lines) and three drops.
    tap(inRow(log.getTableView(), 1, "timeTxt"));
    EXPECT_EQ(log.getSelectedRow(), 1);
    EXPECT_EQ(log.getExpandedRow(), 2);
    EXPECT_TRUE(isShown("roleItem_0"));
    EXPECT_TRUE(isShown("roleItem_1"));
    EXPECT_FALSE(isShown("roleItem_2"));
    EXPECT_EQ(textOf("roleItem_1>name2Txt"), "");
    EXPECT_EQ(countShown("iconItem_2"), 1);
    EXPECT_EQ(textOf("iconItem_2>word_count"), "5");
    // Each drop's count stands whole on its own pill, inside the row of drops that clips it, as in the storage.
    {
        const engine::Rect list = require("dropList")->getWorldBoundingBox();
        const engine::Rect count = require("iconItem_2>word_count")->getWorldBoundingBox();
        const engine::Rect pill = require("iconItem_2>img_countback")->getWorldBoundingBox();
        EXPECT_TRUE(list.containsPoint(count.origin) && list.containsPoint({count.maxX(), count.maxY()}))
            << "the count runs out of the row of drops";
        EXPECT_TRUE(pill.containsPoint(count.center())) << "the count has no pill under it";
    }
    savePicture("guild/storage-log.png");
    tap(inRow(log.getTableView(), 1, "timeTxt"));
    EXPECT_EQ(log.getExpandedRow(), -1);
    EXPECT_FALSE(isShown("roleItem_0"));

    // The other tab asks for its own log; an open detail would have closed.
    tap(inRow(log.getTableView(), 0, "timeTxt"));
    EXPECT_EQ(log.getExpandedRow(), 1);
    tap("panel_distribution>btn_goods");
    advance(0.5s);
    EXPECT_EQ(log.getCurrentTab(), GuildBagHistoryLayer::kDistributedTab);
    EXPECT_EQ(log.getExpandedRow(), -1);
    asked = server().received<MsgProto::MsgC2SReqGuildLogList>();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].m_type(), MsgProto::et_guild_log_out);
    ASSERT_EQ(log.getRowCount(), 1);
    EXPECT_EQ(textOf(inRow(log.getTableView(), 0, "assignedNameTxt")), "Lyra Stone");
    EXPECT_EQ(textOf(inRow(log.getTableView(), 0, "assignedNameTitleTxt")), text("assigned.guildBag"));
    // The handed-out tab opens nothing.
    tap(inRow(log.getTableView(), 0, "timeTxt"));
    EXPECT_EQ(log.getExpandedRow(), -1);
    savePicture("guild/storage-log-out.png");

    // Back on the first tab, the request carries the last id received, and nothing is listed twice.
    tap("panel_get>btn_goods");
    advance(0.5s);
    asked = server().received<MsgProto::MsgC2SReqGuildLogList>();
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[2].m_id(), static_cast<std::uint32_t>(GuildBagProxy::getInstance()->m_lastInId));
    EXPECT_NE(asked[2].m_id(), 0u);
    EXPECT_EQ(log.getRowCount(), 4);
}

// A manager hands goods out as the leader does; a plain member sees the storage's buttons disabled.
TEST_F(StorageOnServer, AManagerMayHandGoodsOutAndAMemberSeesTheButtonsDisabled) {
    struct Row {
        MsgProto::EPower rank;
        int power;
        bool allowed;
    };
    for (const Row& row :
         {Row{MsgProto::p_mgr, DataStruct::GR_manager, true}, Row{MsgProto::p_usr, DataStruct::GR_member, false}}) {
        SCOPED_TRACE(row.power);
        MsgProto::MsgS2CUpdateGuild update;
        update.add_m_types(MsgProto::MsgS2CUpdateGuild::get_guild_mypower);
        const std::int32_t rank = row.rank;
        std::string value(sizeof rank, '\0');
        std::memcpy(value.data(), &rank, sizeof rank);
        update.add_m_values(value);
        ASSERT_TRUE(server().push(update));
        advance(0.5s);
        ASSERT_EQ(GuildProxy::getInstance()->m_guildInfo.m_baseInfo.m_myPower, row.power);
        GuildBagLayer& bag = openStorage();
        tap(slotOf(bag, kCrate));
        ASSERT_TRUE(isShown("desItem"));
        EXPECT_EQ(enabled("desItem>distributeBtn"), row.allowed);
        EXPECT_EQ(enabled("desItem>rollBtn"), row.allowed);
        tap("desItem>distributeBtn");
        advance(0.5s);
        EXPECT_EQ(isShown(GuildBagDistributeLayer::getKey()), row.allowed);
        Utils::removePopup(true);
        advance(0.5s);
    }
}

}  // namespace

namespace {

TEST_F(StorageOnServer, TheAllotmentOpenedWithoutGoodsHandsNothingOut) {
    // As the screen table's walkers open it: the members are listed, but there is nothing to give.
    open(GuildBagDistributeLayer::getKey());
    advance(0.5s);
    auto& popup = *dynamic_cast<GuildBagDistributeLayer*>(require(GuildBagDistributeLayer::getKey()));
    EXPECT_EQ(popup.getItemId(), 0);
    EXPECT_EQ(popup.getRowCount(), 2);
    tap(inRow(popup.getTableView(), 0, "panel_items_1", kMemberRowUnderTest));
    ASSERT_EQ(popup.getSelectedMember(), 1);
    tap(GuildBagDistributeLayer::getKey() + ">distributeBtn");
    EXPECT_FALSE(isShown("tips_panel"));
    popup.confirmBtnClickHandler();
    advance(0.5s);
    EXPECT_TRUE(server().received<MsgProto::MsgC2SReqGuildItemAllot>().empty());
}

}  // namespace
