/*
 * Builds a JSON object as a list of members already turned into JSON text. The setters quote keys
 * and strings through rapidjson, and add() stores each pair and keeps m_textSize in step. text()
 * joins the pairs in the order set, with no check for a repeated key.
 */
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

// A member costs its key, a colon and its value, and a comma after the first.
std::size_t costOf(const std::pair<std::string, std::string>& member, bool first) {
    return member.first.size() + 1 + member.second.size() + (first ? 0 : 1);
}

}  // namespace

JsonObject& JsonObject::setNumber(std::string_view key, std::int64_t value) {
    return add(quoted(key), std::to_string(value));
}

JsonObject& JsonObject::set(std::string_view key, std::string_view value) {
    return add(quoted(key), quoted(value));
}

JsonObject& JsonObject::set(std::string_view key, const JsonObject& object) {
    return add(quoted(key), object.text());
}

std::string JsonObject::text() const {
    std::string text = "{";
    for (const auto& [key, value] : m_members) {
        if (text.size() > 1) text += ',';
        text += key + ':' + value;
    }
    return text + '}';
}

JsonObject& JsonObject::add(std::string key, std::string value) {
    m_members.emplace_back(std::move(key), std::move(value));
    // The first member has no comma: "a":1 brings the size from 2 to 7, and "b":2 after it to 13.
    m_textSize += costOf(m_members.back(), m_members.size() == 1);
    return *this;
}

void JsonObject::dropLast() {
    if (m_members.empty()) return;
    // Counted before the pop, while the size still tells whether this member was the first.
    m_textSize -= costOf(m_members.back(), m_members.size() == 1);
    m_members.pop_back();
}

}  // namespace sample
