// The worker of one connection attempt: its thread, and the two queues through which it and the UI thread talk.
// One per connect; destroying it stops the worker, waits for it (at most one short cycle) and drops every entry
// still queued, so nothing of an old connection reaches the UI.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/base/Subscription.h"
#include "net/connection/SocketMessage.h"

class GameSocket;

class SocketThreadHelper {
public:
    // Schedules the drain of the to-UI queue on the UI thread's frame.
    SocketThreadHelper();
    virtual ~SocketThreadHelper();
    SocketThreadHelper(const SocketThreadHelper&) = delete;
    SocketThreadHelper& operator=(const SocketThreadHelper&) = delete;

    bool createThread(GameSocket& socket);
    void sendMessageToUIThread(SocketMessage message);
    void sendMessageToSubThread(SocketMessage message);
    // The UI-thread drain: hands every queued entry, in arrival order, to the socket.
    virtual void update(float dt);
    void joinSubThread();
    void quitSubThread() { m_quit = true; }
    bool isQuitting() const { return m_quit; }
    SocketTraffic traffic() const { return {m_queued, m_written, m_read, m_taken}; }

private:
    friend class GameSocket;

    void socketThreadEntryFunc();
    std::optional<SocketMessage> takeMessageForSocket();

    // Lock order: m_toSocketMutex before m_socketMutex before m_toUIMutex. The UI thread never holds the to-UI lock
    // while it handles entries, so a handler may close the socket.
    std::deque<SocketMessage> m_toUIQueue;
    std::deque<SocketMessage> m_toSocketQueue;
    std::mutex m_toUIMutex;
    std::mutex m_toSocketMutex;
    // Guards the socket's descriptor, state changes and receive buffer.
    std::mutex m_socketMutex;
    std::thread m_thread;
    GameSocket* m_gameSocket = nullptr;
    std::atomic<bool> m_quit{false};
    engine::Subscription m_drain;
    std::atomic<std::uint64_t> m_queued{0};
    std::atomic<std::uint64_t> m_written{0};
    std::atomic<std::uint64_t> m_read{0};
    std::atomic<std::uint64_t> m_taken{0};

    // Worker only: the frame being written, kept until its last byte has gone out.
    std::optional<SocketMessage> m_unsent;
    std::size_t m_unsentOffset = 0;
};
