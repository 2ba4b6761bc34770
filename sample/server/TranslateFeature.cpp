// Chat translation: every text comes back marked with the language asked for, which is all a stand-in can do.
#include <rapidjson/document.h>

#include "server/Features.h"
#include "server/JsonText.h"
#include "server/SampleServer.h"

namespace sample {

namespace {

HttpReply answerTranslation(const HttpRequest& form) {
    // The texts: {"text":[{"<id>":"<text>"},...]}. Parsed on the heap rather than the stack, so that a text
    // nested a million deep is only refused.
    rapidjson::Document texts;
    texts.Parse<rapidjson::kParseIterativeFlag>(form.field("text").c_str());
    if (texts.HasParseError() || !texts.IsObject() || !texts.HasMember("text") || !texts["text"].IsArray()) {
        return {200, JsonObject().set("rep_code", 1).text()};
    }
    const std::string language = form.field("to").empty() ? "en" : form.field("to");
    JsonObject result;
    for (const auto& entry : texts["text"].GetArray()) {
        if (!entry.IsObject()) continue;
        for (const auto& member : entry.GetObject()) {
            if (!member.value.IsString()) continue;
            const std::string translated = "[" + language + "] " + member.value.GetString();
            result.set(member.name.GetString(), std::string_view(translated));
        }
    }
    JsonObject answer;
    answer.set("rep_code", 0).set("rep_translate_result", result);
    const std::string role = form.field("role");
    if (!role.empty() && role != "0") answer.set("role_id", role);
    return {200, answer.text()};
}

}  // namespace

void installTranslation(SampleServer& server) {
    server.onPost(Endpoint::translate, SampleServer::kTranslatePath, answerTranslation);
}

}  // namespace sample
