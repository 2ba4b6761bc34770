// The message table of the game: which requests the client sends and which server messages it handles, by whom.
// Plugged into the network manager at launch (NetworkManager::setMessageTable).
#pragma once

#include <any>
#include <utility>
#include <vector>

class MessageHandle;

void registerMessageTable(MessageHandle& registry);
// Each handled server message's id with the handler it is bound to (the owner's method, as a pointer to member), in
// the table's order: what the table binds, for checking it against the protocol.
std::vector<std::pair<int, std::any>> messageTableHandlers();
