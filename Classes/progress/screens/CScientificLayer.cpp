/*
 * Shows the research trees as four pages, turned by a rotating arc, with one node per technology
 * and lines between them. Turning to a page loads its layout into the list, pairs each line with
 * its two nodes, draws the nodes and watches the timer of a running research. A tap on a node
 * either goes to the speed-up or opens the research popup, and the node stays marked until the
 * popup reports that it closed. The page root, time text, timer watch and line pairs belong to the
 * loaded page and are renewed together.
 */
#include "progress/screens/CScientificLayer.h"

#include <cmath>

#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/TechnologyItem.h"
#include "core/SoundManager.h"
#include "core/TimerItem.h"
#include "core/TimerManager.h"
#include "core/message/LayerMessage.h"
#include "core/message/LayerPush.h"
#include "core/util/ImageLookup.h"
#include "core/util/Popups.h"
#include "core/util/StringUtils.h"
#include "core/util/TimeFormat.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/LayoutRoot.h"
#include "engine/scene/actions/ActionInterval.h"
#include "engine/scene/actions/Composite.h"
#include "engine/scene/actions/Properties.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "progress/screens/CScientificPopupLayer.h"
#include "progress/screens/ResearchPopupBase.h"
#include "progress/screens/ResearchRules.h"
#include "progress/screens/TechNode.h"
#include "progress/screens/TreeLayout.h"
#include "progress/screens/TreeShift.h"

namespace {

// One pulse of the selected mark grows for 0.8 s and shrinks for 0.8 s, so it repeats every 1.6 s.
constexpr float kPulseScale = 1.1f;
constexpr float kPulseSeconds = 0.8f;
// The height the layout is drawn for: a taller screen spreads a page's rows of nodes down the list.
constexpr float kLayoutHeight = 960;
// findJoins tells nodes and lines apart by these name prefixes, so the children of the layouts
// must keep them.
constexpr const char* kNodePrefix = "panel_tech_";
constexpr const char* kLinePrefix = "img_line";

// The ends of a line picture along its longer side, in its parent's space.
std::pair<engine::Vec2, engine::Vec2> endsOf(const engine::Node& line) {
    const engine::Size size = line.getContentSize();
    // The longer side gives the direction, and a square counts as lying across. A picture of 100
    // by 10 has its ends at (0, 5) and (100, 5); the transform then brings in its own position,
    // rotation and scale.
    const bool across = size.width >= size.height;
    const engine::Vec2 one = across ? engine::Vec2(0, size.height / 2) : engine::Vec2(size.width / 2, 0);
    const engine::Vec2 other =
        across ? engine::Vec2(size.width, size.height / 2) : engine::Vec2(size.width / 2, size.height);
    const engine::Transform toParent = line.getNodeToParentTransform();
    return {toParent.apply(one), toParent.apply(other)};
}

// A node as its line sees it: the round map behind its icon, and the name, level and time around it.
TreeLayout::Outline outlineOf(engine::Widget& node) {
    TreeLayout::Outline outline;
    const auto* map = BaseLayer::findWidget<engine::Widget>(&node, "img_research_map");
    // Without the round map the whole node's box stands in, and the outline is marked as not
    // round.
    outline.body = TreeLayout::worldBox(map ? *map : node);
    outline.round = map != nullptr;
    for (const char* name : {"word_research_name", "word_lv", "word_research_time"}) {
        const auto* label = BaseLayer::findWidget<engine::Text>(&node, name);
        // A hidden or empty label takes no room, so the line may run through its place.
        if (label && label->isVisible() && !label->getString().empty())
            outline.labels.push_back(TreeLayout::letters(*label));
    }
    if (const auto* plate = BaseLayer::findWidget<engine::Widget>(&node, "img_level"); plate && plate->isVisible())
        outline.labels.push_back(TreeLayout::worldBox(*plate));
    return outline;
}

std::string text(const std::string& key) {
    return Localization::getInstance()->getLocalization(key);
}

}  // namespace

const std::string& CScientificLayer::getKey() {
    static const std::string key = "csd/ScientificLayer.csb";
    return key;
}

