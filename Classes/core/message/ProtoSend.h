// A request for the server (channel "network"). The network manager takes the message out, shows the loading
// overlay first when asked, and queues it; a request that nobody takes ends with its ProtoSend, so a request made
// while no network manager listens is dropped, not leaked.
#pragma once

#include <memory>

#include "core/message/BaseMessage.h"

namespace google::protobuf {
class Message;
}

class ProtoSend : public BaseMessage {
public:
    static constexpr Kind kKind = K_proto_send;

    explicit ProtoSend(std::unique_ptr<google::protobuf::Message> request, bool withLoading = false);
    ~ProtoSend() override;
    ProtoSend(ProtoSend&&) noexcept;
    ProtoSend& operator=(ProtoSend&&) noexcept;

    std::unique_ptr<google::protobuf::Message> message;
    // Show the network-loading overlay until the next packet arrives.
    bool showLoading = false;
};
