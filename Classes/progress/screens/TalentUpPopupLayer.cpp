/*
 * Draws one talent's state and turns taps into learning requests. loadDataAndRefreshPanel reads
 * the parameter, picks the row to show and hands over to updatePanel or, for a talent not owned
 * whose conditions are unmet, to fillLockedPanel. A tap on a study button does not change the
 * popup itself: onClick sends the ids, and a later MT_talent_changed message makes handleEvent
 * load everything again. The opening and closing slides are tied together by m_open, which holds
 * back closing until the popup has arrived.
 */
#include "progress/screens/TalentUpPopupLayer.h"

#include <Protocol/MsgDefine.pb.h>

#include <algorithm>
#include <cmath>

#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/TextFormat.h"
#include "config/rows/ResPathItem.h"
#include "config/rows/TalentItem.h"
#include "core/Param.h"
#include "core/SoundManager.h"
#include "core/message/BaseMessage.h"
#include "core/message/LayerMessage.h"
#include "core/message/Request.h"
#include "core/util/ImageLookup.h"
#include "core/util/Popups.h"
#include "core/widget/ClippedNode.h"
#include "engine/scene/Actions.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "net/channel/ChannelManager.h"
#include "progress/screens/TalentRules.h"
#include "progress/screens/TreeShift.h"
#include "progress/state/NewGuideProxy.h"

namespace {

constexpr const char* kIconMask = "items/item_skill_mask.png";
constexpr const char* kIconName = "iconNode";
constexpr float kIconScale = 0.7F;
constexpr int kGuideStepType = 6300;
constexpr int kGuideKey = 6301;
constexpr const char* kLearnEvent = "add_talent";

// Both the type and the key of the current step have to match. updatePanel asks this to point the
// guide at the study button, handleEvent to move the guide on after a talent has changed.
bool guideWaitsForStudy() {
    const auto guide = NewGuideProxy::getInstance();
    return guide->getCurGuideStepType() == kGuideStepType && guide->getCurGuideStepKey() == kGuideKey;
}

// A masked icon of a picture row at the placeholder's place, under it.
void placeIcon(engine::Widget& panel, engine::Widget& placeholder, int pictureId) {
    // A refresh runs this again on the same panel, so the former icon is found by its name and
    // removed; otherwise icons would pile up. It goes even if the new picture row is missing.
    if (auto* old = panel.getChildByName(kIconName)) old->removeFromParent();
    placeholder.setVisible(false);
    const auto* picture = ItemManager::getInstance()->getItem<ResPathItem>(Item::IT_respath, pictureId);
    if (!picture) return;
    if (auto icon = ClippedNode::createWithFile(Utils::getImagePath(picture->m_Icon), kIconMask)) {
        icon->setAnchorPoint({0.5F, 0.5F});
        icon->setPosition(placeholder.getPosition());
        icon->setScale(kIconScale);
        icon->setName(kIconName);
        panel.addChild(icon, -1);
    }
}

}  // namespace

const std::string& TalentUpPopupLayer::getKey() {
    static const std::string key = "csd/TalentUpPopup.csb";
    return key;
}

TalentUpPopupLayer::TalentUpPopupLayer() : BaseLayer(getKey()) {}

TalentUpPopupLayer::~TalentUpPopupLayer() = default;

bool TalentUpPopupLayer::init() {
    if (!BaseLayer::init()) return false;
    listenToBroadcastsOnly();
    // The data must be loaded before the animation starts, because openAnimation uses the m_tree
    // and m_shift that are read here.
    loadDataAndRefreshPanel();
    openAnimation();
    return true;
}

