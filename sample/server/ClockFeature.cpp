// The heartbeat and the server time. The time answer gives back the client's own tick with the server's Unix
// time, which moves with the server's clock (the game's own clock when a journey shares it).
#include <Protocol/MsgDefine.pb.h>

#include "server/Features.h"
#include "server/SampleServer.h"

namespace sample {

void installClock(SampleServer& server) {
    server.onRequest<MsgProto::MsgC2SHeartBeat>(
        [&server](const MsgProto::MsgC2SHeartBeat&) { server.send(MsgProto::MsgS2CHeartBeat()); });
    server.onRequest<MsgProto::MsgC2SReqTime>([&server](const MsgProto::MsgC2SReqTime& request) {
        MsgProto::MsgS2CAckTime answer;
        answer.set_m_local(request.m_local());
        answer.set_m_server(server.clock().unixNow());
        server.send(answer);
    });
}

}  // namespace sample
