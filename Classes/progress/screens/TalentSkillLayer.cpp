/*
 * Shows the player's talent skills as a popup of cells around one enlarged selection, with a
 * button that uses the skill or leads to the talent granting it. Cells and skills share an index,
 * and m_selected is an index into the same list; the button acts on whatever it holds when tapped.
 * Opening builds the cells, selects the first and plays a staged animation, during which m_busy
 * blocks closing. After that, update keeps the countdowns and the button current on each frame,
 * while talent messages redraw the cells and the selection.
 */
#include "progress/screens/TalentSkillLayer.h"

#include <array>

#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/TextFormat.h"
#include "config/rows/ResPathItem.h"
#include "config/rows/TalentItem.h"
#include "config/rows/TalentSkillItem.h"
#include "core/Param.h"
#include "core/SoundManager.h"
#include "core/TimerKeys.h"
#include "core/TimerManager.h"
#include "core/UIManager.h"
#include "core/data/SceneLocation.h"
#include "core/message/LayerMessage.h"
#include "core/message/LayerPush.h"
#include "core/util/Alerts.h"
#include "core/util/ImageLookup.h"
#include "core/util/Popups.h"
#include "core/util/SkeletonAnimation.h"
#include "core/util/TimeFormat.h"
#include "core/widget/ClippedNode.h"
#include "engine/scene/Actions.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "guild/state/GuildProxy.h"
#include "home/state/CityBuffProxy.h"
#include "progress/screens/TalentLayer.h"
#include "progress/state/TalentSkillProxy.h"

namespace {

constexpr const char* kChannel = "TalentSkillLayer";
constexpr const char* kIconMask = "items/item_skill_mask.png";
constexpr const char* kGlow = "JinengUI_guang";
constexpr const char* kBigMapChannel = "BigMapLayer";
constexpr int kGankBuffType = 14;
constexpr float kIconScale = 0.7F;
constexpr float kZoom = -0.05F;
// When each cell grows in, by its index.
constexpr std::array<float, TalentSkillLayer::kSlotCount> kCellDelays = {0,     0.2F,  0.35F, 0.25F, 0.55F,
                                                                         0.45F, 0.55F, 0.25F, 0.35F, 0.2F};
constexpr float kCellStart = 0.9F;
constexpr float kGrowSeconds = 0.4F;
constexpr float kCloseSeconds = 0.25F;
// A share of the panel's height, not a distance: in a panel 500 high the glow sits 15 above the
// middle.
constexpr float kGlowRise = 0.03F;

std::string text(const std::string& key) {
    return Localization::getInstance()->getLocalization(key);
}

std::string iconPath(int pictureId) {
    const auto* row = ItemManager::getInstance()->getItem<ResPathItem>(Item::IT_respath, pictureId);
    return row ? Utils::getImagePath(row->m_Icon) : std::string();
}

bool owns(int skillId) {
    return TalentSkillProxy::getInstance()->getUserTalentItemBySkillId(skillId) != nullptr;
}

// Null means that no timer runs for the skill, which the callers take as ready to use.
const DataStruct::TimerItem* cooldown(int skillId) {
    return TimerManager::getInstance()->getTimerItem(TimerKeys::of(TK_talent_skill, skillId));
}

// Builds an icon cut to the mask, or returns null when the clipped node can't be made. The name is
// what later lookups go by to reuse the node instead of adding a second one.
engine::Ref<ClippedNode> maskedIcon(int pictureId, engine::Vec2 at, const std::string& name) {
    engine::Ref<ClippedNode> icon = ClippedNode::createWithFile(iconPath(pictureId), kIconMask);
    if (!icon) return icon;
    icon->setAnchorPoint({0.5F, 0.5F});
    icon->setPosition(at);
    icon->setScale(kIconScale);
    icon->setName(name);
    return icon;
}

}  // namespace

const std::string& TalentSkillLayer::getKey() {
    static const std::string key = "csd/SkillPopup.csb";
    return key;
}

TalentSkillLayer::TalentSkillLayer() : BaseLayer(getKey()) {}

