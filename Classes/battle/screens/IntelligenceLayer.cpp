/*
 * Switches between report pages and turns button presses and incoming messages into changes of the
 * screen. init wires the tab bar and the manage buttons; eventOnClick then replaces the current
 * page and keeps m_currentTab and m_currentPage in step. The selection lives in IntelligenceProxy
 * as a flag on each report, which the read and delete buttons collect. Changes of edit mode,
 * selection and unread counts arrive through handleEvent, which redraws the parts they touch.
 */
#include "battle/screens/IntelligenceLayer.h"

#include <algorithm>

#include "base/ResourceNames.h"
#include "battle/screens/ReportListPage.h"
#include "battle/screens/ReportRules.h"
#include "battle/screens/ReportScreenKit.h"
#include "battle/state/IntelligenceProxy.h"
#include "core/UIFactory.h"
#include "core/message/LayerMessage.h"
#include "core/util/StringUtils.h"
#include "core/widget/TabBar.h"
#include "engine/scene/Actions.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "player/state/RoleProxy.h"

const std::array<IntelligenceLayer::Tab, IntelligenceLayer::kTabs>& IntelligenceLayer::tabs() {
    static const std::array<Tab, kTabs> all{{
        {"panel_battle", Res::path_PvpReportLayer.data(), DataStruct::BRT_battle},
        {"panel_scout", Res::path_ScoutReportLayer.data(), DataStruct::BRT_scout},
        {"panel_gather", Res::path_CollectionReportLayer.data(), DataStruct::BRT_gathering},
        {"panel_campion", Res::path_PveReportLayer.data(), DataStruct::BRT_pve},
    }};
    return all;
}

const std::string& IntelligenceLayer::getKey() {
    static const std::string key(Res::path_ReportsLayer);
    return key;
}

IntelligenceLayer::IntelligenceLayer() : BaseLayer(getKey()) {}

// The tab bar holds a listener that captures this screen, so it is cleared while the screen's
// members still exist.
IntelligenceLayer::~IntelligenceLayer() {
    if (m_tabBar) m_tabBar->clear();
    IntelligenceProxy::getInstance()->clear();
}

bool IntelligenceLayer::init() {
    if (!BaseLayer::init()) return false;
    // The event name is built from this object's address, so two such screens alive at once get
    // different names.
    setEventName(Utils::getMemoryAddress(this), Broadcasts::yes);
    initTabBar();
    SetManagePanelEnable(false);
    refreshManageBtnText(true);
    refreshTagRedPoint();
    onClick("btn_all", [this] { onSelectAll(); });
    // Both buttons share one handler, which tells them apart by tag. The widget's address is
    // captured by value, since the reference ends with each pass of the loop.
    for (const auto& [name, tag] : {std::pair{"btn_read", kReadButtonTag}, std::pair{"btn_delete", kDeleteButtonTag}}) {
        engine::Widget& button = widget(name);
        button.setTag(tag);
        onClick(button, [this, target = &button] { onClick(target); });
    }
    return true;
}

void IntelligenceLayer::initTabBar() {
    std::vector<engine::Button*> buttons;
    std::vector<engine::Node*> masks;
    for (const Tab& tab : tabs()) {
        engine::Widget& panel = widget(tab.panel);
        buttons.push_back(&widget<engine::Button>(&panel, "btn_title"));
        masks.push_back(&widget(&panel, "panel_mask"));
    }
    // A second call stops here and keeps the existing bar with its listener.
    if (m_tabBar) return;
    m_tabBar = std::make_unique<TabBar>();
    m_tabBar->init(buttons, masks);
    m_tabBar->addClickEventListener([this](int tab) { eventOnClick(tab); });
    // No page is opened here: m_currentTab stays -1 until eventOnClick accepts a tab.
    m_tabBar->setButtonEnabledByIndex(0, false);
}

