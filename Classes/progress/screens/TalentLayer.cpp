/*
 * Shows the talent tree one page at a time in a scroll list, with a turning arc to choose the page
 * and a panel to reset the points. init() prepares the list and the cell template before
 * startAnimation() opens the first page through turnToPage(). That has eventOnClickBtn() load the
 * layout and loadPanel() fill its cells, then fades the page in. Talent changes reload the whole
 * page, so a cell has to be found again by its type and never kept across a reload. m_selectedType
 * holds the type whose popup is open and blocks a second popup until the close message.
 */
#include "progress/screens/TalentLayer.h"

#include <Protocol/MsgDefine.pb.h>

#include <cstdlib>

#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/TextFormat.h"
#include "config/rows/InitialItem.h"
#include "config/rows/ResPathItem.h"
#include "config/rows/TalentItem.h"
#include "core/Param.h"
#include "core/SoundManager.h"
#include "core/message/LayerMessage.h"
#include "core/message/LayerPush.h"
#include "core/message/Request.h"
#include "core/util/Alerts.h"
#include "core/util/ImageLookup.h"
#include "core/util/Popups.h"
#include "core/util/SkeletonAnimation.h"
#include "core/widget/ClippedNode.h"
#include "engine/base/Color.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/LayoutRoot.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Actions.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "net/channel/ChannelManager.h"
#include "player/state/BagProxy.h"
#include "player/state/RoleProxy.h"
#include "progress/screens/TalentRules.h"
#include "progress/screens/TalentUpPopupLayer.h"
#include "progress/screens/TreeLayout.h"
#include "progress/screens/TreeShift.h"
#include "progress/state/NewGuideProxy.h"

namespace {

constexpr const char* kCellPrefix = "panel_tech_";
constexpr const char* kItemName = "panel_item";
constexpr const char* kIconMask = "items/item_skill_mask.png";
constexpr const char* kIconName = "iconNode";
constexpr const char* kActiveLine = "items1/item_talent_lineactive.png";
constexpr const char* kResetItemKey = "Reset_TalentItem";
constexpr const char* kResetGoldKey = "Reset_TalentGold";
constexpr const char* kResetEvent = "reset_talent";
constexpr int kGuideStepType = 6200;
constexpr int kGuideKey = 6201;
// Keeps the item above the cell's line images and their lit overlays, which are children of the
// same cell.
constexpr int kItemZOrder = 99999;
constexpr float kIconScale = 0.7F;
constexpr float kPageDelay = 0.1F;
// Lets turnToPage() stop an earlier page turn on the arc without stopping the arc's other actions.
constexpr int kPageTurnTag = 1;
constexpr float kFadeSeconds = 0.4F;
constexpr float kMarkDelay = 0.2F;
constexpr float kPageFadeDelay = 0.3F;
// The page mark and icon start at this size and shrink to 1 while they fade in.
constexpr float kStartScale = 1.5F;
// The time of one half of the pulse: growing to 1.1 and shrinking back takes 1.6 seconds in all.
constexpr float kPulseSeconds = 0.8F;
constexpr float kPulseScale = 1.1F;
// Where a line sits as fractions of its cell, before it is laid towards another cell: in a cell
// 100 wide and 120 high, at (50, 96).
constexpr float kLineX = 0.5F;
constexpr float kLineY = 0.8F;
constexpr float kListGap = 10;
// The height the layout is drawn for: a taller screen spreads a page's rows of cells down the list.
constexpr float kLayoutHeight = 960;
constexpr engine::Color kMaxColour{221, 169, 105};
constexpr engine::Color kOpenColour{0, 255, 0};
constexpr engine::Color kTooDear{255, 0, 0};

std::string text(const std::string& key) {
    return Localization::getInstance()->getLocalization(key);
}

// A missing row reads as 0, so a missing price shows as 0 and a missing item id is looked up in
// the bag as 0.
int initialValue(const char* key) {
    const auto* row = ItemManager::getInstance()->getItem<InitialItem>(Item::IT_initial, key);
    return row ? row->m_Value : 0;
}

// Both the type and the key must match before the guide's data may be read as a talent type.
bool guideAsksForCell() {
    const auto guide = NewGuideProxy::getInstance();
    return guide->getCurGuideStepType() == kGuideStepType && guide->getCurGuideStepKey() == kGuideKey;
}

// The cell of a talent type at any depth below the page.
engine::Widget* findCellIn(engine::Node* page, int type) {
    // Null comes back without a page as well as for a type that the page does not hold, so callers
    // must check the result. Type 12 is looked up as "panel_tech_12".
    if (!page) return nullptr;
    return dynamic_cast<engine::Widget*>(page->findDescendant(formatText("%s%d", kCellPrefix, type)));
}

// Every cell below the page, with its talent type: a child whose name holds the prefix is a cell, any other child
// is searched in turn.
template <typename Visit>
void forEachCell(engine::Node& parent, const Visit& visit) {
    // The visitor may add and remove children of the cell it gets, but not siblings of that cell,
    // since this loop is still walking the parent's list. Cells are not searched for further cells
    // inside them.
    for (const auto& child : parent.getChildren()) {
        auto* cell = dynamic_cast<engine::Widget*>(child.get());
        if (!cell) continue;
        const std::string& name = cell->getName();
        const std::size_t at = name.find(kCellPrefix);
        if (at == std::string::npos) {
            forEachCell(*cell, visit);
            continue;
        }
        visit(*cell, std::atoi(name.c_str() + at + std::char_traits<char>::length(kCellPrefix)));
    }
}

// A cell as a line sees it: its frame, and its level under the frame.
TreeLayout::Outline outlineOf(const engine::Widget& cell) {
    // buildCell() must have run first, as it adds the item that holds the frame and the level.
    // Without a frame the whole cell serves as the body, and a hidden or empty level adds no
    // label.
    TreeLayout::Outline outline;
    const engine::Node* item = cell.getChildByName(kItemName);
    const engine::Node* frame = item ? item->getChildByName("img_frame") : nullptr;
    outline.body = TreeLayout::worldBox(frame ? *frame : cell);
    const auto* level = item ? dynamic_cast<const engine::Text*>(item->getChildByName("word_lv")) : nullptr;
    if (level && level->isVisible() && !level->getString().empty())
        outline.labels.push_back(TreeLayout::letters(*level));
    return outline;
}

}  // namespace

