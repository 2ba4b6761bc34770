/*
 * Hands log lines to the registered observers, or to standard error while there are none, and
 * makes foreign text printable. Writing, observing and ending an observation take the same lock,
 * so lines from several threads do not mix. escapeForLog uses none of that state, and writeLog
 * does not apply it by itself.
 */
#include "engine/base/Log.h"

#include <iostream>
#include <list>
#include <mutex>

namespace engine {
namespace {

using Observer = std::function<void(LogLevel, const std::string&)>;

// Never destroyed, since destructors of other statics may still log.
struct LogState {
    // Recursive, because observers run under the lock and may log in turn on the same thread.
    std::recursive_mutex mutex;
    // A list, so that the position a Subscription keeps stays valid while other observers come and
    // go.
    std::list<Observer> observers;
};
[[clang::no_destroy]] LogState state;

// The length of the UTF-8 sequence at the start of the text and its code point; 0 when the bytes are no sequence,
// overlong, a surrogate or beyond the last code point.
std::size_t utf8Sequence(std::string_view text, char32_t& point) {
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    if (lead < 0x80) {
        point = lead;
        return 1;
    }
    // 0xC0 and 0xC1 could only begin overlong forms, so they fall through to 0.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        point = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        point = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        point = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) return 0;
        // E2 82 AC gives 0x2, then 0x82, then 0x20AC.
        point = (point << 6) | (next & 0x3F);
    }
    // Indexed by length: E0 80 80 decodes to 0, below 0x800, and is refused as overlong.
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < kSmallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return 0;
    return length;
}

bool isControl(char32_t point) {
    return point < 0x20 || (point >= 0x7F && point <= 0x9F);
}

void appendEscaped(std::string& out, std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    for (const char letter : bytes) {
        // A char may be signed, and a negative value would index outside the digits.
        const auto byte = static_cast<unsigned char>(letter);
        out += "\\x";
        out += kDigits[byte >> 4];
        out += kDigits[byte & 0xF];
    }
}

}  // namespace

std::string escapeForLog(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        char32_t point = 0;
        const std::size_t length = utf8Sequence(text, point);
        // A bad byte is taken alone, so the loop moves on and decoding resumes at the very next
        // byte.
        const std::string_view piece = text.substr(0, length == 0 ? 1 : length);
        if (length == 0 || isControl(point)) {
            appendEscaped(out, piece);
        } else {
            out += piece;
        }
        text.remove_prefix(piece.size());
    }
    return out;
}

void writeLog(LogLevel level, const std::string& message) {
    const std::scoped_lock lock(state.mutex);
    for (const Observer& observer : state.observers) observer(level, message);
    if (state.observers.empty()) std::cerr << (level == LogLevel::warning ? "warning: " : "") << message << '\n';
}

Subscription observeLog(Observer observer) {
    const std::scoped_lock lock(state.mutex);
    const auto position = state.observers.insert(state.observers.end(), std::move(observer));
    return Subscription([position] {
        const std::scoped_lock lock(state.mutex);
        state.observers.erase(position);
    });
}

}  // namespace engine
