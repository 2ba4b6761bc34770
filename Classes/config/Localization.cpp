/*
 * Keeps the text table consistent between threads by holding one mutex for every access to it.
 * Adding never overwrites a text, while replacing and clearing exchange the whole table. A look-up
 * copies its text under the lock and formats the copy afterwards, so slow formatting never holds
 * up other threads.
 */
#include "config/Localization.h"

void Localization::addLocalization(std::string_view key, std::string_view text) {
    const std::lock_guard lock(m_mutex);
    if (m_texts.find(key) == m_texts.end()) m_texts.emplace(key, text);
}

void Localization::addLocalizations(const Texts& texts) {
    const std::lock_guard lock(m_mutex);
    for (const auto& [key, text] : texts) m_texts.try_emplace(key, text);
}

void Localization::replaceLocalizations(Texts texts) {
    Texts old;
    {
        const std::lock_guard lock(m_mutex);
        // After the two swaps old holds the former table, m_texts the new one and texts is empty.
        // Swapping takes the same short time however large the tables are.
        old.swap(m_texts);
        m_texts.swap(texts);
    }
    // The old texts are freed here, outside the lock.
}

void Localization::clear() {
    replaceLocalizations({});
}

std::string Localization::lookUp(std::string_view key, std::string_view formatFlag,
                                 std::span<const TextArg> args) const {
    std::string text;
    {
        const std::lock_guard lock(m_mutex);
        const auto found = m_texts.find(key);
        if (found == m_texts.end()) return std::string(key);
        text = found->second;
    }
    // Without the flag the text skips formatText, so its per-cent signs come back untouched and
    // any arguments are ignored.
    if (formatFlag.empty()) return text;
    auto formatted = formatText(text, args);
    cutOnCharacter(formatted, maxFormattedSize);
    return formatted;
}
