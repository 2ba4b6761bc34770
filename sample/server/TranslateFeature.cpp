// Chat translation: the sample's commanders speak English, so a text asked for in English comes back as it was
// said; their own lines come back in Chinese when Chinese is asked for, and every other text comes back marked with
// the language asked for, which is all a stand-in can do.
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

// The lines that the sample's commanders say, as a translator would give them in Chinese; every other text comes
// back marked with the language asked for. The rude lines are left to the mark: the client masks their words in
// the language they were said in.
struct Phrase {
    std::string_view english;
    std::string_view chinese;
};
constexpr Phrase kChinesePhrases[] = {
    {"Commander, can you help me with my wall?", "指挥官，能帮我修一下城墙吗？"},
    {"Copied, commander. My fleet is ready.", "收到，指挥官。我的部队已准备就绪。"},
    {"Meet me at 601:598 and we go together.", "在601:598会合，我们一起出发。"},
    {"Anyone trading crystal for iron?", "有人用水晶换铁吗？"},
    {"The boss near the core drops good parts.", "核心附近的首领会掉落好部件。"},
    {"Rally at 612:588 in ten minutes.", "十分钟后在612:588集结。"},
    {"Who holds the relic this week?", "这周谁占着遗迹？"},
    {"Red Axis is recruiting, level 10 and up.", "Red Axis招人，10级以上。"},
    {"Good morning, commanders!", "指挥官们，早上好！"},
    {"Mines at 590:610 are free.", "590:610的矿没人占。"},
    {"How do I move my city?", "怎么迁移基地？"},
    {"Use the transfer item from the shop.", "用商店里的基地迁移器。"},
    {"Welcome to Nova Vanguard!", "欢迎加入Nova Vanguard！"},
    {"Donate to the technology, please.", "请大家捐献联盟科技。"},
};

std::string translated(std::string_view language, std::string_view text) {
    if (language == "en") return std::string(text);
    if (language == "zh") {
        for (const Phrase& phrase : kChinesePhrases) {
            if (phrase.english == text) return std::string(phrase.chinese);
        }
    }
    return "[" + std::string(language) + "] " + std::string(text);
}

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
            result.set(
                std::string_view(member.name.GetString(), member.name.GetStringLength()),
                translated(language, std::string_view(member.value.GetString(), member.value.GetStringLength())));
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
