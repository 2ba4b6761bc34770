#include "account/state/LoginAnswer.h"

#include "engine/base/JsonRead.h"

namespace {

using Object = rapidjson::Value::ConstObject;

const rapidjson::Value* member(const Object& object, const char* name) {
    const auto found = object.FindMember(name);
    return found == object.MemberEnd() ? nullptr : &found->value;
}

bool readInteger(const Object& object, const char* name, std::int64_t& out) {
    const rapidjson::Value* value = member(object, name);
    if (!value || !value->IsInt64()) return false;
    out = value->GetInt64();
    return true;
}

bool readText(const Object& object, const char* name, std::string& out) {
    const rapidjson::Value* value = member(object, name);
    if (!value || !value->IsString()) return false;
    out.assign(value->GetString(), value->GetStringLength());
    return true;
}

std::optional<std::string> optionalText(const Object& object, const char* name) {
    std::string text;
    if (!readText(object, name, text)) return std::nullopt;
    return text;
}

}  // namespace

std::optional<LoginAnswer> LoginAnswer::parse(std::string_view body) {
    rapidjson::Document document;
    if (!engine::readJson(document, body) || !document.IsObject()) return std::nullopt;
    const rapidjson::Document& root = document;
    const Object object = root.GetObject();

    std::int64_t repCode = -1;
    if (!readInteger(object, "rep_code", repCode) || repCode != 0) return std::nullopt;

    LoginAnswer answer;
    if (!readText(object, "oid", answer.oid) || !readText(object, "key", answer.key) ||
        !readText(object, "ip", answer.ip) || !readInteger(object, "port", answer.port) ||
        !readInteger(object, "active_server", answer.activeServer)) {
        return std::nullopt;
    }
    if (answer.activeServer == 0 && !readInteger(object, "leftsecond", answer.leftSecond)) return std::nullopt;

    if (const rapidjson::Value* serverId = member(object, "serverid"); serverId && serverId->IsInt()) {
        answer.serverId = serverId->GetInt();
    }
    answer.durl = optionalText(object, "durl");
    answer.translateUrl = optionalText(object, "translate_url");
    answer.fboid = optionalText(object, "fboid");
    answer.gpoid = optionalText(object, "gpoid");
    return answer;
}
