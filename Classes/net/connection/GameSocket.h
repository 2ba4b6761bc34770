// The one TCP connection to the game server. The UI thread connects, closes and queues frames; a worker thread per
// connect attempt connects, writes queued frames (at most one per 10 ms cycle, as the server expects), and cuts
// what arrives into frames, which the UI thread hands to the message registry once per frame.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "base/Singleton.h"
#include "net/connection/ReceiveBuffer.h"
#include "net/connection/SocketMessage.h"

namespace google::protobuf {
class MessageLite;
}
class MessageHandle;
class ODSocket;
class SocketThreadHelper;

enum SocketState : int {
    SS_idle = 0,
    SS_connected = 1,
    SS_failed = 2,
    SS_connecting = 3,
};

class GameSocket : public Singleton<GameSocket> {
public:
    // Serves the process-wide registry; tests give a socket a registry of its own.
    GameSocket();
    explicit GameSocket(std::shared_ptr<MessageHandle> registry);
    ~GameSocket() override;
    GameSocket(const GameSocket&) = delete;
    GameSocket& operator=(const GameSocket&) = delete;

    // Resolves the host and starts a new worker. Only from a frame callback, never from inside a message handler
    // (it replaces the worker whose drain calls the handlers).
    void connect(const std::string& host, std::uint16_t port);
    // Ends the connection, or gives up the attempt under way: a given-up worker reports nothing and ends within a
    // few milliseconds without being waited for.
    void close();
    // Frames the message and queues it for the worker while connected; otherwise, or when its body is larger than
    // one frame can hold, drops it. The caller keeps the message.
    void addSocketMessage(const google::protobuf::MessageLite& message);
    bool getIsCanConnect() const { return m_socketState == SS_idle; }
    bool isConnected() const { return m_isConnected; }
    int getSocketState() const { return m_socketState; }
    // The frames of the current connection attempt; all zero before the first connect.
    SocketTraffic traffic() const;

    // UI thread: one entry taken from the worker's queue.
    void onUIThreadReceiveMessage(SocketMessage& entry);

    // Worker side.
    void onSubThreadStarted(SocketThreadHelper& helper);
    // Non-zero ends the worker.
    int onSubThreadLoop(SocketThreadHelper& helper);
    void sendHandle(SocketThreadHelper& helper);
    void receiveHandle(SocketThreadHelper& helper);

private:
    // Under the socket lock: whether the worker's attempt is still wanted.
    bool isAttemptAlive(const SocketThreadHelper& helper) const;
    // Under the socket lock: a connected socket that broke becomes SS_failed, with one SMT_lost.
    void reportLost(SocketThreadHelper& helper);

    std::shared_ptr<MessageHandle> m_registry;
    std::unique_ptr<ODSocket> m_socket;
    std::unique_ptr<SocketThreadHelper> m_threadHelper;
    // Written on the UI thread before the worker starts; read by the worker.
    std::string m_serverIp;
    std::uint16_t m_port = 0;
    std::atomic<int> m_socketState{SS_idle};
    ReceiveBuffer m_recvBuffer;
    std::atomic<bool> m_isConnected{false};
};
