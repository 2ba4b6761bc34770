#include "home/screens/TopAndBottomLayer.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "Protocol/MsgStruct.pb.h"
#include "base/ResourceNames.h"
#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/TextFormat.h"
#include "config/rows/ExpItem.h"
#include "config/rows/PictureItem.h"
#include "config/rows/PlayerImageItem.h"
#include "config/rows/ResPathItem.h"
#include "config/rows/VipItem.h"
#include "core/EventManager.h"
#include "core/TimerManager.h"
#include "core/hooks/UiHooks.h"
#include "core/message/LayerMessage.h"
#include "core/message/LayerPush.h"
#include "core/util/CoverClearance.h"
#include "core/util/ImageLookup.h"
#include "core/util/NodeLayout.h"
#include "core/util/NumberFormat.h"
#include "core/util/Popups.h"
#include "core/util/SafeCast.h"
#include "core/util/SkeletonAnimation.h"
#include "core/util/TimeFormat.h"
#include "engine/scene/Actions.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "home/screens/HudServices.h"
#include "home/state/BuffProxy.h"
#include "player/state/RoleProxy.h"
#include "social/state/ChatProxy.h"

namespace {

constexpr int kLoopTrack = 0;
// The march limit is this attribute; a queue for research, and one for the first builder, come on top.
constexpr int kMarchLimitAttribute = 115;
constexpr int kResearchQueue = 1;
constexpr int kFirstBuilderQueue = 1;
// The buildings that bring a queue of their own when built: science and the four training buildings.
constexpr std::array<int, 5> kQueueBuildings{112, 102, 103, 104, 105};
constexpr int kWorkingBuilder = 1;
// The monthly card whose picture differs; every other card shows the second one.
constexpr std::uint32_t kSpecialCard = 103062;
constexpr int kSpecialCardPicture = 300103062;
constexpr int kOtherCardPicture = 300103066;
constexpr int kCardPictureZ = -2;
constexpr int kCardFrameZ = -1;
constexpr int kCardFrameTag = 1;
// The highlight rides this share of the bar's height above its lower edge when the bar is full.
constexpr float kHighlightRise = 0.8f;

struct LoopingAnimation {
    const char* file;
    const char* animation;
    // The widget it hangs in, and the node inside that (empty: the widget itself).
    const char* parent;
    const char* node;
};

// In the order they are created, up to the world switch's animation, which init adds later.
constexpr std::array<LoopingAnimation, 6> kLoopingAnimations{{
    {"Liaotian.json", "idle", "chat_redpoint_pan", ""},
    {"Zuanshi.json", "idle", "panel_top_gold", "node_flicker"},
    {"Yitaihejin.json", "idle", "panel_res_food", "node_flicker"},
    {"Qiyuanlizi.json", "idle", "panel_res_iron", "node_flicker"},
    {"Lingnengjiejing.json", "idle", "panel_res_crystal", "node_flicker"},
    {"Guangtiaoliuguang.json", "idle", "panel_player_info", "node_follow"},
}};
constexpr engine::Vec2 kChatDotPosition{25, 5};
// The panels of the effects that play over the whole screen and let every touch through.
constexpr std::array<std::string_view, 2> kPassingEffects{"panel_particle", "panel_effect"};
constexpr float kChatDotScale = 0.75f;

// The HUD's groups, each what a player reads as one piece: the top band; the world face's map tools, from the bar
// they hang under to the buttons under them; the column of the help desk, the queues and the speed-ups; the column
// of the skills, the attack warning and the gift entrances; and the bottom band. A group takes every touch inside the
// rectangle from its first shown element to its last, the gaps between them included: a finger that misses a
// button by a few points between two others stays in the HUD rather than opening what lies under it.
constexpr std::array<std::string_view, 3> kTopBand{"panel_player_info", "panel_top_layer", "panel_top_world"};
constexpr std::array<std::string_view, 5> kMapTools{"panel_top_world", "panel_world_tools", "btn_refreshres",
                                                    "btn_boss", "btn_addtroops"};
constexpr std::array<std::string_view, 5> kLeftColumn{"btn_platform_f", "Image_2", "btn_process", "panel_process",
                                                      "btn_speedup"};
constexpr std::array<std::string_view, 11> kRightColumn{
    "img_skillbg",      "btn_skill",          "panel_battlewarn", "panel_packs", "panel_monthlycard", "panel_FBGift",
    "panel_FBLikeGift", "panel_firstPayGift", "panel_eventpacks", "btn_gm",      "btn_switchlan"};
constexpr std::array<std::string_view, 2> kBottomBand{"panel_chat_layer", "panel_bottom_layer"};
constexpr std::array<std::span<const std::string_view>, 5> kGroups{kTopBand, kMapTools, kLeftColumn, kRightColumn,
                                                                   kBottomBand};

const DataStruct::RoleInfo& role() {
    return RoleProxy::getInstance()->m_roleInfo;
}

engine::Ref<engine::SkeletonAnimation> loopingAnimation(const std::string& file, const std::string& animation) {
    engine::Ref<engine::SkeletonAnimation> node = Utils::createSkeletonAnimation(file, {}, 1);
    if (node) node->setAnimation(kLoopTrack, animation, true);
    return node;
}

}  // namespace