const std::string& TalentLayer::getKey() {
    // Built on first use and kept for the life of the program, so the returned reference stays
    // valid and the constructor can pass it to its base.
    static const std::string key = "csd/TalentLayer.csb";
    return key;
}

TalentLayer::TalentLayer() : BaseLayer(getKey()) {}

TalentLayer::~TalentLayer() = default;

bool TalentLayer::init() {
    if (!BaseLayer::init()) return false;
    listenToBroadcastsOnly();
    m_list = &widget<engine::ScrollView>("panel_list");
    m_list->setDirection(engine::ScrollView::Direction::vertical);
    m_list->setSwallowTouches(false);
    // The page scrolls between the arc and the reset panel, not up to the banner. The reset panel hangs from the
    // top of the screen, so on a tall phone the page grows with it.
    const engine::Widget& resetPanel = widget("panel_reset");
    engine::Vec2 resetCorner = resetPanel.getPosition();
    if (const engine::Node* from = resetPanel.getParent(); from && m_list->getParent()) {
        // The two positions belong to different parents and can only be compared once the corner
        // is in the list's own parent space.
        resetCorner = m_list->getParent()->convertToNodeSpace(from->convertToWorldSpace(resetCorner));
    }
    // With the corner at 700 and the list at 100, the list becomes 590 high after the gap of 10.
    // If nothing is left, the height from the layout stays.
    const float below = resetCorner.y - kListGap - m_list->getPosition().y;
    if (below > 0) m_list->setContentSize({m_list->getContentSize().width, below});
    auto& reset = widget<engine::Button>("btn_reset");
    reset.setTag(kResetTag);
    BaseLayer::onClick(reset, [this] { askReset(); });
    // The cells clone this widget, so it must be set before startAnimation() builds the first
    // page. It stays hidden itself, and each clone is made visible.
    m_template = &widget("panel_item");
    m_template->setVisible(false);
    updateResetPanelInfo();
    updateOnTalentPointChanged();
    updateOnTalentPointUsedChanged();
    updateOnGoldChanged();
    startAnimation();
    return true;
}

