/*
 * Wraps a request in a local ProtoSend and dispatches it on the network channel; a null request
 * sends nothing.
 */
#include "core/message/Request.h"

#include <google/protobuf/message.h>

#include "core/EventManager.h"
#include "core/message/ProtoSend.h"

void sendRequest(std::unique_ptr<google::protobuf::Message> request, bool showLoading) {
    if (!request) return;
    ProtoSend send(std::move(request), showLoading);
    EventManager::getInstance()->dipatcherEvent(EventManager::kNetworkChannel, send);
}
