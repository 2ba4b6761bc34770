// The log, safe from any thread. Its arguments are joined: logWarning("no widget ", name, " in ", layout).
// A warning means that something is wrong with our code or resources; tests fail on one that they did not expect.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/base/Subscription.h"

namespace engine {

enum class LogLevel { info, warning };

void writeLog(LogLevel level, const std::string& message);

// While there is an observer, lines go to the observers in place of standard error. An observer is called on the
// thread that logs, under the log's lock.
Subscription observeLog(std::function<void(LogLevel, const std::string&)> observer);

// Text from outside (an answer, a URL, a name in an archive) made fit for a line of the log: control characters,
// C1 controls and bytes that are no UTF-8 are written as \xNN, so the text can neither drive a terminal that shows the
// log nor begin a line of its own. Every other character stays as it is.
std::string escapeForLog(std::string_view text);

// Texts, numbers and enumerators as one string.
template <typename... Pieces>
std::string concat(const Pieces&... pieces) {
    std::string text;
    [[maybe_unused]] const auto append = [&text]<typename Piece>(const Piece& piece) {
        if constexpr (std::is_enum_v<Piece>) {
            text += std::to_string(static_cast<long long>(piece));
        } else if constexpr (std::is_arithmetic_v<Piece> && !std::is_same_v<Piece, char>) {
            text += std::to_string(piece);
        } else {
            text += piece;
        }
    };
    (append(pieces), ...);
    return text;
}

template <typename... Pieces>
void logInfo(const Pieces&... pieces) {
    writeLog(LogLevel::info, concat(pieces...));
}

template <typename... Pieces>
void logWarning(const Pieces&... pieces) {
    writeLog(LogLevel::warning, concat(pieces...));
}

}  // namespace engine
