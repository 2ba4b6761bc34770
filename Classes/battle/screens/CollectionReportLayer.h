// The gathering reports page of the reports hub: a row per gathering march that came home, with the mine's
// kind, level, place and the amount; rows open nothing and pulls ask for nothing.
#pragma once

#include <string>

#include "battle/screens/ReportListPage.h"

class CollectionReportLayer : public ReportListPage {
public:
    static const std::string& getKey();

    CollectionReportLayer();

protected:
    std::size_t entryCount() const override;
    void updateItem(engine::Widget& row, std::size_t place) override;
};
