// Chat translation: every text comes back marked with the language asked for, which is all a stand-in can do.
// The language must be one the client asks for, and the answer stays within what the client reads of one.
#include <rapidjson/document.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "server/Features.h"
#include "server/JsonText.h"
#include "server/SampleServer.h"

namespace sample {

namespace {

// The codes the client's language setting asks for; an empty one means English.
constexpr std::array<std::string_view, 13> kLanguages = {"en", "zh", "fr", "it", "de", "es", "nl",
                                                         "ru", "ko", "ja", "pt", "nb", "pl"};

// The most that the client reads of an answer; the texts that do not fit are left out of it.
constexpr std::size_t kAnswerLimit = std::size_t{1} << 20;
// What `"rep_translate_result":` and the comma before it add to the answer.
constexpr std::size_t kResultFrame = 24;

HttpReply refused() {
    return {200, JsonObject().set("rep_code", 1).text()};
}

HttpReply answerTranslation(const HttpRequest& form) {
    // The texts: {"text":[{"<id>":"<text>"},...]}. Parsed on the heap rather than the stack, so that a text
    // nested a million deep is only refused.
    rapidjson::Document texts;
    texts.Parse<rapidjson::kParseIterativeFlag>(form.field("text").c_str());
    if (texts.HasParseError() || !texts.IsObject() || !texts.HasMember("text") || !texts["text"].IsArray()) {
        return refused();
    }
    const std::string language = form.field("to").empty() ? "en" : form.field("to");
    if (std::find(kLanguages.begin(), kLanguages.end(), language) == kLanguages.end()) return refused();
    const std::string role = form.field("role");
    JsonObject answer;
    answer.set("rep_code", 0);
    if (!role.empty() && role != "0") answer.set("role_id", role);
    // Texts are translated in their order while the answer stays within the limit; the rest stay untranslated,
    // as texts the translator skipped.
    if (answer.textSize() + kResultFrame > kAnswerLimit) return refused();
    const std::size_t room = kAnswerLimit - answer.textSize() - kResultFrame;
    JsonObject result;
    for (const auto& entry : texts["text"].GetArray()) {
        if (!entry.IsObject()) continue;
        for (const auto& member : entry.GetObject()) {
            if (!member.value.IsString()) continue;
            const std::string translated =
                "[" + language + "] " + std::string(member.value.GetString(), member.value.GetStringLength());
            result.set(std::string_view(member.name.GetString(), member.name.GetStringLength()), translated);
            if (result.textSize() > room) {
                result.dropLast();
                return {200, answer.set("rep_translate_result", result).text()};
            }
        }
    }
    return {200, answer.set("rep_translate_result", result).text()};
}

}  // namespace

void installTranslation(SampleServer& server) {
    server.onPost(Endpoint::translate, SampleServer::kTranslatePath, answerTranslation);
}

}  // namespace sample
