/*
 * Casts a bus event's untyped user data back to BaseMessage, unchecked.
 */
#include "core/message/BaseMessage.h"

#include "engine/scene/EventBus.h"

BaseMessage* BaseMessage::of(const engine::CustomEvent& event) {
    return static_cast<BaseMessage*>(event.userData);
}