void TalentUpPopupLayer::loadDataAndRefreshPanel() {
    engine::WeakRef<engine::Node> tree;
    float shift = 0;
    // Opened without the tree (as by the gallery), the popup shows the talent and moves nothing.
    if (!Param::probe(getParam(), m_type, tree, shift)) Param::probe(getParam(), m_type);
    m_tree = tree;
    m_shift = shift;

    auto& iconPanel = widget("panel_talent_icon");
    auto& placeholder = widget(&iconPanel, "img_icon");
    placeholder.setVisible(false);
    auto& block = widget("touch_block");
    block.setTag(kCloseTag);
    block.setTouchEnabled(true);
    // The base class has to be named: the onClick(int) declared in this class hides the base
    // function that attaches a handler to a widget.
    BaseLayer::onClick(block, [this] { onClick(kCloseTag); });

    // An unowned talent is described by its first-level row, but its level still counts as 0, so
    // with five levels the text reads 0/5 and not 1/5.
    const int owned = TalentRules::ownedId(m_type);
    m_talentId = owned ? owned : TalentRules::talentId(m_type, 1);
    m_maxLevel = TalentRules::maxLevel(m_type);
    const TalentItem* shown = TalentRules::row(m_talentId);
    m_curLevel = owned && shown ? shown->m_TalentLevel : 0;

    auto& panelBtn = widget("panel_btn");
    // Everything is switched off first, since a refresh can move the talent from one state to
    // another, for instance from the study buttons to the maximum panel. The code below then turns
    // on what the new state needs.
    for (const char* name : {"panel_lv", "panel_lv_max", "panel_lock", "panel_skill"}) widget(name).setVisible(false);
    panelBtn.setVisible(false);
    panelBtn.setEnabled(false);
    widget<engine::Text>("word_lv").setString(formatText("%d/%d", m_curLevel, m_maxLevel));
    if (!shown) {
        // A type without rows shows an empty popup that only closes.
        widget<engine::Text>("word_talent_name").setString("");
        widget<engine::Text>("word_describe").setString("");
        return;
    }
    widget<engine::Text>("word_talent_name")
        .setString(Localization::getInstance()->getLocalization(shown->m_TalentName));
    widget<engine::Text>("word_describe").setString(TalentRules::description(*shown));
    placeIcon(iconPanel, placeholder, shown->m_IconID);

    auto& lock = widget(&iconPanel, "img_lock");
    // Conditions are looked up just for an unowned talent; an owned one goes straight to
    // updatePanel.
    const std::vector<int> missing = owned ? std::vector<int>{} : TalentRules::missingConditions(*shown);
    if (missing.empty()) {
        lock.setVisible(false);
        updatePanel(*shown);
        return;
    }
    lock.setVisible(true);
    fillLockedPanel(missing);
}

// Expects the panels hidden and both level fields set, as loadDataAndRefreshPanel leaves them. At
// the maximum level panel_btn stays hidden, and a skill gets panel_skill where another talent gets
// panel_lv_max.
void TalentUpPopupLayer::updatePanel(const TalentItem& shown) {
    if (m_curLevel >= m_maxLevel) {
        const bool skill = shown.m_PropertyType == TalentRules::kSkillProperty;
        widget("panel_lv_max").setVisible(!skill);
        widget("panel_skill").setVisible(skill);
        return;
    }
    auto& panelBtn = widget("panel_btn");
    panelBtn.setVisible(true);
    panelBtn.setEnabled(true);
    widget("panel_lv").setVisible(true);
    auto& study = widget<engine::Button>(&panelBtn, "btn_study");
    auto& most = widget<engine::Button>(&panelBtn, "btn_max");
    // Without points the buttons stay on view but disabled, and the guide is not pointed at them.
    const bool hasPoints = TalentRules::availablePoints() > 0;
    study.setEnabled(hasPoints);
    most.setEnabled(hasPoints);
    if (hasPoints) {
        study.setTag(kStudyTag);
        most.setTag(kMaxTag);
        BaseLayer::onClick(study, [this] { onClick(kStudyTag); });
        BaseLayer::onClick(most, [this] { onClick(kMaxTag); });
        if (guideWaitsForStudy()) NewGuideProxy::getInstance()->checkGuide(kGuideKey, &study);
    }
    const int next = std::min(m_curLevel + 1, m_maxLevel);
    // Each level is an equal part of the bar: at level 2 of 5 the share is 20, so the current bar
    // stands at 40 and the next one at 60. The bound of 1 keeps zero out of the divisor.
    const float share = 100.0F / static_cast<float>(std::max(1, m_maxLevel));
    widget<engine::LoadingBar>("current_lv_bar").setPercent(share * static_cast<float>(m_curLevel));
    widget<engine::LoadingBar>("next_lv_bar").setPercent(share * static_cast<float>(next));
    const TalentItem* nextRow = TalentRules::row(TalentRules::talentId(m_type, next));
    // At level 0 the row passed in is the first-level one, whose bonus is not gained yet, so the
    // current value must be 0. The next level's row supplies the coming value and the percent flag
    // for both texts.
    const int current = m_curLevel != 0 ? shown.m_PropertyValue : 0;
    const int coming = nextRow ? nextRow->m_PropertyValue : 0;
    const bool percent = nextRow && nextRow->m_ValueType != 0;
    widget<engine::Text>("word_current").setString(TalentRules::valueText(current, percent));
    widget<engine::Text>("word_increase").setString(TalentRules::valueText(coming, percent));
    // A skill swaps the bonus panel for panel_skill, while panel_btn stays on, so its next level
    // can still be studied.
    if (shown.m_PropertyType == TalentRules::kSkillProperty) {
        widget("panel_skill").setVisible(true);
        widget("panel_lv").setVisible(false);
    }
}

