/*
 * Fills one list in one of two ways, chosen by the kind in the parameter. The reward kinds are
 * built at once from the weeklyranking table; the history is only requested in initPanel and drawn
 * by setHistoryRank when handleEvent receives the answer. Both clone a hidden row model, stack its
 * inner "panel_item" copies upwards, and then place the heading above them and set the row's
 * height. A tap on a player's icon in the history opens a popup for that player's id.
 */
#include "commerce/screens/EventWeekRankingsLayer.h"

#include <algorithm>

#include "base/ResourceNames.h"
#include "commerce/screens/EventWeekSections.h"
#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/TextFormat.h"
#include "config/rows/PlayerImageItem.h"
#include "config/rows/WeeklyrankingItem.h"
#include "core/Param.h"
#include "core/SoundManager.h"
#include "core/message/LayerMessage.h"
#include "core/message/LayerPush.h"
#include "core/util/FigureText.h"
#include "core/util/ImageLookup.h"
#include "core/util/Popups.h"
#include "core/util/ShownRows.h"
#include "core/util/TimeFormat.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "player/state/RoleProxy.h"

namespace {

constexpr int kBannerType = 1;
// The last rank with the highlighted look, both for the rank ranges of the reward lists and for
// the players of the history.
constexpr int kTopRanks = 3;

}  // namespace

const std::string& EventWeekRankingsLayer::getKey() {
    static const std::string key(Res::path_EventWeekRankingsLayer);
    return key;
}

EventWeekRankingsLayer::EventWeekRankingsLayer() : BaseLayer(getKey()) {}

EventWeekRankingsLayer::~EventWeekRankingsLayer() = default;

// Both row models are hidden before initPanel, since they only serve as patterns; each clone is
// made visible on its own.
bool EventWeekRankingsLayer::init() {
    if (!BaseLayer::init()) return false;
    listenToBroadcastsOnly();
    widget("panel_reward_item").setVisible(false);
    widget("panel_rank_item").setVisible(false);
    initPanel();
    return true;
}

void EventWeekRankingsLayer::initPanel() {
    auto& list = widget<engine::ListView>("panel_list");
    list.removeAllItems();
    list.setScrollBarEnabled(false);
    list.setClippingEnabled(true);
    list.setBounceEnabled(true);
    // A failed read sets -1, which matches no case below, so the list stays empty and nothing is
    // requested.
    if (!Param::read(getParam(), m_kind)) m_kind = -1;
    switch (m_kind) {
        case K_history: RoleProxy::getInstance()->getWeeklyHistoryRankInfo(0); break;
        case K_stage_rewards: setCurRank(); break;
        case K_total_rewards: setTotalRank(); break;
        default: break;
    }
}

void EventWeekRankingsLayer::setCurRank() {
    setRankRewards(EventWeek::kStageRanking);
}

void EventWeekRankingsLayer::setTotalRank() {
    setRankRewards(EventWeek::kTotalRanking);
}

// Adds one list row for each rank range of the given type, in the order of the table's ids. It
// does not empty the list; initPanel has done so before.
void EventWeekRankingsLayer::setRankRewards(int type) {
    auto& list = widget<engine::ListView>("panel_list");
    const engine::Widget& rowModel = widget("panel_reward_item");
    auto texts = Localization::getInstance();
    for (const Item* item : ItemManager::getInstance()->getSortedTableWithId(Item::IT_weeklyranking)) {
        const auto* ranking = dynamic_cast<const WeeklyrankingItem*>(item);
        if (!ranking || ranking->m_type != type) continue;
        engine::Ref<engine::Widget> row = rowModel.clone();
        row->setVisible(true);
        // This is the model inside the cloned row, not the one in the layout, so each list row
        // carries its own and hides it once its rewards are copied.
        engine::Widget& model = widget(row, "panel_item");
        float h = 0;
        // Runs from the last reward to the first because stacking goes upwards, which puts the
        // first on top. Testing before the decrement lets the unsigned index reach 0 and makes an
        // empty reward list skip the loop.
        for (std::size_t i = ranking->m_rewardid.size(); i-- > 0;) {
            engine::Ref<engine::Widget> reward = model.clone();
            reward->setVisible(true);
            row->addChild(reward);
            EventWeek::stack(*reward, h);
            const int count = i < ranking->m_rewardcnt.size() ? ranking->m_rewardcnt[i] : 0;
            EventWeek::fillRewardRow(*this, *reward, "word_name", ranking->m_rewardid[i], count);
        }
        auto& rank = widget<engine::Text>(row, "reward_rank");
        // A range of one rank, such as 2 to 2, takes the text with one number; 4 to 10 takes the
        // one with both.
        rank.setString(
            ranking->m_min == ranking->m_max
                ? texts->getLocalization("atrank.EventWeekRankingsLayer", "%d", ranking->m_min)
                : texts->getLocalization("torank.EventWeekRankingsLayer", "%d%d", ranking->m_min, ranking->m_max));
        // At h + 20 by its own anchor: the layout sets it so that the text stands in the middle of its bar.
        rank.setPosition({rank.getPosition().x, h + 20});
        engine::Widget& back = widget(row, "Image_7");
        // The start of the range decides: 4 to 10 gets the other picture, while 3 to 5 would keep
        // the one from the layout.
        if (ranking->m_min > kTopRanks)
            widget<engine::ImageView>(&back, "Image").loadTexture(EventWeek::kLowRankFrame, engine::ImageSource::frame);
        // With the anchor at the bottom edge, the y below is that of the edge: a bar 40 high
        // starts at h - 16, so its middle lies at h + 4.
        back.setAnchorPoint({0.5f, 0});
        back.setPosition({back.getPosition().x, h - back.getContentSize().height / 2 + 4});
        // The row has to cover the heading too, or the next list item would overlap it: rewards
        // with h = 100 and a text 24 high give 144.
        row->setContentSize({row->getContentSize().width, h + rank.getContentSize().height + 20});
        model.setVisible(false);
        list.pushBackCustomItem(row);
    }
}

