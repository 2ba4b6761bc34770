// One scout report in full: a header with the outcome, the target's name, picture, time and tile, and below it a
// list of sections (resources, wall defence, troops, reinforcements, buildings, troop attributes, talent skills)
// built from the report; most fold by their title. What was scouted (a city, a mine, a tower or a guild building)
// decides which sections stay. Each answer draws the screen afresh: a section that one answer takes off the list
// is kept aside for the next.
#pragma once

#include <string>
#include <vector>

#include "battle/state/ReportRecords.h"
#include "core/BaseLayer.h"
#include "world/screens/TapTracker.h"

class InvestigateReportDetail : public BaseLayer {
public:
    static constexpr int kFirstRowTag = 1000000;
    // The list's sections, in the layout's order.
    static constexpr const char* kSections[] = {"resources", "defence_hp",        "troops", "reinforcement",
                                                "tower",     "troops_attributes", "skill"};

    static const std::string& getKey();

    InvestigateReportDetail();
    ~InvestigateReportDetail() override;

    bool init() override;
    void onEnter() override;
    void refresh(const DataStruct::InvestigateDetailReport& report);
    void onClick();
    void onPlayerHeadIconClick(engine::Widget* head);
    void onTouch(engine::Widget* title, engine::TouchEventType type);
    void onBlockClick(engine::Widget* title);

    // The section of that name, on the list or set aside.
    engine::Widget* section(const std::string& name) const;

private:
    using BaseLayer::onClick;

    // The header (InvestigateReportDetail.cpp).
    void refreshHeader(const DataStruct::InvestigateDetailReport& report);
    void putHead(engine::Widget& holder, int avatar, int roleId, float scale);

    // The sections (InvestigateReportDetailSections.cpp).
    void restoreSections();
    void fillResources(const DataStruct::InvestigateDetailReport& report);
    void fillTroops(const DataStruct::InvestigateDetailReport& report);
    void fillReinforcement(const DataStruct::InvestigateDetailReport& report);
    void fillTowers(const DataStruct::InvestigateDetailReport& report);
    void fillAttributes(const DataStruct::InvestigateDetailReport& report);
    void fillSkills(const DataStruct::InvestigateDetailReport& report);
    void applySpyType(int spyType);
    engine::Widget& clearSection(engine::Widget& holder, const char* titleName);
    engine::Widget& addRow(engine::Widget& holder, engine::Widget& rowTemplate, int& nextTag, float& rowsHeight);
    void closeSection(engine::Widget& holder, engine::Widget* title, float rowsHeight, bool foldable);
    void fillSoldierCell(engine::Widget& cell, const DataStruct::SoldierInfo& soldier);

    // Every section, whether on the list or not, in the layout's order.
    std::vector<engine::Ref<engine::Widget>> m_sections;
    TapTracker m_tap;
    int m_reportId = 0;
    unsigned m_ownerId = 0;
};