// A tab outside 0 to 3, or the one already shown, changes nothing, so a repeated press neither
// rebuilds the page nor restarts the slide.
void IntelligenceLayer::eventOnClick(int tab) {
    if (tab < 0 || tab >= kTabs || tab == m_currentTab) return;
    auto store = IntelligenceProxy::getInstance();
    m_currentTab = tab;
    store->m_manageMode = false;
    // The callbacks are dropped before the next page is made; done later, this would also wipe any
    // that the new page had registered.
    store->clearPageCallBacks();

    if (m_currentPage) {
        m_currentPage->stopAllActions();
        // A page still sliding in, say at x 300, is put at 0 first so that it leaves from its
        // resting place. It remains a child of the list area until RemoveSelf ends the slide.
        m_currentPage->setPositionX(0);
        m_currentPage->runAction(engine::Sequence::create(
            {engine::MoveTo::create(kSlideSeconds, {-kSlideDistance, 0}), engine::RemoveSelf::create()}));
        // The pointer does not own the page, so it is cleared before RemoveSelf can destroy the
        // page; fitList tests it for null.
        m_currentPage = nullptr;
    }

    const Tab& shown = tabs()[static_cast<std::size_t>(tab)];
    // The Ref keeps the new page alive until addChild gives it a parent. A layer that is not a
    // ReportListPage is let go at the end of the method, and m_currentPage stays null.
    engine::Ref<BaseLayer> made = UIFactory::getInstance()->createLayer(shown.pageKey);
    if (auto* page = dynamic_cast<ReportListPage*>(made.get())) {
        engine::Widget& area = widget("panel_list");
        area.addChild(page);
        m_currentPage = page;
        page->initEvent(area.getContentSize(), area.getAnchorPoint());
        const bool manages = shown.kind == DataStruct::BRT_battle || shown.kind == DataStruct::BRT_scout;
        Utils::broadcastLayerMessage(manages ? LayerMessage::MT_banner_type_2 : LayerMessage::MT_banner_type_1);
        page->stopAllActions();
        // The new page goes from x 640 to 0 in the same 0.3 seconds in which the old one goes from
        // 0 to -640, so the two move side by side.
        page->setPositionX(kSlideDistance);
        page->runAction(engine::MoveTo::create(kSlideSeconds, {0, 0}));
    }

    widget("panel_none").setVisible(false);
    // The manage buttons do nothing for these two kinds, as onClick returns early on them, so
    // opening the tab is what marks their reports read.
    if (shown.kind == DataStruct::BRT_gathering || shown.kind == DataStruct::BRT_pve) markReadAll(shown.kind);
    Utils::broadcastLayerMessage(LayerMessage::MT_list_edit_off);
}

void IntelligenceLayer::SetManagePanelEnable(bool on) {
    engine::Widget& panel = widget("panel_manage");
    panel.setVisible(on);
    panel.setEnabled(on);
    // Must follow setVisible, since fitList picks the height by the panel's visibility.
    fitList();
    m_selectAll = on;
    widget<engine::Text>("txt_all").setString(ReportScreenKit::text(on ? "all.mail" : "none.mail"));
}

void IntelligenceLayer::fitList() {
    engine::Widget& area = widget("panel_list");
    // Measured once, as the layout was fitted to the screen.
    if (m_listHeight <= 0) m_listHeight = area.getContentSize().height;
    // With a bottom panel 100 high and a measured list height of 700, hiding the manage bar gives
    // 700 + (100 - 48) = 752, and showing it gives 700. The max keeps a panel lower than 48 from
    // shrinking the list.
    const float below = widget("panel_manage").isVisible()
                            ? 0
                            : std::max(0.0f, widget(kBottomPanel).getContentSize().height - kChatStripRoom);
    // The height is built from the measured one, not from the current one, so repeated calls do
    // not add the extra room twice.
    const engine::Size size{area.getContentSize().width, m_listHeight + below};
    if (size == area.getContentSize()) return;
    // The area hangs from its top edge; the page's table stands on its foot.
    area.setContentSize(size);
    if (m_currentPage && m_currentPage->getTableView()) m_currentPage->getTableView()->resizeViewKeepingTop(size);
}

