// The battle reports page of the reports hub: a row per battle with its outcome, place, kills, losses and
// resources; a tap opens the battle detail and marks the report read.
#pragma once

#include <string>

#include "battle/screens/ReportListPage.h"

class FightReportLayer : public ReportListPage {
public:
    static const std::string& getKey();

    FightReportLayer();

    // The read mark of one report, sent whether or not it is read already.
    void markItemReadById(int id);

protected:
    std::size_t entryCount() const override;
    void updateItem(engine::Widget& row, std::size_t place) override;
    void onClick(engine::Widget& row) override;
    void setSelected(int id, bool selected) override;
    void selectAll(bool selected) override;
    bool anySelected() const override;
};