// Opens the page and, if asked, the cell that the parameter names. The values set before the probe
// are the defaults: code 1, and -1 for no particular cell.
void TalentLayer::startAnimation() {
    SoundManager::getInstance()->playEffect("UI_34");
    int pageCode = 1;
    int type = -1;
    Param::probe(getParam(), pageCode, type);
    widget("arc_bg").runAction(engine::RotateTo::create(kTurnSeconds, 0));
    m_arc = &widget("arc_navigation");
    // The arc first swings to the slot of the raw code; the page turn then brings it to the page's own slot.
    m_arc->runAction(engine::RotateTo::create(kTurnSeconds, TreeArc::slotAngle(pageCode)));
    auto& area = widget("panel_navigation");
    area.setTouchEnabled(true);
    area.setSwallowTouches(true);
    area.addTouchEventListener([this](engine::Widget* sender, engine::TouchEventType kind) {
        if (sender) onArcTouch(*sender, kind);
    });
    for (int page = 0; page < TreeArc::kPages; ++page) {
        auto& button = widget(m_arc, formatText("panel_nav_%d", page));
        button.setTouchEnabled(true);
        button.setSwallowTouches(true);
        button.setTag(page);
        button.setCascadeOpacityEnabled(true);
        // The page number is captured by value, because the loop variable is gone by the time a
        // button is tapped.
        BaseLayer::onClick(button, [this, page] {
            SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
            turnToPage(page, 0, -1);
        });
    }
    // The raw code is mapped to a page here, whereas the opening swing above uses it as it came.
    // The short delay lets that swing begin before the turn replaces it.
    turnToPage(TalentRules::pageOfOwner(pageCode), kPageDelay, type);
}

// Replaces the page's content without any fade, which is why the change messages call it directly
// and turnToPage() adds the animation. A type of -1 means no cell to scroll to. If the layout
// fails to load, m_pagePanel stays null and m_pageIndex keeps its old value.
void TalentLayer::eventOnClickBtn(int page, int type) {
    if (m_pagePanel) {
        m_pagePanel->removeFromParent();
        m_pagePanel = nullptr;
    }
    engine::Ref<engine::LayoutRoot> layout = engine::LayoutLoader::shared().load(TalentRules::pageLayout(page));
    auto* root = layout ? dynamic_cast<engine::Widget*>(layout->getChildByName(kRootPanel)) : nullptr;
    if (!root) return;
    // This reference keeps the panel alive between leaving the loaded layout and joining the list.
    // Without it, removing the panel from its parent could destroy it.
    engine::Ref<engine::Widget> panel(root);
    root->removeFromParent(false);
    panel->setSwallowTouches(false);
    panel->setAnchorPoint({0, 0});
    panel->setPosition({0, 0});
    // Rows are spread before the content size is read below, so the scroll range matches the final
    // height.
    if (getSize().height > kLayoutHeight) TreeLayout::spreadRows(*panel, kCellPrefix, m_list->getContentSize().height);
    m_list->setInnerContainerSize(panel->getContentSize());
    m_list->getInnerContainer()->addChild(panel);
    m_pagePanel = panel.get();
    // Only a change of page stops the scrolling and jumps to the top. A reload of the same page
    // may still have an offset to restore.
    if (page != m_pageIndex) {
        m_list->stopAllActions();
        m_list->jumpToTop();
        m_pageIndex = page;
    }
    loadPanel(*m_pagePanel);
    const float view = m_list->getContentSize().height;
    const float content = m_list->getInnerContainerSize().height;
    const float x = m_list->getInnerContainerPosition().x;
    if (type == -1) {
        // A saved offset is used once and then cleared to -1, which means none is saved. Otherwise
        // the page opens at its top: a view of 600 over content of 1000 puts the inner container
        // at y = -400.
        if (m_savedOffset == -1.0F) {
            m_list->setInnerContainerPosition({x, view - content});
        } else {
            m_list->setInnerContainerPosition({x, m_savedOffset});
            m_savedOffset = -1.0F;
        }
        return;
    }
    // Only direct children of the page are looked up here; if the cell is not among them, the list
    // stays where it is.
    if (auto* cell =
            dynamic_cast<engine::Widget*>(m_pagePanel->getChildByName(formatText("%s%d", kCellPrefix, type)))) {
        const float y = TalentRules::scrollToCell(view, cell->getPosition().y, cell->getContentSize().height);
        m_list->setInnerContainerPosition({x, y});
    }
}

