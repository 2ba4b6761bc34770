// The text table: every visible text of the game, looked up by a key of a name, a full stop and a group
// ("hint.login"). Safe from any thread: the data thread swaps in a whole new language while screens look up.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/Singleton.h"
#include "config/TextFormat.h"

class Localization : public Singleton<Localization> {
public:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using Texts = std::unordered_map<std::string, std::string, KeyHash, std::equal_to<>>;

    // A formatted text is cut to this many bytes, on a character boundary.
    static constexpr std::size_t maxFormattedSize = 511;

    // Stores the text when the key has none yet: the first text of a key wins.
    void addLocalization(std::string_view key, std::string_view text);
    // Adds every text of a key that has none yet, all at once.
    void addLocalizations(const Texts& texts);
    // Replaces the whole table at once, so a look-up sees either the old texts or the new ones.
    void replaceLocalizations(Texts texts);

    // The text of the key, or the key itself when it has none. With an empty `formatFlag` the stored text comes
    // back as it stands; with any other (only its emptiness counts) it is formatted over the arguments by
    // formatText and cut to maxFormattedSize bytes.
    template <typename... Args>
    std::string getLocalization(std::string_view key, std::string_view formatFlag = {}, const Args&... args) const {
        const std::array<TextArg, sizeof...(Args)> list{TextArg(args)...};
        return lookUp(key, formatFlag, list);
    }

    void clear();

private:
    std::string lookUp(std::string_view key, std::string_view formatFlag, std::span<const TextArg> args) const;

    mutable std::mutex m_mutex;
    // Read and replaced under the lock; a look-up copies its text out before the lock ends.
    Texts m_texts;
};
