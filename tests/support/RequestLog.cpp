#include "support/RequestLog.h"

#include "core/EventManager.h"
#include "core/message/ProtoSend.h"

RequestLog::RequestLog() {
    m_listening = EventManager::getInstance()->listen(EventManager::kNetworkChannel, [this](BaseMessage& message) {
        // Taken out, as the network manager takes it: the request is on its way.
        auto* send = message.as<ProtoSend>();
        if (send && send->message) m_requests.push_back(std::move(send->message));
    });
}

std::vector<std::string> RequestLog::names() const {
    std::vector<std::string> names;
    names.reserve(m_requests.size());
    for (const auto& request : m_requests) names.push_back(request->GetTypeName());
    return names;
}
