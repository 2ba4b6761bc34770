/*
 * Runs a worker thread that repeats the socket's loop until it is told to quit or the loop returns
 * non-zero, and passes messages both ways through two locked queues. The UI thread empties its
 * queue once per frame, while the worker takes its entries one at a time.
 */
#include "net/connection/SocketThreadHelper.h"

#include <utility>

#include "engine/scene/FrameUpdate.h"
#include "net/connection/GameSocket.h"

SocketThreadHelper::SocketThreadHelper() : m_drain(engine::scheduleFrameUpdate(0, [this](float dt) { update(dt); })) {}

SocketThreadHelper::~SocketThreadHelper() {
    m_drain.cancel();
    // The quit flag must be set before the join, which otherwise waits for a loop that has no
    // reason to end.
    quitSubThread();
    joinSubThread();
}

bool SocketThreadHelper::createThread(GameSocket& socket) {
    m_gameSocket = &socket;
    m_thread = std::thread([this] { socketThreadEntryFunc(); });
    return true;
}

void SocketThreadHelper::socketThreadEntryFunc() {
    m_gameSocket->onSubThreadStarted(*this);
    while (!m_quit) {
        if (m_gameSocket->onSubThreadLoop(*this) != 0) break;
    }
}

void SocketThreadHelper::sendMessageToUIThread(SocketMessage message) {
    const std::lock_guard lock(m_toUIMutex);
    // Counted under the lock, before the drain can see the entry, so the taken count cannot run
    // ahead of this one.
    if (message.m_msgType == SMT_packet) ++m_read;
    m_toUIQueue.push_back(std::move(message));
}

void SocketThreadHelper::sendMessageToSubThread(SocketMessage message) {
    const std::lock_guard lock(m_toSocketMutex);
    if (message.m_msgType == SMT_send) ++m_queued;
    m_toSocketQueue.push_back(std::move(message));
}

std::optional<SocketMessage> SocketThreadHelper::takeMessageForSocket() {
    const std::lock_guard lock(m_toSocketMutex);
    if (m_toSocketQueue.empty()) return std::nullopt;
    SocketMessage first = std::move(m_toSocketQueue.front());
    m_toSocketQueue.pop_front();
    return first;
}

void SocketThreadHelper::update(float /*dt*/) {
    std::deque<SocketMessage> arrived;
    {
        const std::lock_guard lock(m_toUIMutex);
        if (m_toUIQueue.empty()) return;
        // Swapping the whole queue out keeps the lock short; entries that arrive during handling
        // wait for the next frame.
        arrived.swap(m_toUIQueue);
    }
    for (SocketMessage& entry : arrived) {
        if (entry.m_msgType == SMT_packet) ++m_taken;
        m_gameSocket->onUIThreadReceiveMessage(entry);
    }
}

void SocketThreadHelper::joinSubThread() {
    if (m_thread.joinable()) m_thread.join();
}