const std::array<CScientificLayer::Page, CScientificLayer::kPages>& CScientificLayer::pages() {
    // The index is the page number and the category is one more, which handleEvent and onTouched
    // rely on when they use m_page + 1. The layout numbers follow another order: page 1 loads
    // ScientificLayer_3.
    static const std::array<Page, kPages> table{{
        {"csd/ScientificLayer_1.csb", 1, "icon_scientific_resselect", "res.tech"},
        {"csd/ScientificLayer_3.csb", 2, "icon_scientific_developselect", "develop.tech"},
        {"csd/ScientificLayer_2.csb", 3, "icon_scientific_militaryselect", "mili.tech"},
        {"csd/ScientificLayer_4.csb", 4, "icon_scientific_defselect", "defence.tech"},
    }};
    return table;
}

int CScientificLayer::firstPage(int category) {
    // Categories 2 to 4 open pages 1 to 3. Category 1 opens page 0, as does 0, which stands for no
    // running research.
    return category >= 2 && category <= 4 ? category - 1 : 0;
}

int CScientificLayer::startingSlot(int category) {
    switch (category) {
        case 2: return 2;
        case 3: return 4;
        case 4: return 5;
        default: return 1;
    }
}

CScientificLayer::CScientificLayer() : BaseLayer(getKey()) {}

bool CScientificLayer::init() {
    if (!BaseLayer::init()) return false;
    setEventName(kChannel, Broadcasts::yes);
    auto& list = widget<engine::ScrollView>("panel_list");
    // The list has to be known before startAnimation, which already loads the first page into it.
    m_list = &list;
    list.setClippingEnabled(true);
    list.setScrollBarEnabled(false);
    list.setSwallowTouches(false);
    m_fingers.watch(list);
    startAnimation();
    return true;
}

void CScientificLayer::handleEvent(BaseMessage& message) {
    const auto* layer = message.as<LayerMessage>();
    if (!layer) return;
    if (layer->type == LayerMessage::MT_tech_research_changed) {
        int category = 0;
        // Only a change in the category on show redraws. Other pages are drawn anew when they are
        // turned to, so nothing is lost by ignoring theirs.
        if (!Param::probe(layer->param, category) || category != m_page + 1 || !m_pageRoot) return;
        // The text and its watch go before the redraw, because the research may have ended.
        // loadPanel sets them again if one still runs.
        m_timeText = nullptr;
        m_watch = engine::Subscription();
        loadPanel(*m_pageRoot);
    } else if (layer->type == LayerMessage::MT_tech_popup_closed) {
        setSelectedEffect(false);
    }
}

void CScientificLayer::startAnimation() {
    SoundManager::getInstance()->playEffect("UI_34");
    const TechnologyItem* running = ResearchRules::runningRow();
    const int category = running ? running->m_MagicOwner : 0;
    widget("arc_bg").runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.1f), engine::RotateTo::create(TreeShift::kSlideSeconds, 0)}));
    m_arc = &widget("arc_navigation");
    m_arc->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.1f),
         engine::RotateTo::create(TreeShift::kSlideSeconds, TreeArc::slotAngle(startingSlot(category)))}));
    bindArc();
    // This turn of the arc starts 0.2 s after the one above and lasts as long, so it ends last and
    // the arc rests at the page's own angle.
    turnToPage(firstPage(category), 0.3f, -1);
}

