/*
 * Shows one category's tree in a list under four tabs. A tab click goes through selectTab to
 * loadTree, which swaps the layout in the list, and on to fillNodes, which draws the nodes and
 * attaches their touch handlers. m_tree, m_timeText and m_watch all belong to the tree now loaded,
 * so they are reset together on each load. An event for the shown category reloads the tree in
 * place.
 */
#include "progress/screens/TechnologyTreeLayer.h"

#include <cmath>

#include "config/ItemManager.h"
#include "config/rows/TechnologyItem.h"
#include "core/SoundManager.h"
#include "core/TimerItem.h"
#include "core/TimerManager.h"
#include "core/message/LayerMessage.h"
#include "core/message/LayerPush.h"
#include "core/util/Popups.h"
#include "core/util/StringUtils.h"
#include "core/util/TimeFormat.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/LayoutRoot.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "progress/screens/ResearchPopupBase.h"
#include "progress/screens/ResearchRules.h"
#include "progress/screens/TechNode.h"
#include "progress/screens/TechnologyUpgradeLayer.h"

namespace {

// The tabs in order: tab i shows category i + 1.
constexpr const char* kTabButtons[] = {"btn_resources", "btn_military", "btn_develop", "btn_citydefence"};
// Paired by index with the buttons above and read for kCategories entries, so both arrays must
// keep the same order and length.
constexpr const char* kTabPanels[] = {"panel_resources", "panel_military", "panel_develop", "panel_citydefence"};

}  // namespace

const std::string& TechnologyTreeLayer::getKey() {
    static const std::string key = "csd/ResearchLayer2.csb";
    return key;
}

// The layout numbers are not the category numbers: 2 loads layout 3 and 3 loads layout 2. Anything
// outside 2 to 4 gets the first layout.
const char* TechnologyTreeLayer::treeLayout(int category) {
    switch (category) {
        case 2: return "csd/ResearchLayer2_3.csb";
        case 3: return "csd/ResearchLayer2_2.csb";
        case 4: return "csd/ResearchLayer2_4.csb";
        default: return "csd/ResearchLayer2_1.csb";
    }
}

TechnologyTreeLayer::TechnologyTreeLayer() : BaseLayer(getKey()) {}

bool TechnologyTreeLayer::init() {
    if (!BaseLayer::init()) return false;
    setEventName(kChannel);
    const TechnologyItem* running = ResearchRules::runningRow();
    m_category = running ? running->m_MagicOwner : 1;
    // The tab index is m_category - 1, so a category outside 1 to 4 would point past the tabs; it
    // falls back to 1.
    if (m_category < 1 || m_category > kCategories) m_category = 1;
    auto& list = widget<engine::ListView>("panel_list");
    m_list = &list;
    list.setBounceEnabled(true);
    list.setScrollBarEnabled(false);
    m_fingers.watch(list);
    std::vector<engine::Button*> buttons;
    std::vector<engine::Node*> masks;
    for (int i = 0; i < kCategories; ++i) {
        buttons.push_back(&widget<engine::Button>(kTabButtons[i]));
        masks.push_back(&widget(kTabPanels[i]));
    }
    m_tabs = std::make_unique<TabBar>();
    m_tabs->init(buttons, masks);
    // init never loads a tree itself. That is left to selectTab, so the listener is in place
    // before the first tab is set.
    m_tabs->addClickEventListener([this](int index) { selectTab(index); });
    m_tabs->setButtonEnabledByIndex(m_category - 1);
    return true;
}

void TechnologyTreeLayer::handleEvent(BaseMessage& message) {
    const auto* layer = message.as<LayerMessage>();
    int category = 0;
    // Messages without a category, or for a tab that is not shown, are ignored: a tree is loaded
    // afresh whenever its tab is selected.
    if (layer && Param::probe(layer->param, category) && category == m_category) loadTree(true);
}

