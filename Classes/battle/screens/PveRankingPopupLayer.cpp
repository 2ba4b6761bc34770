#include "battle/screens/PveRankingPopupLayer.h"

#include "base/ResourceNames.h"
#include "battle/screens/BattleScreenKit.h"
#include "battle/screens/PveRules.h"
#include "config/TextFormat.h"
#include "core/Param.h"
#include "core/message/LayerMessage.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "player/state/RoleProxy.h"
#include "social/state/RankProxy.h"

namespace {
constexpr float kHeadScale = 0.6f;
}  // namespace

const std::string& PveRankingPopupLayer::getKey() {
    static const std::string key(Res::path_PveRankingPopup);
    return key;
}

PveRankingPopupLayer::PveRankingPopupLayer() : BaseLayer(getKey()) {}

PveRankingPopupLayer::~PveRankingPopupLayer() = default;

bool PveRankingPopupLayer::init() {
    if (!BaseLayer::init()) return false;
    Param::read(getParam(), m_dungeonId, m_monsterId);
    setEventName(RankProxy::kPveRankLayer);
    initPanel();
    if (getParam()) RankProxy::getInstance()->getRankInfo(RankProxy::RT_pve_score, m_monsterId, m_dungeonId);
    return true;
}

void PveRankingPopupLayer::initPanel() {
    widget("panel_item").setVisible(false);
    widget("panel_item2").setVisible(false);
    BattleScreenKit::prepareList(widget<engine::ListView>("panel_list"), widget("panel_item"));
}

void PveRankingPopupLayer::handleEvent(BaseMessage& message) {
    const auto* layerMessage = message.as<LayerMessage>();
    if (!layerMessage || layerMessage->type != LayerMessage::MT_pve_rank_refresh) return;
    refill();
}

void PveRankingPopupLayer::refill() {
    auto& list = widget<engine::ListView>("panel_list");
    list.removeAllItems();
    const auto& scores = RankProxy::getInstance()->pveScoreList;
    // A list may come without the player's entry: then its last entry is a row like the others.
    const bool ownLast = PveRules::lastIsOwn(scores, RoleProxy::getInstance()->m_roleInfo.m_roleId);
    const std::size_t rows = ownLast ? scores.size() - 1 : scores.size();
    if (ownLast) {
        engine::Widget& title = widget("panel_title");
        widget<engine::Text>(&title, "txt_name").setString(scores.back().name);
        widget<engine::Text>(&title, "txt_points").setString(formatText("%llu", scores.back().score));
    }
    for (std::size_t i = 0; i < rows; ++i) {
        const auto& entry = scores[i];
        engine::Widget* row = nullptr;
        if (i < kTopRows) {
            list.pushBackDefaultItem();
            row = list.getItem(list.getItemCount() - 1);
        } else {
            engine::Ref<engine::Widget> plain = widget("panel_item2").clone();
            list.pushBackCustomItem(plain);
            row = plain;
        }
        row->setVisible(true);
        widget<engine::Text>(row, "word_guild_name").setString(entry.name);
        widget<engine::Text>(row, "word_points").setString(formatText("%llu", entry.score));
        widget<engine::Text>(row, "word_ranking").setString(formatText("%d", entry.rank));
        engine::Widget& icon = widget(row, "panel_icon");
        icon.removeAllChildren();
        const bool shown = BattleScreenKit::putAvatar(icon, static_cast<std::uint32_t>(entry.avatar), kHeadScale);
        icon.setTouchEnabled(shown);
        icon.setTag(entry.id);
        if (shown) onClick(icon, [roleId = entry.id] { BattleScreenKit::openProfile(roleId); });
    }
}
