#include "support/MessageMutator.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <string_view>

#include "net/connection/WireFrame.h"

namespace {

using google::protobuf::FieldDescriptor;

// Deep enough to reach every nested list of the protocol, shallow enough that a message stays small.
constexpr int kMaxDepth = 4;
// A list has 0, 1, a few or many elements; many is kept modest so that a body fits a frame.
constexpr std::size_t kManyElements = 40;
constexpr std::size_t kMaxRandomBytes = 600;
// The ids and numbers that no table knows.
constexpr std::array<std::int64_t, 4> kUnknownIds = {999999999, 123456789, 7777777, -424242};

constexpr std::array<std::string_view, 10> kHostileTexts = {
    "",
    "%n%s%s%s%x%p%n",
    "\xff\xfe\xfd",
    "\xc3",                       // a sequence cut off
    "\xc0\xaf",                   // an overlong slash
    "\xed\xa0\x80",               // a lone surrogate
    std::string_view("a\0b", 3),  // a NUL inside
    "\xe4\xb8\xad\xe6",           // Chinese, cut off
    "{0}{1}%1$s\\n<br>",
    "\xf4\x90\x80\x80",  // past the last code point
};

}  // namespace

std::size_t MessageMutator::below(std::size_t bound) {
    return bound == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, bound - 1)(m_random);
}

std::string MessageMutator::body(const google::protobuf::Descriptor& type) {
    constexpr std::array forms = {Form::cutShort, Form::randomBytes, Form::extreme};
    return body(type, forms[below(forms.size())]);
}

std::string MessageMutator::body(const google::protobuf::Descriptor& type, Form form) {
    switch (form) {
        case Form::cutShort: {
            std::string whole = extremeBody(type);
            // Cut inside the body: at least one byte goes, and an empty body stays empty.
            return whole.substr(0, below(whole.size()));
        }
        case Form::randomBytes: {
            std::string bytes(below(kMaxRandomBytes + 1), '\0');
            for (char& byte : bytes) byte = static_cast<char>(below(256));
            return bytes;
        }
        case Form::extreme: return extremeBody(type);
    }
    return {};
}

std::string MessageMutator::extremeBody(const google::protobuf::Descriptor& type) {
    const google::protobuf::Message* prototype =
        google::protobuf::MessageFactory::generated_factory()->GetPrototype(&type);
    if (!prototype) return {};
    // A body too big for a frame is filled again; the empty message is the last resort.
    for (int attempt = 0; attempt < 8; ++attempt) {
        std::unique_ptr<google::protobuf::Message> message(prototype->New());
        fill(*message);
        std::string bytes = message->SerializePartialAsString();
        if (bytes.size() <= WireFrame::kMaxBodySize) return bytes;
    }
    return {};
}

void MessageMutator::fill(google::protobuf::Message& message) {
    fill(message, 0);
}

void MessageMutator::fill(google::protobuf::Message& message, int depth) {
    const google::protobuf::Descriptor& type = *message.GetDescriptor();
    for (int index = 0; index < type.field_count(); ++index) {
        // Now and then a field stays unset, as a server that leaves it out.
        if (below(6) == 0) continue;
        fillField(message, *type.field(index), depth);
    }
}

void MessageMutator::fillField(google::protobuf::Message& message, const FieldDescriptor& field, int depth) {
    if (!field.is_repeated()) {
        if (field.cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE && depth >= kMaxDepth) return;
        setOne(message, field, depth);
        return;
    }
    // Each list draws its own length, so that lists meant to run side by side differ.
    static constexpr std::array<std::size_t, 5> kLengths = {0, 1, 2, 7, kManyElements};
    std::size_t length = kLengths[below(kLengths.size())];
    if (field.cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
        if (depth >= kMaxDepth) return;
        // Nested lists of many would multiply into bodies no frame can carry.
        if (depth > 0) length = std::min<std::size_t>(length, 7);
    }
    for (std::size_t count = 0; count < length; ++count) addOne(message, field, depth);
}

std::int64_t MessageMutator::hostileSigned(std::int64_t lowest, std::int64_t highest) {
    switch (below(8)) {
        case 0: return 0;
        case 1: return highest;
        case 2: return lowest;
        case 3: return -1;
        case 4: return 1;
        case 5: {
            const std::int64_t unknown = kUnknownIds[below(kUnknownIds.size())];
            return std::clamp(unknown, lowest, highest);
        }
        case 6: return highest - 1;
        default: return std::uniform_int_distribution<std::int64_t>(lowest, highest)(m_random);
    }
}

std::uint64_t MessageMutator::hostileUnsigned(std::uint64_t highest) {
    switch (below(6)) {
        case 0: return 0;
        case 1: return highest;
        case 2: return 1;
        case 3: return std::min<std::uint64_t>(static_cast<std::uint64_t>(kUnknownIds[0]), highest);
        case 4: return highest - 1;
        default: return std::uniform_int_distribution<std::uint64_t>(0, highest)(m_random);
    }
}

double MessageMutator::hostileReal(double highest) {
    switch (below(7)) {
        case 0: return 0;
        case 1: return highest;
        case 2: return -highest;
        case 3: return std::numeric_limits<double>::infinity();
        case 4: return -std::numeric_limits<double>::infinity();
        case 5: return std::numeric_limits<double>::quiet_NaN();
        default: return std::numeric_limits<double>::denorm_min();
    }
}