// The glow is held weakly, so it may already have gone with its panel or been removed by
// closeTween.
TalentSkillLayer::~TalentSkillLayer() {
    if (engine::Node* glow = m_glow.get()) glow->removeFromParent();
}

bool TalentSkillLayer::init() {
    if (!BaseLayer::init()) return false;
    setEventName(kChannel, Broadcasts::yes);
    // Set before the interface is built, so that a tap during the opening can't close the popup;
    // the last step of the button's fade clears it.
    m_busy = true;
    scheduleUpdate();
    initUI();
    return true;
}

// Null both for an index without a cell, as when the layout has fewer slots than there are skills,
// and for a cell that no longer exists.
engine::Widget* TalentSkillLayer::cellAt(int index) const {
    if (index < 0 || index >= static_cast<int>(m_cells.size())) return nullptr;
    return m_cells[static_cast<std::size_t>(index)].get();
}

void TalentSkillLayer::initUI() {
    m_skills = TalentSkillProxy::getInstance()->getTalentSkillList();
    auto& selected = widget("panel_selected");
    auto& slots = widget("iconLayout");
    auto& cellTemplate = widget("panel_item");
    cellTemplate.setVisible(false);
    widget("panel_middle").setTouchEnabled(false);
    for (std::size_t i = 0; i < m_skills.size(); ++i) {
        // A skill past the layout's slots is not shown.
        auto* slot = dynamic_cast<engine::Widget*>(slots.getChildByName(formatText("n%d", static_cast<int>(i) + 1)));
        // Stopping at the first gap, instead of skipping it, keeps m_cells[i] and m_skills[i] on
        // the same skill. The cell list may therefore end before the skill list.
        if (!slot) break;
        slot->setVisible(false);
        engine::Ref<engine::Widget> cell = cellTemplate.clone();
        cell->setVisible(true);
        cell->setTag(static_cast<int>(i));
        // The slot's position is relative to the slot layout, but the cell becomes a child of
        // panel_selected, so the point goes through world space to land on the same spot.
        const engine::Vec2 world = slots.convertToWorldSpace(slot->getPosition());
        cell->setPosition(selected.convertToNodeSpace(world));
        selected.addChild(cell);
        m_cells.emplace_back(cell.get());
        const int index = static_cast<int>(i);
        cell->setTouchEnabled(true);
        onClick(*cell, [this, index] {
            SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
            selectedItem(index);
        });
        // One past the tenth delay grows at once.
        const float delay = i < kCellDelays.size() ? kCellDelays[i] : 0;
        cell->setScale(0);
        // The mask over the cell fades out during the same 0.4 s in which the cell grows, so the
        // icon clears as it appears.
        widget(cell.get(), "img_mask")
            .runAction(engine::Sequence::create(
                {engine::DelayTime::create(delay + kCellStart), engine::FadeTo::create(kGrowSeconds, 0)}));
        cell->runAction(engine::Sequence::create(
            {engine::DelayTime::create(delay + kCellStart),
             engine::Ease::create(engine::EaseCurve::BackOut, engine::ScaleTo::create(kGrowSeconds, 1))}));
        updateItemByIndex(*cell, index);
    }
    // Has to come after the cells, whose selection marks it sets, and before the animation below,
    // which looks up the "iconNode" that this call creates. Without skills it returns at once.
    selectedItem(0);

    auto& back = widget("img_bg");
    // Kept before the move below, because the animation must end where the layout placed the
    // backdrop.
    const engine::Vec2 laidOut = back.getPosition();
    auto& skillButton = widget(&widget("bottom_layout"), "btn_skill");
    if (engine::Node* parent = skillButton.getParent()) {
        // The backdrop starts small on the skill button, as if coming out of it: 0.3 s to travel,
        // 0.3 s of rest, then 0.2 s to grow.
        back.setPosition(selected.convertToNodeSpace(parent->convertToWorldSpace(skillButton.getPosition())));
    }
    back.setScale(0.13F);
    back.runAction(engine::Sequence::create(
        {engine::Ease::create(engine::EaseCurve::BounceOut, engine::MoveTo::create(0.3F, laidOut)),
         engine::DelayTime::create(0.3F),
         engine::Ease::create(engine::EaseCurve::BackOut, engine::ScaleTo::create(0.2F, 1))}));
    auto& ring = widget(&slots, "img_mask_outside");
    ring.setScale(0);
    ring.runAction(
        engine::Sequence::create({engine::DelayTime::create(0.9F),
                                  engine::Ease::create(engine::EaseCurve::BackOut, engine::ScaleTo::create(0.3F, 1.1F)),
                                  engine::FadeTo::create(0.7F, 0)}));
    if (engine::Node* icon = selected.getChildByName("iconNode")) {
        icon->setScale(0);
        icon->runAction(engine::Sequence::create(
            {engine::DelayTime::create(1.1F),
             engine::Ease::create(engine::EaseCurve::BackOut, engine::ScaleTo::create(0.3F, 1))}));
    }
    SoundManager::getInstance()->playEffect("UI_33");
    const auto fadeIn = [](engine::Node& node, float after) {
        node.setOpacity(0);
        node.runAction(
            engine::Sequence::create({engine::DelayTime::create(after), engine::FadeTo::create(kGrowSeconds, 255)}));
    };
    fadeIn(widget("Image_2"), 0.9F);
    fadeIn(widget("word_name"), 1.2F);
    fadeIn(widget("word_des"), 1.2F);
    auto& use = widget("btn_use");
    // Lets the button's label fade in together with the button.
    use.setCascadeOpacityEnabled(true);
    use.setOpacity(0);
    // The button is fully visible at 1.8 s, 1.4 of waiting and 0.4 of fading. Then the popup can
    // be closed and the glow is added.
    use.runAction(engine::Sequence::create(
        {engine::DelayTime::create(1.4F), engine::FadeTo::create(kGrowSeconds, 255), engine::CallFunc::create([this] {
             m_busy = false;
             addGlow();
         })}));
    if (auto* root = getRootPanel()) {
        root->setTouchEnabled(true);
        // The whole root panel serves as the close area; closeTween itself ignores taps that come
        // too early.
        onClick(*root, [this] { closeTween(); });
    }
}