std::string TopAndBottomLayer::getKey() {
    return std::string(Res::path_TopAndBottomLayer);
}

TopAndBottomLayer::TopAndBottomLayer() : BaseLayer(getKey()) {
    setName(getKey());
}

TopAndBottomLayer::~TopAndBottomLayer() {
    transferAnimation.reset();
    pendingJumpTarget = 0;
    pendingGuideType = 0;
    unscheduleUpdate();
    auto timers = TimerManager::getInstance();
    for (const char* particleTimer : {"particle_top_remove", "particle_top_start"}) {
        timers->removeItemCallBack(particleTimer, particleTimer);
        timers->removeTimer(particleTimer);
    }
    // The channel leaves the broadcast list with the base.
}

bool TopAndBottomLayer::init() {
    if (!BaseLayer::init()) return false;
    RoleProxy::getInstance()->addCallBack([this](const DataStruct::RoleInfo& info) { updateRoleInfo(info); }, this);
    bindWidgets();
    bindGroups();
    createLoopingAnimations();
    SetEntrancePosition();
    chatChannel = ChatProxy::getInstance()->currentChannel;
    SetChildRemind(true, false);
    listenToBroadcastsOnly();
    scheduleUpdate();
    // Behind the HUD's own buttons and in front of the scene: see onTouchBegan.
    setSwallowsTouches(true);
    setTouchEnabled(true);

    if (auto* cityPanel = findWidget<engine::Widget>("panel_mainlist_city")) {
        if (engine::Ref<engine::SkeletonAnimation> globe = loopingAnimation("Shijieanniu", "animation")) {
            globe->setPosition(cityPanel->getContentSize().center());
            cityPanel->addChild(globe);
        }
    }
    transferAnimation = createCurtain();

    // The HUD hears both: its elements go off screen, then slide in.
    Utils::broadcastLayerMessage(LayerMessage::MT_hud_anim_done);
    Utils::broadcastLayerMessage(LayerMessage::MT_hud_anim_start);
    return true;
}

engine::Ref<engine::SkeletonAnimation> TopAndBottomLayer::createCurtain() {
    engine::Ref<engine::SkeletonAnimation> curtain = Utils::createSkeletonAnimation("Worldchange", {}, 1);
    if (curtain) {
        curtain->setCompleteListener(
            [this](engine::TrackEntry& entry, int loops) { completeAnimation(entry.getTrackIndex(), loops); });
    }
    return curtain;
}

