// The scout reports page of the reports hub: a row per scouting, done by the player or on the player; a tap
// opens the scout detail and marks the report read.
#pragma once

#include <string>

#include "battle/screens/ReportListPage.h"

class InvestigateReportLayer : public ReportListPage {
public:
    static const std::string& getKey();

    InvestigateReportLayer();

    void markItemReadById(int id);

protected:
    std::size_t entryCount() const override;
    void updateItem(engine::Widget& row, std::size_t place) override;
    void onClick(engine::Widget& row) override;
    void setSelected(int id, bool selected) override;
    void selectAll(bool selected) override;
    bool anySelected() const override;
};
