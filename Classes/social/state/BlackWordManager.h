// Masks blocked words in received chat texts: a byte trie built from the blocked-word table, matched from every
// start position with ASCII capitals folded and blanks ignored inside words.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/Singleton.h"
#include "social/state/TrieNode.h"

class BlackWordManager : public Singleton<BlackWordManager> {
public:
    static constexpr char kBlank = ' ';

    BlackWordManager();
    ~BlackWordManager() override;

    // A new trie from every row of the blocked-word table. Run while nothing masks (the loading thread).
    void reloadBlackWord();
    // Empty words are ignored.
    void addBlackWord(std::string_view word);
    // Overwrites every byte of every match with the mask; the text keeps its length.
    void replaceBlackWord(std::string& text, char mask) const;

    static char convertCToL(char c);

private:
    std::unique_ptr<TrieNode> root;
};