void TopAndBottomLayer::bindWidgets() {
    widget<engine::Panel>("panel_top_world").setVisible(false);
    onClick("btn_search", [this] { searchCoordinate(); });
    onClick("btn_back", [this] { moveToCastle(); });
    onClick("btn_map", [this] { smallMapClickHandler(); });
    onClick("btn_notes", [this] { openBookmarks(); });
    onClick("btn_velmara", [this] { openWorldSearch(); });
    currentTopPanel = &widget<engine::Panel>("panel_top_layer");

    struct Tagged {
        const char* name;
        int tag;
        bool touch;
    };
    // The VIP bar beside its badge and the queue counter under its button act as the badge and the button do.
    static constexpr std::array<Tagged, 30> kTagged{{
        {"btn_city", T_switch, false},
        {"btn_world", T_switch, false},
        {"panel_player_info", T_player_info, false},
        {"panel_top_gold", T_gold, false},
        {"btn_battleinfo", T_reports, true},
        {"btn_guild", T_guild, true},
        {"btn_quest", T_quest, true},
        {"btn_mail", T_mail, true},
        {"btn_gm", T_gm, false},
        {"panel_res_food", T_food, false},
        {"panel_res_iron", T_iron, false},
        {"panel_res_crystal", T_crystal, false},
        {"btn_platform_f", T_platform, false},
        {"panel_packs", T_packs, false},
        {"panel_firstPayGift", T_first_pay_gift, false},
        {"btn_vip", T_vip, false},
        {"panel_vip", T_vip, false},
        {"btn_addtroops", T_add_troops, false},
        {"btn_refreshres", T_refresh_res, false},
        {"btn_boss", T_boss, false},
        {"btn_switchlan", T_switch_language, false},
        {"btn_skill", T_skill, false},
        {"btn_speedup", T_speedup, false},
        {"panel_monthlycard", T_monthly_card, false},
        {"btn_process", T_process, false},
        {"panel_process", T_process, false},
        {"panel_eventpacks", T_event_packs, false},
        {"panel_FBGift", T_bind_gift, false},
        {"panel_FBLikeGift", T_like_gift, false},
        {"panel_battlewarn", T_battle_warning, false},
    }};
    const auto bind = [this](engine::Widget& target, const Tagged& entry) {
        target.setTag(entry.tag);
        target.setTouchEnabled(true);
        target.addClickEventListener([this](engine::Widget* sender) { onClick(sender); });
        if (entry.touch) {
            target.addTouchEventListener(
                [this](engine::Widget* sender, engine::TouchEventType type) { onTouched(sender, type); });
        }
    };
    // Each face has a top bar of its own, with the same names: the buttons of both answer.
    auto& worldBar = widget<engine::Panel>("panel_top_world");
    for (const Tagged& entry : kTagged) {
        auto& first = widget<engine::Widget>(entry.name);
        bind(first, entry);
        auto* onWorld = findWidget<engine::Widget>(&worldBar, entry.name);
        if (onWorld && onWorld != &first) bind(*onWorld, entry);
    }
    widget<engine::Widget>("btn_city").setVisible(false);
    widget<engine::Widget>("btn_gm").setVisible(false);
    widget<engine::Widget>("btn_switchlan").setVisible(false);
    widget<engine::Widget>("panel_vip").setVisible(true);
    widget<engine::Widget>("btn_speedup").setVisible(true);
    refreshBossButton();

    m_questStar = &widget<engine::ImageView>(&widget<engine::Widget>("btn_quest"), "img_star");
    m_questStar->setVisible(HudServices::getInstance()->rewardTaskWaiting());

    auto& packs = widget<engine::Widget>("panel_packs");
    m_entranceSize = packs.getContentSize();
    m_entranceOrigin = packs.getPosition();
    m_entranceOrigin.y += packs.getContentSize().width;

    auto& display = widget<engine::Widget>("panel_display_layer");
    display.setTouchEnabled(true);
    display.addTouchEventListener(
        [this](engine::Widget* sender, engine::TouchEventType type) { OnChatPanTouch(sender, type); });
    widget<engine::Widget>("Image_chat_remind").setCascadeOpacityEnabled(true);
    refreshBattleWarning();
    auto& chatLayer = widget<engine::Widget>("panel_chat_layer");
    onClick(widget<engine::Widget>(&chatLayer, "btn_prichat"), [this] { openPrivateChat(); });
    // The chat icon left of the strip opens the chat as a tap on the strip does.
    auto& chatIcon = widget<engine::Widget>(&chatLayer, "img_chaticon_0");
    chatIcon.setTouchEnabled(true);
    onClick(chatIcon, [this] { openChat(); });
    widget<engine::Widget>(&chatLayer, "chat_redpoint_pan").setVisible(false);
}

