// The sign over world-map elements: what each kind shows, the live counters, and that a sign outlives the model's
// record it was filled from.
#include <gtest/gtest.h>

#include <string>

#include "core/util/StringUtils.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "world/SignScreensFixture.h"

namespace {

using Sign = BuildingSignLayer;

// Adds nothing to the shared fixture; it gives these tests their suite name.
class BuildingSign : public SignScreensFixture {};

// Runs one city for each relation through a window answer and a fresh sign. The guild's short name
// goes in brackets before the name, and is left out for the own city and for a city without one.
TEST_F(BuildingSign, ACityShowsItsOwnerTaggedByGuildColouredByRelationAndItsScoutMark) {
    struct Case {
        std::uint32_t cityId;
        const char* name;
        const char* shortName;
        MsgProto::EResOwner relation;
        std::uint32_t report;
        std::string shown;
        engine::Color colour;
    };
    // The text colour the sign does not touch. Enemies and friends are expected to keep it; the
    // own city and guild members are recoloured.
    auto layoutColour = engine::Color::fromRgb(0xE8EEF8);
    const Case cases[] = {
        // The own city is "My base" whatever the record calls it.
        {kOwnCity, "Vega", "SOL", MsgProto::E_self, 0, "My base", Sign::kOwnColor},
        {600, "Nova", "SOL", MsgProto::E_guild_mem, 0, "(SOL)Nova", Sign::kGuildColor},
        {601, "Rigel", "", MsgProto::E_enermy, 9001, "Rigel", layoutColour},
        {602, "Altair", "ORB", MsgProto::E_friend, 0, "(ORB)Altair", layoutColour},
    };
    // Cities are two tiles wide and x moves on by 4 (10, 14, 18, 22), so each one lands on free
    // ground beside those already stored.
    std::uint32_t x = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        MsgProto::MsgS2CAckDstView answer;
        auto* city = answer.add_m_citys();
        setView(city->mutable_m_pos(), x, 20, 2);
        city->set_m_ucityid(c.cityId);
        city->set_m_strname(c.name);
        city->set_m_guild_short_name(c.shortName);
        city->set_m_owner(c.relation);
        city->set_m_slevel(14);
        // A report id of 0 stands for a city that is not scouted, and its scout mark must stay
        // hidden.
        if (c.report != 0) scouted(*city, c.report, 30, true);
        window(answer);

        auto sign = signOf({static_cast<float>(x), 20});
        ASSERT_TRUE(sign);
        auto& name = sign->widget<engine::Text>("word_name");
        EXPECT_EQ(name.getString(), c.shown);
        // The expected colour takes over the alpha of the shown text, so only red, green and blue
        // are compared.
        EXPECT_EQ(name.getTextColor(), c.colour.withAlpha(name.getTextColor().a));
        EXPECT_EQ(textOf(*sign, "word_level"), "14");
        EXPECT_EQ(shows(*sign, "icon_sign"), c.report != 0);
        // A name as long as its box still leaves a gap before the scout mark.
        EXPECT_LE(name.getBoundingBox().maxX() + 4, sign->widget("icon_sign").getBoundingBox().minX());
        x += 4;
    }
}