// Takes a list with at least one id. The cell from the layout shows the first condition and is
// also the pattern cloned for the others.
void TalentUpPopupLayer::fillLockedPanel(const std::vector<int>& missing) {
    auto& panel = widget("panel_lock");
    panel.setVisible(true);
    auto& first = widget(&panel, "panel_cdtn_talent");
    const float width = panel.getContentSize().width;
    const auto count = static_cast<float>(missing.size());
    for (std::size_t k = 0; k < missing.size(); ++k) {
        engine::Widget* cell = &first;
        if (k > 0) {
            engine::Ref<engine::Widget> copy = first.clone();
            cell = copy.get();
            panel.addChild(copy);
        }
        const int condition = missing[k];
        auto& placeholder = widget(cell, "img_icon");
        if (const auto* row = TalentRules::row(condition)) {
            placeIcon(*cell, placeholder, row->m_IconID);
            // The lock tells whether the talent type is owned at some level, not whether the
            // condition is met: each cell here is unmet, yet one whose type is already owned shows
            // no lock.
            widget(cell, "img_lock").setVisible(TalentRules::ownedId(row->m_TalentType) == 0);
        } else {
            placeholder.setVisible(false);
            widget(cell, "img_lock").setVisible(true);
        }
        cell->setTag(condition);
        cell->setTouchEnabled(true);
        BaseLayer::onClick(*cell, [this, condition] { goToCdnTalent(condition); });
        // Spreads the cells evenly with equal gaps at both ends: two cells in a panel 300 wide
        // land at 100 and 200, a single one at 150.
        cell->setPosition({width / (count + 1) * static_cast<float>(k + 1), cell->getPosition().y});
    }
}

// An empty list would still send a request and register the event, which is why onClick checks the
// ids first.
void TalentUpPopupLayer::sendAddTalentProtoMsg(const std::vector<int>& ids) {
    MsgProto::MsgC2SReqUpdateTalent request;
    for (const int id : ids) request.add_m_tid(static_cast<std::uint32_t>(id));
    sendRequest(std::move(request));
    ChannelManager::getInstance()->registerGameEvent(kLearnEvent);
}

void TalentUpPopupLayer::onClick(int tag) {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    switch (tag) {
        case kStudyTag:
        case kMaxTag: {
            // Both buttons share this path; the last argument tells levelsToLearn whether the
            // maximum button was pressed.
            const auto ids = TalentRules::levelsToLearn(m_type, m_curLevel, m_maxLevel, TalentRules::availablePoints(),
                                                        tag == kMaxTag);
            if (!ids.empty()) sendAddTalentProtoMsg(ids);
            return;
        }
        case kCloseTag: closeAnimation(); return;
        default: return;
    }
}

void TalentUpPopupLayer::goToCdnTalent(int talentId) {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    Utils::broadcastLayerMessage(LayerMessage::MT_talent_goto_condition, Param::createParam(talentId));
    closeAnimation();
}

void TalentUpPopupLayer::openAnimation() {
    setPosition({TreeShift::kPopupWidth, getPosition().y});
    if (engine::Node* tree = m_tree.get()) {
        // A slide still running on the tree is stopped so that it does not pull against the new
        // one.
        tree->stopAllActions();
        TreeShift::slideTree(*tree, -m_shift, m_shift, kSlideDelay);
    }
    stopAllActions();
    // m_open turns true after 0.1 + 0.3 + 0.3 = 0.7 seconds, and closeAnimation ignores calls
    // until then, so the two slides of the popup cannot overlap.
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(kSlideDelay), engine::MoveTo::create(kSlideSeconds, {0, getPosition().y}),
         engine::DelayTime::create(kSlideSeconds), engine::CallFunc::create([this] { m_open = true; })}));
}

void TalentUpPopupLayer::closeAnimation() {
    // False during opening and again once closing has begun, so repeated taps neither restart the
    // slide nor reach eventOnCloseBtn twice.
    if (!m_open) return;
    m_open = false;
    // The tree may have gone meanwhile; then only the popup leaves.
    if (engine::Node* tree = m_tree.get()) {
        TreeShift::slideTree(*tree, 0, m_shift, kSlideDelay);
    }
    runAction(
        engine::Sequence::create({engine::MoveTo::create(kSlideSeconds, {TreeShift::kPopupWidth, getPosition().y}),
                                  engine::CallFunc::create([this] { eventOnCloseBtn(); })}));
}

void TalentUpPopupLayer::eventOnCloseBtn() {
    // The message goes out while the popup still exists; removal comes last, as this object may be
    // gone afterwards.
    Utils::broadcastLayerMessage(LayerMessage::MT_talent_popup_closed);
    Utils::removePopupSelf(this);
}

void TalentUpPopupLayer::handleEvent(BaseMessage& message) {
    const auto* layerMessage = message.as<LayerMessage>();
    if (!layerMessage || layerMessage->type != LayerMessage::MT_talent_changed) return;
    loadDataAndRefreshPanel();
    // The step ends with the change of a talent and not with the tap, so the guide does not run
    // ahead of the learning.
    if (guideWaitsForStudy()) NewGuideProxy::getInstance()->startNextStep(kGuideKey);
}
