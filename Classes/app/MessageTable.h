// The message table of the game: which requests the client sends and which server messages it handles, by whom.
// Plugged into the network manager at launch (NetworkManager::setMessageTable).
#pragma once

class MessageHandle;

void registerMessageTable(MessageHandle& registry);