void TalentLayer::loadPanel(engine::Node& parent) {
    forEachCell(parent, [this](engine::Widget& cell, int type) { buildCell(cell, type); });
    // The lines come once every cell shows its level, which a line that leads up to the cell stops at.
    forEachCell(parent, [this](engine::Widget& cell, int type) {
        if (const TalentItem* shown = TalentRules::displayedRow(type))
            setUnlockPath(cell, *shown, TalentRules::ownedId(type) != 0);
    });
}

// Draws one cell from the player's talents: level text, icon, glow for a skill, and the colours of
// its state. The tag set here is what layLines() and onTalentIconClick() later read as the talent
// type.
void TalentLayer::buildCell(engine::Widget& cell, int type) {
    cell.setTag(type);
    const TalentItem* shown = TalentRules::displayedRow(type);
    const int owned = TalentRules::ownedId(type);
    const int maximum = TalentRules::maxLevel(type);
    // Removing the old item first means that building a cell again replaces its content instead of
    // stacking a second copy.
    cell.removeChildByName(kItemName);
    engine::Ref<engine::Widget> item = m_template->clone();
    item->setVisible(true);
    item->setName(kItemName);
    item->setAnchorPoint({0.5F, 0.5F});
    item->setPosition({cell.getContentSize().width / 2, cell.getContentSize().height / 2});
    cell.addChild(item, kItemZOrder);
    if (auto* placeholder = dynamic_cast<engine::Widget*>(cell.getChildByName("item"))) {
        placeholder->setVisible(false);
        placeholder->setTouchEnabled(false);
    }
    auto& icon = widget(item.get(), "img_icon");
    icon.setVisible(false);
    auto& selected = widget(item.get(), "img_selected");
    selected.stopAllActions();
    selected.setVisible(false);
    auto& level = widget<engine::Text>(item.get(), "word_lv");
    const int current = TalentRules::currentLevel(type);
    level.setString(formatText("Lv %d/Lv %d", current, maximum));
    // A cell whose type has no row shows its frame and level only.
    if (!shown) return;
    // Stays null when the path row or the image is missing; the state code below checks it, and
    // the cell then keeps its level and colours without a picture.
    ClippedNode* picture = nullptr;
    if (const auto* path = ItemManager::getInstance()->getItem<ResPathItem>(Item::IT_respath, shown->m_IconID)) {
        if (auto made = ClippedNode::createWithFile(Utils::getImagePath(path->m_Icon), kIconMask)) {
            made->setAnchorPoint({0.5F, 0.5F});
            made->setPosition(icon.getPosition());
            made->setScale(kIconScale);
            made->setName(kIconName);
            picture = made.get();
            // A negative order draws the picture behind the item's frame and text. The skill glow
            // at -5 lies behind the picture, and the unlock effect at -10 behind both.
            item->addChild(made, -1);
        }
    }
    if (shown->m_PropertyType == TalentRules::kSkillProperty) {
        if (auto glow = Utils::createSkeletonAnimation("Jinengchangtai")) {
            glow->setAnimation(0, "idle", true);
            glow->setName("ani");
            glow->setPosition(icon.getPosition());
            item->addChild(glow, -5);
        }
    }
    auto& lock = widget(item.get(), "img_lock");
    // Learning needs a free point as well as met conditions: with 0 points an unowned talent is
    // grey even if its conditions are met.
    const bool learnable = TalentRules::availablePoints() > 0 && TalentRules::missingConditions(*shown).empty();
    // An owned talent shows as open whatever points are left. At level 5 of 5 its text takes the
    // maximum colour, at 3 of 5 the open one.
    if (owned) {
        if (picture) picture->setState(ClippedNode::S_normal);
        lock.setVisible(false);
        level.setTextColor(current >= maximum ? kMaxColour : kOpenColour);
    } else if (learnable) {
        if (picture) picture->setState(ClippedNode::S_normal);
        lock.setVisible(false);
        level.setTextColor(kOpenColour);
    } else {
        if (picture) picture->setState(ClippedNode::S_grey);
        level.setTextColor(engine::colors::kGrey);
    }
    cell.setTouchEnabled(true);
    // Touches pass on to the list, so a drag that begins on a cell can still scroll the page.
    cell.setSwallowTouches(false);
    cell.setCascadeOpacityEnabled(true);
    BaseLayer::onClick(cell, [this, &cell] { onTalentIconClick(cell); });
}