// Adds the looping glow once; a second call finds m_glow set and returns. If the animation can't
// be created, the popup goes on without it.
void TalentSkillLayer::addGlow() {
    if (m_glow) return;
    auto& selected = widget("panel_selected");
    auto glow = Utils::createSkeletonAnimation(kGlow);
    if (!glow) return;
    glow->setAnimation(0, "idle", true);
    glow->setAnchorPoint({0.5F, 0.5F});
    const engine::Size size = selected.getContentSize();
    glow->setPosition({0.5F * size.width, 0.5F * size.height + kGlowRise * size.height});
    selected.addChild(glow);
    m_glow = glow.get();
}

// Serves both the first build and later refreshes, so it looks for the icon by name before making
// one. The placeholder image just supplies the position and stays hidden. The index must be valid
// for m_skills, as it isn't checked here.
void TalentSkillLayer::updateItemByIndex(engine::Widget& cell, int index) {
    const TalentSkillItem& skill = *m_skills[static_cast<std::size_t>(index)];
    auto& placeholder = widget(&cell, "img_icon");
    placeholder.setVisible(false);
    const auto* timer = cooldown(skill.m_id);
    // Shows the time left while a timer runs, otherwise the full cooldown from the skill's row.
    widget<engine::Text>(&cell, "word_cds")
        .setString(Utils::getTimeFormt(timer ? static_cast<int>(timer->m_time) : skill.m_CD));
    const std::string name = formatText("iconNode%d", index);
    auto* icon = dynamic_cast<ClippedNode*>(cell.getChildByName(name));
    if (!icon) {
        if (auto made = maskedIcon(skill.m_Icon, placeholder.getPosition(), name)) {
            icon = made.get();
            // The negative order draws the icon beneath the cell's lock and text.
            cell.addChild(made, -1);
        }
    }
    const bool owned = owns(skill.m_id);
    widget(&cell, "img_lock").setVisible(!owned);
    if (icon) icon->setState(owned ? ClippedNode::S_normal : ClippedNode::S_grey);
}

