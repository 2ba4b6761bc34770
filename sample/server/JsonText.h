// Small JSON documents for the endpoints' answers, written compactly.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sample {

class JsonObject {
public:
    template <std::integral Number>
    JsonObject& set(std::string_view key, Number value) {
        return setNumber(key, static_cast<std::int64_t>(value));
    }
    JsonObject& set(std::string_view key, std::string_view value);
    JsonObject& set(std::string_view key, const char* value) { return set(key, std::string_view(value)); }
    JsonObject& set(std::string_view key, const std::string& value) { return set(key, std::string_view(value)); }
    JsonObject& set(std::string_view key, const JsonObject& object);
    std::string text() const;
    // The length of text(), without writing it.
    std::size_t textSize() const { return m_textSize; }
    // Takes back the member set last.
    void dropLast();

private:
    JsonObject& setNumber(std::string_view key, std::int64_t value);
    JsonObject& add(std::string key, std::string value);

    // Each member already written as its JSON text.
    std::vector<std::pair<std::string, std::string>> m_members;
    std::size_t m_textSize = 2;
};

}  // namespace sample
