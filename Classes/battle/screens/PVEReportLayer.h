// The PVE reports page of the reports hub: a row per dungeon fight with the monster, the grade of the win and
// its rewards; a tap, or the row's button, opens the troop detail of the fight, except for a sweep.
#pragma once

#include <string>

#include "battle/screens/ReportListPage.h"

class PVEReportLayer : public ReportListPage {
public:
    static const std::string& getKey();

    PVEReportLayer();

protected:
    std::size_t entryCount() const override;
    void updateItem(engine::Widget& row, std::size_t place) override;
    void onClick(engine::Widget& row) override;
};