// Polls ownership and timers on each frame, so a countdown moves, and the button wakes up when a
// cooldown ends, without any message arriving.
void TalentSkillLayer::update(float /*delta*/) {
    for (std::size_t i = 0; i < m_cells.size(); ++i) {
        engine::Widget* cell = m_cells[i].get();
        if (!cell) continue;
        const TalentSkillItem& skill = *m_skills[i];
        auto& time = widget<engine::Text>(cell, "word_cds");
        const bool owned = owns(skill.m_id);
        time.setVisible(owned);
        if (!owned) continue;
        const auto* timer = cooldown(skill.m_id);
        time.setString(Utils::getTimeFormt(timer ? static_cast<int>(timer->m_time) : skill.m_CD));
    }
    if (m_selected < 0 || m_selected >= static_cast<int>(m_skills.size())) return;
    const int id = m_skills[static_cast<std::size_t>(m_selected)]->m_id;
    // For a skill not owned, the button leads to the talent tree and has no cooldown to wait for,
    // so it keeps the enabled state that selectedItem gave it.
    if (!owns(id)) return;
    auto& use = widget<engine::Button>("btn_use");
    use.setEnabled(cooldown(id) == nullptr);
    use.setPressedActionEnabled(true);
    use.setZoomScale(kZoom);
}

// Moves the selection and redraws the large icon, the texts and the button. An index out of range
// leaves the present selection alone. Calling it with the current index is allowed and serves as a
// redraw, which refreshAll relies on.
void TalentSkillLayer::selectedItem(int index) {
    if (index < 0 || index >= static_cast<int>(m_skills.size())) return;
    // Clearing the mark on all cells first means the previous index needn't be known.
    for (const auto& weak : m_cells) {
        if (engine::Widget* cell = weak.get()) widget(cell, "img_selected").setVisible(false);
    }
    m_selected = index;
    if (engine::Widget* cell = cellAt(index)) widget(cell, "img_selected").setVisible(true);
    const TalentSkillItem& skill = *m_skills[static_cast<std::size_t>(index)];
    widget<engine::Text>("word_name").setString(text(skill.m_Talent_Name));
    widget<engine::Text>("word_des").setString(text(skill.m_Dec));
    auto& selected = widget("panel_selected");
    auto& placeholder = widget(&selected, "img_icon");
    placeholder.setVisible(false);
    auto* icon = dynamic_cast<ClippedNode*>(selected.getChildByName("iconNode"));
    if (icon) {
        // Changing the texture of the existing node leaves its scale alone, so choosing another
        // skill during the opening doesn't disturb the icon's growth.
        icon->loadTexture(iconPath(skill.m_Icon));
    } else if (auto made = maskedIcon(skill.m_Icon, placeholder.getPosition(), "iconNode")) {
        // The large icon is shown at full size, unlike the 0.7 that maskedIcon sets for the cells.
        made->setScale(1);
        icon = made.get();
        selected.addChild(made);
    }
    auto& use = widget<engine::Button>("btn_use");
    auto& label = widget<engine::Text>(&use, "txt_use");
    if (owns(skill.m_id)) {
        if (icon) icon->setState(ClippedNode::S_normal);
        use.setEnabled(cooldown(skill.m_id) == nullptr);
        label.setString(text("use.talentSkill"));
    } else {
        if (icon) icon->setState(ClippedNode::S_grey);
        label.setString(text("goto.talentSkill"));
        use.setEnabled(true);
    }
    use.setTag(index);
    use.setPressedActionEnabled(true);
    use.setZoomScale(kZoom);
    // The handler carries no index, since useBtnClick reads m_selected at the moment of the tap.
    onClick(use, [this] { useBtnClick(); });
}