void CScientificLayer::turnToPage(int page, float delay, int focus) {
    // The new page is loaded first, so that the fade at the end of this method works on its root
    // and not on the old one.
    eventOnClickBtn(page, focus);
    m_arc->runAction(
        engine::Sequence::create({engine::DelayTime::create(delay),
                                  engine::RotateTo::create(TreeShift::kSlideSeconds, TreeArc::pageAngle(page))}));

    const auto appear = [delay](engine::Node& node) {
        node.setScale(1.5f);
        node.setOpacity(0);
        node.runAction(engine::Sequence::create(
            {engine::DelayTime::create(delay + 0.2f),
             engine::Spawn::create({engine::FadeTo::create(0.4f, 255), engine::ScaleTo::create(0.4f, 1.0f)})}));
    };
    auto& mark = widget("cur_page_mark");
    appear(mark);
    if (m_pageIcon) m_pageIcon->removeFromParent();
    m_pageIcon = Utils::createImageView(pages()[static_cast<std::size_t>(page)].icon);
    m_pageIcon->setPosition({mark.getPosition().x, mark.getPosition().y + 5});
    if (engine::Node* parent = mark.getParent()) parent->addChild(m_pageIcon);
    appear(*m_pageIcon);
    widget<engine::Text>(&mark, "word_title_name").setString(text(pages()[static_cast<std::size_t>(page)].title));

    for (int i = 0; i < kPages; ++i) {
        auto& entry = widget(m_arc, "panel_nav_" + std::to_string(i));
        // A fade left over from an earlier turn would go on hiding its entry. All entries are
        // therefore stopped and shown again before the current page's own entry fades out.
        entry.stopAllActions();
        entry.setOpacity(255);
        if (i == page) {
            entry.runAction(
                engine::Sequence::create({engine::DelayTime::create(delay), engine::FadeTo::create(0.4f, 0)}));
        }
    }
    auto& background = widget("navigation_bg");
    background.setOpacity(0);
    background.runAction(
        engine::Sequence::create({engine::DelayTime::create(delay), engine::FadeTo::create(0.4f, 255)}));
    if (m_pageRoot) {
        // The page fades in after the arc has begun to turn: with a delay of 0.3 it starts at 0.8
        // s and is fully visible at 1.2 s.
        m_pageRoot->setOpacity(0);
        m_pageRoot->runAction(
            engine::Sequence::create({engine::DelayTime::create(delay + 0.5f), engine::FadeTo::create(0.4f, 255)}));
    }
}

void CScientificLayer::eventOnClickBtn(int page, int focus) {
    if (m_pageRoot) {
        m_pageRoot->removeFromParent();
        m_pageRoot = nullptr;
    }
    // The pairs, the time text and the watch point into the page just removed, so they are dropped
    // even if the new layout fails to load.
    m_joins.clear();
    m_timeText = nullptr;
    m_watch = engine::Subscription();
    engine::Ref<engine::LayoutRoot> loaded =
        engine::LayoutLoader::shared().load(pages()[static_cast<std::size_t>(page)].layout);
    auto* root = loaded ? findWidget<engine::Widget>(loaded.get(), "panel_root") : nullptr;
    if (!root) return;
    // This reference keeps the root alive between its removal from the loaded layout and its
    // adding to the list.
    engine::Ref<engine::Widget> kept(root);
    root->removeFromParent();
    root->setSwallowTouches(false);
    root->setCascadeOpacityEnabled(true);
    // Lines are paired while the nodes still stand as drawn. Spreading the rows first would move
    // the nodes away from the line ends they are matched by.
    findJoins(*root);
    if (getSize().height > kLayoutHeight) TreeLayout::spreadRows(*root, kNodePrefix, m_list->getContentSize().height);
    m_list->setInnerContainerSize(root->getContentSize());
    root->setAnchorPoint({0, 0});
    root->setPosition({0, 0});
    m_list->getInnerContainer()->addChild(root);
    m_pageRoot = root;
    if (page != m_page) {
        m_list->stopAllActions();
        m_list->jumpToTop();
        // Must be set before loadPanel, which takes the category from m_page.
        m_page = page;
    }
    loadPanel(*root);
    // A reload of the same page scrolls back to the top only when no focus is given (-1).
    if (focus == -1) m_list->jumpToTop();
}

void CScientificLayer::loadPanel(engine::Widget& page) {
    const int category = pages()[static_cast<std::size_t>(m_page)].category;
    int previousKind = -1;
    for (const TechnologyItem* row : ItemManager::getInstance()->getTechnologyItems(category)) {
        // Several rows can share a kind, and only the first of a run is used: kinds 5, 5, 5, 6
        // draw two nodes. This depends on the table listing the rows of a kind together.
        if (row->m_MagicType == previousKind) continue;
        previousKind = row->m_MagicType;
        auto* node = findWidget<engine::Widget>(&page, TechNode::name(row->m_MagicType));
        if (!node) continue;
        // The tag carries the kind to onTouched, which has only the widget to go by.
        node->setTag(row->m_MagicType);
        node->setTouchEnabled(true);
        node->setSwallowTouches(false);
        engine::Widget* target = node;
        node->addTouchEventListener([this, target](engine::Widget*, engine::TouchEventType type) {
            if (type == engine::TouchEventType::ended) onTouched(*target);
        });
        TechNode::draw(*this, *node, *row, true);
    }
    m_timeText = TechNode::showRunningTime(page, category);
    // The lines come after the nodes and the running time, since the labels visible by then decide
    // where a line may start and end.
    layLines();
    if (!m_timeText) return;
    // The running row is read without a check, which relies on showRunningTime giving a text only
    // while a research runs.
    m_watch = TimerManager::getInstance()->watchTimer(ResearchRules::timerName(*ResearchRules::runningRow()),
                                                      Utils::getMemoryAddress(this),
                                                      [this](const DataStruct::TimerItem& item) { updateTime(item); });
}

