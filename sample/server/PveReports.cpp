// Until the report store of the local server answers the report pages, the PVE reports that the dungeon's fights
// file are kept with the world, newest last, under report ids of the world's own count.
#include <Protocol/MsgStruct.pb.h>

#include "server/Reports.h"
#include "server/SampleServer.h"
#include "server/WorldModel.h"

namespace sample::Reports {

void file(SampleServer& server, const MsgProto::FightReport& report) {
    World& world = *server.state().world;
    MsgProto::FightReport& filed = world.pveReports.emplace_back(report);
    filed.set_m_id(++world.lastReportId);
}

}  // namespace sample::Reports
