// Telling an enumerated field that is absent from one that carries a value the schema does not know. A proto2
// parser files such a value among the unknown fields and reads the field as its default; a handler must not act on
// that default, so it asks here first.
#pragma once

namespace google::protobuf {
class Message;
}

// True when the field of that number arrived with a value the schema does not know.
bool hasUnknownEnumValue(const google::protobuf::Message& message, int fieldNumber);
