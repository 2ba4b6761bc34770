/*
 * Fills the VIP screen from the VIP tables and the player's castle record, and lets the player
 * page through the levels. Two levels are kept apart: the player's own, which updVipExpInfo reads
 * for the bar, the badge and the strip's colours, and the one being read, which selectVipLv stores
 * in m_shownLevel. A tap, a centred strip cell and a sideways swipe all end in selectVipLv, which
 * rebuilds the privilege list. setUI must run first, since it takes the layout's cell and line out
 * as templates.
 */
#include "player/screens/VipLayer.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/InitialItem.h"
#include "config/rows/VipDesItem.h"
#include "config/rows/VipItem.h"
#include "core/SoundManager.h"
#include "core/message/LayerMessage.h"
#include "core/util/ImageLookup.h"
#include "core/util/LineGrowth.h"
#include "core/util/NodeLayout.h"
#include "core/util/NumberFormat.h"
#include "core/util/SkeletonAnimation.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/Actions.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "player/state/RoleProxy.h"

namespace {

constexpr const char* kChannel = "VipLayer";
constexpr const char* kGlowKey = "vip_glow_again";
constexpr float kGlowPause = 5;
constexpr int kEffectZ = 1;
constexpr const char* kBadgeParticles = "particles/lizi.plist";
constexpr const char* kBadgeParticleName = "particle";
// The badge glitters for as long as the screen is open.
constexpr float kEndless = -1;
constexpr int kSecondsPerMinute = 60;
constexpr float kPercent = 100;
// The height the layout is drawn for, and the most a line of privileges grows to on a taller frame, in times its
// drawn height.
constexpr float kLayoutHeight = 960;
constexpr float kMostLineGrowth = 2.5f;
// The list runs down under the chat strip: the lines a tall frame grows stop this far above its foot.
constexpr float kFootClearance = 36;
const engine::Color kLevelAbove{145, 145, 145, 255};
const engine::Color kLevelReached{240, 225, 125, 255};
const engine::Color kShadow{0, 0, 0, 255};
constexpr engine::Vec2 kShadowOffset{2, -2};
// The entrance of the title, the line and each privilege.
constexpr float kRise = 40;
constexpr float kEntryDrop = 30;
constexpr float kFadeSeconds = 0.2f;
constexpr float kLineDelay = 0.1f;
constexpr float kListDelay = 0.3f;
constexpr float kEntryStep = 0.05f;

const VipItem* vipRow(int level) {
    return ItemManager::getInstance()->getItem<VipItem>(Item::IT_vip, level);
}

int initialValue(const char* key) {
    const auto* row = ItemManager::getInstance()->getItem<InitialItem>(Item::IT_initial, std::string_view(key));
    return row ? row->m_Value : 0;
}

// Hides and displaces the node, then after the delay fades it in while it moves back. The target
// is read from the node, so it must be at rest when this is called: a second call during the
// movement would aim at a point on the way. With an offset of -40 a node at y 500 starts at 460.
void fadeInFrom(engine::Node& node, float delay, engine::Vec2 offset) {
    node.setCascadeOpacityEnabled(true);
    node.setOpacity(0);
    const engine::Vec2 target = node.getPosition();
    node.setPosition({target.x + offset.x, target.y + offset.y});
    node.runAction(engine::Sequence::create(
        {engine::DelayTime::create(delay),
         engine::Spawn::create({engine::FadeIn::create(kFadeSeconds), engine::MoveTo::create(kFadeSeconds, target)})}));
}

}  // namespace

const std::string& VipLayer::getKey() {
    static const std::string key = "csd/VipLayer.csb";
    return key;
}

VipLayer::VipLayer() : BaseLayer(getKey()) {}

VipLayer::~VipLayer() {
    // The pause between two glows is a pending timer under this key, and it is cancelled with the
    // screen.
    unschedule(kGlowKey);
}

// The order matters: the level count decides how many cells setUI builds, setUI finds the widgets
// the next two calls fill, and the entrance animates the lines selectVipLv has made. That first
// selection is not animated because showPanelWithAni does it.
bool VipLayer::init() {
    if (!BaseLayer::init()) return false;
    m_levelCount = static_cast<int>(ItemManager::getInstance()->getTableWithId(Item::IT_vip).size());
    setUI();
    updVipExpInfo();
    selectVipLv(static_cast<int>(RoleProxy::getInstance()->m_roleInfo.m_castle.m_vipLevel), false);
    showPanelWithAni();
    setEventName(kChannel, Broadcasts::yes);
    playBadgeGlow();
    return true;
}

