// Sending a request to the server, written once: the request goes in a ProtoSend on "network", where the network
// manager queues it (or drops it while disconnected).
//
//     MsgProto::MsgC2SReqRankInfo request;
//     request.set_m_type(type);
//     sendRequest(std::move(request), true);
#pragma once

#include <memory>
#include <type_traits>
#include <utility>

namespace google::protobuf {
class Message;
}

// `showLoading` asks for the network-loading overlay, which stays until the next packet arrives.
void sendRequest(std::unique_ptr<google::protobuf::Message> request, bool showLoading = false);

template <typename Request>
    requires std::is_base_of_v<google::protobuf::Message, Request>
void sendRequest(Request request, bool showLoading = false) {
    sendRequest(std::unique_ptr<google::protobuf::Message>(std::make_unique<Request>(std::move(request))), showLoading);
}
