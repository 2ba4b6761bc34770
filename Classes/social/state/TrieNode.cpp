/*
 * Finds and adds trie children by byte; the node owns them, and callers get borrowed pointers.
 */
#include "social/state/TrieNode.h"

TrieNode* TrieNode::getNode(char c) const {
    const auto it = children.find(c);
    return it == children.end() ? nullptr : it->second.get();
}

TrieNode* TrieNode::addNode(char c, std::unique_ptr<TrieNode> node) {
    return children.try_emplace(c, std::move(node)).first->second.get();
}