void VipLayer::playBadgeGlow() {
    engine::Widget& levels = widget("panel_levels");
    engine::Widget& exp = widget(&levels, "panel_exp");
    engine::Widget& panel = widget(&exp, "panel_ani");
    engine::Ref<engine::SkeletonAnimation> glow = Utils::createSkeletonAnimation("Vip3");
    if (!glow) return;
    const engine::Size size = panel.getContentSize();
    glow->setPosition({size.width / 2, size.height / 2});
    panel.addChild(glow, kEffectZ);
    glow->setAnimation(0, "idle", false);
    // Once it ends the badge rests, then glows again.
    engine::WeakRef<engine::SkeletonAnimation> weak(glow.get());
    // The skeleton is held weakly because it stores this listener itself; a strong reference would
    // keep it alive through its own callback. A run does not loop, so its end comes here and plans
    // the next one five seconds later.
    glow->setCompleteListener([this, weak](engine::TrackEntry&, int) {
        scheduleOnce(
            [weak](float) {
                if (auto* node = weak.get()) node->setAnimation(0, "idle", false);
            },
            kGlowPause, kGlowKey);
    });
}

void VipLayer::setUI() {
    engine::Widget& levels = widget("panel_levels");
    engine::Widget& exp = widget(&levels, "panel_exp");
    const int normal = initialValue("Give_VIP_Score_Normal");
    const int extreme = initialValue("Give_VIP_Score_Extreme");
    widget<engine::Text>(&exp, "vip_tip")
        .setString(Localization::getInstance()->getLocalization("vipTip.Vip", "%d%d", normal, normal + extreme));
    m_leftBar = &widget(&widget(&exp, "panel_bar_left"), "panel_bar");
    m_rightBar = &widget(&widget(&exp, "panel_bar_right"), "panel_bar");

    engine::Widget& select = widget(&levels, "panel_select_lv");
    engine::Widget& list = widget(&select, "panel_lvList");
    engine::Widget& cell = widget(&list, "panel_lv");
    // The reference is taken before the cell leaves its parent, which may hold the last other one;
    // the clones below need it alive.
    m_cellTemplate = &cell;
    cell.removeFromParent();
    m_levelStrip = ItemScaleScrollCtl::create(&list);
    if (m_levelStrip) {
        m_levelStrip->setEventCallback(
            [this](ItemScaleScrollCtl* strip, ItemScaleScrollCtl::EventType type) { onScrollEvent(strip, type); });
        for (int level = 1; level <= m_levelCount; ++level) {
            engine::Ref<engine::Widget> copy = m_cellTemplate->clone();
            // The tag carries the level, and the tap, the centring and the colouring all read it
            // back from there. The index in the strip is one less: level 5 sits at index 4.
            copy->setTag(level);
            copy->setName("panel_lv_" + std::to_string(level));
            copy->setTouchEnabled(true);
            copy->setSwallowTouches(false);
            copy->addClickEventListener([this](engine::Widget* sender) { onVipLvClick(sender); });
            widget<engine::Text>(copy, "txt_lv").setString(std::to_string(level));
            m_levelStrip->addOneCell(copy);
        }
    }

    m_privilegeList = &widget<engine::ListView>(kListPanel);
    engine::Widget& item = widget(m_privilegeList, "panel_listitem");
    m_listItemTemplate = &item;
    m_privilegeList->removeAllItems();
    item.removeFromParent();
    m_privilegeList->setItemModel(m_listItemTemplate);
    m_privilegeList->setScrollBarEnabled(false);

    engine::Widget& badge = widget(&exp, "panel_vipLv");
    engine::Widget& ring = widget(&badge, "node_particle");
    if (engine::Ref<engine::SkeletonAnimation> spin = Utils::createSkeletonAnimation("Vip5")) {
        spin->setPosition({0, 0});
        ring.addChild(spin, kEffectZ);
        spin->setAnimation(0, "idle", true);
    }
    if (engine::Ref<engine::ParticleEmitter> sparks = engine::ParticleEmitter::create(kBadgeParticles)) {
        sparks->setName(kBadgeParticleName);
        sparks->setDuration(kEndless);
        sparks->setPosition({0, 0});
        ring.addChild(sparks);
    }

    // A cover over the list that sees every touch on it and lets it through, to tell sideways swipes.
    engine::Ref<engine::Widget> cover = engine::Widget::create();
    // Size, anchor and position are copied once and fit because both widgets share a parent; a
    // list moved or resized later would leave the cover behind.
    cover->setContentSize(m_privilegeList->getContentSize());
    cover->setAnchorPoint(m_privilegeList->getAnchorPoint());
    cover->setPosition(m_privilegeList->getPosition());
    cover->setTouchEnabled(true);
    cover->setSwallowTouches(false);
    cover->addTouchEventListener(
        [this](engine::Widget* sender, engine::TouchEventType type) { gestureForListView(sender, type); });
    if (engine::Node* parent = m_privilegeList->getParent())
        parent->addChild(cover, m_privilegeList->getLocalZOrder() + 1);
}