void CScientificLayer::findJoins(engine::Widget& page) {
    m_joins.clear();
    std::vector<engine::Widget*> nodes;
    for (const auto& child : page.getChildren()) {
        auto* node = dynamic_cast<engine::Widget*>(child.get());
        if (node && node->getName().starts_with(kNodePrefix)) nodes.push_back(node);
    }
    // A line needs two different nodes, so a page with fewer gets no pairs.
    if (nodes.size() < 2) return;
    const auto nearest = [&nodes](engine::Vec2 point, const engine::Widget* other) {
        engine::Widget* best = nullptr;
        for (engine::Widget* node : nodes) {
            if (node == other) continue;
            if (!best ||
                node->getBoundingBox().center().distance(point) < best->getBoundingBox().center().distance(point))
                best = node;
        }
        return best;
    };
    for (const auto& child : page.getChildren()) {
        if (!child->getName().starts_with(kLinePrefix)) continue;
        const auto [one, other] = endsOf(*child);
        engine::Widget* from = nearest(one, nullptr);
        // The first node is left out of the second search. A short line with both ends closest to
        // node A is still paired with A and the next nearest node, never with A twice.
        m_joins.push_back({child.get(), from, nearest(other, from)});
    }
}

void CScientificLayer::layLines() {
    for (const Join& join : m_joins) {
        const auto [start, end] = TreeLayout::between(outlineOf(*join.from), outlineOf(*join.to));
        TreeLayout::lay(*join.line, start, end);
    }
}

void CScientificLayer::setSelectedEffect(bool on) {
    // 0 means that nothing is selected, so onTouched has to store the kind before it turns the
    // effect on.
    if (m_selected == 0) return;
    auto* node = m_pageRoot ? findWidget<engine::Widget>(m_pageRoot, TechNode::name(m_selected)) : nullptr;
    auto* mark = node ? findWidget<engine::Widget>(node, "img_selected") : nullptr;
    if (!on) {
        if (mark) {
            mark->stopAllActions();
            mark->setVisible(false);
        }
        // Cleared even if the mark is not found, for instance after the page was changed;
        // otherwise onTouched would refuse every later tap.
        m_selected = 0;
        return;
    }
    if (!mark) return;
    mark->stopAllActions();
    mark->setVisible(true);
    mark->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::ScaleTo::create(kPulseSeconds, kPulseScale), engine::ScaleTo::create(kPulseSeconds, 1.0f)})));
}

void CScientificLayer::onTouched(engine::Widget& node) {
    if (!TechNode::isTap(node) || !m_fingers.letsTapThrough()) return;
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    const int kind = node.getTag();
    // Comes before the selection check, so a tap that goes to the speed-up neither selects the
    // node nor opens the research popup.
    if (TechNode::speedsUp(kind, m_timeText)) return;
    // One popup at a time: further taps are ignored until MT_tech_popup_closed resets the
    // selection.
    if (m_selected != 0) return;
    m_selected = kind;
    const float shift = TreeShift::forCell(node.getPosition().x, node.getContentSize().width);
    Utils::createPopup(CScientificPopupLayer::getKey(), std::string(),
                       Param::createParam(m_page + 1, kind, static_cast<engine::Node*>(this), shift), false, false,
                       false, LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false,
                       false);
    setSelectedEffect(true);
}

void CScientificLayer::updateTime(const DataStruct::TimerItem& timer) {
    if (!m_timeText) return;
    m_timeText->setString(Utils::getTimeFormt(static_cast<int>(timer.m_time)));
    // At zero the text is only hidden. The node itself is redrawn when MT_tech_research_changed
    // arrives.
    if (timer.m_time <= 0) m_timeText->setVisible(false);
}
