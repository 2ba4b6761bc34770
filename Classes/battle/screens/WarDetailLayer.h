// The troop detail of one battle: every army of the attacking side, then of the defending side, each with its
// soldier types and their survivors, dead, kills and wounded. Opened with the report it shows, or, from the PVE
// reports, with the report's kind and id: it then asks for the report and shows the monster as the defender.
#pragma once

#include <string>

#include "battle/state/ReportRecords.h"
#include "core/BaseLayer.h"

namespace engine {
class ListView;
}

class WarDetailLayer : public BaseLayer {
public:
    static const std::string& getKey();

    WarDetailLayer();
    ~WarDetailLayer() override;

    bool init() override;
    // Draws the report afresh: an answer that comes twice shows every army once.
    void refresh(const DataStruct::FightReportInfo& report);

private:
    void addSide(const DataStruct::FightReportInfo& report, bool attacking);

    engine::ListView* m_list = nullptr;
    // Opened with a kind and an id: the report comes from the server and its defender is the monster.
    bool m_pve = false;
};
