// The server's error notices: a refused action, a kick, a shutdown.
#include <Protocol/MsgDefine.pb.h>

#include "server/Features.h"
#include "server/SampleServer.h"

namespace sample::ErrorNotice {

bool send(SampleServer& server, std::uint32_t code) {
    MsgProto::MsgS2CNotifyError notice;
    if (!MsgProto::MsgS2CNotifyError::ErrorType_IsValid(static_cast<int>(code))) return false;
    notice.set_m_etype(static_cast<MsgProto::MsgS2CNotifyError::ErrorType>(code));
    return server.send(notice);
}

}  // namespace sample::ErrorNotice
