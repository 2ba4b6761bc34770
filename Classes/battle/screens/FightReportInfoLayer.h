// One battle report in full: the outcome, the kind and place of the fight, the resources won or lost, both sides
// side by side (the player's on the left) with their pictures and figures, the way to the troop detail, and the
// share into the guild chat. The report is asked for on entering and drawn when it arrives.
#pragma once

#include <string>

#include "battle/state/ReportRecords.h"
#include "core/BaseLayer.h"

class FightReportInfoLayer : public BaseLayer {
public:
    static const std::string& getKey();

    FightReportInfoLayer();
    ~FightReportInfoLayer() override;

    bool init() override;
    void onEnter() override;
    void refresh(const DataStruct::FightReportInfo& report);
    void onShareClick();
    void onPlayerHeadIconClick(engine::Widget* panel);
    void onClick();

    const DataStruct::FightReportInfo& getReport() const { return m_report; }

private:
    using BaseLayer::onClick;
    void fillResources(const DataStruct::FightReportInfo& report, bool ownAttacks);
    void fillSide(const DataStruct::FightInfo& side, const char* suffix, const char* iconPanel, int turretId);

    DataStruct::FightReportInfo m_report;
    int m_reportId = 0;
    unsigned m_roleId = 0;
};