// Places the cell's lines between its own outline and that of the cell each leads to. It relies on
// buildCell() having set the tag and the items of both cells.
void TalentLayer::layLines(engine::Widget& cell) {
    const std::string named = "img_line_";
    const TalentItem* first = TalentRules::row(TalentRules::talentId(cell.getTag(), 1));
    for (const auto& child : cell.getChildren()) {
        const std::string& name = child->getName();
        // The lit overlays are named "img_active_line", so this prefix does not match them and
        // they are not laid as lines themselves.
        if (!name.starts_with("img_line")) continue;
        // This is the resting place of a line whose target is unknown or not on this page; the
        // others are laid anew below.
        child->setPosition({cell.getContentSize().width * kLineX, cell.getContentSize().height * kLineY});
        // A line named after a type leads up to that type's cell; the cell's one line, to the first talent that
        // the talent's first level needs.
        int needed = 0;
        if (name.starts_with(named)) {
            // "img_line_12" gives 12. A name without a number gives 0, which counts as no target.
            needed = std::atoi(name.c_str() + named.size());
        } else if (first) {
            // The first condition wins, and the second is used only when the first is 0.
            // Conditions are talent row ids, so the row is needed to get from an id to a type.
            const int condition = first->m_ConditionId1 ? first->m_ConditionId1 : first->m_ConditionId2;
            const TalentItem* before = condition ? TalentRules::row(condition) : nullptr;
            needed = before ? before->m_TalentType : 0;
        }
        const engine::Widget* target = needed ? findCell(needed) : nullptr;
        if (!target) continue;
        const auto [start, end] = TreeLayout::between(outlineOf(cell), outlineOf(*target));
        TreeLayout::lay(*child, start, end);
    }
}

// Lays the lines first, because an overlay copies the position, size, scale and rotation of the
// line it covers. Laying a line after it was lit would leave the overlay behind.
void TalentLayer::setUnlockPath(engine::Widget& cell, const TalentItem& shown, bool owned) {
    layLines(cell);
    const auto light = [&cell](engine::Node& line, const std::string& name) {
        // An overlay that already exists is kept, so lighting the same name twice adds nothing.
        if (cell.getChildByName(name)) return;
        auto overlay = engine::ImageView::create(kActiveLine, engine::ImageSource::frame);
        overlay->setName(name);
        overlay->setContentSize(line.getContentSize());
        overlay->setAnchorPoint(line.getAnchorPoint());
        overlay->setPosition(line.getPosition());
        overlay->setScaleY(line.getScaleY());
        overlay->setRotation(line.getRotation());
        cell.addChild(overlay, line.getLocalZOrder() + 1);
    };
    // A cell with a single unnumbered line is lit by ownership alone, and the numbered lines are
    // then not looked at.
    if (engine::Node* line = cell.getChildByName("img_line")) {
        const std::string name = "img_active_line";
        if (owned) {
            light(*line, name);
        } else {
            cell.removeChildByName(name);
        }
        return;
    }
    const std::string name = formatText("img_active_line_%d", shown.m_TalentType);
    for (const int condition : {shown.m_ConditionId1, shown.m_ConditionId2}) {
        const TalentItem* before = condition ? TalentRules::row(condition) : nullptr;
        // An id of 0, or one without a row, has no line to light.
        if (!before) continue;
        engine::Node* line = cell.getChildByName(formatText("img_line_%d", before->m_TalentType));
        if (!line) continue;
        if (!owned) {
            cell.removeChildByName(name);
        } else if (TalentRules::conditionMet(condition)) {
            light(*line, name);
        }
    }
}