void VipLayer::updVipExpInfo() {
    const auto& castle = RoleProxy::getInstance()->m_roleInfo.m_castle;
    const int level = static_cast<int>(castle.m_vipLevel);
    const int exp = static_cast<int>(castle.m_vipExp);
    // m_curVipRow remembers the level the labels were last drawn for. While a level has no row it
    // stays null, and each call redraws them.
    const bool levelChanged = !m_curVipRow || m_curVipRow->m_id != level;
    if (levelChanged) m_curVipRow = vipRow(level);

    int shown = exp;
    int need = 0;
    // The next level's points are the goal: 150 points with 600 for the next level give a quarter,
    // and each bar becomes 66.75 of its 267 wide.
    if (const VipItem* next = vipRow(level + 1)) {
        need = next->m_point;
    } else {
        // The top level: its own points, twice.
        need = m_curVipRow ? m_curVipRow->m_point : 0;
        shown = need;
    }
    // A level that needs no points is reached: a full bar, never a division by zero.
    const float ratio = need > 0 ? std::min(static_cast<float>(shown) / static_cast<float>(need), 1.0f) : 1.0f;
    const float width = std::max(0.0f, ratio) * kBarWidth;
    for (engine::Widget* bar : {m_leftBar, m_rightBar}) {
        if (bar) bar->setContentSize({width, bar->getContentSize().height});
    }
    if (m_leftBar) {
        engine::Widget& tip = widget(m_leftBar, "img_bar");
        tip.setPosition({width, tip.getContentSize().height / 2});
    }
    engine::Widget& exp2 = widget(&widget("panel_levels"), "panel_exp");
    widget<engine::Text>(&exp2, "word_exp").setString(std::to_string(shown) + "/" + std::to_string(need));

    if (!levelChanged) return;
    widget<engine::Text>(&widget(&exp2, "panel_vipLv"), "word_level_current").setString(std::to_string(level));
    if (!m_levelStrip) return;
    for (int i = 0; i < m_levelStrip->getCellCount(); ++i) {
        auto* cell = dynamic_cast<engine::Widget*>(m_levelStrip->getCellItem(i));
        if (!cell) continue;
        widget<engine::Text>(cell, "txt_lv").setTextColor(cell->getTag() > level ? kLevelAbove : kLevelReached);
    }
}

