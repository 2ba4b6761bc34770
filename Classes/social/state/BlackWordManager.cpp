/*
 * Masks blocked words in a text with a trie that has one level per non-blank character.
 * reloadBlackWord fills the trie from the item table, and replaceBlackWord walks it from
 * successive positions of the text. Adding and matching fold case and skip blanks alike, so a
 * change to one needs the same change in the other.
 */
#include "social/state/BlackWordManager.h"

#include "config/ItemManager.h"
#include "config/rows/BlackWordItem.h"

BlackWordManager::BlackWordManager() : root(std::make_unique<TrieNode>()) {}

BlackWordManager::~BlackWordManager() = default;

char BlackWordManager::convertCToL(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

void BlackWordManager::reloadBlackWord() {
    // A fresh root drops the old words, which addBlackWord alone would keep.
    root = std::make_unique<TrieNode>();
    for (const auto& [id, item] : ItemManager::getInstance()->getTableWithId(Item::IT_blwords)) {
        addBlackWord(static_cast<const BlackWordItem*>(item)->m_des);
    }
}

void BlackWordManager::addBlackWord(std::string_view word) {
    if (word.empty()) return;
    TrieNode* node = root.get();
    for (const char raw : word) {
        const char c = convertCToL(raw);
        if (c == kBlank) continue;
        TrieNode* child = node->getNode(c);
        node = child ? child : node->addNode(c, std::make_unique<TrieNode>());
    }
    // A word of blanks only marks the root, which never matches.
    node->isWordEnd = true;
}

void BlackWordManager::replaceBlackWord(std::string& text, char mask) const {
    const std::size_t size = text.size();
    for (std::size_t i = 0; i < size; ++i) {
        const char c = convertCToL(text[i]);
        if (c == kBlank) continue;
        const TrieNode* node = root->getNode(c);
        if (!node) continue;
        // The match starts at i; it grows while a longer blocked word continues the same path, blanks included.
        std::size_t start = i;
        for (std::size_t j = i + 1; j < size; ++j) {
            const char d = convertCToL(text[j]);
            if (d == kBlank) continue;
            node = node->getNode(d);
            if (!node) break;
            if (node->isWordEnd) {
                // With "bad" and "badge" blocked, "badge" is masked from 0 to 2, then from 2 to 4.
                for (std::size_t k = start; k <= j; ++k) text[k] = mask;
                start = j;
                // The outer scan resumes after the masked part.
                i = j;
            }
        }
    }
}