// Opens the popup of the tapped talent. The order matters: the type is stored first, since the
// guide check, the popup's parameters and the selection effect all read it.
void TalentLayer::onTalentIconClick(engine::Widget& cell) {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    // While a popup is open further taps do nothing beyond the click sound.
    // setSelectedEffect(false) sets the type back to 0 and lets cells open again.
    if (m_selectedType != 0) return;
    m_selectedType = cell.getTag();
    // The guide moves on only when the tapped cell is the one it asks for: data "12" matches type
    // 12 and no other.
    if (guideAsksForCell() && std::atoi(NewGuideProxy::getInstance()->getCurGuideData().c_str()) == m_selectedType) {
        NewGuideProxy::getInstance()->startNextStep(kGuideKey);
    }
    const float shift = TreeShift::forCell(cell.getPosition().x, cell.getContentSize().width);
    // The popup gets a weak reference to this layer, so it does not keep the layer alive.
    Utils::createPopup(TalentUpPopupLayer::getKey(), std::string(),
                       Param::createParam(m_selectedType, engine::WeakRef<engine::Node>(this), shift).get(), false,
                       false, false, LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder,
                       false, false);
    setSelectedEffect(true);
}

engine::Widget* TalentLayer::findCell(int type) const {
    return findCellIn(m_pagePanel, type);
}

// Starts or stops the pulse around the selected cell. The cell is looked up by type on each call,
// because a reload may have replaced it since the popup opened.
void TalentLayer::setSelectedEffect(bool on) {
    engine::Widget* cell = m_selectedType ? findCell(m_selectedType) : nullptr;
    engine::Node* item = cell ? cell->getChildByName(kItemName) : nullptr;
    engine::Node* selected = item ? item->findDescendant("img_selected") : nullptr;
    if (!selected) {
        // Closing must clear the type even when the cell is no longer on the page, or no cell
        // could be opened again.
        if (!on) m_selectedType = 0;
        return;
    }
    selected->stopAllActions();
    if (on) {
        selected->setVisible(true);
        selected->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::ScaleTo::create(kPulseSeconds, kPulseScale), engine::ScaleTo::create(kPulseSeconds, 1)})));
        return;
    }
    selected->setVisible(false);
    m_selectedType = 0;
}

// Loads the page at once and then animates the arc, the mark, the icon, the buttons and the page
// itself, each after the given delay. The page is loaded first because the fade at the end needs
// the new panel.
void TalentLayer::turnToPage(int page, float delay, int type) {
    eventOnClickBtn(page, type);
    // A turn replaces the turn before it, but not the opening swing, which this turn (run after it) takes over
    // once its delay is over.
    m_arc->stopActionByTag(kPageTurnTag);
    auto turn = engine::Sequence::create(
        {engine::DelayTime::create(delay), engine::RotateTo::create(kTurnSeconds, TreeArc::pageAngle(page))});
    turn->setTag(kPageTurnTag);
    m_arc->runAction(std::move(turn));
    auto& mark = widget("cur_page_mark");
    // Quick turns may overlap, so running actions are stopped and the start values set again
    // before each new fade.
    mark.stopAllActions();
    mark.setScale(kStartScale);
    mark.setOpacity(0);
    // With the opening delay of 0.1 the mark starts to fade in after 0.3 seconds and is done after
    // 0.7.
    mark.runAction(engine::Sequence::create({engine::DelayTime::create(delay + kMarkDelay),
                                             engine::Spawn::create({engine::FadeTo::create(kFadeSeconds, 255),
                                                                    engine::ScaleTo::create(kFadeSeconds, 1)})}));
    widget<engine::Text>(&mark, "page_name").setString(text(TalentRules::pageTitle(page)));
    // The icon hangs beside the mark and not in the page panel, so a reload does not remove it.
    // Without this step each turn would leave one more icon behind.
    if (engine::Node* old = m_pageIcon.get()) old->removeFromParent();
    if (auto icon = engine::Sprite::createWithSpriteFrameName(Utils::getImagePath(TalentRules::pageIcon(page)))) {
        icon->setAnchorPoint({0.5F, 0.5F});
        icon->setScale(kStartScale);
        icon->setOpacity(0);
        icon->setPosition(mark.getPosition() + engine::Vec2(0, 10));
        if (engine::Node* parent = mark.getParent()) parent->addChild(icon);
        icon->runAction(engine::Sequence::create(
            {engine::DelayTime::create(delay), engine::Spawn::create({engine::FadeTo::create(kFadeSeconds, 255),
                                                                      engine::ScaleTo::create(kFadeSeconds, 1)})}));
        m_pageIcon = icon.get();
    }
    // Every button is made opaque again, which brings back the one hidden by the last turn; then
    // the new page's button fades out as its icon fades in.
    for (int other = 0; other < TreeArc::kPages; ++other) {
        auto& button = widget(m_arc, formatText("panel_nav_%d", other));
        button.stopAllActions();
        button.setOpacity(255);
        if (other == page) {
            button.runAction(
                engine::Sequence::create({engine::DelayTime::create(delay), engine::FadeTo::create(kFadeSeconds, 0)}));
        }
    }
    auto& back = widget("navigation_bg");
    back.setOpacity(0);
    back.runAction(
        engine::Sequence::create({engine::DelayTime::create(delay), engine::FadeTo::create(kFadeSeconds, 255)}));
    // The panel is missing when its layout failed to load. Cascading opacity makes the cells fade
    // together with it.
    if (m_pagePanel) {
        m_pagePanel->setCascadeOpacityEnabled(true);
        m_pagePanel->setOpacity(0);
        m_pagePanel->runAction(engine::Sequence::create(
            {engine::DelayTime::create(delay + kPageFadeDelay), engine::FadeTo::create(kFadeSeconds, 255)}));
    }
}