void TopAndBottomLayer::bindGroups() {
    m_groups.clear();
    m_groupMembers.clear();
    for (const std::span<const std::string_view> names : kGroups) {
        std::vector<engine::WeakRef<const engine::Widget>>& group = m_groups.emplace_back();
        for (const std::string_view name : names) {
            if (const auto* member = findWidget<engine::Widget>(name)) {
                group.emplace_back(member);
                m_groupMembers.push_back(member);
            }
        }
    }
    // What lies outside the groups counts for its own covers, but the passing effects, which count for nothing.
    m_outsideGroups = m_groupMembers;
    for (const std::string_view effect : kPassingEffects) {
        if (const auto* panel = findWidget<engine::Widget>(effect)) m_outsideGroups.push_back(panel);
    }
}

std::vector<engine::Rect> TopAndBottomLayer::drawnAreas() const {
    std::vector<engine::Rect> areas;
    const engine::Panel* root = getRootPanel();
    if (!root || !isVisible()) return areas;
    for (const auto& group : m_groups) {
        std::optional<engine::Rect> hull;
        const auto join = [&hull](const engine::Rect& box) {
            if (box.size.width <= 0 || box.size.height <= 0) return;
            if (!hull) {
                hull = box;
                return;
            }
            const float left = std::min(hull->minX(), box.minX());
            const float bottom = std::min(hull->minY(), box.minY());
            hull = engine::Rect(left, bottom, std::max(hull->maxX(), box.maxX()) - left,
                                std::max(hull->maxY(), box.maxY()) - bottom);
        };
        for (const auto& handle : group) {
            const engine::Widget* member = handle.get();
            if (!member || !member->isShownInTree() || member->getOpacity() == 0) continue;
            // A member is its own box and what it draws beyond it, but not the members it holds (the world face's
            // bar holds the map tools, which hang below the band).
            join(member->getWorldBoundingBox());
            for (const engine::Rect& box : Utils::coveringAreas(*member, m_groupMembers)) join(box);
        }
        if (hull) areas.push_back(*hull);
    }
    const std::vector<engine::Rect> outside = Utils::coveringAreas(*root, m_outsideGroups);
    areas.insert(areas.end(), outside.begin(), outside.end());
    return areas;
}

bool TopAndBottomLayer::onTouchBegan(const engine::Touch& touch) {
    return std::ranges::any_of(drawnAreas(),
                               [&touch](const engine::Rect& area) { return area.containsPoint(touch.location); });
}

void TopAndBottomLayer::createLoopingAnimations() {
    for (const LoopingAnimation& entry : kLoopingAnimations) {
        engine::Node* parent = findWidget<engine::Widget>(entry.parent);
        if (parent && entry.node[0] != '\0') parent = parent->findDescendant(entry.node);
        if (!parent) continue;
        engine::Ref<engine::SkeletonAnimation> node = loopingAnimation(entry.file, entry.animation);
        if (!node) continue;
        if (std::string_view(entry.parent) == "chat_redpoint_pan") {
            node->setAnchorPoint({0, 0});
            node->setPosition(kChatDotPosition);
            node->setScale(kChatDotScale);
        }
        parent->addChild(node);
    }
}

// ---- The player's displays ----

void TopAndBottomLayer::refreshResourcePanels(const DataStruct::RoleInfo& info) {
    auto proxy = RoleProxy::getInstance();
    struct Resource {
        int index;
        const char* panel;
        const char* text;
        std::uint64_t amount;
    };
    const std::array<Resource, 2> resources{{
        {RoleProxy::RT_iron, "panel_res_iron", "word_res_iron", info.m_castle.m_iron},
        {RoleProxy::RT_crystal, "panel_res_crystal", "word_res_crystal", info.m_castle.m_crystal},
    }};
    for (const Resource& resource : resources) {
        auto& panel = widget<engine::Widget>(currentTopPanel, resource.panel);
        const bool enabled = proxy->isResourceEnabled(resource.index);
        panel.setVisible(enabled);
        if (enabled) widget<engine::Text>(&panel, resource.text).setString(Utils::convertNum(resource.amount));
    }
}

