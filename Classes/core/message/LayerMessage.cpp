/*
 * Builds layer messages and hands them to the event manager, either without a channel or on a
 * named one. Each message is a local that ends when the sending function returns, so a listener
 * cannot keep a pointer to it.
 */
#include "core/message/LayerMessage.h"

#include "core/EventManager.h"

namespace Utils {

LayerMessage createLayerMessage(LayerMessage::MessageType type, engine::Ref<Param> param) {
    return LayerMessage(type, std::move(param));
}

void broadcastLayerMessage(LayerMessage::MessageType type, engine::Ref<Param> param) {
    LayerMessage message = createLayerMessage(type, std::move(param));
    EventManager::getInstance()->dipatcherEvent(message);
}

void sendLayerMessage(const std::string& channel, LayerMessage::MessageType type, engine::Ref<Param> param) {
    LayerMessage message = createLayerMessage(type, std::move(param));
    EventManager::getInstance()->dipatcherEvent(channel, message);
}

}  // namespace Utils
