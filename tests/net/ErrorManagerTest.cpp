// Server error notices, from a frame through the message table to the prompt or the login flow.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "Protocol/MsgDefine.pb.h"
#include "Protocol/tables/error.pb.h"
#include "app/MessageTable.h"
#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/ErrorItem.h"
#include "net/NetworkTestSupport.h"
#include "net/connection/MessageHandle.h"
#include "net/connection/NetworkPacket.h"

namespace {

// SetUp puts a row for this code alone into the error table, so the next code, 68, takes the path
// without a row.
constexpr int kRowCode = 67;
constexpr int kCodeWithoutRow = 68;

class ErrorManagerTest : public ::testing::Test {
protected:
    struct Prompt {
        std::string layer;
        float seconds;
        std::string text;
        // The seconds are compared exactly, which works because 1.8f is expected as the very same
        // float and not as a computed value.
        bool operator==(const Prompt&) const = default;
    };

    void SetUp() override {
        TableProto::error record;
        record.set_m_id(kRowCode);
        record.set_m_content("error.gold_short");
        // Rows left by other tests would otherwise remain, and one for code 68 would break the
        // cases that need it missing.
        ItemManager::getInstance()->removeAllItem();
        ItemManager::getInstance()->insertItem(Item::IT_error, std::make_unique<ErrorItem>(record), false);
        Localization::getInstance()->addLocalization("error.gold_short", "Not enough gold");
        ErrorManager::getInstance()->setPromptPopup(
            [this](const std::string& layer, float seconds, engine::Ref<Param> param) {
                std::string text;
                // A failed ASSERT leaves only this lambda: the test is marked as failed, no prompt
                // is recorded and the caller goes on.
                ASSERT_TRUE(param && param->getParam(text));
                prompts.push_back({layer, seconds, text});
            });
        registerMessageTable(registry);
    }

    void TearDown() override {
        // The popup captures this fixture, so it must be unplugged before the fixture is
        // destroyed.
        ErrorManager::getInstance()->setPromptPopup(nullptr);
        ItemManager::getInstance()->removeAllItem();
        Localization::getInstance()->clear();
    }

    // The notice as the server sends it, without the frame's length field.
    void receiveNotice(int code) {
        MsgProto::MsgS2CNotifyError notice;
        notice.set_m_etype(static_cast<MsgProto::MsgS2CNotifyError::ErrorType>(code));
        std::string bytes = "\x68";  // id 104, little-endian
        // The id's high byte, added as a character because a zero inside the literal would end the
        // string there. Id 104 thus becomes 0x68 0x00, followed by the message body.
        bytes += '\0';
        bytes += notice.SerializeAsString();
        registry.handSocketPacket(NetworkPacket(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                static_cast<std::uint16_t>(bytes.size())));
    }

    MessageHandle registry;
    NetworkWatch watch;
    std::vector<Prompt> prompts;
};

TEST_F(ErrorManagerTest, NoticesShowTheErrorTablesTextOrTheCodeAndKicksGoToTheLoginFlow) {
    struct Case {
        int code;
        std::vector<Prompt> prompts;
        std::vector<int> errors;
    };
    // The codes part ways here: an ordinary one gives a prompt and no error for the login flow, a
    // kick or shutdown the reverse, and E_None neither.
    const std::vector<Case> cases{
        {kRowCode, {{"csd/PromptLayer.csb", 1.8f, "Not enough gold"}}, {}},
        {kCodeWithoutRow, {{"csd/PromptLayer.csb", 1.8f, "error type:68"}}, {}},
        {MsgProto::MsgS2CNotifyError::E_None, {}, {}},
        {MsgProto::MsgS2CNotifyError::E_Kick, {}, {ErrorManager::ET_kicked}},
        {MsgProto::MsgS2CNotifyError::E_ServerShutdown, {}, {ErrorManager::ET_server_shutdown}},
    };
    for (const Case& one : cases) {
        prompts.clear();
        watch.errors.clear();
        receiveNotice(one.code);
        EXPECT_EQ(prompts, one.prompts) << "code " << one.code;
        EXPECT_EQ(watch.errors, one.errors) << "code " << one.code;
    }
}

TEST_F(ErrorManagerTest, ReadsTheErrorTablesKeyForTheLoginFlowAndIgnoresUnknownKinds) {
    const auto errors = ErrorManager::getInstance();
    // This gives the table's key, not the translated text that the prompt shows.
    EXPECT_EQ(errors->getErrorContent(kRowCode), "error.gold_short");
    EXPECT_EQ(errors->getErrorContent(kCodeWithoutRow), "error type:68");
    errors->handleError(0);
    errors->handleError(4);
    EXPECT_TRUE(watch.errors.empty());
    // A key without a loaded text is shown as it is.
    errors->showErrorPopup("hint.unknown_key");
    EXPECT_EQ(prompts, (std::vector<Prompt>{{"csd/PromptLayer.csb", 1.8f, "hint.unknown_key"}}));
}

}  // namespace
