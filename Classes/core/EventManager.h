// The named event bus of the game, over the engine's custom events: proxies tell screens that data changed,
// screens ask the UI manager to open or close layers, anyone asks the network manager to send a request.
//
// A message is delivered synchronously, as the user data of an engine event named after the channel, and only
// during the dispatch call. A broadcast goes, channel after channel, to every name on the broadcast list. Only
// screens put names there ("ui", "network" and "LoginProxy" never are), so a broadcast reaches screens only.
//
// Names join the broadcast list through a Subscription: several screens may share one name (two alerts), and the
// name leaves the list only when the last of them ends. Names added or removed while a broadcast runs take effect
// when the outermost broadcast ends; a name removed during a broadcast is skipped for the rest of it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Singleton.h"
#include "engine/base/Subscription.h"

class BaseMessage;

namespace engine {
class EventBus;
}

class EventManager : public Singleton<EventManager> {
public:
    // The channels with a fixed listener.
    static constexpr const char* kUiChannel = "ui";
    static constexpr const char* kNetworkChannel = "network";
    static constexpr const char* kLoginChannel = "LoginProxy";

    EventManager();
    ~EventManager() override;

    // Every listener of the channel runs before the call returns; a channel without listeners is no error.
    void dipatcherEvent(const std::string& name, BaseMessage& message);
    // The broadcast: the message goes to every name on the broadcast list, in the order in which they joined.
    void dipatcherEvent(BaseMessage& message);

    // Listens on a channel: the function hears every message dispatched on that name, until the Subscription ends.
    // A screen does this for its own channel, the UI manager for "ui", the network manager for "network".
    [[nodiscard]] engine::Subscription listen(std::string name, std::function<void(BaseMessage&)> listener);

    // Puts the name on the broadcast list for as long as the Subscription lives. The name leaves the list when the
    // last Subscription of that name ends.
    [[nodiscard]] engine::Subscription setEventName(const std::string& name);

    bool isOnBroadcastList(const std::string& name) const;
    // How many Subscriptions hold the name on the broadcast list.
    int broadcastHolders(const std::string& name) const;
    const std::vector<std::string>& broadcastList() const;

    // Drops every name and pending change; Subscriptions made before it end without effect.
    void clear();

private:
    struct State;

    void addEventName(const std::string& name);
    void removeEventName(const std::string& name);
    void cleanAddedEventNames();
    void cleanRemovedEventNames();

    engine::EventBus& bus() const;

    std::shared_ptr<State> m_state;
};
