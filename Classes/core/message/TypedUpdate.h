// The typed update messages (the player's, the guild's and the team fight's) carry a list of kinds and a list of
// byte values; the i-th value on the wire belongs to the i-th kind on the wire. The generated parser drops a kind
// that the schema does not know into the unknown fields while its value stays in the list, which would hand every
// later kind the wrong value, so this reader pairs them by their position on the wire itself.
//
//     const bool read = walkTypedUpdate<MsgProto::MsgS2CUpdateRoleInfo>(body, length,
//         [](int kind, const TypedValue& value) {
//             if (const auto gold = value.u32()) ...   // a missing or short value logs and gives nothing
//         });
//
// A body that does not parse is logged and nothing is applied. A pair whose kind the schema does not know is
// skipped with a warning; the handler skips a pair whose value it cannot read and goes on with the next.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/message/ParseMessage.h"

namespace google::protobuf {
class MessageLite;
}

// One value of a typed update, as the kind's handler reads it. Each reader logs a warning when it gives nothing.
class TypedValue {
public:
    TypedValue(int kind, std::optional<std::string_view> bytes) : m_kind(kind), m_bytes(bytes) {}

    // False when the wire holds fewer values than kinds and this kind has none.
    bool present() const { return m_bytes.has_value(); }
    // The raw bytes; empty when absent.
    std::string_view bytes() const { return m_bytes.value_or(std::string_view()); }

    // The first 4 (or 8) bytes as an unsigned little-endian number; nothing when absent or shorter.
    std::optional<std::uint32_t> u32() const;
    std::optional<std::uint64_t> u64() const;
    // All the bytes, exactly, whatever they hold; nothing when absent.
    std::optional<std::string> text() const;
    // The bytes as a serialised structure; nothing when absent or when they do not parse.
    template <typename Structure>
    std::optional<Structure> structure() const {
        if (!present()) {
            warnMissing();
            return std::nullopt;
        }
        const auto view = bytes();
        return parseMessage<Structure>(reinterpret_cast<const unsigned char*>(view.data()), view.size());
    }

private:
    void warnMissing() const;
    void warnShort(std::size_t wanted) const;

    int m_kind;
    std::optional<std::string_view> m_bytes;
};

// The pairs as they stand on the wire: kinds (field 1, packed or not) and values (field 2) in wire order, paired by
// position. A kind without a value gets an absent one; values beyond the last kind are dropped. Other fields are
// passed over. Nothing when the body is not well-formed.
struct TypedUpdatePair {
    int kind = 0;
    std::optional<std::string_view> value;
};
std::optional<std::vector<TypedUpdatePair>> readTypedUpdatePairs(const unsigned char* body, std::size_t length);

// Reads the pairs, then calls `apply` for each pair of a kind that `isKnown` accepts, in wire order; each call
// finishes before the next pair is taken. False, with nothing applied, when the body does not parse.
bool walkTypedUpdatePairs(const google::protobuf::MessageLite& shape, const unsigned char* body, std::size_t length,
                          const std::function<bool(int)>& isKnown,
                          const std::function<void(int, const TypedValue&)>& apply);

// The same for an update message whose nested enumeration `EType` names the kinds.
template <typename Message>
bool walkTypedUpdate(const unsigned char* body, std::size_t length,
                     const std::function<void(int, const TypedValue&)>& apply) {
    return walkTypedUpdatePairs(Message::default_instance(), body, length, &Message::EType_IsValid, apply);
}