void VipLayer::selectVipLv(int level, bool animate) {
    // A swipe back on level 1 asks for 0, which becomes 1 and returns as already shown. The inner
    // max serves an empty table, since std::clamp needs a lower bound that does not exceed the
    // upper.
    level = std::clamp(level, 1, std::max(1, m_levelCount));
    if (level == m_shownLevel) return;
    const VipItem* row = vipRow(level);
    if (!row) return;
    // Stored only once the row is found, so a level without one leaves the old page standing, and
    // before the strip moves, so a call back for the same level stops at the check above.
    m_shownLevel = level;
    if (m_levelStrip) m_levelStrip->setCellIdx(level - 1, false);
    auto texts = Localization::getInstance();
    widget<engine::Text>(&widget("panel_lvTitle"), "word_vipLvTitle")
        .setString(texts->getLocalization("vipName.Vip", "%d", level));

    m_privilegeList->removeAllItems();
    int listed = 0;
    for (int kind = 1; kind <= kPrivilegeKinds; ++kind) {
        const VipItem::FunValue value = row->getVipFunValue(static_cast<DataStruct::VipFunType>(kind));
        // A kind for which this level's row holds no value takes no tile; listed, not kind, places
        // the tiles, so no holes appear.
        if (std::holds_alternative<std::monostate>(value)) continue;
        const auto* des = ItemManager::getInstance()->getItem<VipDesItem>(Item::IT_vipdes, kind);
        if (!des) continue;
        // Two privileges share a line: five make three lines, the last with its right tile hidden.
        // Both start hidden because showVipInfoWithAni takes visibility as the sign of a filled
        // tile.
        if (listed % 2 == 0) {
            m_privilegeList->pushBackDefaultItem();
            engine::Widget* item = m_privilegeList->getItem(m_privilegeList->getItemCount() - 1);
            if (!item) break;
            widget(item, "panel_item_0").setVisible(false);
            widget(item, "panel_item_1").setVisible(false);
        }
        engine::Widget* item = m_privilegeList->getItem(m_privilegeList->getItemCount() - 1);
        engine::Widget& entry = widget(item, "panel_item_" + std::to_string(listed % 2));
        entry.setVisible(true);
        engine::Widget& icon = widget(&entry, "panel_icon");
        icon.removeAllChildren();
        if (auto image = Utils::createImageViewByPicId(des->m_pic, Utils::PIT_Icon))
            Utils::fillNode(image.get(), &icon, 0);
        auto& name = widget<engine::Text>(&entry, "word_name");
        name.setString(texts->getLocalization(des->m_name));
        name.enableShadow(kShadow, kShadowOffset);
        std::string text;
        // These two kinds must hold an int, as std::get throws on another type. The free time is
        // in seconds and shown in whole minutes: 300 gives 5, and so does 330.
        if (kind == DataStruct::VFT_build_free_time) {
            text = texts->getLocalization(des->m_des, "%d", std::get<int>(value) / kSecondsPerMinute);
        } else if (kind == DataStruct::VFT_march_queue) {
            text = texts->getLocalization(des->m_des, "%d", std::get<int>(value));
        } else {
            // The other kinds are fractions shown as percentages, 0.15 as 15; a value that is not
            // a float counts as 0 instead of throwing.
            const float fraction = std::holds_alternative<float>(value) ? std::get<float>(value) : 0.0f;
            text = texts->getLocalization(des->m_des, "%s", Utils::convert2FloatFormat(fraction * kPercent));
        }
        widget<engine::Text>(&entry, "word_des1").setString(text);
        ++listed;
    }
    fitPrivilegeLines();
    if (animate) showVipInfoWithAni(0);
}

// A level's privileges come from the table, so on a frame taller than the layout's their lines never fill the list:
// there each line grows, up to two and a half times as tall, its tiles' contents kept in their middle, the gap between
// two lines as drawn. A level with more lines than fit keeps them as drawn, and the list scrolls.
void VipLayer::fitPrivilegeLines() {
    const std::size_t lines = m_privilegeList->getItemCount();
    if (getSize().height <= kLayoutHeight || lines == 0 || !m_listItemTemplate) return;
    const float drawn = m_listItemTemplate->getContentSize().height;
    const float room = m_privilegeList->getContentSize().height - kFootClearance;
    const float height =
        Utils::sharedLineHeight(room, lines, m_privilegeList->getItemsMargin(), drawn, kMostLineGrowth);
    const float grown = height - drawn;
    for (std::size_t i = 0; i < lines; ++i) {
        engine::Widget* item = m_privilegeList->getItem(i);
        if (!item) continue;
        item->setContentSize({item->getContentSize().width, height});
        // The tiles grow by the same amount as their line and are centred on its new height;
        // changing the line alone would leave them at the old middle.
        for (int k = 0; k < 2; ++k) {
            engine::Widget& entry = widget(item, "panel_item_" + std::to_string(k));
            Utils::growKeepingMiddle(entry, grown);
            entry.setPosition({entry.getPosition().x, height / 2});
        }
    }
    // The sizes changed after the lines were inserted, so the list has to lay them out again.
    m_privilegeList->refreshView();
}