void TopAndBottomLayer::updateRoleInfo(const DataStruct::RoleInfo& info) {
    widget<engine::Text>("word_player_level").setString(formatText("Lv%d", info.m_level));
    widget<engine::Text>(currentTopPanel, "word_gold").setString(formatText("%d", info.m_gold));
    widget<engine::Text>(currentTopPanel, "word_res_food").setString(Utils::convertNum(info.m_castle.m_food));
    refreshResourcePanels(info);
    // The badge of the top panel shown: the world map's panel has a badge of its own.
    widget<engine::Text>(&widget<engine::Widget>(currentTopPanel, "panel_vip"), "word_vip")
        .setString(formatText("V%d", info.m_castle.m_vipLevel));
    setVipExpBar();
    widget<engine::Text>("word_battlepoint").setString(formatText("%d", info.m_power));
    setPlayerHeadIcon();
    setPlayerExpBar();
    setMonthCardAni();
    SetEntrancePosition();
    setProcessMark();
}

void TopAndBottomLayer::setPlayerExpBar() {
    const auto* row = ItemManager::getInstance()->getItem<ExpItem>(Item::IT_exp, static_cast<int>(role().m_level));
    if (!row) return;
    const double ratio = row->m_exp != 0 ? static_cast<double>(role().m_exp) / row->m_exp : 0.0;
    auto& bar = widget<engine::LoadingBar>(&widget<engine::Widget>("panel_player_info"), "expbar_note");
    bar.setPercent(static_cast<float>(ratio * 100));
    // The bar fills from its right end: the highlight follows the fill edge and rises with it.
    const engine::Vec2 at = bar.getPosition();
    const engine::Size size = bar.getContentSize();
    const auto share = static_cast<float>(ratio);
    widget<engine::Widget>("img_exphighlight")
        .setPosition({at.x + 0.5f * size.width - share * size.width,
                      at.y - 0.5f * size.height + kHighlightRise * size.height * share});
}

void TopAndBottomLayer::setVipExpBar() {
    const auto& castle = role().m_castle;
    const auto* next =
        ItemManager::getInstance()->getItem<VipItem>(Item::IT_vip, static_cast<int>(castle.m_vipLevel) + 1);
    float percent = 100;
    if (next) percent = next->m_point != 0 ? static_cast<float>(castle.m_vipExp) / next->m_point * 100 : 100;
    auto& vip = widget<engine::Widget>(currentTopPanel, "panel_vip");
    widget<engine::LoadingBar>(&vip, "bar_vip").setPercent(percent);
}

void TopAndBottomLayer::setPlayerHeadIcon() {
    const auto items = ItemManager::getInstance();
    const auto* avatar = items->getItem<PlayerImageItem>(Item::IT_playerimage, static_cast<int>(role().m_avatar));
    if (!avatar) return;
    const auto* path = items->getItem<ResPathItem>(Item::IT_respath, avatar->m_picture);
    if (!path) return;
    widget<engine::ImageView>("pic_player_headicon")
        .loadTexture(Utils::getImagePath(path->m_Icon), engine::ImageSource::frame);
}

void TopAndBottomLayer::setMonthCardAni() {
    auto& panel = widget<engine::Widget>("panel_monthlycard");
    panel.removeAllChildren();
    const int pictureId = role().m_monthlyCard.m_cardId == kSpecialCard ? kSpecialCardPicture : kOtherCardPicture;
    if (const auto* picture = ItemManager::getInstance()->getItem<PictureItem>(Item::IT_picture, pictureId)) {
        engine::Ref<engine::ImageView> image = engine::ImageView::create();
        image->loadTexture(Utils::getImagePath(picture->m_Image), engine::ImageSource::frame);
        Utils::fillNode(image, &panel, kCardPictureZ);
    }
    if (engine::Ref<engine::SkeletonAnimation> frame = loopingAnimation("VIP_kuang", "idle")) {
        frame->setPosition(panel.getContentSize().center());
        // The frame's art is drawn at its own size; it is fitted to the card so that it frames the card rather
        // than washing over it and the neighbouring entrances.
        if (const float width = frame->getSkeletonData().width; width > 0) {
            frame->setScale(panel.getContentSize().width / width);
        }
        panel.addChild(frame, kCardFrameZ, kCardFrameTag);
    }
}

