// The fixture of the local server's feature tests: the server on a clock of the test's own, with one plain client
// connected as the player, and readers for what the server sends back.
#pragma once

#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgIndex.pb.h>
#include <Protocol/MsgStruct.pb.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "GameClient.h"
#include "ServerLogin.h"
#include "server/SampleServer.h"

class PlayerServerTest : public ::testing::Test {
protected:
    using Update = MsgProto::MsgS2CUpdateRoleInfo;

    static constexpr std::int64_t kStart = 1717200000;

    void SetUp() override {
        sample::ServerOptions options;
        options.tableFolder = (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "res" / "data").string();
        options.clock = [this] { return m_seconds.load(); };
        options.startUnixTime = kStart;
        m_server = std::make_unique<sample::SampleServer>(options);
        std::string error;
        ASSERT_TRUE(m_server->start(error)) << error;
        ASSERT_TRUE(m_client.connect(m_server->gamePort()));
        ASSERT_TRUE(logIn(m_client));
        // The login set the online gift counting down, whose notice would come among the answers of a test that
        // steps the clock far; it waits here until a test logs in again.
        const auto held = m_server->lock();
        m_server->state().gifts.onlineRunning = false;
    }

    // The server serves a connection only once it has logged in.
    ::testing::AssertionResult logIn(GameClient& client) { return ::logIn(client); }

    void send(const google::protobuf::Message& request) {
        ASSERT_TRUE(m_client.send(sample::SampleServer::idOf(*request.GetDescriptor()), request));
    }

    using Frames = std::vector<GameClient::Frame>;

    // The next player update among what the server has sent (see drain()), the frames of other kinds before it left
    // for the next reader: its pairs by kind (the last of a kind wins); none when the server has sent none.
    std::map<int, std::string> nextUpdate() {
        std::map<int, std::string> pairs;
        if (std::none_of(m_unread.begin(), m_unread.end(), isUpdate)) {
            const Frames more = drain();
            m_unread.insert(m_unread.end(), more.begin(), more.end());
        }
        const auto frame = std::find_if(m_unread.begin(), m_unread.end(), isUpdate);
        if (frame == m_unread.end()) return pairs;
        Update update;
        EXPECT_TRUE(update.ParseFromString(frame->body));
        m_unread.erase(frame);
        for (int i = 0; i < update.m_types_size(); ++i) pairs[update.m_types(i)] = update.m_values(i);
        return pairs;
    }
    // The next frame of any kind among what the server has sent; none when it has sent nothing more.
    std::optional<GameClient::Frame> nextFrame() {
        if (m_unread.empty()) m_unread = drain();
        if (m_unread.empty()) return std::nullopt;
        GameClient::Frame frame = m_unread.front();
        m_unread.erase(m_unread.begin());
        return frame;
    }
    template <typename T>
    static T parsed(const std::string& bytes) {
        T value;
        EXPECT_TRUE(value.ParseFromString(bytes));
        return value;
    }
    template <typename Number>
    static Number number(const std::string& bytes) {
        Number value{};
        EXPECT_EQ(bytes.size(), sizeof value);
        std::memcpy(&value, bytes.data(), std::min(bytes.size(), sizeof value));
        return value;
    }

    // Everything the server has sent the player and the test has not read yet: what fell due on the server's clock,
    // and the answers to every request the client sent. It waits for the answers, not for a quiet spell: until the
    // server has handled every frame the client sent and the client has read every frame the server wrote, however
    // busy the machine.
    Frames drain() {
        m_server->tickNow();
        Frames frames = std::move(m_unread);
        m_unread.clear();
        const auto end = std::chrono::steady_clock::now() + GameClient::kPatience;
        for (;;) {
            const auto traffic = m_server->traffic();
            if (!traffic.connected) {
                // Dropped or replaced: what was written before the end is all there is.
                while (auto frame = m_client.receive(std::chrono::milliseconds(100))) frames.push_back(*frame);
                break;
            }
            if (m_client.receivedFrames() < traffic.written) {
                auto frame = m_client.receive();
                // Closed: the connection the server counts is another client's.
                if (!frame) break;
                frames.push_back(*frame);
                continue;
            }
            if (traffic.handled >= m_client.sentFrames() && traffic.queued == traffic.written) break;
            if (std::chrono::steady_clock::now() > end) {
                ADD_FAILURE() << "the server never handled every request nor wrote what it queued";
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return frames;
    }
    template <typename T>
    static std::vector<T> all(const Frames& frames) {
        std::vector<T> found;
        const auto id = sample::SampleServer::idOf(*T::descriptor());
        for (const auto& frame : frames) {
            if (frame.id == id) found.push_back(parsed<T>(frame.body));
        }
        return found;
    }
    // The codes of the error notices among the frames, in order.
    static std::vector<std::uint32_t> errors(const Frames& frames) {
        std::vector<std::uint32_t> codes;
        for (const auto& notice : all<MsgProto::MsgS2CNotifyError>(frames)) codes.push_back(notice.m_etype());
        return codes;
    }
    // The pairs of every player update among the frames, by kind; the last of a kind wins.
    static std::map<int, std::string> updates(const Frames& frames) {
        std::map<int, std::string> pairs;
        for (const auto& update : all<Update>(frames)) {
            for (int i = 0; i < update.m_types_size(); ++i) pairs[update.m_types(i)] = update.m_values(i);
        }
        return pairs;
    }
    // The player's record on the server, as the next login would hand it over.
    MsgProto::MsgS2CAckRoleInfo snapshot() const {
        const auto held = m_server->lock();
        return *m_server->state().player;
    }
    // How many of the goods the player's bag holds on the server.
    std::uint32_t held(std::uint32_t id) const {
        const auto lock = m_server->lock();
        for (const auto& pair : m_server->state().player->m_city().m_bag().m_items()) {
            if (pair.m_ukey() == id) return pair.m_uvalue();
        }
        return 0;
    }

    // Puts that many of the goods into the player's bag on the server.
    void give(std::uint32_t id, std::uint32_t count) {
        const auto lock = m_server->lock();
        auto& bag = *m_server->state().player->mutable_m_city()->mutable_m_bag();
        for (auto& pair : *bag.mutable_m_items()) {
            if (pair.m_ukey() != id) continue;
            pair.set_m_uvalue(pair.m_uvalue() + count);
            return;
        }
        auto& pair = *bag.add_m_items();
        pair.set_m_ukey(id);
        pair.set_m_uvalue(count);
    }

    std::atomic<double> m_seconds{500};
    std::unique_ptr<sample::SampleServer> m_server;
    GameClient m_client;

private:
    static bool isUpdate(const GameClient::Frame& frame) { return frame.id == MsgProto::MSG_MsgS2CUpdateRoleInfo; }

    // Frames read by drain() that nextUpdate() or nextFrame() have not handed out yet.
    Frames m_unread;
};
