#include "support/RequestLog.h"

#include "core/EventManager.h"
#include "core/message/ProtoSend.h"

RequestLog::RequestLog() {
    m_listening = EventManager::getInstance()->listen(EventManager::kNetworkChannel, [this](BaseMessage& message) {
        // A copy: the request goes on to the network manager, which sends it when a connection is up.
        const auto* send = message.as<ProtoSend>();
        if (!send || !send->message) return;
        std::unique_ptr<google::protobuf::Message> copy(send->message->New());
        copy->CopyFrom(*send->message);
        m_requests.push_back(std::move(copy));
    });
}

std::vector<std::string> RequestLog::names() const {
    std::vector<std::string> names;
    names.reserve(m_requests.size());
    for (const auto& request : m_requests) names.push_back(request->GetTypeName());
    return names;
}
