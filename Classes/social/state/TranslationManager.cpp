/*
 * Sends chat texts to the translation service as a form post and files the answers in two
 * in-memory caches, each mirrored to a protobuf file. Both translateText overloads meet in send,
 * whose callback picks the channel or the private handler. Each handler checks the answer with
 * readAnswer, inserts the texts, writes the file and then broadcasts the ids, so listeners run
 * after the caches have been updated. loadTranslation replaces the memory content with that of the
 * files. The caches are ordered maps, and trimming relies on that order to drop the smallest ids
 * first.
 */
#include "social/state/TranslationManager.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdlib>
#include <optional>
#include <vector>

#include "Protocol/ProtoStore.pb.h"
#include "core/Param.h"
#include "core/message/LayerMessage.h"
#include "engine/base/JsonRead.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Settings.h"
#include "social/state/TranslationEndpoint.h"

namespace {

constexpr long kHttpOk = 200;

// The language codes of the "localization" setting; any other value asks for English.
const char* languageCode(int setting) {
    switch (setting) {
        case 1: return "zh";
        case 2: return "fr";
        case 3: return "it";
        case 4: return "de";
        case 5: return "es";
        case 6: return "nl";
        case 7: return "ru";
        case 8: return "ko";
        case 9: return "ja";
        case 11: return "pt";
        case 13: return "nb";
        case 14: return "pl";
        // Covers the default setting 0 as well as the gaps in the list: 10 and 12 also give "en".
        default: return "en";
    }
}

// A decimal id as the translator writes it; anything else is 0.
std::uint32_t readId(const char* text) {
    // strtoul stops at the first character that is no digit, so "57" gives 57 and "abc" gives 0.
    // An id of 0 still has to pass the check against the asked ids before it is filed.
    return static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10));
}

std::string filePath(const char* name) {
    return engine::FileUtils::shared().getWritablePath() + name;
}

void fillItems(const TranslationManager::Cache& cache,
               google::protobuf::RepeatedPtrField<MsgProto::TranslationItem>& items) {
    // The map is walked in key order, so the items land in the record by ascending id.
    for (const auto& [id, info] : cache) {
        auto* item = items.Add();
        item->set_m_origintext("");
        item->set_m_traslatetext(info.translatedText);
        // The id comes from the map key, not from info.chatId; both insert paths and fillCache
        // keep the two equal.
        item->set_m_chatid(id);
    }
}

void writeRecord(const google::protobuf::MessageLite& record, const char* name) {
    std::string bytes;
    // A failed serialisation returns before the file is touched, so the previous cache file stays
    // as it was.
    if (!record.SerializeToString(&bytes)) {
        engine::logWarning("the translations could not be serialised for ", name);
        return;
    }
    engine::FileUtils::shared().writeStringToFile(bytes, filePath(name));
}

// The bytes of a cache file; nothing when it is missing, and an empty file is removed.
std::optional<std::string> readCacheFile(const char* name) {
    auto& files = engine::FileUtils::shared();
    const std::string path = filePath(name);
    if (!files.isFileExist(path)) return std::nullopt;
    auto bytes = files.getStringFromFile(path);
    // Two different cases: bytes without a value means the read failed and is passed on as it is,
    // while a value of length 0 means an empty file, which is removed so that the next load finds
    // none.
    if (bytes && bytes->empty()) {
        files.removeFile(path);
        return std::nullopt;
    }
    return bytes;
}

// The first translation of an id stays.
void fillCache(TranslationManager::Cache& cache,
               const google::protobuf::RepeatedPtrField<MsgProto::TranslationItem>& items) {
    for (const auto& item : items) {
        DataStruct::TraslationInfo info;
        info.chatId = item.m_chatid();
        info.translatedText = item.m_traslatetext();
        cache.try_emplace(info.chatId, std::move(info));
    }
}

// Drops the smallest ids beyond the limit; true when any went.
bool trim(TranslationManager::Cache& cache, std::size_t limit) {
    // This early return also protects the subtraction below, which is unsigned and would wrap for
    // a cache smaller than the limit.
    if (cache.size() <= limit) return false;
    auto end = cache.begin();
    // With 1003 entries and a limit of 1000 the end moves 3 places from the front, and the three
    // smallest ids are erased.
    std::advance(end, static_cast<std::ptrdiff_t>(cache.size() - limit));
    cache.erase(cache.begin(), end);
    return true;
}

// The translator's answer: the translated texts in document order, or nothing when it is no success.
struct Translations {
    std::vector<std::pair<std::uint32_t, std::string>> texts;
    // The partner the answer names, if it names one.
    std::optional<std::uint32_t> partner;
};

