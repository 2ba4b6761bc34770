// Counting and cutting UTF-8 text by characters (code points), for limits that players see as characters.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

// A byte that continues a character, rather than starting one.
constexpr bool isContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

constexpr std::size_t length(std::string_view text) {
    std::size_t count = 0;
    for (const char byte : text) count += isContinuation(byte) ? 0 : 1;
    return count;
}

// The byte offset where character `index` starts; the text's size when it has no more characters.
constexpr std::size_t offsetOf(std::string_view text, std::size_t index) {
    std::size_t offset = 0;
    for (std::size_t seen = 0; offset < text.size(); ++offset) {
        if (isContinuation(text[offset])) continue;
        if (seen++ == index) return offset;
    }
    return text.size();
}

// The first `count` characters.
constexpr std::string_view prefix(std::string_view text, std::size_t count) {
    return text.substr(0, offsetOf(text, count));
}

// `text` with characters [from, from + count) removed.
inline std::string erase(std::string_view text, std::size_t from, std::size_t count) {
    const std::size_t begin = offsetOf(text, from);
    const std::size_t end = offsetOf(text, from + count);
    return std::string(text.substr(0, begin)) + std::string(text.substr(end));
}

// The text of `length` copies of `character`, as a password is shown.
inline std::string repeat(std::string_view character, std::size_t length) {
    std::string shown;
    for (std::size_t index = 0; index < length; ++index) shown += character;
    return shown;
}

}  // namespace engine::utf8