// Follows one sign from 25 points at 10 lost each second: 25, then 15, then 0. The model's record
// is removed in between, so the later values can come only from what the sign keeps itself.
TEST_F(BuildingSign, AFallingGuildBuildingTurnsRedCountsDownEachSecondAndStopsAtNothing) {
    addGuildBuild(20001, "name_200.alliancebuild", 2, 10000);
    MsgProto::MsgS2CAckDstView answer;
    auto* build = answer.add_m_build();
    setView(build->mutable_m_pos(), 40, 40, 2);
    build->set_m_bid(1);
    build->set_m_tid(20001);
    build->set_m_cur_bval(25);
    build->set_m_hp_speed(-10);
    build->set_m_friend_type(MsgProto::E_enermy);
    build->set_m_holder_type(MsgProto::E_enermy);
    build->set_m_guild_short_name("ORB");
    window(answer);
    // Half a second on, so that the sign's seconds fall between the server clock's.
    advance(0.5f);

    auto sign = signOf({40, 40});
    ASSERT_TRUE(sign);
    // Another guild's building carries its tag; the row's name is a text key.
    EXPECT_EQ(textOf(*sign, "word_name"), "(ORB)Guild Fortress");
    EXPECT_EQ(textOf(*sign, "word_level"), "2");
    EXPECT_TRUE(shows(*sign, "panel_progress"));
    EXPECT_TRUE(shows(*sign, "img_enemy"));
    EXPECT_FALSE(shows(*sign, "img_free"));
    // A reference into the sign, valid as long as the sign is held. It is read again after each
    // step of time.
    auto& progress = sign->widget<engine::Text>("Text_progress");
    EXPECT_EQ(progress.getString(), "25/10000");
    EXPECT_EQ(progress.getTextColor(), Sign::kFallingColor);
    // The bar takes a percentage, not a fraction: 25 of 10000 is 0.25 percent.
    EXPECT_FLOAT_EQ(sign->widget<engine::LoadingBar>("LoadingBar_building").getPercent(), 0.25f);

    // The model drops the record: the sign goes on from its own copy.
    map->removeItem({40, 40});
    // One second at -10 takes the 25 down to 15.
    advance(1.0f);
    EXPECT_EQ(progress.getString(), "15/10000");
    advance(2.0f);
    // Two more seconds would give 15 - 20 = -5; the counter stops at 0 and never shows a negative
    // amount.
    EXPECT_EQ(progress.getString(), "0/10000");
    // The update is scheduled under the text's own address as key, so the same key tells whether
    // it is still running. It must have removed itself on reaching 0.
    EXPECT_FALSE(progress.isScheduled(Utils::getMemoryAddress(&progress))) << "nothing is left to count";
}

// No rate is set, so the amount stands still: it is drawn in the rising colour and no update is
// scheduled. The short name is sent along but must not appear for a building of the player's own
// guild.
TEST_F(BuildingSign, AGuildBuildingOfTheOwnGuildIsUntaggedAndHoldsStillInGreenWithoutARate) {
    addGuildBuild(20001, "name_200.alliancebuild", 1, 10000);
    MsgProto::MsgS2CAckDstView answer;
    auto* build = answer.add_m_build();
    setView(build->mutable_m_pos(), 40, 40, 2);
    build->set_m_tid(20001);
    build->set_m_cur_bval(4000);
    build->set_m_friend_type(MsgProto::E_guild_mem);
    build->set_m_holder_type(MsgProto::E_guild_mem);
    build->set_m_guild_short_name("SOL");
    window(answer);

    auto sign = signOf({40, 40});
    ASSERT_TRUE(sign);
    EXPECT_EQ(textOf(*sign, "word_name"), "Guild Fortress");
    EXPECT_TRUE(shows(*sign, "img_player"));
    auto& progress = sign->widget<engine::Text>("Text_progress");
    EXPECT_EQ(progress.getString(), "4000/10000");
    EXPECT_EQ(progress.getTextColor(), Sign::kRisingColor);
    // 4000 of 10000 is 40 percent.
    EXPECT_FLOAT_EQ(sign->widget<engine::LoadingBar>("LoadingBar_building").getPercent(), 40);
    EXPECT_FALSE(progress.isScheduled(Utils::getMemoryAddress(&progress)));
}

