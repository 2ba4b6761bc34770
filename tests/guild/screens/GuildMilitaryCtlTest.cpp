// The military screen's page base: a page is made only over a layout, keeps its label, and finds the widgets its
// layout must have, or names a missing one and goes on with a stand-in.
#include "guild/screens/GuildMilitaryCtl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/SceneFixture.h"
#include "engine/base/Log.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "guild/screens/GuildMilitaryHistoryCtlLayer.h"
#include "guild/screens/GuildMilitaryNewCtl.h"

namespace {

class GuildMilitaryCtlTest : public SceneFixture {};

TEST_F(GuildMilitaryCtlTest, APageIsMadeOnlyOverALayoutAndKeepsItsLabel) {
    EXPECT_EQ(GuildMilitaryCtl::create(nullptr, {GuildMilitaryLabel::L_closed}), nullptr);
    EXPECT_EQ(GuildMilitaryNewCtl::create(nullptr, {GuildMilitaryLabel::L_new}), nullptr);
    EXPECT_EQ(GuildMilitaryHistoryCtlLayer::create(nullptr, {GuildMilitaryLabel::L_history}), nullptr);
    engine::Ref<engine::Panel> layout = engine::Panel::create();
    engine::Ref<GuildMilitaryCtl> page = GuildMilitaryCtl::create(layout, {GuildMilitaryLabel::L_closed});
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getRootLayout(), layout.get());
    EXPECT_EQ(page->getMilitaryLabel().m_index, GuildMilitaryLabel::L_closed);
    // The base hears everything and does nothing with it.
    page->updateGuildCallBack(DataStruct::gcb_military_new, nullptr);
    page->updateCtl();
    EXPECT_EQ(layout->getChildrenCount(), 0u);
}

TEST_F(GuildMilitaryCtlTest, AMissingWidgetIsNamedOnceAndStoodInFor) {
    std::vector<std::string> warnings;
    const auto watching = engine::observeLog([&warnings](engine::LogLevel level, const std::string& line) {
        if (level == engine::LogLevel::warning) warnings.push_back(line);
    });
    MilitaryWidgets widgets("test page");
    engine::Ref<engine::Panel> parent = engine::Panel::create();
    engine::Ref<engine::Text> name = engine::Text::create();
    name->setName("word_name");
    parent->addChild(name);
    EXPECT_EQ(&widgets.get<engine::Text>(parent, "word_name"), name.get());
    EXPECT_FALSE(widgets.hasMissing());
    engine::Text& standIn = widgets.get<engine::Text>(parent, "word_time");
    standIn.setString("00:01:00");
    EXPECT_TRUE(widgets.hasMissing());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("word_time"), std::string::npos);
    EXPECT_NE(warnings[0].find("test page"), std::string::npos);
    EXPECT_EQ(&widgets.get<engine::Text>(parent, "word_time"), &standIn);
    EXPECT_EQ(warnings.size(), 1u);
    // A widget of another type counts as missing too.
    widgets.get<engine::Panel>(parent, "word_name");
    EXPECT_EQ(warnings.size(), 2u);
}

}  // namespace