// Only the ids the request asked for: anything else in an answer is not ours to file, and would take the place of
// real translations when the cache is trimmed.
std::optional<Translations> readAnswer(const engine::HttpAnswer& answer, const TranslationManager::Asked& asked) {
    // Transport failures and any status other than 200 are turned away before the body is parsed.
    if (answer.failed || answer.status != kHttpOk) return std::nullopt;
    rapidjson::Document document;
    if (!engine::readJson(document, answer.body) || !document.IsObject()) return std::nullopt;
    const auto code = document.FindMember("rep_code");
    // The code must be present and a JSON number equal to zero. GetDouble accepts both 0 and 0.0,
    // whereas GetInt requires a value stored as an integer; the text "0" is refused by IsNumber.
    if (code == document.MemberEnd() || !code->value.IsNumber() || code->value.GetDouble() != 0) return std::nullopt;

    Translations result;
    // A role_id that is missing or not a string leaves partner empty, which the private handler
    // takes as agreement with the partner it asked for.
    if (const auto role = document.FindMember("role_id"); role != document.MemberEnd() && role->value.IsString()) {
        result.partner = readId(role->value.GetString());
    }
    const auto texts = document.FindMember("rep_translate_result");
    // A successful answer without a result object gives an empty list instead of nullopt; both
    // handlers stop on either.
    if (texts == document.MemberEnd() || !texts->value.IsObject()) return result;
    // A name that occurs twice in the object is appended twice. The cache then keeps the first
    // text, while the broadcast carries the id two times.
    for (const auto& member : texts->value.GetObject()) {
        const std::uint32_t id = readId(member.name.GetString());
        if (!member.value.IsString() || !asked.contains(id)) continue;
        // The explicit length keeps texts that contain a zero character whole.
        result.texts.emplace_back(id, std::string(member.value.GetString(), member.value.GetStringLength()));
    }
    return result;
}

}  // namespace

// The shared client is borrowed, not owned, which is why the destructor has nothing to release and
// setHttpClient can simply swap the pointer.
TranslationManager::TranslationManager() : m_client(&engine::HttpClient::shared()) {}

TranslationManager::~TranslationManager() = default;

void TranslationManager::setAutoTranslate(bool on) {
    auto& settings = engine::Settings::shared();
    settings.setBool(kAutoTranslateKey, on);
    settings.flush();
}

std::string TranslationManager::getTranslateLanguage() const {
    return languageCode(engine::Settings::shared().getInt(kLanguageKey, 0));
}

// Gives each message its own object with the id as the key: a queue of 12 "hi" and 15 "bye"
// becomes {"text":[{"12":"hi"},{"15":"bye"}]}. The writer escapes quotes and control characters,
// and an empty queue gives an empty array.
std::string TranslationManager::buildTextDocument(const Queue& queue) const {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("text");
    writer.StartArray();
    for (const auto& [id, text] : queue) {
        const std::string name = std::to_string(id);
        writer.StartObject();
        writer.Key(name.c_str(), static_cast<rapidjson::SizeType>(name.size()));
        writer.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
        writer.EndObject();
    }
    writer.EndArray();
    writer.EndObject();
    return {buffer.GetString(), buffer.GetSize()};
}

void TranslationManager::translateText(const Queue& queue) {
    send(0, queue, false);
}

void TranslationManager::translateText(std::uint32_t partnerId, const Queue& queue) {
    // The private flag travels separately from the role, so a partner id of 0 would still reach
    // the private handler and not the channel one.
    send(partnerId, queue, true);
}

void TranslationManager::send(std::uint32_t role, const Queue& queue, bool isPrivate) {
    Asked asked;
    // The ids are copied because the answer may arrive after the caller's queue is gone;
    // readAnswer later filters by this set.
    for (const auto& entry : queue) asked.insert(entry.first);
    // Another player's text may hold any character: the client encodes every value of the form.
    const std::vector<engine::FormField> fields{
        {"to", getTranslateLanguage()},
        {"role", std::to_string(role)},
        {"text", buildTextDocument(queue)},
    };
    // The callback holds this, so the manager has to outlive its pending requests. It also carries
    // the role, which lets the private handler file the texts without relying on the answer to
    // name the partner.
    m_client->postForm(TranslationEndpoint::url(), fields,
                       [this, role, isPrivate, asked = std::move(asked)](const engine::HttpAnswer& answer) {
                           if (isPrivate) {
                               onHttpRequestCompletedPrivate(answer, role, asked);
                           } else {
                               onHttpRequestCompleted(answer, asked);
                           }
                       });
}

void TranslationManager::onHttpRequestCompleted(const engine::HttpAnswer& answer, const Asked& asked) {
    const auto result = readAnswer(answer, asked);
    // Leaves early when there is nothing to file, so the cache file is not rewritten and no
    // listener is woken.
    if (!result || result->texts.empty()) return;
    std::vector<unsigned> ids;
    for (const auto& [id, text] : result->texts) {
        insertTranslationChat(id, text);
        // Every accepted id is reported, including one whose earlier translation was kept.
        ids.push_back(id);
    }
    writeTranslationListToLocal();
    Utils::broadcastLayerMessage(LayerMessage::MT_chat_translated, Param::createParam(ids));
}

