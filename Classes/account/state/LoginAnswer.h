// The login endpoint's answer, read and checked in one place: every required key present with its type, an
// optional key of another type taken as absent. Nothing here stores anything; the login state applies it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct LoginAnswer {
    std::string oid;
    std::string key;
    std::string ip;
    // As the answer gives it; the login state keeps its low 16 bits.
    std::int64_t port = 0;
    std::int64_t activeServer = 0;
    // Present only when activeServer is 0.
    std::int64_t leftSecond = 0;
    std::optional<int> serverId;
    std::optional<std::string> durl;
    std::optional<std::string> translateUrl;
    std::optional<std::string> fboid;
    std::optional<std::string> gpoid;

    // Null for a body that is no JSON object, a "rep_code" that is not the integer 0, or a required key missing
    // or of another type.
    static std::optional<LoginAnswer> parse(std::string_view body);
};