int MessageMutator::hostileEnumerator(const FieldDescriptor& field) {
    const google::protobuf::EnumDescriptor& type = *field.enum_type();
    // Half named values, half numbers the schema does not name (the parser keeps those aside).
    if (below(2) == 0 && type.value_count() > 0)
        return type.value(static_cast<int>(below(type.value_count())))->number();
    return static_cast<int>(
        hostileSigned(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

std::string MessageMutator::hostileText() {
    switch (below(4)) {
        case 0: {
            // Long: thousands of two- and three-byte characters, with a broken one somewhere.
            std::string text;
            const std::size_t repeats = 200 + below(1200);
            for (std::size_t count = 0; count < repeats; ++count) text += below(2) == 0 ? "\xe6\x98\x9f" : "\xc3\xa9";
            text.insert(below(text.size()), "\xff");
            return text;
        }
        case 1:
            // Two of them run together.
            return std::string(kHostileTexts[below(kHostileTexts.size())]) +
                   std::string(kHostileTexts[below(kHostileTexts.size())]);
        default: {
            const std::string_view text = kHostileTexts[below(kHostileTexts.size())];
            return std::string(text);
        }
    }
}

void MessageMutator::setOne(google::protobuf::Message& message, const FieldDescriptor& field, int depth) {
    const google::protobuf::Reflection& reflection = *message.GetReflection();
    using Limits32 = std::numeric_limits<std::int32_t>;
    using Limits64 = std::numeric_limits<std::int64_t>;
    switch (field.cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32:
            reflection.SetInt32(&message, &field,
                                static_cast<std::int32_t>(hostileSigned(Limits32::min(), Limits32::max())));
            break;
        case FieldDescriptor::CPPTYPE_INT64:
            reflection.SetInt64(&message, &field, hostileSigned(Limits64::min(), Limits64::max()));
            break;
        case FieldDescriptor::CPPTYPE_UINT32:
            reflection.SetUInt32(
                &message, &field,
                static_cast<std::uint32_t>(hostileUnsigned(std::numeric_limits<std::uint32_t>::max())));
            break;
        case FieldDescriptor::CPPTYPE_UINT64:
            reflection.SetUInt64(&message, &field, hostileUnsigned(std::numeric_limits<std::uint64_t>::max()));
            break;
        case FieldDescriptor::CPPTYPE_FLOAT:
            reflection.SetFloat(&message, &field, static_cast<float>(hostileReal(std::numeric_limits<float>::max())));
            break;
        case FieldDescriptor::CPPTYPE_DOUBLE:
            reflection.SetDouble(&message, &field, hostileReal(std::numeric_limits<double>::max()));
            break;
        case FieldDescriptor::CPPTYPE_BOOL: reflection.SetBool(&message, &field, below(2) == 0); break;
        case FieldDescriptor::CPPTYPE_ENUM: reflection.SetEnumValue(&message, &field, hostileEnumerator(field)); break;
        case FieldDescriptor::CPPTYPE_STRING: reflection.SetString(&message, &field, hostileText()); break;
        case FieldDescriptor::CPPTYPE_MESSAGE: fill(*reflection.MutableMessage(&message, &field), depth + 1); break;
    }
}

void MessageMutator::addOne(google::protobuf::Message& message, const FieldDescriptor& field, int depth) {
    const google::protobuf::Reflection& reflection = *message.GetReflection();
    using Limits32 = std::numeric_limits<std::int32_t>;
    using Limits64 = std::numeric_limits<std::int64_t>;
    switch (field.cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32:
            reflection.AddInt32(&message, &field,
                                static_cast<std::int32_t>(hostileSigned(Limits32::min(), Limits32::max())));
            break;
        case FieldDescriptor::CPPTYPE_INT64:
            reflection.AddInt64(&message, &field, hostileSigned(Limits64::min(), Limits64::max()));
            break;
        case FieldDescriptor::CPPTYPE_UINT32:
            reflection.AddUInt32(
                &message, &field,
                static_cast<std::uint32_t>(hostileUnsigned(std::numeric_limits<std::uint32_t>::max())));
            break;
        case FieldDescriptor::CPPTYPE_UINT64:
            reflection.AddUInt64(&message, &field, hostileUnsigned(std::numeric_limits<std::uint64_t>::max()));
            break;
        case FieldDescriptor::CPPTYPE_FLOAT:
            reflection.AddFloat(&message, &field, static_cast<float>(hostileReal(std::numeric_limits<float>::max())));
            break;
        case FieldDescriptor::CPPTYPE_DOUBLE:
            reflection.AddDouble(&message, &field, hostileReal(std::numeric_limits<double>::max()));
            break;
        case FieldDescriptor::CPPTYPE_BOOL: reflection.AddBool(&message, &field, below(2) == 0); break;
        case FieldDescriptor::CPPTYPE_ENUM: reflection.AddEnumValue(&message, &field, hostileEnumerator(field)); break;
        case FieldDescriptor::CPPTYPE_STRING: reflection.AddString(&message, &field, hostileText()); break;
        case FieldDescriptor::CPPTYPE_MESSAGE: fill(*reflection.AddMessage(&message, &field), depth + 1); break;
    }
}