// Three mines in one answer: a free one, an occupied one and a super mine that is cooling down.
// Each takes its name, relation image and counter from a different source.
TEST_F(BuildingSign, MinesShowTheirOccupierOrTheirRowAndSuperMinesTheirCounter) {
    addResource(101, 1, 3, "res1.resources");
    addResource(801, 8, 1, "res1.resources");
    MsgProto::MsgS2CAckDstView answer;
    auto* free = answer.add_m_mines();
    setView(free->mutable_m_pos(), 30, 30, 1);
    free->set_m_umineid(1);
    free->set_m_utableid(101);
    // An owner and a short name are sent although the mine is not marked as held, to show that the
    // sign ignores both on a free mine.
    free->set_m_owner(MsgProto::E_enermy);
    free->set_m_guild_short_name("ORB");
    auto* held = answer.add_m_mines();
    setView(held->mutable_m_pos(), 32, 30, 1);
    held->set_m_umineid(2);
    held->set_m_utableid(101);
    // This type is what makes the mine occupied, so the occupier's name replaces the name from the
    // row.
    held->set_m_etype(MsgProto::WorldMine::E_Holde);
    held->set_m_owner(MsgProto::E_None);
    held->set_m_str_owner("Rigel");
    held->set_m_guild_short_name("ORB");
    held->set_m_is_invested(true);
    auto* cooling = answer.add_m_mines();
    setView(cooling->mutable_m_pos(), 34, 30, 1);
    cooling->set_m_umineid(3);
    cooling->set_m_utableid(801);
    // An amount is sent along with the cool-down, so the test shows which of the two wins when
    // both are present.
    cooling->set_m_hp(9000);
    cooling->mutable_m_supermine_cd()->set_m_leftsecond(300);
    window(answer);

    auto freeSign = signOf({30, 30});
    ASSERT_TRUE(freeSign);
    EXPECT_EQ(textOf(*freeSign, "word_name"), "Food Field") << "a free mine: its row's name, no guild tag";
    for (const char* image : {"img_player", "img_alliance", "img_enemy", "img_free"}) {
        EXPECT_FALSE(shows(*freeSign, image)) << image;
    }
    EXPECT_TRUE(shows(*freeSign, "panel_level"));
    EXPECT_EQ(textOf(*freeSign, "word_level"), "3");

    auto heldSign = signOf({32, 30});
    ASSERT_TRUE(heldSign);
    EXPECT_EQ(textOf(*heldSign, "word_name"), "(ORB)Rigel");
    EXPECT_TRUE(shows(*heldSign, "img_enemy")) << "an occupier of no relation counts as an enemy";
    EXPECT_TRUE(shows(*heldSign, "icon_sign"));

    auto coolingSign = signOf({34, 30});
    ASSERT_TRUE(coolingSign);
    EXPECT_FALSE(shows(*coolingSign, "panel_level"));
    EXPECT_FALSE(shows(*coolingSign, "panel_stats"));
    EXPECT_EQ(textOf(*coolingSign, "superMineTimeTxt"), "00:05:00") << "the cool-down, not an amount";
    // The extra half second keeps the check off the exact edge of a second; the display has moved
    // on by one, from 5:00 to 4:59.
    advance(1.5f);
    EXPECT_EQ(textOf(*coolingSign, "superMineTimeTxt"), "00:04:59");
}

// The displayed amount is worked out from the gathering time. 1000 - 900 = 100 seconds have
// passed, and a speed of 3600 an hour is one a second, so 5000 becomes 4900 at once and 4898 two
// seconds later.
TEST_F(BuildingSign, AGatheredSuperMineCountsDownItsAmountFromItsOwnCopyAfterTheRecordIsReplaced) {
    addResource(801, 8, 1, "res1.resources");
    // Both answers describe the same mine on the same tile and differ only in the amount, so the
    // second replaces the first record.
    const auto answerWith = [this](std::uint32_t amount) {
        MsgProto::MsgS2CAckDstView answer;
        auto* mine = answer.add_m_mines();
        setView(mine->mutable_m_pos(), 34, 30, 1);
        mine->set_m_umineid(3);
        mine->set_m_utableid(801);
        mine->set_m_hp(amount);
        mine->set_m_collect_all_speed(3600);
        // Gathering for 100 of its 1000 seconds.
        mine->mutable_m_collect_time()->set_m_sumsecond(1000);
        mine->mutable_m_collect_time()->set_m_leftsecond(900);
        window(answer);
    };
    answerWith(5000);
    auto sign = signOf({34, 30});
    ASSERT_TRUE(sign);
    EXPECT_EQ(textOf(*sign, "superMineTimeTxt"), "4900");
    // The window answer frees the record the sign was filled from.
    answerWith(1);
    advance(2.0f);
    // With the new record's amount of 1 the result would be nowhere near 4898, so this shows that
    // the sign still counts from its own copy. The tolerance allows for fractions of a second.
    EXPECT_NEAR(sign->mineRemaining(), 4898, 0.1);
    EXPECT_EQ(textOf(*sign, "superMineTimeTxt"), "4898");
}

