// One node of the blocked-word trie: its children by byte, and whether a blocked word ends here.
#pragma once

#include <memory>
#include <unordered_map>

class TrieNode {
public:
    // The child for that byte, or null.
    TrieNode* getNode(char c) const;
    // Adds the child unless one exists for that byte (then the offered node is dropped). Gives the byte's child.
    TrieNode* addNode(char c, std::unique_ptr<TrieNode> node);

    bool isWordEnd = false;

private:
    std::unordered_map<char, std::unique_ptr<TrieNode>> children;
};
