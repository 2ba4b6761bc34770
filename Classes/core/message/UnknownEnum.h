// Whether an enumerated field arrived with a number the schema does not know. The generated parser keeps such a
// number among the unknown fields and reads the field as its default; a handler that must not act on the default
// in that case (a red-point kind, a speed-up type) asks here.
#pragma once

namespace google::protobuf {
class Message;
}

bool cameAsUnknown(const google::protobuf::Message& message, int fieldNumber);
