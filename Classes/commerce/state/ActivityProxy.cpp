/*
 * Stores the server's new ammunition count before passing it to the listener; a message that does
 * not parse changes nothing.
 */
#include "commerce/state/ActivityProxy.h"

#include "Protocol/MsgDefine.pb.h"
#include "core/message/ParseMessage.h"

void ActivityProxy::handleMsgS2CNotifyTurret(const unsigned char* body, unsigned short length) {
    const auto notice = parseMessage<MsgProto::MsgS2CNotifyTurret>(body, length);
    if (!notice) return;
    m_ammunition = static_cast<int>(notice->m_turret());
    if (m_listener) m_listener(m_ammunition);
}