void TechnologyTreeLayer::selectTab(int index) {
    m_category = index + 1;
    setParam(Param::createParam(m_category));
    for (int i = 0; i < kCategories; ++i) {
        // The shown tab's button is disabled, so it cannot be clicked again to reload the same
        // tree; the others are enabled again.
        if (auto* button = m_tabs->GetButtonByIndex(i)) button->setEnabled(i != index);
    }
    loadTree(false);
}

void TechnologyTreeLayer::loadTree(bool keepScroll) {
    // The scroll position has to be read before the list is emptied, as it is put back after the
    // new tree is in.
    const engine::Vec2 offset = m_list->getInnerContainer()->getPosition();
    m_list->removeAllItems();
    m_tree = nullptr;
    m_timeText = nullptr;
    // The old watch's callback holds a pointer to a text of the removed tree, so it must not
    // outlive that tree.
    m_watch = engine::Subscription();
    engine::Ref<engine::LayoutRoot> loaded = engine::LayoutLoader::shared().load(treeLayout(m_category));
    auto* root = loaded ? findWidget<engine::Widget>(loaded.get(), "panel_root") : nullptr;
    // When the layout or its root panel is missing, the list stays empty and m_tree stays null.
    if (!root) return;
    // This reference keeps the panel alive between leaving its loaded parent and joining the list.
    engine::Ref<engine::Widget> kept(root);
    root->removeFromParent();
    m_list->pushBackCustomItem(root);
    m_tree = root;
    fillNodes();
    m_list->refreshView();
    if (keepScroll) {
        m_list->setInnerContainerPosition(offset);
    } else {
        m_list->jumpToTop();
    }
}

void TechnologyTreeLayer::fillNodes() {
    int previousKind = -1;
    for (const TechnologyItem* row : ItemManager::getInstance()->getTechnologyItems(m_category)) {
        // Only the first row of each run of equal kinds is drawn: kinds 5, 5, 5, 6 give two nodes.
        // This needs the rows grouped by kind with the lowest first, since that row is passed on
        // as firstRow.
        if (row->m_MagicType == previousKind) continue;
        previousKind = row->m_MagicType;
        auto* node = findWidget<engine::Widget>(m_tree, TechNode::name(row->m_MagicType));
        if (!node) continue;
        node->setTag(row->m_MagicType);
        node->setTouchEnabled(true);
        // The touch is left for the list as well, so a drag that starts on a node can still
        // scroll; onNode then sorts taps from drags.
        node->setSwallowTouches(false);
        engine::Widget* target = node;
        node->addTouchEventListener([this, target](engine::Widget*, engine::TouchEventType type) {
            if (type == engine::TouchEventType::ended) onNode(*target);
        });
        TechNode::draw(*this, *node, *row, false);
    }
    m_timeText = TechNode::showRunningTime(*m_tree, m_category);
    if (!m_timeText) return;
    engine::Text* time = m_timeText;
    m_watch = TimerManager::getInstance()->watchTimer(
        ResearchRules::timerName(*ResearchRules::runningRow()), Utils::getMemoryAddress(this),
        [time](const DataStruct::TimerItem& item) {
            time->setString(Utils::getTimeFormt(static_cast<int>(item.m_time)));
            // Hiding the text also switches off the speed-up route, because speedsUp requires it
            // to be visible.
            if (item.m_time <= 0) time->setVisible(false);
        });
}

void TechnologyTreeLayer::onNode(engine::Widget& node) {
    if (!TechNode::isTap(node) || !m_fingers.letsTapThrough()) return;
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    const int kind = node.getTag();
    if (TechNode::speedsUp(kind, m_timeText)) return;
    // The parameter holds the kind first and the category second, the order in which
    // TechnologyUpgradeLayer::init reads them.
    Utils::createPopup(TechnologyUpgradeLayer::getKey(), std::string(), Param::createParam(kind, m_category), false,
                       false, false, LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder,
                       false, false);
}
