// The game's front end to the server connection. Every request reaches it as a ProtoSend on the channel "network"
// (it is that channel's only listener): it shows the network-loading overlay when asked, hands the message to the
// socket and frees it. It fills the message registry once, keeps the connection alive with a heartbeat and
// closes it when the server stops answering. The login flow drives it: connect, close, isConnect.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/LoginReset.h"
#include "base/Singleton.h"
#include "engine/base/Subscription.h"

namespace google::protobuf {
class Message;
}
namespace DataStruct {
struct TimerItem;
}
class BaseMessage;
class EventManager;
class GameSocket;
class MessageHandle;
class TimerManager;

class NetworkManager : public Singleton<NetworkManager> {
public:
    // A heartbeat leaves this long (of counted frame time) after the previous one, once that one was answered.
    static constexpr float kHeartbeatInterval = 40.0f;
    // The connection is closed when a heartbeat stays unanswered this long, on the timer below.
    static constexpr double kHeartbeatTimeout = 59.0;
    static constexpr int kHeartbeatTimeoutMark = 60;
    static constexpr const char* kTimerName = "NetworkManager";

    // Every request and handler of the game, registered into the registry; app/ plugs in its message table before
    // the manager is first asked for, and the constructor runs it once.
    using MessageTable = std::function<void(MessageHandle&)>;
    static void setMessageTable(MessageTable table);

    NetworkManager();
    ~NetworkManager() override;
    NetworkManager(const NetworkManager&) = delete;
    NetworkManager& operator=(const NetworkManager&) = delete;

    void handleEvent(BaseMessage& message);
    // Queues the message while connected, and frees it in every case.
    void sendProto(std::unique_ptr<google::protobuf::Message> message);

    // Only from a frame callback, never from inside a message handler.
    void connect(const std::string& host, unsigned short port);
    // Stops the heartbeat and ends the connection, or the attempt under way (logout and reset): nothing of that
    // attempt is reported afterwards. Hides the overlay.
    void close();
    // True from the moment the connect succeeded until the connection is closed on the UI thread.
    bool isConnect() const;
    // The socket is idle: no connection, no attempt.
    bool isCanConnect() const;
    // Time spent in the background counts towards the next heartbeat.
    void addBeatSecond(int seconds);

    void update(float dt);
    void startHeartbeat();
    void updateBeatSecond(const DataStruct::TimerItem& timer);
    // The registry's callbacks: connection events, and every packet that arrives.
    void onError(int code);
    void onSuccess();
    void handleMsgS2CHeartBeat(const unsigned char* body, unsigned short length);

private:
    void registerProto();
    void showLoading(bool show);

    // Held so that they outlive this manager, which uses them up to its destructor.
    std::shared_ptr<EventManager> m_events;
    std::shared_ptr<TimerManager> m_timers;
    std::shared_ptr<GameSocket> m_socket;
    std::shared_ptr<MessageHandle> m_registry;

    bool m_beatAnswered = false;
    float m_beatSecond = 0;
    engine::Subscription m_listener;
    engine::Subscription m_frameUpdate;
    LoginResetEntry m_loginReset{LoginResetStep::connection, [this] { close(); }};
};