void VipLayer::showVipInfoWithAni(float delay) {
    for (std::size_t i = 0; i < m_privilegeList->getItemCount(); ++i) {
        engine::Widget* item = m_privilegeList->getItem(i);
        if (!item) continue;
        const engine::Size size = item->getContentSize();
        for (int k = 0; k < 2; ++k) {
            engine::Widget& entry = widget(item, "panel_item_" + std::to_string(k));
            // The left tile is filled first, so a hidden one means the rest of the line is empty.
            if (!entry.isVisible()) break;
            entry.stopAllActions();
            entry.setCascadeOpacityEnabled(true);
            entry.setOpacity(0);
            // The target is computed from the line, not read from the tile, so an entrance cut
            // short by a new one cannot shift it.
            const engine::Vec2 target{k == 0 ? 0 : size.width, size.height / 2};
            entry.setPosition({target.x, size.height / 2 - kEntryDrop});
            // Tiles follow each other in reading order, 0.05 seconds apart: the right tile of the
            // second line is number 3 and, with a delay of 0.3, starts after 0.45 seconds.
            const float wait = delay + static_cast<float>(2 * i + static_cast<std::size_t>(k)) * kEntryStep;
            entry.runAction(
                engine::Sequence::create({engine::DelayTime::create(wait),
                                          engine::Spawn::create({engine::FadeIn::create(kFadeSeconds),
                                                                 engine::MoveTo::create(kFadeSeconds, target)})}));
        }
    }
}

void VipLayer::showPanelWithAni() {
    fadeInFrom(widget("panel_lvTitle"), 0, {0, -kRise});
    fadeInFrom(widget("Image_line"), kLineDelay, {0, -kRise});
    showVipInfoWithAni(kListDelay);
}

void VipLayer::onScrollEvent(ItemScaleScrollCtl* strip, ItemScaleScrollCtl::EventType type) {
    if (type != ItemScaleScrollCtl::ET_cell_centred || !strip) return;
    if (engine::Node* centre = strip->getCellItem(strip->getCurIdx())) selectVipLv(centre->getTag(), true);
}

void VipLayer::onVipLvClick(engine::Widget* cell) {
    // A drag may end on a cell as a click too; the distance the strip has moved tells the two
    // apart, and from 8 on the click is dropped.
    if (!cell || (m_levelStrip && m_levelStrip->getMoveDistance() >= kDragDistance)) return;
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    selectVipLv(cell->getTag(), true);
}

// Judges each touch once. When it has travelled 8 units the longer axis wins for the rest of the
// touch, so a scroll that later drifts sideways does not change the level. Moved by 5 and 5 the
// distance is about 7.1 and undecided; by 9 and 4 it is about 9.8 and horizontal.
void VipLayer::gestureForListView(engine::Widget* sender, engine::TouchEventType type) {
    if (!sender) return;
    const engine::Vec2 start = sender->getTouchBeganPosition();
    switch (type) {
        case engine::TouchEventType::began: m_swipeDecided = m_swipeHorizontal = false; return;
        case engine::TouchEventType::moved: {
            if (m_swipeDecided) return;
            const engine::Vec2 now = sender->getTouchMovePosition();
            const float dx = now.x - start.x;
            const float dy = now.y - start.y;
            if (std::hypot(dx, dy) < kDragDistance) return;
            m_swipeHorizontal = std::fabs(dx) > std::fabs(dy);
            m_swipeDecided = true;
            return;
        }
        case engine::TouchEventType::ended: {
            // Only the direction from start to end counts: ending further right goes one level
            // down, further left one up, and the same x changes nothing.
            if (m_swipeHorizontal) {
                const float endX = sender->getTouchEndPosition().x;
                if (endX > start.x) {
                    selectVipLv(m_shownLevel - 1, true);
                } else if (endX < start.x) {
                    selectVipLv(m_shownLevel + 1, true);
                }
            }
            m_swipeHorizontal = false;
            return;
        }
        case engine::TouchEventType::cancelled:
            m_swipeHorizontal = false;
            m_swipeDecided = true;
            return;
    }
}

void VipLayer::handleEvent(BaseMessage& message) {
    const auto* layerMessage = message.as<LayerMessage>();
    if (!layerMessage) return;
    // Both messages refresh the points and, if it changed, the level; the page being read stays,
    // so a promotion does not pull the player off it.
    if (layerMessage->type == LayerMessage::MT_vip_lv_changed || layerMessage->type == LayerMessage::MT_vip_exp_changed)
        updVipExpInfo();
}
