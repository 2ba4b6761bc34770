// Builds typed-update bodies byte by byte, so that a test can send kinds the schema does not know, packed kinds,
// and fewer or more values than kinds.
#pragma once

#include <google/protobuf/message_lite.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace player_test {

inline const unsigned char* bytes(const std::string& body) {
    return reinterpret_cast<const unsigned char*>(body.data());
}

inline std::string varint(std::uint64_t value) {
    std::string out;
    do {
        unsigned char byte = value & 0x7F;
        value >>= 7;
        if (value) byte |= 0x80;
        out.push_back(static_cast<char>(byte));
    } while (value);
    return out;
}

inline std::string le(std::uint64_t value, int width) {
    std::string out;
    for (int i = 0; i < width; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    return out;
}
inline std::string le32(std::uint32_t value) {
    return le(value, 4);
}
inline std::string le64(std::uint64_t value) {
    return le(value, 8);
}

// Kinds as field 1 (one varint each, or one packed run), values as field 2, kinds first.
inline std::string updateBody(const std::vector<int>& kinds, const std::vector<std::string>& values,
                              bool packed = false) {
    std::string body;
    if (packed) {
        std::string run;
        for (const int kind : kinds) run += varint(static_cast<std::uint64_t>(static_cast<std::int64_t>(kind)));
        body += '\x0A' + varint(run.size()) + run;
    } else {
        for (const int kind : kinds)
            body += '\x08' + varint(static_cast<std::uint64_t>(static_cast<std::int64_t>(kind)));
    }
    for (const auto& value : values) body += '\x12' + varint(value.size()) + value;
    return body;
}

// One pair, the usual way: a kind and its value.
struct Pair {
    int kind;
    std::string value;
};
inline std::string updateBody(const std::vector<Pair>& pairs) {
    std::vector<int> kinds;
    std::vector<std::string> values;
    for (const auto& [kind, value] : pairs) {
        kinds.push_back(kind);
        values.push_back(value);
    }
    return updateBody(kinds, values);
}

inline std::string serialised(const google::protobuf::MessageLite& structure) {
    return structure.SerializeAsString();
}

}  // namespace player_test
