#include "server/JsonText.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace sample {

namespace {

std::string quoted(std::string_view text) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
    return buffer.GetString();
}

}  // namespace

JsonObject& JsonObject::setNumber(std::string_view key, std::int64_t value) {
    m_members.emplace_back(quoted(key), std::to_string(value));
    return *this;
}

JsonObject& JsonObject::set(std::string_view key, std::string_view value) {
    m_members.emplace_back(quoted(key), quoted(value));
    return *this;
}

JsonObject& JsonObject::set(std::string_view key, const JsonObject& object) {
    m_members.emplace_back(quoted(key), object.text());
    return *this;
}

std::string JsonObject::text() const {
    std::string text = "{";
    for (const auto& [key, value] : m_members) {
        if (text.size() > 1) text += ',';
        text += key + ':' + value;
    }
    return text + '}';
}

}  // namespace sample
