// The help desk's player details and spending tag, and what reaches the platform's help desk.
#include "account/state/HelpshiftUtil.h"

#include <gtest/gtest.h>

#include "net/ScriptedHost.h"
#include "player/state/RoleProxy.h"

namespace {

// Checks what the help desk learns about a player: first the spending tag and the written amount
// at the edges of each band, then the metadata and tags built from the shared role state. The last
// steps open the help pages and compare the calls that reached the scripted host.
TEST(HelpshiftUtil, TheSpendingTagAndItsWritingFollowTheBands) {
    struct Case {
        float spent;
        const char* tag;
        const char* written;
    };
    // The lower edge belongs to the higher band: 99.99 is still low, 100 is high, 999.5 is high,
    // 1000 is VIP, and zero or less is no spender. The amount keeps six significant digits, so
    // 123456.7 is written as 123457.
    for (const Case& test :
         {Case{0, "Non Spenders", "0"}, Case{-3, "Non Spenders", "-3"}, Case{4.5f, "Low Spenders", "4.5"},
          Case{99.99f, "Low Spenders", "99.99"}, Case{100, "High Spenders", "100"},
          Case{999.5f, "High Spenders", "999.5"}, Case{1000, "VIP", "1000"}, Case{123456.7f, "VIP", "123457"}}) {
        SCOPED_TRACE(test.spent);
        EXPECT_EQ(HelpshiftUtil::spendingTag(test.spent), test.tag);
        EXPECT_EQ(HelpshiftUtil::formatCharged(test.spent), test.written);
    }
}

TEST(HelpshiftUtil, TheOptionsCarryThePlayerAndTheTagOnlyWhenAskedFor) {
    ScriptedHost::Installed host;
    auto role = RoleProxy::getInstance();
    // The role state is shared between tests, so it is cleared before it is filled and again at
    // the end.
    role->clear();
    role->m_roleInfo.m_roleId = 4242;
    role->m_roleInfo.m_name = "Nova";
    role->m_roleInfo.m_level = 17;

    HelpshiftUtil::Options options;
    // The stale values show that an existing metadata key is overwritten and that the tag list is
    // replaced, not added to.
    options.metadata["role_id"] = "stale";
    options.tags = {"stale"};
    HelpshiftUtil::appendCustomMapData(options, false);
    EXPECT_EQ(options.metadata, (std::map<std::string, std::string>{{"role_charged_USD", "0"},
                                                                    {"role_id", "4242"},
                                                                    {"role_lv", "17"},
                                                                    {"role_name", "Nova"},
                                                                    {"user_id", host->script.uid}}));
    // Without the flag the tags are left as they were.
    EXPECT_EQ(options.tags, std::vector<std::string>{"stale"});
    HelpshiftUtil::appendCustomMapData(options, true);
    EXPECT_EQ(options.tags, std::vector<std::string>{"Non Spenders"});

    HelpshiftUtil::showFAQs(options);
    HelpshiftUtil::showSingleFAQ("article-3");
    HelpshiftUtil::setDefaultNameForHelpshift();
    // The first call carries no article, which leaves the space at its end.
    EXPECT_EQ(host->calls, (std::vector<std::string>{"help desk ", "help desk article-3", "help desk user Nova"}));
    role->clear();
}

}  // namespace