// With true, the current page's button is hidden and its icon shown in its place. With false, as
// during a drag, all buttons are shown and the icon is hidden.
void TalentLayer::showPageButtons(bool allButCurrent) {
    if (engine::Node* icon = m_pageIcon.get()) icon->setOpacity(allButCurrent ? 255 : 0);
    for (int page = 0; page < TreeArc::kPages; ++page) {
        widget(m_arc, formatText("panel_nav_%d", page)).setOpacity(allButCurrent && page == m_pageIndex ? 0 : 255);
    }
}

void TalentLayer::onArcTouch(engine::Widget& area, engine::TouchEventType type) {
    switch (type) {
        case engine::TouchEventType::began: m_drag.began(area.getTouchBeganPosition()); return;
        case engine::TouchEventType::moved: {
            const TreeArc::Drag::Step step = m_drag.moved(area.getTouchMovePosition(), m_pageIndex);
            if (step.move == TreeArc::Drag::Move::startedDrag) {
                // A swing or page turn still running would keep setting the rotation against the
                // finger.
                m_arc->stopAllActions();
                showPageButtons(false);
            } else if (step.move == TreeArc::Drag::Move::becameVertical) {
                showPageButtons(true);
            }
            if (m_drag.isDragging() && step.turnBy != 0)
                m_arc->setRotation(TreeArc::turned(m_arc->getRotation(), step.turnBy));
            return;
        }
        case engine::TouchEventType::ended:
            // The arc settles on the page nearest to where it was let go. This reloads the page
            // even if it is the current one, and shows it from its top.
            if (m_drag.ended()) turnToPage(TreeArc::nearestPage(m_arc->getRotation()), 0, -1);
            return;
        case engine::TouchEventType::cancelled: m_drag.cancelled(); return;
    }
}

void TalentLayer::updateOnTalentPointChanged() {
    // The points are the reset panel's own figure, beside the prices' figures of the same name.
    auto* figure = dynamic_cast<engine::Text*>(widget("panel_reset").getChildByName("word_number"));
    if (figure)
        figure->setString(formatText("%d", static_cast<int>(RoleProxy::getInstance()->m_roleInfo.m_talent.m_point)));
}

void TalentLayer::updateOnTalentPointUsedChanged() {
    // With no points spent there is nothing to reset, so the button is off.
    widget<engine::Button>("btn_reset").setEnabled(RoleProxy::getInstance()->m_roleInfo.m_talent.m_pointUsed != 0);
}

// Shows what a reset will use: the count of the reset item while at least one is held, otherwise
// the price in gold.
void TalentLayer::updateResetPanelInfo() {
    const int item = initialValue(kResetItemKey);
    const auto* held = BagProxy::getInstance()->getGoodsById(item);
    auto& goods = widget("panel_goods");
    auto& gold = widget("panel_gold");
    if (held && held->m_second > 0) {
        goods.setVisible(true);
        gold.setVisible(false);
        widget<engine::Text>(&goods, "word_number").setString(formatText("%d", held->m_second));
        return;
    }
    goods.setVisible(false);
    gold.setVisible(true);
    updateOnGoldChanged();
}