// Each kind finds its name through another table: the tower by its turret row, the dungeon by its
// dungeons row, the relic by its resources row and the planet by its planet row.
TEST_F(BuildingSign, TowersNpcsAndPlanetsAreNamedByTheirRows) {
    addTurret(1, "North Turret");
    // The dungeon's resources row carries a different name from its dungeons row, so a lookup in
    // the wrong table would show in the text.
    addResource(601, 6, 1, "res1.resources");
    addDungeon(601, "name_601.dungeons");
    addResource(701, 7, 1, "name_1.planet");
    addPlanet(1, "name_1.planet");
    MsgProto::MsgS2CAckDstView answer;
    auto* tower = answer.add_m_tower();
    setView(tower->mutable_m_pos(), 50, 50, 1);
    tower->set_m_tid(1);
    scouted(*tower, 77, 10, true);
    auto* dungeon = answer.add_m_npcs();
    setView(dungeon->mutable_m_pos(), 52, 50, 1);
    dungeon->set_m_utableid(601);
    dungeon->set_m_owner(MsgProto::E_friend);
    auto* relic = answer.add_m_npcs();
    setView(relic->mutable_m_pos(), 54, 50, 1);
    relic->set_m_utableid(701);
    auto* planet = answer.add_m_planets();
    setView(planet->mutable_m_pos(), 56, 50, 2);
    planet->set_m_tableid(1);
    // The planet carries an absolute end time on the server clock, not a number of seconds left.
    // 90 seconds ahead must read 00:01:30.
    planet->mutable_m_time()->set_m_dsttime(static_cast<std::uint32_t>(serverNow() + 90));
    window(answer);

    auto towerSign = signOf({50, 50});
    ASSERT_TRUE(towerSign);
    EXPECT_EQ(textOf(*towerSign, "word_name"), "North Turret");
    EXPECT_TRUE(shows(*towerSign, "img_free"));
    EXPECT_TRUE(shows(*towerSign, "icon_sign"));
    EXPECT_FALSE(shows(*towerSign, "panel_level"));

    auto dungeonSign = signOf({52, 50});
    ASSERT_TRUE(dungeonSign);
    EXPECT_EQ(textOf(*dungeonSign, "word_name"), "Abandoned Mine");
    EXPECT_TRUE(shows(*dungeonSign, "img_alliance"));
    auto relicSign = signOf({54, 50});
    ASSERT_TRUE(relicSign);
    EXPECT_EQ(textOf(*relicSign, "word_name"), "Frozen Planet") << "a relic is named by its resources row";

    auto planetSign = signOf({56, 50});
    ASSERT_TRUE(planetSign);
    EXPECT_EQ(textOf(*planetSign, "word_name"), "Frozen Planet");
    EXPECT_EQ(textOf(*planetSign, "superMineTimeTxt"), "00:01:30");
    // The record is gone before time moves on, so the countdown has to run from the end time the
    // sign kept.
    map->removeItem({56, 50});
    advance(1.5f);
    EXPECT_EQ(textOf(*planetSign, "superMineTimeTxt"), "00:01:29");
}

// Two ways of having nothing to show: the tower at (50, 50) names table id 99, which has no row,
// and (70, 70) holds no element at all. The sign is still created in both cases, with an empty
// name and no scout mark.
TEST_F(BuildingSign, ATileWithoutAnElementOrRowLeavesTheSignEmpty) {
    MsgProto::MsgS2CAckDstView answer;
    auto* tower = answer.add_m_tower();
    setView(tower->mutable_m_pos(), 50, 50, 1);
    tower->set_m_tid(99);
    window(answer);
    for (const engine::Vec2 tile : {engine::Vec2{50, 50}, engine::Vec2{70, 70}}) {
        auto sign = signOf(tile);
        ASSERT_TRUE(sign);
        EXPECT_EQ(textOf(*sign, "word_name"), "");
        EXPECT_FALSE(shows(*sign, "icon_sign"));
        // Lets a little time pass while the sign is alive, so an update scheduled for an empty
        // sign would get its chance to run.
        advance(0.1f);
    }
}

}  // namespace
