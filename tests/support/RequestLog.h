// What the client sent: a listener on the channel "network" that keeps a copy of every request the screens and
// proxies hand to the network manager, in order; the request itself goes on, and is sent when a connection is up.
#pragma once

#include <google/protobuf/message.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Subscription.h"

class RequestLog {
public:
    RequestLog();
    RequestLog(const RequestLog&) = delete;
    RequestLog& operator=(const RequestLog&) = delete;

    // The requests of type T sent so far, oldest first.
    template <typename T>
    std::vector<const T*> sent() const {
        std::vector<const T*> found;
        for (const auto& request : m_requests) {
            if (const auto* typed = dynamic_cast<const T*>(request.get())) found.push_back(typed);
        }
        return found;
    }
    template <typename T>
    bool received() const {
        return !sent<T>().empty();
    }
    // The full type names of everything sent, oldest first: what a failing journey prints.
    std::vector<std::string> names() const;
    void clear() { m_requests.clear(); }

private:
    std::vector<std::unique_ptr<google::protobuf::Message>> m_requests;
    engine::Subscription m_listening;
};