// Sorts the tap into cases, each ending the method: a skill not owned opens the talent tree, an
// ordinary one is used at once, and kGankSkill needs a guild and, while a certain city buff runs,
// a confirmation before it starts.
void TalentSkillLayer::useBtnClick() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    if (m_selected < 0 || m_selected >= static_cast<int>(m_skills.size())) return;
    const int id = m_skills[static_cast<std::size_t>(m_selected)]->m_id;
    if (!owns(id)) {
        // A skill that no talent grants leads nowhere.
        const TalentItem* talent = TalentSkillProxy::getInstance()->getTalentItemBySkillId(id);
        if (!talent) return;
        // The talent's owner code and type go along as parameters, which tell the tree the page
        // and the cell concerned.
        Utils::createPopup(TalentLayer::getKey(), text("TalentLayer.layerTitle"),
                           Param::createParam(talent->m_TalentOwner, talent->m_TalentType).get(), false, true, false,
                           LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
        return;
    }
    if (id != kGankSkill) {
        TalentSkillProxy::getInstance()->useTalentSkill(id, 0);
        return;
    }
    if (!GuildProxy::getInstance()->hasGuild()) {
        UIManager::getInstance()->showAutoPopMsg(text("hasGuildCanGank.gank"), 1);
        return;
    }
    // Both the buff and its timer must exist; the timer is looked up only once the buff is found.
    // A timer standing at exactly 0 still counts as running, so the question is asked then too.
    const bool buffed = CityBuffProxy::getInstance()->getItemBuffVoByFunType(kGankBuffType) != nullptr && [] {
        const auto* timer = TimerManager::getInstance()->getTimerItem(TimerKeys::of(TK_city_buff, kGankBuffType));
        return timer && timer->m_time >= 0;
    }();
    if (!buffed) {
        startGank();
        return;
    }
    // The dialog can outlast this popup. With a weak reference, a confirmation given after the
    // popup has gone does nothing.
    const engine::WeakRef<TalentSkillLayer> self(this);
    Utils::createAlertDialog(
        std::string(), text("hasItemBuffTips.Common"), DataStruct::AlertData::AT_confirm,
        [self] {
            if (TalentSkillLayer* screen = self.get()) screen->startGank();
        },
        nullptr, false, true, nullptr, true, false, false);
}

// Outside the castle the popup makes way first and the big map alone is told to add its frame. In
// the castle the message goes out as a broadcast instead, and this method leaves the popup open.
void TalentSkillLayer::startGank() {
    if (UIManager::getInstance()->getCurSceneLocal() != DataStruct::SL_castle) {
        Utils::removePopup(false);
        Utils::sendLayerMessage(kBigMapChannel, LayerMessage::MT_gank_frame_add);
        return;
    }
    Utils::broadcastLayerMessage(LayerMessage::MT_world_from_skill);
}

// Fades the popup out and removes it after 0.5 s, 0.25 of fading and 0.25 of waiting. Setting
// m_busy makes further taps return at the top, so the closing sequence isn't started twice.
void TalentSkillLayer::closeTween() {
    if (m_busy) return;
    SoundManager::getInstance()->playEffect("UI_35");
    if (engine::Node* glow = m_glow.get()) glow->removeFromParent();
    m_glow.reset();
    m_busy = true;
    setCascadeOpacityEnabled(true);
    runAction(engine::Sequence::create({engine::FadeTo::create(kCloseSeconds, 0),
                                        engine::DelayTime::create(kCloseSeconds), engine::CallFunc::create([this] {
                                            m_busy = false;
                                            // Kept as the last step, because removal may destroy
                                            // this object and no member may be touched afterwards.
                                            Utils::removePopupSelf(this);
                                        })}));
}

// Redraws from current ownership and timers, keeping the cells and the skill list built at the
// opening.
void TalentSkillLayer::refreshAll() {
    for (std::size_t i = 0; i < m_cells.size(); ++i) {
        if (engine::Widget* cell = m_cells[i].get()) updateItemByIndex(*cell, static_cast<int>(i));
    }
    // Selecting the same index again updates the large icon's grey state and switches the button
    // between going to the talent and using the skill.
    selectedItem(m_selected);
}

// The three message types share one full refresh, since ownership or a cooldown may differ after
// any of them. Other messages are ignored.
void TalentSkillLayer::handleEvent(BaseMessage& message) {
    const auto* layerMessage = message.as<LayerMessage>();
    if (!layerMessage) return;
    switch (layerMessage->type) {
        case LayerMessage::MT_talent_changed:
        case LayerMessage::MT_talent_all_changed:
        case LayerMessage::MT_talent_skill_used: refreshAll(); return;
        default: return;
    }
}