void EventWeekRankingsLayer::handleEvent(BaseMessage& message) {
    const auto* layerMessage = message.as<LayerMessage>();
    if (!layerMessage || layerMessage->type != LayerMessage::MT_weekly_history_answered) return;
    // The answer is a broadcast, so the kind is tested again; otherwise a reward list would be
    // cleared and filled with the history.
    if (m_kind == K_history) setHistoryRank();
}

// Walks the stored history from its back, which puts the last entry at the head of the list, and
// draws the players of each entry from index 0 down.
void EventWeekRankingsLayer::setHistoryRank() {
    // Taken by value, so the loop works on its own copy of the history.
    const auto history = RoleProxy::getInstance()->m_weeklyHistory;
    auto& list = widget<engine::ListView>("panel_list");
    // A later answer replaces the rankings of an earlier one.
    list.removeAllItems();
    const engine::Widget& rowModel = widget("panel_rank_item");
    // The weeks and their players share one cap of drawn rows: the newest weeks, each from its top player down.
    std::size_t drawn = 0;
    for (auto entry = history.rbegin(); entry != history.rend() && drawn < Utils::kMostShownRows; ++entry) {
        // The week's heading counts as a row as well. Were the cap 100, a first week of 60 players
        // would use 61; the second would take 1 for its heading and have 38 of its players drawn,
        // which ends the loop. As the loop condition is tested before this increment, drawn cannot
        // pass the cap and the subtraction below cannot wrap.
        ++drawn;
        const std::size_t players = std::min(entry->m_players.size(), Utils::kMostShownRows - drawn);
        drawn += players;
        engine::Ref<engine::Widget> row = rowModel.clone();
        row->setVisible(true);
        engine::Widget& model = widget(row, "panel_item");
        float h = 0;
        // Stacked upwards from the last one drawn, so that the first player is on top.
        for (std::size_t index = players; index-- > 0;) {
            engine::Ref<engine::Widget> line = model.clone();
            line->setVisible(true);
            row->addChild(line);
            EventWeek::stack(*line, h);
            fillPlayer(*line, entry->m_players[index]);
        }
        auto& date = widget<engine::Text>(row, "reward_rank");
        date.setString(Utils::getDateTime_Y_M_D(static_cast<long>(entry->m_startTime)));
        // At h + 20 by its own anchor, the middle of the bar laid below it.
        date.setPosition({date.getPosition().x, h + 20});
        engine::Widget& back = widget(row, "Image_9");
        back.setAnchorPoint({0.5f, 0});
        back.setPosition({back.getPosition().x, h - back.getContentSize().height / 2 + 20});
        row->setContentSize({row->getContentSize().width, h + date.getContentSize().height + 30});
        model.setVisible(false);
        list.pushBackCustomItem(row);
    }
}

// Fills one player line. The icon can be tapped only when its picture was found and created;
// otherwise the panel stays empty and the name and rank are still shown.
void EventWeekRankingsLayer::fillPlayer(engine::Widget& row, const DataStruct::RankInfoPlayer& player) {
    engine::Widget& icon = widget(&row, "panel_icon");
    icon.removeAllChildren();
    if (const auto* image = ItemManager::getInstance()->getItem<PlayerImageItem>(Item::IT_playerimage, player.avatar)) {
        if (engine::Ref<engine::ImageView> head =
                Utils::createImageViewByPicId(image->m_picture, Utils::PIT_Icon, engine::ImageSource::file)) {
            const engine::Size panel = icon.getContentSize();
            head->setAnchorPoint({0.5f, 0.5f});
            head->setPosition({panel.width / 2, panel.height / 2});
            const float width = head->getContentSize().width;
            // Fitted by width alone, the height following in proportion; the test keeps a picture
            // without a width from causing a division by zero.
            if (width > 0) head->setScale(panel.width / width);
            icon.addChild(head);
            icon.setTouchEnabled(true);
            // The tag carries the player's id to onPlayerHeadIconClick, which passes it on as the
            // popup's parameter, so it must not be used for anything else.
            icon.setTag(player.id);
            onClick(icon, [this, &icon] { onPlayerHeadIconClick(&icon); });
        }
    }
    const std::string name = Utils::guildTaggedName(player.guildShortName, player.name);
    widget<engine::Text>(&row, "word_name").setString(name);
    widget<engine::Text>(&row, "word_amount").setString(formatText("%d", player.rank));
    // Ranks up to 3 get the yellow frame and the background, from 4 on the blue frame and a
    // dividing line. Both sets are written each time, so the line does not depend on what the
    // model showed.
    const bool top = player.rank < kTopRanks + 1;
    widget(&row, "Image_yellow_head_bound").setVisible(top);
    widget(&row, "img_bg").setVisible(top);
    widget(&row, "Image_blue_head_bound").setVisible(!top);
    widget(&row, "Image_one_divide_line").setVisible(!top);
}

// The sender's tag must be a player id, as fillPlayer sets it. The sound is played even without a
// sender.
void EventWeekRankingsLayer::onPlayerHeadIconClick(engine::Widget* sender) {
    SoundManager::getInstance()->playEffect("UI_01");
    if (!sender) return;
    Utils::createPopup("csd/PlayerCheckLayer.csb",
                       Localization::getInstance()->getLocalization("playerInfo.layerTitle"),
                       Param::createParam(sender->getTag()), false, true, false, kBannerType, LayerPush::M_popup,
                       LayerPush::kDefaultZOrder, false, false);
}
