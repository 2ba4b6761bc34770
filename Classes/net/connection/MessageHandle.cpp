#include "net/connection/MessageHandle.h"

#include <google/protobuf/message_lite.h>

#include "net/connection/NetworkPacket.h"
#include "net/connection/WireFrame.h"

void MessageHandle::registerProtoMessage(unsigned short id, const google::protobuf::MessageLite& prototype) {
    m_nameToId.try_emplace(prototype.GetTypeName(), id);
}

void MessageHandle::bindFunction(unsigned short id, Handler handler) {
    if (handler) m_idToHandler.try_emplace(id, std::move(handler));
}

unsigned short MessageHandle::findMessageIdByName(std::string_view typeName) const {
    const auto found = m_nameToId.find(typeName);
    return found == m_nameToId.end() ? 0 : found->second;
}

void MessageHandle::handSocketPacket(const NetworkPacket& packet) {
    if (m_packetCallback) {
        const auto callback = m_packetCallback;
        callback();
    }
    // The socket drops frames too short for an id; nothing here reads past the packet either way.
    if (packet.m_length < WireFrame::kIdSize || !packet.m_bytes) return;
    const auto found = m_idToHandler.find(WireFrame::readU16(packet.m_bytes.get()));
    if (found == m_idToHandler.end()) return;
    // A copy: the handler may run for as long as it likes while the registry stays as it is.
    const Handler handler = found->second;
    handler(packet.m_bytes.get() + WireFrame::kIdSize,
            static_cast<unsigned short>(packet.m_length - WireFrame::kIdSize));
}

void MessageHandle::handError(int code) {
    if (!m_errorCallback) return;
    const auto callback = m_errorCallback;
    callback(code);
}
