// Running jobs of the home base that other features shorten: a speed-up item used on a building job or a training
// takes its seconds off the job's end; a job whose end is reached finishes on the server's next tick.
#pragma once

#include <cstdint>

namespace MsgProto {
class TimeInfo;
}

namespace sample {

class SampleServer;

namespace Jobs {

// The running first build or upgrade of the building with that row id ends `seconds` earlier, and the client is
// told; false when the building runs no job (HomeFeature.cpp).
bool shortenBuilding(SampleServer& server, std::uint32_t buildRowId, std::uint32_t seconds);
// The same for the running training with that id (TrainingFeature.cpp).
bool shortenTraining(SampleServer& server, std::uint32_t trainId, std::uint32_t seconds);
// A job's end `seconds` earlier than it stands at Unix time `now`, never before now.
void shortenTime(MsgProto::TimeInfo& time, std::uint32_t now, std::uint32_t seconds);

}  // namespace Jobs

}  // namespace sample
