#include "net/connection/GameSocket.h"

#include <sys/socket.h>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <thread>
#include <utility>

#include <google/protobuf/message_lite.h>

#include "engine/base/Log.h"
#include "net/connection/MessageHandle.h"
#include "net/connection/ODSocket.h"
#include "net/connection/SocketThreadHelper.h"
#include "net/connection/WireFrame.h"

namespace {
// The worker's cycle: one frame out, what has arrived in, then this pause.
constexpr auto kCyclePause = std::chrono::milliseconds(10);
// How often a connect under way is looked at, and so how long giving it up can take.
constexpr auto kConnectPollPause = std::chrono::milliseconds(5);
}  // namespace

GameSocket::GameSocket() : GameSocket(MessageHandle::getInstance()) {}

GameSocket::GameSocket(std::shared_ptr<MessageHandle> registry)
    : m_registry(std::move(registry)), m_socket(std::make_unique<ODSocket>()) {}

GameSocket::~GameSocket() {
    close();
    ODSocket::Clean();
    m_threadHelper.reset();
}

void GameSocket::connect(const std::string& host, std::uint16_t port) {
    close();
    // Waits for the previous worker, which stops within a cycle, and drops what it left in the queues.
    m_threadHelper.reset();
    std::string address;
    m_serverIp = ODSocket::DnsParse(host.c_str(), address) ? address : std::string();
    m_port = port;
    m_socketState = SS_connecting;
    m_threadHelper = std::make_unique<SocketThreadHelper>();
    m_threadHelper->createThread(*this);
}

void GameSocket::close() {
    if (m_socketState == SS_idle || !m_threadHelper) return;
    const std::lock_guard lock(m_threadHelper->m_socketMutex);
    m_isConnected = false;
    m_socket->Close();
    m_socketState = SS_idle;
    m_recvBuffer.clear();
    m_threadHelper->quitSubThread();
}

void GameSocket::addSocketMessage(const google::protobuf::MessageLite& message) {
    if (m_socketState != SS_connected || !m_threadHelper) return;
    const std::string typeName = message.GetTypeName();
    auto frame = WireFrame::encode(m_registry->findMessageIdByName(typeName), message);
    if (!frame) {
        // Its length field would wrap and the server would cut the stream in the wrong places.
        engine::logWarning("not sent: ", typeName, " has a body of ", message.ByteSizeLong(),
                           " bytes, more than one frame holds");
        return;
    }
    m_threadHelper->sendMessageToSubThread({SMT_send, std::make_unique<NetworkPacket>(std::move(*frame))});
}

void GameSocket::onUIThreadReceiveMessage(SocketMessage& entry) {
    switch (entry.m_msgType) {
        case SMT_packet:
            // Packets of a connection closed since are dropped.
            if (m_isConnected && entry.m_packet) m_registry->handSocketPacket(*entry.m_packet);
            break;
        case SMT_connect_failed:
            // Reported only for the attempt still current: one given up meanwhile is nobody's news.
            if (m_socketState == SS_failed) {
                close();
                m_registry->handError(MessageHandle::kConnectFailed);
            }
            break;
        case SMT_connected:
            if (m_socketState == SS_connected) m_registry->handError(MessageHandle::kConnected);
            break;
        case SMT_lost: close(); break;
        default: break;
    }
}

SocketTraffic GameSocket::traffic() const {
    return m_threadHelper ? m_threadHelper->traffic() : SocketTraffic{};
}

bool GameSocket::isAttemptAlive(const SocketThreadHelper& helper) const {
    return !helper.isQuitting() && m_socketState == SS_connecting;
}

void GameSocket::onSubThreadStarted(SocketThreadHelper& helper) {
    auto progress = ODSocket::ConnectProgress::failed;
    {
        const std::lock_guard lock(helper.m_socketMutex);
        if (!isAttemptAlive(helper)) return;
        if (!m_serverIp.empty() && m_socket->Create(AF_INET, SOCK_STREAM, 0)) {
            progress = m_socket->Connect(m_serverIp.c_str(), m_port);
        }
    }
    while (progress == ODSocket::ConnectProgress::pending) {
        std::this_thread::sleep_for(kConnectPollPause);
        const std::lock_guard lock(helper.m_socketMutex);
        if (!isAttemptAlive(helper)) return;
        progress = m_socket->CheckConnect();
    }
    const std::lock_guard lock(helper.m_socketMutex);
    if (!isAttemptAlive(helper)) return;
    if (progress == ODSocket::ConnectProgress::connected) {
        // The state first: the UI thread sends the role request as soon as it sees the connection.
        m_socketState = SS_connected;
        m_isConnected = true;
        helper.sendMessageToUIThread({SMT_connected, nullptr});
    } else {
        m_socketState = SS_failed;
        helper.sendMessageToUIThread({SMT_connect_failed, nullptr});
    }
}

int GameSocket::onSubThreadLoop(SocketThreadHelper& helper) {
    if (m_socketState != SS_connected) return 1;
    sendHandle(helper);
    receiveHandle(helper);
    std::this_thread::sleep_for(kCyclePause);
    return 0;
}

void GameSocket::sendHandle(SocketThreadHelper& helper) {
    if (!helper.m_unsent) {
        helper.m_unsent = helper.takeMessageForSocket();
        helper.m_unsentOffset = 0;
        if (!helper.m_unsent) return;
    }
    const std::lock_guard lock(helper.m_socketMutex);
    if (m_socketState != SS_connected) return;
    const NetworkPacket& packet = *helper.m_unsent->m_packet;
    const ssize_t sent =
        m_socket->Send(packet.m_bytes.get() + helper.m_unsentOffset, packet.m_length - helper.m_unsentOffset, 0);
    if (sent < 0) {
        reportLost(helper);
        return;
    }
    // A full socket buffer keeps the tail for the next cycle: a frame is never cut short.
    helper.m_unsentOffset += static_cast<std::size_t>(sent);
    if (helper.m_unsentOffset == packet.m_length) {
        helper.m_unsent.reset();
        ++helper.m_written;
    }
}

void GameSocket::receiveHandle(SocketThreadHelper& helper) {
    const std::lock_guard lock(helper.m_socketMutex);
    if (m_socketState != SS_connected) return;
    if (m_recvBuffer.isFull()) {
        reportLost(helper);
        return;
    }
    const auto space = m_recvBuffer.freeSpace();
    const ssize_t received = m_socket->Recv(space.data(), space.size(), 0);
    if (received > 0) {
        m_recvBuffer.commit(static_cast<std::size_t>(received), [&helper](NetworkPacket packet) {
            helper.sendMessageToUIThread({SMT_packet, std::make_unique<NetworkPacket>(std::move(packet))});
        });
    } else if (received < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) {
        return;
    } else {
        reportLost(helper);
    }
}

void GameSocket::reportLost(SocketThreadHelper& helper) {
    if (m_socketState != SS_connected) return;
    m_socketState = SS_failed;
    helper.sendMessageToUIThread({SMT_lost, nullptr});
}
