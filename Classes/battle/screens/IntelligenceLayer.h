// The reports screen: four tabs (battle, scout, gathering, PVE) over one list page at a time, which slides in as
// the one before slides out, a placeholder for an empty list, an unread mark on each tab, and the manage panel
// that reads or deletes the selected reports (or, with none selected, all of the tab's). The report store is
// emptied when the screen closes, so each visit fetches the reports anew.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "battle/state/ReportRecords.h"
#include "core/BaseLayer.h"

class TabBar;
class ReportListPage;

class IntelligenceLayer : public BaseLayer {
public:
    static constexpr int kTabs = 4;
    static constexpr float kSlideSeconds = 0.3f;
    static constexpr float kSlideDistance = 640;
    static constexpr int kReadButtonTag = 1;
    static constexpr int kDeleteButtonTag = 2;
    // Kept free above the screen's foot for the chat strip, one line of chat or two.
    static constexpr float kChatStripRoom = 48;

    // The tab's widget, page key and report kind, in tab order.
    struct Tab {
        const char* panel;
        const char* pageKey;
        DataStruct::BriefReportType kind;
    };
    static const std::array<Tab, kTabs>& tabs();

    static const std::string& getKey();

    IntelligenceLayer();
    ~IntelligenceLayer() override;

    bool init() override;
    void initTabBar();
    void eventOnClick(int tab);
    void SetManagePanelEnable(bool on);
    void refreshManageBtnText(bool noneSelected);
    void refreshTagRedPoint();
    void onSelectAll();
    void onClick(engine::Widget* button);
    void markReadAll(DataStruct::BriefReportType kind);
    void handleEvent(BaseMessage& message) override;

    int getCurrentTab() const { return m_currentTab; }
    ReportListPage* getCurrentPage() const { return m_currentPage; }
    TabBar* getTabBar() const { return m_tabBar.get(); }

private:
    using BaseLayer::onClick;
    // The list area reaches down to the manage bar while it shows, and to just above the chat strip while it is
    // hidden, and the shown page's table with it.
    void fitList();

    std::unique_ptr<TabBar> m_tabBar;
    ReportListPage* m_currentPage = nullptr;
    int m_currentTab = -1;
    bool m_selectAll = true;
    // The list area's height above the manage bar, as the layout is fitted to the screen.
    float m_listHeight = 0;
};
