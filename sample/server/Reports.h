// The player's reports on the local server, as the features that make them see it: a PVE fight files its report
// here and the report store takes it from there.
#pragma once

namespace MsgProto {
class FightReport;
}

namespace sample {

class SampleServer;

namespace Reports {

// Files a report of the PVE kind among the player's reports under the next report id; called under the server's
// lock, as handlers are.
void file(SampleServer& server, const MsgProto::FightReport& report);

}  // namespace Reports

}  // namespace sample
