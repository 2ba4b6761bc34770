/*
 * Joins the socket, the message registry and the timers. Requests arrive as ProtoSend events and
 * reach the socket only while it is connected; packets and connection events come back through the
 * two registry callbacks. Once connected, a heartbeat keeps a countdown alive: each answer permits
 * the next beat, each beat winds the countdown up again, and a countdown that reaches zero closes
 * the connection.
 */
#include "net/connection/NetworkManager.h"

#include <utility>

#include <google/protobuf/message.h>

#include "Protocol/MsgDefine.pb.h"
#include "Protocol/MsgIndex.pb.h"
#include "core/EventManager.h"
#include "core/TimerManager.h"
#include "core/message/NetworkLoading.h"
#include "core/message/ProtoSend.h"
#include "core/message/Request.h"
#include "engine/scene/FrameUpdate.h"
#include "net/connection/ErrorManager.h"
#include "net/connection/GameSocket.h"
#include "net/connection/MessageHandle.h"

namespace {

NetworkManager::MessageTable& messageTable() {
    static NetworkManager::MessageTable table;
    return table;
}

}  // namespace

// Has to run before the manager is built, because the constructor reads the table once, through
// registerProto.
void NetworkManager::setMessageTable(MessageTable table) {
    messageTable() = std::move(table);
}

NetworkManager::NetworkManager()
    : m_events(EventManager::getInstance()),
      m_timers(TimerManager::getInstance()),
      m_socket(GameSocket::getInstance()),
      m_registry(MessageHandle::getInstance()) {
    m_listener =
        m_events->listen(EventManager::kNetworkChannel, [this](BaseMessage& message) { handleEvent(message); });
    m_registry->setErrorCallback([this](int code) { onError(code); });
    m_registry->setPacketCallback([this] { onSuccess(); });
    m_frameUpdate = engine::scheduleFrameUpdate(0, [this](float dt) { update(dt); });
    registerProto();
}

NetworkManager::~NetworkManager() {
    m_frameUpdate.cancel();
    m_listener.cancel();
    m_timers->removeItemCallBack(kTimerName, kTimerName);
    m_timers->removeTimer(kTimerName);
}

void NetworkManager::registerProto() {
    // Bound here, with a plain pointer: the singleton is still being built, so nobody may ask for it yet.
    m_registry->bindFunction(MsgProto::MSG_MsgS2CHeartBeat, [this](const unsigned char* body, unsigned short length) {
        handleMsgS2CHeartBeat(body, length);
    });
    // Runs after the heartbeat binding: the first binding of an id wins, so the table cannot
    // replace that handler.
    if (const auto& table = messageTable()) table(*m_registry);
}

void NetworkManager::handleEvent(BaseMessage& message) {
    auto* request = message.as<ProtoSend>();
    if (request == nullptr) return;
    if (request->showLoading) showLoading(true);
    sendProto(std::move(request->message));
}

void NetworkManager::sendProto(std::unique_ptr<google::protobuf::Message> message) {
    // The socket encodes the message into a frame during the call, so it may be freed on return.
    if (message && isConnect()) m_socket->addSocketMessage(*message);
}

void NetworkManager::connect(const std::string& host, unsigned short port) {
    m_socket->connect(host, port);
}

void NetworkManager::close() {
    // While this is false, update sends no beat on a new connection; the first one waits for
    // kConnected in onError.
    m_beatAnswered = false;
    m_timers->removeItemCallBack(kTimerName, kTimerName);
    m_timers->removeTimer(kTimerName);
    // Also while the connect is still under way, so that a logout leaves no attempt behind to come up later.
    if (!m_socket->getIsCanConnect()) m_socket->close();
    showLoading(false);
}

bool NetworkManager::isConnect() const {
    return m_socket->isConnected();
}

bool NetworkManager::isCanConnect() const {
    return m_socket->getIsCanConnect();
}

void NetworkManager::addBeatSecond(int seconds) {
    // Brings the next beat forward: adding 5 makes it due five seconds sooner, provided the last
    // one was answered.
    if (isConnect()) m_beatSecond += static_cast<float>(seconds);
}

void NetworkManager::update(float dt) {
    if (!isConnect()) return;
    m_beatSecond += dt;
    // An unanswered beat is not repeated, which leaves the countdown to run out. An answer does
    // not stop the countdown either, so the timeout has to outlast the interval.
    if (m_beatSecond >= kHeartbeatInterval && m_beatAnswered) startHeartbeat();
}

void NetworkManager::startHeartbeat() {
    m_beatSecond = 0;
    m_beatAnswered = false;
    const auto onTick = [this](const DataStruct::TimerItem& timer) { updateBeatSecond(timer); };
    if (DataStruct::TimerItem* timer = m_timers->getTimerItem(kTimerName)) {
        // Winds up the running timer instead of adding a second one under the same name.
        timer->m_time = kHeartbeatTimeout;
        timer->m_lastSecond = kHeartbeatTimeoutMark;
        // Again, in case a close in this frame detached it from the timer that is still running out.
        timer->addCallBack(kTimerName, onTick);
    } else {
        DataStruct::TimerItem item;
        item.m_isCountUp = false;
        item.m_time = kHeartbeatTimeout;
        item.m_total = kHeartbeatTimeout;
        item.m_lastSecond = kHeartbeatTimeoutMark;
        item.addCallBack(kTimerName, onTick);
        m_timers->addTimer(kTimerName, item);
    }
    sendRequest(MsgProto::MsgC2SHeartBeat());
}

void NetworkManager::updateBeatSecond(const DataStruct::TimerItem& timer) {
    if (timer.m_time <= 0) close();
}

void NetworkManager::onError(int code) {
    if (code == MessageHandle::kConnectFailed) {
        ErrorManager::getInstance()->handleError(ErrorManager::ET_connect_failed);
        // The socket has already closed itself before it reports a failed connect, so only the
        // overlay is left to remove.
        showLoading(false);
    } else if (code == MessageHandle::kConnected) {
        startHeartbeat();
    }
}

// Runs for every packet, even one without a handler, and before the handler, which may therefore
// show the overlay again.
void NetworkManager::onSuccess() {
    showLoading(false);
}

// The arrival alone is the answer; the body is not parsed.
void NetworkManager::handleMsgS2CHeartBeat(const unsigned char* /*body*/, unsigned short /*length*/) {
    m_beatAnswered = true;
}

void NetworkManager::showLoading(bool show) {
    NetworkLoading loading(show ? NetworkLoading::S_show : NetworkLoading::S_hide);
    m_events->dipatcherEvent(EventManager::kUiChannel, loading);
}