void TranslationManager::onHttpRequestCompletedPrivate(const engine::HttpAnswer& answer, std::uint32_t partnerId,
                                                       const Asked& asked) {
    const auto result = readAnswer(answer, asked);
    // For a request to partner 7, an answer naming 7 or naming nobody passes, and one naming 8 is
    // dropped whole.
    if (!result || result->texts.empty() || result->partner.value_or(partnerId) != partnerId) return;
    std::vector<unsigned> ids;
    for (const auto& [id, text] : result->texts) {
        insertTranslationChat(partnerId, id, text);
        ids.push_back(id);
    }
    writePrivateTranslationToLocal();
    Utils::broadcastLayerMessage(LayerMessage::MT_private_translated,
                                 Param::createParam(static_cast<unsigned>(partnerId), ids));
}

bool TranslationManager::isTranslated(std::uint32_t id) const {
    return channelTranslations.contains(id);
}

// The pointer leads into the map and stays valid while other entries come and go. It dangles once
// its own entry is trimmed or loadTranslation clears the cache, so callers should not hold on to
// it.
const DataStruct::TraslationInfo* TranslationManager::getTranslationInfo(std::uint32_t id) const {
    const auto it = channelTranslations.find(id);
    return it == channelTranslations.end() ? nullptr : &it->second;
}

bool TranslationManager::isTranslated(std::uint32_t partnerId, std::uint32_t id) const {
    return getTranslationInfo(partnerId, id) != nullptr;
}

const DataStruct::TraslationInfo* TranslationManager::getTranslationInfo(std::uint32_t partnerId,
                                                                         std::uint32_t id) const {
    // Both levels use find, so asking about an unknown partner creates no empty cache for it.
    const auto partner = privateTranslations.find(partnerId);
    if (partner == privateTranslations.end()) return nullptr;
    const auto it = partner->second.find(id);
    return it == partner->second.end() ? nullptr : &it->second;
}

void TranslationManager::insertTranslationChat(std::uint32_t id, const std::string& text) {
    DataStruct::TraslationInfo info;
    info.chatId = id;
    info.translatedText = text;
    channelTranslations.try_emplace(id, std::move(info));
    // Trimming follows the insertion, so an id below all others in a full cache is removed again
    // at once: adding 5 to 1000 larger ids leaves those 1000.
    trim(channelTranslations, kChannelLimit);
}

void TranslationManager::insertTranslationChat(std::uint32_t partnerId, std::uint32_t id, const std::string& text) {
    DataStruct::TraslationInfo info;
    info.chatId = id;
    info.translatedText = text;
    // The first text of a partner creates its cache here. The limit below holds for each partner
    // on its own; the number of partners is not bounded.
    Cache& partner = privateTranslations[partnerId];
    partner.try_emplace(id, std::move(info));
    trim(partner, kPartnerLimit);
}

void TranslationManager::writeTranslationListToLocal() const {
    if (channelTranslations.empty()) return;
    MsgProto::TranslationList list;
    fillItems(channelTranslations, *list.mutable_m_itemlist());
    writeRecord(list, kChannelFile);
}

void TranslationManager::writePrivateTranslationToLocal() const {
    if (privateTranslations.empty()) return;
    MsgProto::PrivateTranslationList list;
    // The record holds every partner, so each private answer rewrites the whole file and not just
    // the part of one partner.
    for (const auto& [partner, cache] : privateTranslations) {
        auto* entry = list.add_m_privatelist();
        entry->set_m_roleid(partner);
        fillItems(cache, *entry->mutable_m_itemlist());
    }
    writeRecord(list, kPrivateFile);
}

void TranslationManager::loadTranslation() {
    // Cleared before reading, so a missing or broken file leaves its cache empty instead of
    // keeping old entries.
    channelTranslations.clear();
    privateTranslations.clear();

    if (const auto bytes = readCacheFile(kChannelFile)) {
        MsgProto::TranslationList list;
        if (list.ParseFromString(*bytes)) {
            fillCache(channelTranslations, list.m_itemlist());
            // The file is written back only when entries were dropped; otherwise it already
            // matches the memory.
            if (trim(channelTranslations, kChannelLimit)) writeTranslationListToLocal();
        } else {
            engine::logWarning("the translation cache ", kChannelFile, " does not parse; it is ignored");
        }
    }

    if (const auto bytes = readCacheFile(kPrivateFile)) {
        MsgProto::PrivateTranslationList list;
        if (!list.ParseFromString(*bytes)) {
            engine::logWarning("the translation cache ", kPrivateFile, " does not parse; it is ignored");
            // Nothing but the private cache is left to load at this point, so returning here does
            // not cost the channel texts read above.
            return;
        }
        bool trimmed = false;
        for (const auto& partner : list.m_privatelist()) {
            Cache cache;
            fillCache(cache, partner.m_itemlist());
            // trim has to stand left of the ||. With the flag first, short-circuiting would skip
            // the trimming of each partner after the first one that was cut.
            trimmed = trim(cache, kPartnerLimit) || trimmed;
            // If a partner is listed twice, the first list stays and the later one is dropped, not
            // merged.
            privateTranslations.try_emplace(partner.m_roleid(), std::move(cache));
        }
        if (trimmed) writePrivateTranslationToLocal();
    }
}
