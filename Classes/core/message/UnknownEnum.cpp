/*
 * Scans the unknown fields of one message for a field number. Nested messages keep their own set,
 * so pass the message that directly holds the field.
 */
#include "core/message/UnknownEnum.h"

#include <google/protobuf/message.h>
#include <google/protobuf/unknown_field_set.h>

bool cameAsUnknown(const google::protobuf::Message& message, int fieldNumber) {
    const auto& unknown = message.GetReflection()->GetUnknownFields(message);
    for (int i = 0; i < unknown.field_count(); ++i)
        if (unknown.field(i).number() == fieldNumber) return true;
    return false;
}