void IntelligenceLayer::refreshManageBtnText(bool noneSelected) {
    widget<engine::Text>("txt_read").setString(ReportScreenKit::text(noneSelected ? "readall.mail" : "read.mail"));
    widget<engine::Text>("txt_delete")
        .setString(ReportScreenKit::text(noneSelected ? "deleteall.mail" : "delete.mail"));
}

void IntelligenceLayer::refreshTagRedPoint() {
    auto roles = RoleProxy::getInstance();
    for (int tab = 0; tab < kTabs; ++tab) {
        engine::Widget& panel = widget(tabs()[static_cast<std::size_t>(tab)].panel);
        // Unread counts are asked for by tab number plus one: tab 0 reads count 1 and tab 3 reads
        // count 4.
        widget(&panel, "img_star").setVisible(roles->getUnreadCnt(tab + 1) >= 1);
    }
}

void IntelligenceLayer::onSelectAll() {
    ReportScreenKit::click();
    // The message carries what this press does, and the flip prepares the next one. After the
    // panel opens, the first press sends true and the caption turns to "none.mail"; the second
    // sends false and brings back "all.mail".
    Utils::broadcastLayerMessage(LayerMessage::MT_list_select_all, Param::createParam(m_selectAll));
    m_selectAll = !m_selectAll;
    widget<engine::Text>("txt_all").setString(ReportScreenKit::text(m_selectAll ? "all.mail" : "none.mail"));
}

void IntelligenceLayer::onClick(engine::Widget* button) {
    ReportScreenKit::click();
    if (!button || m_currentTab < 0) return;
    const DataStruct::BriefReportType kind = tabs()[static_cast<std::size_t>(m_currentTab)].kind;
    auto store = IntelligenceProxy::getInstance();
    std::vector<int> ids;
    if (kind == DataStruct::BRT_battle) {
        for (const auto& [id, entry] : store->m_battleReports)
            if (entry.m_selected) ids.push_back(id);
    } else if (kind == DataStruct::BRT_scout) {
        for (const auto& [id, entry] : store->m_scoutReports)
            if (entry.m_selected) ids.push_back(id);
    } else {
        return;
    }
    if (button->getTag() == kReadButtonTag) {
        if (ids.empty())
            markReadAll(kind);
        else
            RoleProxy::getInstance()->sendMarkReadStateMsg(ReportRules::redPointOfKind(kind), ids, false);
    } else if (button->getTag() == kDeleteButtonTag) {
        // Nothing selected deletes every report of the tab, as the caption "deleteall.mail" says.
        store->delReport(kind, ids, ids.empty());
    }
}

// Sends nothing for a kind whose red point is 0 or whose unread count is 0, so opening a tab that
// is already read causes no request.
void IntelligenceLayer::markReadAll(DataStruct::BriefReportType kind) {
    const int redPoint = ReportRules::redPointOfKind(kind);
    if (redPoint == 0) return;
    if (RoleProxy::getInstance()->getUnreadCnt(redPoint) > 0)
        RoleProxy::getInstance()->sendMarkReadStateMsg(redPoint, {}, true);
}

void IntelligenceLayer::handleEvent(BaseMessage& message) {
    const auto* layerMessage = message.as<LayerMessage>();
    if (!layerMessage) return;
    switch (layerMessage->type) {
        case LayerMessage::MT_red_point_changed: refreshTagRedPoint(); break;
        case LayerMessage::MT_list_selection_empty: refreshManageBtnText(true); break;
        case LayerMessage::MT_list_selection_made: refreshManageBtnText(false); break;
        case LayerMessage::MT_list_edit_on: SetManagePanelEnable(true); break;
        case LayerMessage::MT_list_edit_off: SetManagePanelEnable(false); break;
        case LayerMessage::MT_report_list_empty: widget("panel_none").setVisible(true); break;
        case LayerMessage::MT_report_list_filled: widget("panel_none").setVisible(false); break;
        default: break;
    }
}
