// Translates chat texts into the player's language over the translation endpoint and keeps the results in two
// caches that live on as files in the writable folder: channel messages by message id, private messages by partner
// and message id. The first translation stored for an id stays.
#pragma once

#include <cstdint>
#include <map>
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
    // Kept when the caches are read at start.
    static constexpr std::size_t kChannelLimit = 1000;
    static constexpr std::size_t kPartnerLimit = 30;
    static constexpr int kSuccessCode = 0;

    // Message id to text, in id order.
    using Queue = std::map<std::uint32_t, std::string>;
    using Cache = std::map<std::uint32_t, DataStruct::TraslationInfo>;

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
    void insertTranslationChat(std::uint32_t id, const std::string& text);
    void insertTranslationChat(std::uint32_t partnerId, std::uint32_t id, const std::string& text);

    // The whole cache to its file; an empty cache leaves the old file.
    void writeTranslationListToLocal() const;
    void writePrivateTranslationToLocal() const;
    // Both files into memory, trimmed to the limits.
    void loadTranslation();

    void onHttpRequestCompleted(const engine::HttpAnswer& answer);
    void onHttpRequestCompletedPrivate(const engine::HttpAnswer& answer);

    // Tests send through a client of their own; the game uses the shared one.
    void setHttpClient(engine::HttpClient* client) { m_client = client; }

    Cache channelTranslations;
    std::map<std::uint32_t, Cache> privateTranslations;

private:
    void send(std::uint32_t role, const Queue& queue, bool isPrivate);

    engine::HttpClient* m_client = nullptr;
};