void TalentLayer::updateOnGoldChanged() {
    const int price = initialValue(kResetGoldKey);
    auto& figure = widget<engine::Text>(&widget("panel_gold"), "word_number");
    figure.setString(formatText("%d", price));
    // The cast makes this a signed 64-bit comparison. Gold equal to the price is enough: 100 held
    // against 100 stays white, 99 turns red.
    const bool short_ = static_cast<long long>(RoleProxy::getInstance()->m_roleInfo.m_gold) < price;
    figure.setTextColor(short_ ? kTooDear : engine::colors::kWhite);
}

// The request goes out only from the dialog's confirm handler. Nothing on this layer changes here;
// handleEvent() redraws it when the talent messages arrive.
void TalentLayer::askReset() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    Utils::createAlertDialog(
        text("resettalent.TalentLayer"), text("isconfirmreset.TalentLayer"), DataStruct::AlertData::AT_confirm,
        [] {
            sendRequest(MsgProto::MsgC2SReqRefreshTalentPoint{});
            ChannelManager::getInstance()->registerGameEvent(kResetEvent);
        },
        nullptr, false, true, nullptr, true, false, false);
}

void TalentLayer::handleEvent(BaseMessage& message) {
    // Messages of any other class are ignored.
    const auto* layerMessage = message.as<LayerMessage>();
    if (!layerMessage) return;
    switch (layerMessage->type) {
        case LayerMessage::MT_guide_step_clicked:
            if (guideAsksForCell() && m_pagePanel) {
                // The guide's data is the number in the cell's name: "12" leads to
                // "panel_tech_12".
                const std::string name = kCellPrefix + NewGuideProxy::getInstance()->getCurGuideData();
                if (auto* cell = m_pagePanel->getChildByName(name))
                    NewGuideProxy::getInstance()->checkGuide(kGuideKey, cell);
            }
            return;
        case LayerMessage::MT_talent_changed: {
            // The offset must be read before the reload, which would otherwise put the list back
            // at the top of the page.
            m_savedOffset = m_list->getInnerContainerPosition().y;
            eventOnClickBtn(m_pageIndex, -1);
            int changed = 0;
            Param::read(layerMessage->param.get(), changed);
            const TalentItem* row = TalentRules::row(changed);
            // Looked up only after the reload, since the cells from before it are gone. A talent
            // on another page gives no cell and so no effect.
            engine::Widget* cell = row ? findCell(row->m_TalentType) : nullptr;
            engine::Node* item = cell ? cell->findDescendant(kItemName) : nullptr;
            if (!item) return;
            if (auto unlock = Utils::createSkeletonAnimation("Jinengjiesuo")) {
                // Plays once, without looping, centred on the new item.
                unlock->setAnimation(0, "idle", false);
                unlock->setPosition({item->getContentSize().width / 2, item->getContentSize().height / 2});
                item->addChild(unlock, -10);
            }
            return;
        }
        case LayerMessage::MT_talent_point_changed: updateOnTalentPointChanged(); return;
        case LayerMessage::MT_talent_point_used: updateOnTalentPointUsedChanged(); return;
        case LayerMessage::MT_talent_all_changed:
            // After a change to all talents no offset is kept, so the page shows from its top. The
            // reset panel is redrawn too, because the count of reset items may have changed.
            eventOnClickBtn(m_pageIndex, -1);
            updateResetPanelInfo();
            return;
        // The message carries a talent row id. Its owner gives the page to turn to and its type
        // the cell to scroll to; an id without a row does nothing.
        case LayerMessage::MT_talent_goto_condition: {
            int condition = 0;
            Param::read(layerMessage->param.get(), condition);
            if (const TalentItem* row = TalentRules::row(condition)) {
                turnToPage(TalentRules::pageOfOwner(row->m_TalentOwner), 0, row->m_TalentType);
            }
            return;
        }
        case LayerMessage::MT_talent_popup_closed: setSelectedEffect(false); return;
        default: return;
    }
}
