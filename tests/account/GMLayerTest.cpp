// The GM console: a typed line reaches the game server as one request, and the three shortcuts expand into one
// request per row of their table.
#include "account/screens/GMLayer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Protocol/MsgDefine.pb.h"
#include "config/ItemManager.h"
#include "config/rows/GoodsItem.h"
#include "net/LoopbackPeer.h"
#include "net/connection/NetworkManager.h"
#include "net/connection/WireFrame.h"
#include "support/AccountJourney.h"

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::ElementsAreArray;

namespace account_test {
namespace {

// Drives the GM console through its own widgets and checks what leaves it, once as frames read
// from a loopback connection and otherwise from the requests recorded by the journey. The fixture
// types a line and taps the button, collects the recorded GM requests, and works out from the
// loaded tables which ids a shortcut should have asked for. Each test opens the console and lets
// half a second pass before it touches the field or the button.
const std::string kGmKey(GMLayer::getKey());
constexpr std::uint16_t kGmRequest = 2101;

class GmConsole : public AccountJourney {
protected:
    void TearDown() override {
        // The network manager is one shared instance, so a connection opened by a test would still
        // be there for the next one.
        NetworkManager::getInstance()->close();
        AccountJourney::TearDown();
    }
    void send(std::string_view line) {
        tap(GMLayer::kCommandField);
        type(line);
        tap(GMLayer::kSendButton);
    }
    std::vector<const MsgProto::MsgC2SReqGM*> sent() { return requests().sent<MsgProto::MsgC2SReqGM>(); }
    // The ids of a table's rows in its storage order, as text, kept when `keep` says so.
    static std::vector<std::string> rowIds(Item::ItemType type, const std::function<bool(const Item&)>& keep) {
        std::vector<std::string> ids;
        // The order of this loop matters: the shortcut test compares its ids as a sequence, not as
        // a set.
        for (const auto& [id, row] : ItemManager::getInstance()->getTableWithId(type)) {
            if (keep(*row)) ids.push_back(std::to_string(id));
        }
        return ids;
    }
};

TEST_F(GmConsole, ACommandReachesTheGameServerOnTheWire) {
    LoopbackPeer server;
    NetworkManager::getInstance()->connect("127.0.0.1", server.port());
    // Both ends must be ready before the line is sent: the peer has taken the connection and the
    // client reports itself connected.
    ASSERT_TRUE(runUntil([&] { return server.accept(std::chrono::milliseconds(2)); }));
    ASSERT_TRUE(runUntil([] { return NetworkManager::getInstance()->isConnect(); }));

    open(kGmKey);
    advance(0.5s);
    send("additem 101001 5");
    EXPECT_EQ(textOf(GMLayer::kCommandField), "");

    MsgProto::MsgC2SReqGM command;
    bool found = false;
    ASSERT_TRUE(runUntil([&] {
        // Past any other frame (a role request of the login watch) to the GM request.
        while (!found && server.unreadBytes() >= 4) {
            const auto header = server.receive(4);
            // The length at offset 0 counts the two id bytes but not itself, so a length of 12
            // leaves a body of 10 once the four header bytes are read.
            const auto body = server.receive(WireFrame::readU16(header.data()) - 2u);
            if (WireFrame::readU16(header.data() + 2) == kGmRequest) {
                found = command.ParseFromArray(body.data(), static_cast<int>(body.size()));
            }
        }
        return found;
    }));
    EXPECT_EQ(command.m_gm_command(), "additem");
    EXPECT_THAT(command.m_params(), ElementsAre("101001", "5"));
}

TEST_F(GmConsole, TheShortcutsSendOneRequestPerRowWithTheirCount) {
    open(kGmKey);
    advance(0.5s);
    struct Case {
        const char* line;
        Item::ItemType table;
        const char* command;
        const char* count;
        std::function<bool(const Item&)> keep;
    };
    const auto all = [](const Item&) { return true; };
    const auto speedUps = [](const Item& row) {
        // The cast holds because this filter is paired only with the IT_item table, whose rows are
        // GoodsItem.
        const int kind = static_cast<const GoodsItem&>(row).m_FunType;
        return kind >= GMLayer::kFirstSpeedUpKind && kind <= GMLayer::kLastSpeedUpKind;
    };
    // A missing count becomes "1", and "allspeedup 5 7" sends "5" with each row: the 7 must not
    // show up in the requests.
    for (const Case& test : {Case{"allitem 99", Item::IT_item, "additem", "99", all},
                             Case{"allequip", Item::IT_equipbase, "addequip", "1", all},
                             Case{"allspeedup 5 7", Item::IT_item, "additem", "5", speedUps}}) {
        SCOPED_TRACE(test.line);
        // Without this the ids of the case before would stand in front of this one's.
        requests().clear();
        send(test.line);
        const std::vector<std::string> expected = rowIds(test.table, test.keep);
        // With an empty table the comparison below would pass although nothing was sent.
        ASSERT_FALSE(expected.empty());
        std::vector<std::string> ids;
        for (const auto* request : sent()) {
            EXPECT_EQ(request->m_gm_command(), test.command);
            // Asserted, not expected, because both parameters are read by index next.
            ASSERT_EQ(request->m_params_size(), 2);
            EXPECT_EQ(request->m_params(1), test.count);
            ids.push_back(request->m_params(0));
        }
        EXPECT_THAT(ids, ElementsAreArray(expected));
        // Also after a shortcut the line is cleared.
        EXPECT_EQ(textOf(GMLayer::kCommandField), "");
    }
}

TEST_F(GmConsole, AnEmptyLineSendsNothingAndALeadingSpaceSendsAnEmptyCommand) {
    open(kGmKey);
    advance(0.5s);
    tap(GMLayer::kSendButton);
    EXPECT_TRUE(sent().empty());

    // The line is split at its spaces and the first piece is the command. Here that piece is the
    // nothing before the first space, so "level" moves into the parameters.
    send(" level 30");
    ASSERT_EQ(sent().size(), 1u);
    EXPECT_EQ(sent()[0]->m_gm_command(), "");
    EXPECT_THAT(sent()[0]->m_params(), ElementsAre("level", "30"));
}

}  // namespace
}  // namespace account_test
