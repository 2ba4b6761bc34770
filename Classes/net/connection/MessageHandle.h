// The message registry: full protobuf type name of a request to its wire id, and wire id of a server message to
// its handler. Filled once, before any connection exists, by the network manager from the message table; the
// socket asks it for the id of every outgoing message and hands it every incoming packet. UI thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "base/Singleton.h"

namespace google::protobuf {
class MessageLite;
}
struct NetworkPacket;

class MessageHandle : public Singleton<MessageHandle> {
public:
    // A handler parses the body itself; the bytes live only during the call.
    using Handler = std::function<void(const unsigned char* body, unsigned short length)>;

    // Codes of handError.
    static constexpr int kConnected = 0;
    static constexpr int kConnectFailed = 2;

    MessageHandle() = default;
    MessageHandle(const MessageHandle&) = delete;
    MessageHandle& operator=(const MessageHandle&) = delete;

    // Files the prototype's full type name ("MsgProto.MsgC2SReqRoleInfo") under the id; the first registration of
    // a name wins.
    void registerProtoMessage(unsigned short id, const google::protobuf::MessageLite& prototype);
    // The first binding of an id wins.
    void bindFunction(unsigned short id, Handler handler);
    bool isBound(unsigned short id) const { return m_idToHandler.contains(id); }

    // 0 for a name that was never registered (the bare message name without "MsgProto." is such a name).
    unsigned short findMessageIdByName(std::string_view typeName) const;
    std::size_t registeredCount() const { return m_nameToId.size(); }

    // Runs the packet callback, then the handler bound to the packet's id, if any, with the body after the id.
    void handSocketPacket(const NetworkPacket& packet);
    // Reports a connection event (kConnected, kConnectFailed) to the error callback.
    void handError(int code);

    void setErrorCallback(std::function<void(int code)> callback) { m_errorCallback = std::move(callback); }
    void setPacketCallback(std::function<void()> callback) { m_packetCallback = std::move(callback); }

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    std::unordered_map<std::string, unsigned short, NameHash, std::equal_to<>> m_nameToId;
    std::unordered_map<unsigned short, Handler> m_idToHandler;
    std::function<void(int)> m_errorCallback;
    std::function<void()> m_packetCallback;
};
