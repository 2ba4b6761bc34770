/*
 * Decodes the kind and value lists straight from the wire bytes and hands them to a handler as
 * pairs matched by position. walkTypedUpdatePairs lets the generated parser accept the whole body,
 * then reads the pairs, and only then applies them, so a body refused halfway changes nothing. The
 * values are views into the body, not copies: the body must outlive the pairs, and a handler that
 * keeps a value must copy it, as text() does.
 */
#include "core/message/TypedUpdate.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/message_lite.h>
#include <google/protobuf/wire_format_lite.h>

#include <limits>
#include <memory>

#include "engine/base/Log.h"

namespace {

using google::protobuf::internal::WireFormatLite;

constexpr int kKindsField = 1;
constexpr int kValuesField = 2;

// The caller makes sure that `width` bytes are there. Going through unsigned char keeps a byte of
// 0x80 or more from being sign-extended over the higher bits. The bytes 2C 01 00 00 give 0x2C +
// (0x01 << 8) = 300.
std::uint64_t littleEndian(std::string_view bytes, std::size_t width) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < width; ++i) value |= std::uint64_t(static_cast<unsigned char>(bytes[i])) << (8 * i);
    return value;
}

// An enumerator travels as an int32 varint: a negative one takes ten bytes and keeps its low 32 bits.
int kindOf(std::uint64_t varint) {
    // A kind of -1 arrives as 0xFFFFFFFFFFFFFFFF; the first cast keeps 0xFFFFFFFF, which the
    // second reads as -1 again.
    return static_cast<int>(static_cast<std::int32_t>(static_cast<std::uint32_t>(varint)));
}

}  // namespace

std::optional<std::uint32_t> TypedValue::u32() const {
    if (!present()) {
        warnMissing();
        return std::nullopt;
    }
    // Only a shorter value is refused. An 8-byte value holding 0x100000005 passes and gives its
    // low half, 5.
    if (m_bytes->size() < sizeof(std::uint32_t)) {
        warnShort(sizeof(std::uint32_t));
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(littleEndian(*m_bytes, sizeof(std::uint32_t)));
}

std::optional<std::uint64_t> TypedValue::u64() const {
    if (!present()) {
        warnMissing();
        return std::nullopt;
    }
    if (m_bytes->size() < sizeof(std::uint64_t)) {
        warnShort(sizeof(std::uint64_t));
        return std::nullopt;
    }
    return littleEndian(*m_bytes, sizeof(std::uint64_t));
}

std::optional<std::string> TypedValue::text() const {
    if (!present()) {
        warnMissing();
        return std::nullopt;
    }
    return std::string(*m_bytes);
}

void TypedValue::warnMissing() const {
    engine::logWarning("update kind ", m_kind, " came without a value; skipped");
}

void TypedValue::warnShort(std::size_t wanted) const {
    engine::logWarning("update kind ", m_kind, " came with ", m_bytes->size(), " bytes where ", wanted,
                       " are needed; skipped");
}

std::optional<std::vector<TypedUpdatePair>> readTypedUpdatePairs(const unsigned char* body, std::size_t length) {
    // A null body is accepted only with length 0, and then gives an empty list rather than
    // nothing.
    if (length > 0 && (body == nullptr || length > std::size_t(std::numeric_limits<int>::max()))) return std::nullopt;
    // Kinds and values may come interleaved or one list after the other, so they are collected
    // apart and paired only at the end.
    std::vector<int> kinds;
    std::vector<std::string_view> values;
    google::protobuf::io::CodedInputStream input(body, static_cast<int>(length));
    while (true) {
        const std::uint32_t tag = input.ReadTag();
        // ReadTag gives 0 at the end of the input and also for a bad tag; ConsumedEntireMessage
        // below tells the two apart.
        if (tag == 0) break;
        const int field = static_cast<int>(WireFormatLite::GetTagFieldNumber(tag));
        const auto wireType = WireFormatLite::GetTagWireType(tag);
        if (field == kKindsField && wireType == WireFormatLite::WIRETYPE_VARINT) {
            std::uint64_t kind = 0;
            if (!input.ReadVarint64(&kind)) return std::nullopt;
            kinds.push_back(kindOf(kind));
        } else if (field == kKindsField && wireType == WireFormatLite::WIRETYPE_LENGTH_DELIMITED) {
            // A packed run of kinds.
            std::uint32_t size = 0;
            if (!input.ReadVarint32(&size)) return std::nullopt;
            // The limit confines the reads to this run, so a varint that crosses its end fails
            // instead of eating into the next field. The content 01 02 05 under a size of 3 adds
            // the kinds 1, 2 and 5.
            const auto limit = input.PushLimit(static_cast<int>(size));
            while (input.BytesUntilLimit() > 0) {
                std::uint64_t kind = 0;
                if (!input.ReadVarint64(&kind)) return std::nullopt;
                kinds.push_back(kindOf(kind));
            }
            input.PopLimit(limit);
        } else if (field == kValuesField && wireType == WireFormatLite::WIRETYPE_LENGTH_DELIMITED) {
            std::uint32_t size = 0;
            if (!input.ReadVarint32(&size)) return std::nullopt;
            // Taken after the length prefix and before the skip, so it marks the value's first
            // byte. In the body 12 02 41 42 the tag and the size fill positions 0 and 1, the
            // offset is 2 and the view covers 41 42.
            const int offset = input.CurrentPosition();
            if (!input.Skip(static_cast<int>(size))) return std::nullopt;
            values.emplace_back(reinterpret_cast<const char*>(body) + offset, size);
        } else if (field == 0 || !WireFormatLite::SkipField(&input, tag)) {
            return std::nullopt;
        }
    }
    if (!input.ConsumedEntireMessage()) return std::nullopt;
    std::vector<TypedUpdatePair> pairs(kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        pairs[i].kind = kinds[i];
        // With the kinds 7, 9, 4 and two values, 7 and 9 get theirs and 4 keeps an absent one.
        if (i < values.size()) pairs[i].value = values[i];
    }
    return pairs;
}

bool walkTypedUpdatePairs(const google::protobuf::MessageLite& shape, const unsigned char* body, std::size_t length,
                          const std::function<bool(int)>& isKnown,
                          const std::function<void(int, const TypedValue&)>& apply) {
    // The generated parser checks the body as a whole first (field types, required fields).
    const std::unique_ptr<google::protobuf::MessageLite> check(shape.New());
    // The parsed copy serves only as a check and its fields are not used. A failure has already
    // been logged by this call.
    if (!parseMessageBody(*check, body, length)) return false;
    const auto pairs = readTypedUpdatePairs(body, length);
    if (!pairs) {
        engine::logWarning("a ", shape.GetTypeName(), " of ", length, " bytes could not be read");
        return false;
    }
    for (const auto& pair : *pairs) {
        if (!isKnown(pair.kind)) {
            engine::logWarning(shape.GetTypeName(), ": unknown update kind ", pair.kind, "; skipped");
            continue;
        }
        apply(pair.kind, TypedValue(pair.kind, pair.value));
    }
    return true;
}