void TopAndBottomLayer::setProcessMark() {
    auto proxy = RoleProxy::getInstance();
    const auto built = [&proxy](int type) {
        const DataStruct::BuildInfo* info = proxy->getBuildInfo(type);
        return info && info->m_state > DataStruct::BuildInfo::S_new;
    };
    const auto& castle = role().m_castle;

    // Saturated, with room for the queues added below: the buff's value is the server's word.
    const double marches = BuffProxy::getInstance()->getBuffFixedAttribute(0, kMarchLimitAttribute, false, false);
    int total = Utils::toIntSaturated(std::min(marches, static_cast<double>(std::numeric_limits<int>::max() / 2)));
    total += kResearchQueue + kFirstBuilderQueue;
    total += static_cast<int>(std::ranges::count_if(kQueueBuildings, built));
    if (castle.m_workers.size() > 1 && castle.m_workers[1].m_isUnlock) ++total;

    int busy = proxy->getCampaignArmyCount() + proxy->getPlanetCampaignArmyCount();
    if (castle.m_technology.m_techId != 0) ++busy;
    busy += static_cast<int>(castle.m_trainings.size());
    busy += static_cast<int>(std::ranges::count_if(
        castle.m_workers, [](const DataStruct::BuildProcess& worker) { return worker.m_state == kWorkingBuilder; }));

    auto& panel = widget<engine::Widget>("panel_process");
    widget<engine::Widget>(&panel, "img_star").setVisible(busy < total);
    widget<engine::Text>(&panel, "word_process").setString(formatText("%d/%d", std::min(total, busy), total));
}

void TopAndBottomLayer::openMonthlyCardInfo() {
    Utils::createPopup(std::string(Res::path_MonthlyCardInfoLayer),
                       Localization::getInstance()->getLocalization("layerTitle.MonthlyCardInfoLayer"), nullptr, false,
                       true, false, LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false,
                       false);
}

// ---- The per-second update ----

void TopAndBottomLayer::update(float dt) {
    secondAccumulator += dt;
    if (secondAccumulator < 1) return;
    secondAccumulator -= 1;
    if (UiHooks::getInstance()->inGame()) {
        refreshEntranceTimes();
    } else {
        m_firstPayGift.reset();
        m_suggestedPack.reset();
    }
    if (m_entranceRelayout) SetEntrancePosition();
    refreshBossButton();
}

void TopAndBottomLayer::refreshEntranceTimes() {
    const std::int64_t now = TimerManager::getInstance()->getSeverTime();
    const auto timeLeft = [now](std::uint32_t end) {
        return Utils::getShortTimeFormt(static_cast<int>(std::max<std::int64_t>(0, end - now)));
    };
    // A gift counting down shows what is left of it; without a record the entrance looks for one.
    struct Gift {
        std::optional<DataStruct::GiftInfo>& record;
        const char* panel;
        void (TopAndBottomLayer::*refresh)();
    };
    const std::array<Gift, 3> gifts{{
        {m_firstPayGift, "panel_firstPayGift", &TopAndBottomLayer::setFirPayGiftInfo},
        {m_bindGift, "panel_FBGift", &TopAndBottomLayer::setFBGiftInfo},
        {m_likeGift, "panel_FBLikeGift", &TopAndBottomLayer::setFBLikeGiftInfo},
    }};
    for (const Gift& gift : gifts) {
        if (!gift.record) {
            (this->*gift.refresh)();
        } else if (gift.record->estate == DataStruct::GiftInfo::GS_locked) {
            if (auto* text = findWidget<engine::Text>(findWidget<engine::Widget>(gift.panel), "word_timeleft")) {
                text->setString(timeLeft(gift.record->time.dsttime));
                text->setVisible(true);
            }
        }
    }
    if (!m_suggestedPack || m_suggestedPack->time.dsttime < now) {
        setSuggestGiftPack();
    } else if (auto* text = findWidget<engine::Text>(findWidget<engine::Widget>("panel_packs"), "word_timeleft")) {
        text->setString(Utils::getShortTimeFormt(static_cast<int>(m_suggestedPack->time.dsttime - now)));
    }
    if (m_holidayGift && m_holidayGift->estate == DataStruct::GiftInfo::GS_locked) {
        auto* panel = findWidget<engine::Widget>("panel_eventpacks");
        if (panel) panel->setVisible(true);
        if (auto* text = findWidget<engine::Text>(panel, "word_timeleft"))
            text->setString(timeLeft(m_holidayGift->time.dsttime));
    } else {
        setHolidayGiftInfo();
    }
}
