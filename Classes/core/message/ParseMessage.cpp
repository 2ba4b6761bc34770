/*
 * Parses a server body into a protobuf message and reports failure by return value and one log
 * line.
 */
#include "core/message/ParseMessage.h"

#include <google/protobuf/message_lite.h>

#include <limits>

#include "engine/base/Log.h"

bool parseMessageBody(google::protobuf::MessageLite& message, const unsigned char* body, std::size_t length) {
    // ParseFromArray takes its size as an int, so a longer body is refused before the cast can
    // narrow it.
    const bool readable = length == 0 || (body != nullptr && length <= std::numeric_limits<int>::max());
    // ParseFromArray also checks that every required field came.
    if (readable && message.ParseFromArray(length == 0 ? static_cast<const void*>("") : body, static_cast<int>(length)))
        return true;
    engine::logWarning("a ", message.GetTypeName(), " of ", length, " bytes could not be read");
    // A failed parse may already have filled some fields; the caller gets a message at its
    // defaults instead.
    message.Clear();
    return false;
}
