// Translates chat texts into the player's language over the translation endpoint and keeps the results in two
// caches that live on as files in the writable folder: channel messages by message id, private messages by partner
// and message id. The first translation stored for an id stays; an answer files only the texts its request asked
// for, and the caches never hold more than their limits.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "base/Singleton.h"
#include "social/state/TranslationRecords.h"

namespace engine {
class HttpClient;
struct HttpAnswer;
}  // namespace engine

class TranslationManager : public Singleton<TranslationManager> {
public:
    static constexpr const char* kChannelFile = "translation.pb";
    static constexpr const char* kPrivateFile = "private_translation.pb";
    static constexpr const char* kAutoTranslateKey = "IsAutoTranslate";
    static constexpr const char* kLanguageKey = "localization";
    // The most translations kept, the newest ids, on reading the files and after each answer.
    static constexpr std::size_t kChannelLimit = 1000;
    static constexpr std::size_t kPartnerLimit = 30;
    static constexpr int kSuccessCode = 0;

    // Message id to text, in id order.
    using Queue = std::map<std::uint32_t, std::string>;
    using Cache = std::map<std::uint32_t, DataStruct::TraslationInfo>;
    // The message ids one request asked for.
    using Asked = std::set<std::uint32_t>;

    TranslationManager();
    ~TranslationManager() override;

    // Automatic translation of world and guild texts is switched off.
    bool isAutoTranslate() const { return false; }
    void setAutoTranslate(bool on);
    std::string getTranslateLanguage() const;

    // World and guild texts (role 0); private texts of one partner.
    void translateText(const Queue& queue);
    void translateText(std::uint32_t partnerId, const Queue& queue);
    // The form sent for a queue, in its order: to, role, text.
    std::string buildTextDocument(const Queue& queue) const;

    bool isTranslated(std::uint32_t id) const;
    const DataStruct::TraslationInfo* getTranslationInfo(std::uint32_t id) const;
    bool isTranslated(std::uint32_t partnerId, std::uint32_t id) const;
    const DataStruct::TraslationInfo* getTranslationInfo(std::uint32_t partnerId, std::uint32_t id) const;
    // Nothing when the id is held; beyond the limit, the smallest id goes.
    void insertTranslationChat(std::uint32_t id, const std::string& text);
    void insertTranslationChat(std::uint32_t partnerId, std::uint32_t id, const std::string& text);

    // The whole cache to its file; an empty cache leaves the old file.
    void writeTranslationListToLocal() const;
    void writePrivateTranslationToLocal() const;
    // Both files into memory, trimmed to the limits.
    void loadTranslation();

    // The answer to a request for the asked ids; of a private request, for the partner it named. An answer that
    // names another partner is dropped.
    void onHttpRequestCompleted(const engine::HttpAnswer& answer, const Asked& asked);
    void onHttpRequestCompletedPrivate(const engine::HttpAnswer& answer, std::uint32_t partnerId, const Asked& asked);

    // Tests send through a client of their own; the game uses the shared one.
    void setHttpClient(engine::HttpClient* client) { m_client = client; }

    Cache channelTranslations;
    std::map<std::uint32_t, Cache> privateTranslations;

private:
    void send(std::uint32_t role, const Queue& queue, bool isPrivate);

    engine::HttpClient* m_client = nullptr;
};
