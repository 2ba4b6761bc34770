// The world map's tile menu: which buttons each kind of element offers the player, how the fan stands, and what a
// click on each button opens, sends or refuses.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>
#include <Protocol/tables/alliancebuild.pb.h>
#include <Protocol/tables/picture.pb.h>
#include <Protocol/tables/resources.pb.h>
#include <Protocol/tables/specialmap.pb.h>
#include <Protocol/tables/talent.pb.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/GuildBuildItem.h"
#include "config/rows/PictureItem.h"
#include "config/rows/ResourceItem.h"
#include "config/rows/SpecialMapItem.h"
#include "config/rows/TalentItem.h"
#include "core/ScreenFixture.h"
#include "core/TimerKeys.h"
#include "core/TimerManager.h"
#include "core/data/OpenGuildBuildingFor.h"
#include "core/message/LayerMessage.h"
#include "core/message/LayerPush.h"
#include "core/popup/AlertData.h"
#include "core/popup/AlertLayer.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "guild/state/GuildProxy.h"
#include "home/state/CityBuffProxy.h"
#include "net/connection/ErrorManager.h"
#include "player/state/CastleInfo.h"
#include "player/state/RoleProxy.h"
#include "world/WorldTestSupport.h"
#include "world/screens/GroundManagementHUD.h"
#include "world/state/BigMapProxy.h"
#include "world/state/BookMarkProxy.h"
#include "world/state/RelicProxy.h"
#include "world/state/WorldRecords.h"

namespace {

using namespace DataStruct;
using Menu = GroundManagementHUD;
using Tags = std::vector<int>;

// Ids of the table rows that SetUp stores before a test runs. A row's type decides what the menu
// makes of an element: the relic row has type 7, the dungeon row 6 and the super mine row 9. A new
// id here needs its own row there, since an element without a row gets an empty menu, as npc(999)
// shows.
constexpr int kRelicRow = 5007;
constexpr int kDungeonRow = 5006;
constexpr int kSuperMineRow = 5009;
constexpr int kDepotRow = 57001;
constexpr int kBannerRow = 57206;
// Id of the talent itself. Requests and cooldown timers use its row's property value, 4011,
// instead, so the two numbers must not be swapped.
constexpr int kGankTalent = 40110;
// The guild that joinGuild puts the player in. kGuild + 1 then serves as a foreign guild.
constexpr std::uint32_t kGuild = 77;
// A tile near the map's corner on which no test places an element. Its level is 1, while the
// middle tile (600, 600) has level 6.
constexpr engine::Vec2 kFar{5, 5};

// Reduces the buttons to their tags but keeps their order, so comparing two results also checks
// the order in the ring.
Tags tagsOf(const std::vector<Menu::RingButton>& buttons) {
    Tags tags;
    for (const auto& button : buttons) tags.push_back(button.tag);
    return tags;
}

// The player, guild, tables and timers the menu reads, empty for each test, with the rows a test may name.
class TileMenuState : public ScreenFixture {
protected:
    // The state lives in singletons that outlast a test, so what the menu reads is reset here
    // before the shared rows go in. Clock and server time both start at 1000, which gives the
    // finish and start times in the tests their meaning: a shield ending at 4600 has 3600 seconds
    // left.
    void SetUp() override {
        ScreenFixture::SetUp();
        engine::clock::setManual(1000.0);
        timers->clear();
        timers->setSeverTime(1000, 1000);
        store->removeAllItem();
        role->m_roleInfo = RoleInfo();
        GuildProxy::getInstance()->clear();
        CityBuffProxy::getInstance()->clearItemBuffList();
        // Stands for a relic that is not being fought. The case of a fought relic sets a real
        // start time.
        RelicProxy::getInstance()->m_startTime = -1;
        BookMarkProxy::getInstance()->clear();
        map->clear();

        resourceRow(kRelicRow, 7, "relic.res");
        resourceRow(kDungeonRow, 6, "dungeon.res");
        resourceRow(kSuperMineRow, 9, "superMine.res");
        // Full strength of a depot is 1000 here. The building cases measure their current value
        // against it, so 400 counts as damaged and 1000 does not.
        guildBuildingRow(kDepotRow, 201, 1000);
        guildBuildingRow(kBannerRow, 206, 500);
        TableProto::talent talent;
        talent.set_m_talentid(kGankTalent);
        talent.set_m_propertytype(150);
        // The skill number that the gank request carries and that its cooldown timer is keyed by.
        talent.set_m_propertyvalue(4011);
        store->insertItem(Item::IT_talent, std::make_unique<TalentItem>(talent), false);
        TableProto::picture picture;
        picture.set_m_picid(111111);
        picture.set_m_icon("img_common.png");
        store->insertItem(Item::IT_picture, std::make_unique<PictureItem>(picture), false);
        // A low base by default, so that the cases that need a higher one raise it themselves.
        mainBase(1);
    }
    // Undoes SetUp, with the base fixture last because it was set up first. The offer test also
    // calls this pair by hand between its cases, so both must bear being run several times within
    // one test.
    void TearDown() override {
        map->clear();
        GuildProxy::getInstance()->clear();
        role->m_roleInfo = RoleInfo();
        store->removeAllItem();
        timers->clear();
        ScreenFixture::TearDown();
    }

public:
    // This and the helpers below are public because lambdas outside the class, such as inGuild and
    // rallying, call them through a TileMenuState reference.
    void resourceRow(int id, int type, const char* name) const {
        TableProto::resources row;
        row.set_m_resid(static_cast<unsigned>(id));
        row.set_m_restype(static_cast<unsigned>(type));
        row.set_m_name(name);
        store->insertItem(Item::IT_resources, std::make_unique<ResourceItem>(row), false);
    }
    // Rows made here share one name key, so a bookmark on a building with such a row takes the
    // text loaded under "depot.alliancemap".
    void guildBuildingRow(int id, int type, int buildValue) const {
        TableProto::alliancebuild row;
        row.set_m_id(static_cast<unsigned>(id));
        row.set_m_type(static_cast<unsigned>(type));
        row.set_m_buildvalue(static_cast<unsigned>(buildValue));
        row.set_m_name("depot.alliancemap");
        store->insertItem(Item::IT_alliancebuild, std::make_unique<GuildBuildItem>(row), false);
    }
    // The level is stored twice, in the main building and in the castle, and both are written so
    // that they agree whichever one the code under test reads.
    void mainBase(std::uint32_t level) const {
        auto& base = role->m_roleInfo.m_castle.m_builds[RoleProxy::kMainBaseType];
        base.m_type = RoleProxy::kMainBaseType;
        base.m_level = static_cast<int>(level);
        base.m_state = BuildInfo::S_operate;
        role->m_roleInfo.m_castle.m_level = level;
    }
    // Sets the two things the menu cases vary: the guild id, which is compared with an element's
    // guild, and the rank, on which the guild building button of an empty tile depends. Calling it
    // again just changes the rank.
    static void joinGuild(int rank) {
        auto& guild = GuildProxy::getInstance()->m_guildInfo.m_baseInfo;
        guild.m_gid = kGuild;
        guild.m_myPower = rank;
    }
    // Building type 108 is the one that allows rallies. The state matters as much as the building:
    // S_operate brings button 10, S_new does not.
    void rallyBuilding(int state) const {
        auto& building = role->m_roleInfo.m_castle.m_builds[108];
        building.m_type = 108;
        building.m_state = state;
    }
    void ownGankSkill() const { role->m_roleInfo.m_talent.m_talents[kGankTalent].m_talentId = kGankTalent; }
    // Starts a timer with its whole time still to run. The last second is set one above the
    // current one, so 60 seconds gives 60 and 61 and the two differ from the start. Fractions of a
    // second are cut off in both.
    void countdown(const std::string& key, double seconds) const {
        TimerItem item;
        item.m_time = seconds;
        item.m_total = seconds;
        item.m_curSecond = static_cast<int>(seconds);
        item.m_lastSecond = static_cast<int>(seconds) + 1;
        timers->addTimer(key, item);
    }
    // The buff record and its countdown are written together under the same function type, so the
    // shield is there both in the buff list and as a running timer.
    void ownShield() const {
        ItemBuffInfo shield;
        shield.funType = ItemBuffInfo::kShieldFunType;
        shield.time.leftsecond = 3600;
        CityBuffProxy::getInstance()->m_itemBuffs[ItemBuffInfo::kShieldFunType] = shield;
        countdown(TimerKeys::of(TK_city_buff, ItemBuffInfo::kShieldFunType), 3600);
    }

protected:
    // These are the same singleton objects the menu reaches through getInstance, so a write
    // through them is what the menu sees.
    std::shared_ptr<ItemManager> store = ItemManager::getInstance();
    std::shared_ptr<TimerManager> timers = TimerManager::getInstance();
    std::shared_ptr<RoleProxy> role = RoleProxy::getInstance();
    std::shared_ptr<BigMapProxy> map = BigMapProxy::getInstance();
};

// ---- Which buttons ----

struct Offer {
    // Printed by SCOPED_TRACE, so that a failure names its case.
    const char* what;
    // Runs on a freshly reset fixture, so a case states just what differs from a guildless player
    // with a level 1 base.
    std::function<void(TileMenuState&)> player;
    std::function<std::unique_ptr<BaseData>()> element;  // null: an empty tile
    // Expected tags in ring order. The same tags in another order fail the case.
    Tags tags;
};

// Turns a function that fills a record into a factory for such records. Record has to be named by
// the caller, because a lambda cannot be deduced as a std::function. A factory is stored and not
// the record itself, since a unique_ptr could not be copied along with the std::function that
// holds it.
template <typename Record>
std::function<std::unique_ptr<BaseData>()> make(std::function<void(Record&)> fill) {
    // Captured by value, because the factory is called long after this parameter is gone.
    return [fill] {
        auto record = std::make_unique<Record>();
        fill(*record);
        return std::unique_ptr<BaseData>(std::move(record));
    };
}

// Owner numbers as the cases use them, for cities, mines and towers alike: 0 nobody, 1 the player,
// 2 a friend, 3 an enemy, 4 a member of the player's guild.
auto city(int owner) {
    return make<CastleInfo>([owner](CastleInfo& c) { c.m_owner = owner; });
}
// Leaves the table id unset, as the buttons follow from the resource type. The bookmark name of a
// super mine comes from its row, so that case fills in its own record.
auto mine(int owner, int type, std::uint32_t guild = 0) {
    return make<ResourceInfo>([=](ResourceInfo& m) {
        m.m_owner = owner;
        m.m_resType = type;
        m.m_guildId = guild;
    });
}
auto tower(int owner) {
    return make<TowerInfo>([owner](TowerInfo& t) { t.m_owner = owner; });
}
// Holds a row id and nothing else. Whether it is a relic or a dungeon is found through the
// resource table, so the row must exist for the menu to offer something.
auto npc(int row) {
    return make<NPCInfo>([row](NPCInfo& n) { n.m_tableId = static_cast<std::uint32_t>(row); });
}
// The owner guild, the relation and the holder vary separately, because the menu weighs them
// separately: a depot of kGuild + 1 with relation 1 is allied, with relation 3 foreign, and holder
// 4 means that a guild member stands in it. The value is compared with the 1000 of the depot row.
// State 1 is a building under construction, and the default 3 a finished one.
auto building(std::uint32_t ownerGuild, int friendType, int holder, std::uint32_t value, int state = 3) {
    return make<WorldBuild>([=](WorldBuild& b) {
        b.m_tableId = kDepotRow;
        b.m_ownerId = ownerGuild;
        b.m_friendType = friendType;
        b.m_holderType = holder;
        b.m_curValue = value;
        b.m_state = state;
    });
}
auto planet() {
    // The origin matters to the resting case, whose timer key is built from x + y * 1200: 30 + 40
    // * 1200 gives "planet_48030". Moving the planet means changing that key too.
    return make<PlanetInfo>([](PlanetInfo& p) { p.m_rect = engine::Rect(30, 40, 2, 2); });
}

const auto nobody = [](TileMenuState&) {};
const auto inGuild = [](TileMenuState& s) { s.joinGuild(GR_member); };
// Rallies need both a guild and a working rally building. A case that wants button 10 starts from
// here, and one that wants it missing leaves out one of the two.
const auto rallying = [](TileMenuState& s) {
    s.joinGuild(GR_member);
    s.rallyBuilding(BuildInfo::S_operate);
};

// Calls the static buttonsFor directly, without a layout or scene, so a failure here concerns the
// choice of buttons and not how they are drawn.
TEST_F(TileMenuState, EachKindOfElementOffersItsButtonsInRingOrder) {
    const Offer offers[] = {
        {"empty tile, small base", nobody, nullptr, {1, 12}},
        {"empty tile, small base, leader", [](TileMenuState& s) { s.joinGuild(GR_leader); }, nullptr, {1, 12, 25}},
        {"empty tile, base 10, member", [](TileMenuState& s) { inGuild(s), s.mainBase(10); }, nullptr, {1, 2, 12}},
        {"empty tile, base 10, manager",
         [](TileMenuState& s) {
             // Rank adds button 25 and the higher base adds button 2. The order shifts as well:
             // these four stand as 12, 25, 1, 2, while the leader's five below start with 1.
             s.joinGuild(GR_manager);
             s.mainBase(10);
         },
         nullptr,
         {12, 25, 1, 2}},
        {"empty tile, base 15, leader",
         [](TileMenuState& s) {
             // Five buttons, as many as the largest fan checked in the angle test.
             s.joinGuild(GR_leader);
             s.mainBase(15);
         },
         nullptr,
         {1, 3, 2, 12, 25}},
        {"own city", nobody, city(1), {14}},
        {"enemy city, no guild (the skill needs one)", [](TileMenuState& s) { s.ownGankSkill(); }, city(3), {15, 6, 5}},
        {"enemy city, guild and gank skill, no rally building",
         [](TileMenuState& s) {
             // The guild makes button 16 appear, which the guildless case above lacks despite the
             // same skill. Button 10 stays away because there is no rally building.
             inGuild(s);
             s.ownGankSkill();
         },
         city(3),
         {16, 15, 6, 5}},
        {"enemy city, rally building only just placed",
         [](TileMenuState& s) {
             // A building in state S_new does not count yet, so the buttons are those of a player
             // who has no rally building.
             inGuild(s);
             s.rallyBuilding(BuildInfo::S_new);
         },
         city(3),
         {15, 6, 5}},
        {"enemy city, rallies allowed, gank skill",
         [](TileMenuState& s) {
             // Skill and rally together: 16 comes first and 10 second, ahead of the three plain
             // enemy buttons.
             rallying(s);
             s.ownGankSkill();
         },
         city(3),
         {16, 10, 15, 6, 5}},
        {"guild member's city", inGuild, city(4), {13}},
        {"friend's city without a guild", nobody, city(2), {}},
        {"neutral city", nobody, city(0), {}},
        {"own mine", nobody, mine(1, 1), {31}},
        {"own super mine", nobody, mine(1, 9), {19}},
        {"enemy mine", nobody, mine(3, 2), {6, 5}},
        {"free gold mine", nobody, mine(0, 4), {4}},
        {"free iron mine", nobody, mine(0, 2), {8}},
        {"free super mine of the own guild", inGuild, mine(0, 10, kGuild), {19, 22}},
        {"free super mine of another guild", inGuild, mine(0, 8, kGuild + 1), {19}},
        {"friend's mine", nobody, mine(2, 1), {}},
        {"own tower", nobody, tower(1), {7}},
        {"enemy tower, rallies allowed", rallying, tower(3), {5, 6, 10}},
        {"free tower", nobody, tower(0), {8, 6}},
        {"free tower, rallies allowed", rallying, tower(0), {8, 6, 10}},
        {"guild member's tower", inGuild, tower(4), {13}},
        {"relic", nobody, npc(kRelicRow), {18}},
        {"relic, rallies allowed", rallying, npc(kRelicRow), {10, 18}},
        {"relic being fought",
         [](TileMenuState& s) {
             // The player could rally here, yet button 23 takes the place of 10 while the fight
             // lasts. The start time of 990 lies ten seconds before the test's clock.
             rallying(s);
             RelicProxy::getInstance()->m_startTime = 990;
             RelicProxy::getInstance()->m_level = 3;
         },
         npc(kRelicRow),
         {23, 18}},
        {"dungeon", rallying, npc(kDungeonRow), {}},
        {"NPC without a row", rallying, npc(999), {}},
        {"own guild's damaged depot", rallying, building(kGuild, 1, 0, 400), {24, 28, 10, 8}},
        {"own guild's depot at full strength", rallying, building(kGuild, 1, 0, 1000), {24, 10, 8}},
        {"own guild's damaged depot still being built", inGuild, building(kGuild, 1, 0, 400, 1), {24, 8}},
        {"own guild's depot held by a member", rallying, building(kGuild, 4, 4, 1000), {24, 8}},
        {"allied depot held by a member", rallying, building(kGuild + 1, 4, 4, 1000), {13}},
        {"allied depot, free", rallying, building(kGuild + 1, 1, 0, 1000), {10}},
        {"foreign depot, free", rallying, building(kGuild + 1, 3, 0, 1000), {5, 6, 10}},
        {"foreign depot held by a member", inGuild, building(kGuild + 1, 3, 4, 1000), {13}},
        {"foreign depot held by a member, no guild", nobody, building(kGuild + 1, 3, 4, 1000), {}},
        {"resting planet",
         [](TileMenuState& s) { s.countdown("planet_" + std::to_string(30 + 40 * 1200), 60); },
         planet(),
         {30}},
        {"planet ready", nobody, planet(), {29, 30}},
        {"boss", rallying, make<BossInfo>([](BossInfo&) {}), {}},
    };
    for (const Offer& offer : offers) {
        SCOPED_TRACE(offer.what);
        // A full reset between cases. Without it a guild, a rally building or a skill from one
        // case would add buttons to the next.
        TearDown();
        SetUp();
        offer.player(*this);
        // An empty tile reaches the menu as a null element.
        const auto element = offer.element ? offer.element() : nullptr;
        // EXPECT and not ASSERT, so that one wrong case does not hide the rest of the table.
        EXPECT_EQ(tagsOf(Menu::buttonsFor(element.get(), kFar)), offer.tags);
    }
}

// Reads the same tile twice, before and after the regions are stored. This shows that a forbidden
// action keeps its place in the ring and merely turns grey and disabled.
TEST_F(TileMenuState, AnEmptyTileNamesItsLevelAndGreysWhatItsRegionForbids) {
    // The level in the name is worked out from the tile: (600, 600) gives 6.
    Localization::getInstance()->addLocalization("metalwithlv.equip", "Food Lv.%d");
    auto buttons = Menu::buttonsFor(nullptr, {600, 600});
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0], (Menu::RingButton{TT_CREATE_METAL, "Food Lv.6", true, Menu::kIconNormal}));
    // The name is empty because this test loads no text for the city move. The fan test below
    // loads one and reads "Move city".
    EXPECT_EQ(buttons[1], (Menu::RingButton{TT_TRANSFER_CITY, "", true, Menu::kIconNormal}));

    // Both regions cover the middle of the map: no resource point may stand there and no city move in.
    for (int type : {1, 2}) {
        // The id follows the type so that the two regions are separate rows. A single origin value
        // of 550 with length and width 100 has (600, 600) inside it and (100, 100) well outside.
        // Type 1 greys the resource button, as the fan test shows with that type alone, so the
        // grey city move comes from type 2.
        TableProto::specialmap region;
        region.set_m_id(static_cast<unsigned>(type));
        region.set_m_type(static_cast<unsigned>(type));
        region.add_m_origin(550);
        region.set_m_longness(100);
        region.set_m_width(100);
        store->insertItem(Item::IT_specialmap, std::make_unique<SpecialMapItem>(region), false);
    }
    // The list is built anew on each call, so the regions take effect without reopening anything.
    buttons = Menu::buttonsFor(nullptr, {600, 600});
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_FALSE(buttons[0].enabled);
    EXPECT_EQ(buttons[0].state, Menu::kIconGrey);
    EXPECT_FALSE(buttons[1].enabled);
    EXPECT_EQ(buttons[1].state, Menu::kIconGrey);
    // Outside them all is allowed again.
    for (const auto& button : Menu::buttonsFor(nullptr, {100, 100})) EXPECT_TRUE(button.enabled);
}

// Angles fall by 30 degrees from one button to the next, and the first stands at 15 + 30 * ((count
// - 1) / 2) in whole numbers. Three buttons start at 15 + 30 = 45 and so do four, five start at
// 75. An odd count therefore has its extra button on the positive side.
TEST(TileMenuFan, ButtonsStandThirtyDegreesApartHalfAStepRightOfTheVertical) {
    const std::vector<std::vector<float>> fans = {
        {15}, {15, -15}, {45, 15, -15}, {45, 15, -15, -45}, {75, 45, 15, -15, -45}};
    for (const auto& angles : fans) {
        // The length of a row is the number of buttons in that fan, so a larger fan is tested by
        // adding a longer row.
        const int count = static_cast<int>(angles.size());
        for (int i = 0; i < count; ++i) {
            EXPECT_FLOAT_EQ(Menu::buttonAngle(i, count), angles[static_cast<std::size_t>(i)])
                << count << " buttons, button " << i;
        }
    }
}

// Walks through the elements that have a suggestion of their own and those that leave the name
// empty for the player to fill in. The expected strings depend on the texts loaded first,
// including how %s and %d are filled.
TEST_F(TileMenuState, ANewBookmarkSuggestsWhatStandsOnTheTile) {
    auto* texts = Localization::getInstance().get();
    texts->addLocalization("wideAreaDes.bookmark", "Open land Lv.%d");
    texts->addLocalization("myCastle.bookmark", "My city");
    texts->addLocalization("otherCastle.bookmark", "City of %s");
    texts->addLocalization("otherResDes.bookmark", "%s's field Lv.%d");
    texts->addLocalization("goldResDes.bookmark", "Gold Lv.%d");
    // Same key as the name of the super mine row in SetUp, which is how that mine gets its text.
    // The depot's text below is found in the same way through its own row.
    texts->addLocalization("superMine.res", "Super mine");
    texts->addLocalization("archaeological.bookmark", "Relic site");
    texts->addLocalization("depot.alliancemap", "Depot");

    // An empty short name drops the brackets as well: "AX" and "Rook" give "(AX)Rook", while
    // "Lyra" without a guild stays "Lyra".
    const auto named = [](const char* name, const char* guild, int owner) {
        return make<CastleInfo>([=](CastleInfo& c) {
            c.m_owner = owner;
            c.m_name = name;
            c.m_guildShortName = guild;
        });
    };
    // A held mine is named after its holder, in the same bracketed form as a city, although the
    // holder's name sits in a different field.
    const auto heldMine = make<ResourceInfo>([](ResourceInfo& m) {
        m.m_owner = 3;
        m.m_strOwner = "Rook";
        m.m_guildShortName = "AX";
    });
    struct Case {
        std::function<std::unique_ptr<BaseData>()> element;
        std::string name;
    };
    // The last case has a table id without a row and expects an empty name, where the depot just
    // before it finds its row.
    const Case cases[] = {
        {nullptr, "Open land Lv.1"},
        {named("Vega", "", 1), "My city"},
        {named("Rook", "AX", 3), "City of (AX)Rook"},
        {named("Lyra", "", 4), "City of Lyra"},
        {named("Nobody", "", 0), ""},
        {heldMine, "(AX)Rook's field Lv.1"},
        {mine(0, 4), "Gold Lv.1"},
        {make<ResourceInfo>([](ResourceInfo& m) { m.m_resType = 9, m.m_tableId = kSuperMineRow; }), "Super mine"},
        {mine(0, 2), ""},
        {npc(kRelicRow), "Relic site"},
        {npc(kDungeonRow), ""},
        {building(kGuild, 1, 0, 0), "Depot"},
        {make<WorldBuild>([](WorldBuild& b) { b.m_tableId = 1; }), ""},
    };
    for (const Case& c : cases) {
        const auto element = c.element ? c.element() : nullptr;
        EXPECT_EQ(Menu::defaultBookmarkName(element.get(), kFar), c.name);
    }
}

// ---- The menu on the map ----

// The menu's layout, with every widget it binds.
constexpr auto kMenuLayout = R"(<layout size="440,440">
  <panel name="panel_root" size="440,440">
    <image name="img_bg" size="200,200" pos="220,220" anchor="0.5,0.5"/>
    <panel name="coordinate" size="176,40" pos="220,60"><text name="word_coordinate" size="170,30"/></panel>
    <panel name="resources_display" size="236,72" pos="220,60">
      <image name="anime_logo" size="52,52"/>
      <text name="word_coordinate" size="160,28"/>
      <text name="word_resources_number" size="160,28"/>
    </panel>
    <panel name="panel_ring" size="440,440">
      <button name="btn_record_1" size="48,48" pos="350,60"/>
      <panel name="panel_fun" size="84,212" anchor="0.5,0" pos="220,220">
        <image name="img_itemBg_hover" size="60,60" pos="42,178"/>
        <panel name="panel_iconRotation" size="62,62" pos="42,178"/>
        <image name="img_nameRotation" size="112,26" pos="42,178"><text name="word_ItemName" size="104,22"/></image>
        <panel name="panel_touch" size="66,66" pos="42,178" anchor="0.5,0.5"/>
      </panel>
    </panel>
  </panel>
  <timeline name="animation_ui" duration="2">
    <track node="img_bg" property="opacity"><key time="0" value="150"/><key time="2" value="150"/></track>
  </timeline>
</layout>)";

// What a test keeps of one request to open a screen. The message itself is gone once it has been
// delivered, so its fields are copied, and the Ref keeps the parameter chain alive until the test
// reads it.
struct Opened {
    std::string key;
    int mode;
    std::string title;
    bool banner;
    engine::Ref<Param> param;
};

// Puts a real menu on a running scene and records what leaves it. Screens to open land in opened,
// messages to the world map in told, error notices in errors and network requests in sent. A test
// fills the map through window, opens the menu with openOver, presses with click, then looks at
// those four and at prompt and menuOpen.
class TileMenuScreen : public TileMenuState {
protected:
    void SetUp() override {
        TileMenuState::SetUp();
        // The layout must be in place before openOver asks the factory for the menu.
        files.write("csd/GroundManagementHUD.xml", kMenuLayout);
        UIFactory::getInstance()->registerLayer<GroundManagementHUD>();
        // Makes the prompt screen available, so that a refusal puts a layer on the scene that
        // prompt() can find by this name.
        addScreen("csd/PromptLayer.csb");
        scene = runScene();
        ui().startGame(scene);
        // Other messages on the channel are skipped by the type check. The subscription is kept in
        // a member so that it lasts through the test and TearDown can end it.
        pushes = EventManager::getInstance()->listen(EventManager::kUiChannel, [this](BaseMessage& message) {
            if (const auto* push = message.as<LayerPush>()) {
                opened.push_back({push->key, push->mode, push->title, push->showBanner, push->param});
            }
        });
        // Stands in for the world map's own listener and notes the message types in the order they
        // arrive.
        worldMap = EventManager::getInstance()->listen("BigMapLayer", [this](BaseMessage& message) {
            if (const auto* layer = message.as<LayerMessage>()) told.push_back(layer->type);
        });
        // Keeps error notices apart from the prompt layer, so a test can tell the two kinds of
        // refusal from each other.
        ErrorManager::getInstance()->setPromptPopup(
            [this](const std::string&, float, engine::Ref<Param> text) { errors.push_back(text); });
        // No map is drawn in these tests, so the refresh callback is given a handler that does
        // nothing.
        map->onRefreshNode = [](int, const engine::Vec2&) {};
    }
    // The hooks set above capture this fixture and are taken off before it goes away. The menu is
    // let go before the base class clears the state it reads.
    void TearDown() override {
        ErrorManager::getInstance()->setPromptPopup(nullptr);
        map->onRefreshNode = nullptr;
        pushes = engine::Subscription();
        worldMap = engine::Subscription();
        menu = nullptr;
        TileMenuState::TearDown();
    }

    // The server's window holding the elements, as the world map receives it.
    void window(const std::function<void(MsgProto::MsgS2CAckDstView&)>& fill) const {
        // Elements go through the map's real message handler and not straight into its state, so
        // they carry just what the handler makes of them. Tests call this several times and rely
        // on earlier elements staying: the enemy city is still there after a second window.
        MsgProto::MsgS2CAckDstView answer;
        fill(answer);
        const std::string bytes = world_test::bytesOf(answer);
        map->handlesgS2CAckDstView(world_test::body(bytes), world_test::bodySize(bytes));
        // Countdowns the answer started at 0 (a planet at rest no longer) end.
        timers->update(0);
    }
    // Writes the occupied tiles with both corners included. A size of 2 at (10, 10) runs to (11,
    // 11), and a size of 1 ends where it starts. The size must be at least 1, because the
    // arithmetic is unsigned.
    static void at(MsgProto::WorldView* view, std::uint32_t x, std::uint32_t y, std::uint32_t size = 2) {
        view->mutable_m_pos_from()->set_m_x(x);
        view->mutable_m_pos_from()->set_m_y(y);
        view->mutable_m_pos_to()->set_m_x(x + size - 1);
        view->mutable_m_pos_to()->set_m_y(y + size - 1);
    }
    // City id and role id differ on purpose in the checks: the gank request must name 901, the
    // commander's card 4321. A mix-up of the two would show.
    void enemyCity(std::uint32_t x, std::uint32_t y, bool shielded = false) const {
        window([&](MsgProto::MsgS2CAckDstView& answer) {
            auto* city = answer.add_m_citys();
            at(city->mutable_m_pos(), x, y);
            city->set_m_ucityid(901);
            city->set_m_uroleid(4321);
            city->set_m_strname("Rook");
            city->set_m_guild_short_name("AX");
            city->set_m_owner(MsgProto::E_enermy);
            if (shielded) {
                auto* shield = city->mutable_m_item_special_buffs()->add_m_datas();
                shield->set_m_fun_type(14);
                // The finish time is a point on the server's clock, which stands at 1000, so the
                // shield has an hour left.
                shield->set_m_finish_time(1000 + 3600);
            }
        });
    }

    // The menu over the tile, as the world map opens it.
    Menu& openOver(const engine::Vec2& tile) {
        // An earlier menu is not removed here. It stays on the scene until it closes or the test
        // takes it off, while `menu` now means the new one.
        menu = dynamic_cast<Menu*>(UIFactory::getInstance()->createLayer(Menu::getKey()).get());
        EXPECT_TRUE(menu) << warningLines();
        // A plain menu takes the place of a missing one, so that the reference returned below is
        // never to null and the failure just recorded is what gets reported.
        if (!menu) menu = engine::make<Menu>();
        menu->setTag(Menu::kMenuTag);
        scene->addChild(menu);
        menu->updateInfo(tile);
        return *menu;
    }
    // Finds the fan arm with the given tag and returns its touch panel, the part that receives
    // clicks. The panel's parent is the arm, which the fan test uses to reach the rotation, icon
    // and name. Returns null when the ring has no such button.
    engine::Widget* button(int tag) const {
        for (const auto& child : menu->widget("panel_ring").getChildren()) {
            if (child->getName() == "panel_fun" && child->getTag() == tag) {
                return dynamic_cast<engine::Widget*>(child->getChildByName("panel_touch"));
            }
        }
        return nullptr;
    }
    // Returns nothing because ASSERT_TRUE needs a void function. A failed assert leaves this
    // helper but not the test that called it. The handler is called directly, so whether the
    // widget accepts touches plays no part here.
    void click(int tag) {
        // The bookmark button is a fixed part of the layout and not an arm of the fan, so it is
        // fetched by name.
        engine::Widget* target = tag == TT_BOOKMARK ? &menu->widget("btn_record_1") : button(tag);
        ASSERT_TRUE(target) << "no button " << tag;
        menu->onClick(target);
    }
    // A closed menu has no parent any more. The Ref in `menu` keeps the object itself alive, so it
    // can still be asked after closing.
    bool menuOpen() const { return menu && menu->getParent(); }
    // Text of the prompt on the scene, or empty when there is none. The layer is found by name, so
    // a test that expects several prompts has to remove the old one first or it may read that
    // again.
    std::string prompt() const {
        const auto* shown = dynamic_cast<BaseLayer*>(scene->getChildByName("csd/PromptLayer.csb"));
        std::string text;
        if (shown) Param::read(shown->getParam(), text);
        return text;
    }

    engine::Scene* scene = nullptr;
    engine::Ref<Menu> menu;
    std::vector<Opened> opened;
    std::vector<LayerMessage::MessageType> told;
    std::vector<engine::Ref<Param>> errors;
    // Collects the outgoing requests, so tests can look up the last one of a type or check that
    // none went out.
    world_test::RequestCatcher sent;
    engine::Subscription pushes;
    engine::Subscription worldMap;
};

// Checks the drawn ring against the list behind it: rotation, touch, grey icon and upright name.
// One region is stored first so that a usable and a greyed button stand side by side.
TEST_F(TileMenuScreen, TheFanShowsEachButtonUprightAndGreysWhatCannotBeUsed) {
    Localization::getInstance()->addLocalization("trasfer.equip", "Move city");
    TableProto::specialmap region;
    region.set_m_id(1);
    region.set_m_type(1);
    // Origin 0 with 20 by 20 tiles takes in kFar. As it is of type 1 alone, the resource button
    // greys while the city move stays usable.
    region.add_m_origin(0);
    region.set_m_longness(20);
    region.set_m_width(20);
    store->insertItem(Item::IT_specialmap, std::make_unique<SpecialMapItem>(region), false);

    Menu& ring = openOver(kFar);
    EXPECT_EQ(tagsOf(ring.getButtons()), (Tags{TT_CREATE_METAL, TT_TRANSFER_CITY}));
    engine::Widget* metal = button(TT_CREATE_METAL);
    engine::Widget* move = button(TT_TRANSFER_CITY);
    ASSERT_TRUE(metal && move);
    EXPECT_FLOAT_EQ(metal->getParent()->getRotation(), 15);
    EXPECT_FLOAT_EQ(move->getParent()->getRotation(), -15);
    // A greyed button is not just drawn differently, it also stops taking touches.
    EXPECT_FALSE(metal->isTouchEnabled());
    EXPECT_TRUE(move->isTouchEnabled());
    // The layout leaves this panel empty, so its first child is the icon the menu put there.
    auto* metalIcon = dynamic_cast<engine::ImageView*>(
        ring.widget(metal->getParent(), "panel_iconRotation").getChildren().front().get());
    ASSERT_TRUE(metalIcon);
    EXPECT_TRUE(metalIcon->isGrey());

    // The name turns back upright, mirrored and aligned away from the centre on the left half.
    auto& plate = ring.widget(move->getParent(), "img_nameRotation");
    auto& name = ring.widget<engine::Text>(&plate, "word_ItemName");
    // The arm is turned by -15 and the plate by +15, which add up to 0 and leave the name level.
    EXPECT_FLOAT_EQ(plate.getRotation(), 15);
    EXPECT_FLOAT_EQ(plate.getScaleX(), -1);
    EXPECT_EQ(name.getTextHorizontalAlignment(), engine::Text::HAlign::left);
    EXPECT_EQ(name.getString(), "Move city");
    // The layout has two texts called word_coordinate, so the search starts from the panel that is
    // meant.
    EXPECT_EQ(ring.widget<engine::Text>(&ring.widget("coordinate"), "word_coordinate").getString(), "X:5 Y:5");
    EXPECT_FALSE(ring.widget("resources_display").isVisible());
}

// The amount comes from m_hp. The super mine is given 900 as well, so its empty text follows from
// the kind of mine and not from a missing amount.
TEST_F(TileMenuScreen, AMineShowsItsAmountLeftExceptForASuperMine) {
    window([](MsgProto::MsgS2CAckDstView& answer) {
        auto* field = answer.add_m_mines();
        at(field->mutable_m_pos(), 30, 40, 1);
        field->set_m_hp(12500);
        field->set_m_owner(MsgProto::E_self);
        auto* super = answer.add_m_mines();
        at(super->mutable_m_pos(), 50, 40, 1);
        super->set_m_utableid(kSuperMineRow);
        super->set_m_hp(900);
    });
    Menu& ring = openOver({30, 40});
    auto& panel = ring.widget("resources_display");
    EXPECT_TRUE(panel.isVisible());
    EXPECT_FALSE(ring.widget("coordinate").isVisible());
    EXPECT_EQ(ring.widget<engine::Text>(&panel, "word_resources_number").getString(), "12500");
    EXPECT_EQ(ring.widget<engine::Text>(&panel, "word_coordinate").getString(), "X:30 Y:40");
    // A second menu is opened, so the next check goes through `menu`. `ring` still refers to the
    // first.
    openOver({50, 40});
    EXPECT_EQ(menu->widget<engine::Text>(&menu->widget("resources_display"), "word_resources_number").getString(), "");
}

// A table of clicks, each of which must push exactly one screen with the right key, mode and
// parameters and then close the menu. Elements are placed once for the whole table, so a case just
// names its tile.
TEST_F(TileMenuScreen, EachButtonOpensItsScreenAndTheMenuCloses) {
    struct Case {
        const char* what;
        engine::Vec2 tile;
        int tag;
        std::string key;
        int mode;
        // A predicate and not a value, because the screens take chains of different length and
        // type.
        std::function<bool(const Param*)> param;
    };
    // Membership is needed for gathering at the super mine and for the banner's details.
    inGuild(*this);
    enemyCity(10, 10);
    window([](MsgProto::MsgS2CAckDstView& answer) {
        auto* own = answer.add_m_mines();
        at(own->mutable_m_pos(), 30, 40, 1);
        own->set_m_owner(MsgProto::E_self);
        auto* super = answer.add_m_mines();
        at(super->mutable_m_pos(), 50, 40, 1);
        super->set_m_umineid(61);
        super->set_m_utableid(kSuperMineRow);
        // The mine belongs to the player's own guild, which is what adds the gathering button.
        // With another guild's id just the details button would be offered.
        super->set_m_guildid(kGuild);
        auto* banner = answer.add_m_build();
        at(banner->mutable_m_pos(), 70, 70);
        banner->set_m_tid(kBannerRow);
        banner->set_m_owner_id(kGuild);
        auto* world = answer.add_m_planets();
        at(world->mutable_m_pos(), 90, 90);
        world->set_m_tableid(6301);
    });
    const auto one = [](int expected) {
        return [expected](const Param* chain) {
            // Starts at a value no case expects, so a read that leaves it untouched cannot pass as
            // a match.
            int value = -1;
            return Param::read(chain, value) && value == expected;
        };
    };
    const Case cases[] = {
        {"attack", {10, 10}, TT_ATTACK, "csd/ArmyAttackLayer.csb", LayerPush::M_popup, one(TT_ATTACK)},
        {"scout a city",
         {10, 10},
         TT_DETECT,
         "csd/InvestigationOfCrimesSignLayer.csb",
         LayerPush::M_popup,
         [](const Param* chain) {
             // Scouting a city opens a screen that gets the tile as one vector. Scouting a mine
             // sends its request at once, as the next test shows.
             engine::Vec2 tile;
             return Param::read(chain, tile) && tile == engine::Vec2(10, 10);
         }},
        {"the commander's card", {10, 10}, TT_ROLE_INFO, "csd/PlayerCheckLayer.csb", LayerPush::M_popup, one(4321)},
        {"gather", kFar, TT_CREATE_METAL, "csd/ArmyAttackLayer.csb", LayerPush::M_popup, one(TT_CREATE_METAL)},
        {"the gathering",
         {30, 40},
         TT_COLLECTING_INFO,
         "csd/CollectingInfoLayer.csb",
         LayerPush::M_popup,
         [](const Param* chain) {
             int x = 0;
             int y = 0;
             return Param::read(chain, x, y) && x == 30 && y == 40;
         }},
        {"the super mine",
         {50, 40},
         TT_SUPER_MINE_DETAILS,
         "csd/SuperMineInfo.csb",
         LayerPush::M_new_scene,
         [](const Param* chain) {
             int x = 0;
             int y = 0;
             return Param::read(chain, x, y) && x == 50 && y == 40;
         }},
        {"gathering at the super mine",
         {50, 40},
         TT_COLLECT_SUPER_MINE_2,
         "csd/ArmyAttackLayer.csb",
         LayerPush::M_popup,
         [](const Param* chain) {
             // The tag goes first so that the army screen knows which action it serves, followed
             // by the tile as two floats.
             int tag = 0;
             float x = 0;
             float y = 0;
             return Param::read(chain, tag, x, y) && tag == TT_COLLECT_SUPER_MINE_2 && x == 50 && y == 40;
         }},
        {"a banner's details",
         {70, 70},
         TT_GUILD_BUILDING_DETAILS,
         "csd/GuildBuildingLayer.csb",
         LayerPush::M_popup,
         one(1)},
        {"the planet",
         {90, 90},
         TT_PLANET_DETAILS,
         "csd/PlanetExploreLayer.csb",
         LayerPush::M_new_scene,
         [](const Param* chain) {
             int row = 0;
             int x = 0;
             int y = 0;
             return Param::read(chain, row, x, y) && row == 6301 && x == 90 && y == 90;
         }},
        {"a bookmark",
         {10, 10},
         TT_BOOKMARK,
         "csd/BookmarkPopup.csb",
         LayerPush::M_popup,
         [](const Param* chain) {
             // The name is read to show that the chain has a third part. Its text is left to the
             // bookmark name test.
             float x = 0;
             float y = 0;
             std::string name;
             return Param::read(chain, x, y, name) && x == 10 && y == 10;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        opened.clear();
        openOver(c.tile);
        click(c.tag);
        // An ASSERT, because the lines after it index the first entry.
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].key, c.key);
        EXPECT_EQ(opened[0].mode, c.mode);
        EXPECT_TRUE(c.param(opened[0].param.get()));
        EXPECT_FALSE(menuOpen());
    }

    // Building a guild building here hands the guild screen its purpose.
    opened.clear();
    // A plain member is not offered the building button, so the player is raised to leader before
    // the menu opens.
    joinGuild(GR_leader);
    openOver(kFar);
    click(TT_BUILD_GUILD_BUILDING);
    ASSERT_EQ(opened.size(), 1u);
    // Both start values differ from the expected ones, so they must really have been read from the
    // chain.
    int tab = -1;
    E_OPEN_GUILD_BUILDING_FOR purpose = EOGB_LOOK;
    EXPECT_TRUE(Param::read(opened[0].param.get(), tab, purpose));
    EXPECT_EQ(tab, 0);
    EXPECT_EQ(purpose, EOGB_NEW_AT_POINT);
}

// Covers the buttons that open no screen: three send a request to the server and one leaves the
// rest to the world map. Ids in the requests are compared with the ones placed here.
TEST_F(TileMenuScreen, RequestsAndWorldMapMessagesGoOutAndTheMenuCloses) {
    joinGuild(GR_member);
    ownGankSkill();
    enemyCity(10, 10);
    window([](MsgProto::MsgS2CAckDstView& answer) {
        auto* enemy = answer.add_m_mines();
        at(enemy->mutable_m_pos(), 30, 40, 1);
        enemy->set_m_owner(MsgProto::E_enermy);
        auto* friendCity = answer.add_m_citys();
        at(friendCity->mutable_m_pos(), 60, 60);
        // Differs from the 901 of the enemy city, so the help request is shown to use the clicked
        // city.
        friendCity->set_m_ucityid(905);
        friendCity->set_m_owner(MsgProto::E_guild_mem);
    });

    openOver({30, 40});
    click(TT_DETECT);
    // The pointer is null when no request of this type went out, so it is asserted before its
    // fields are read.
    const auto* scout = sent.last<MsgProto::MsgC2SReqInvestigate>();
    ASSERT_TRUE(scout);
    EXPECT_EQ(scout->m_pos().m_x(), 30u);
    EXPECT_EQ(scout->m_pos().m_y(), 40u);
    EXPECT_FALSE(menuOpen());

    openOver({10, 10});
    click(TT_GANK);
    const auto* gank = sent.last<MsgProto::MsgC2SReqUseTalentSkill>();
    ASSERT_TRUE(gank);
    // The talent row's property value and not the talent id 40110.
    EXPECT_EQ(gank->m_sid(), 4011u);
    EXPECT_EQ(gank->m_target_cid(), 901u);

    openOver({60, 60});
    click(TT_HELP);
    const auto* help = sent.last<MsgProto::MsgC2SReqHelpDstInfo>();
    ASSERT_TRUE(help);
    EXPECT_EQ(help->m_id(), 905u);

    openOver(kFar);
    click(TT_TRANSFER_CITY);
    // The whole list is compared, so this also shows that the three earlier clicks told the world
    // map nothing.
    EXPECT_EQ(told, (std::vector<LayerMessage::MessageType>{LayerMessage::MT_transfer_frame_add}));
    EXPECT_FALSE(menuOpen());
}

// The target's shield stops the four hostile actions before a screen opens or a request leaves.
// The player gets a guild, a rally building and the skill so that the four buttons exist and the
// shield alone is the cause.
TEST_F(TileMenuScreen, AShieldedTargetIsRefusedAndTheMenuStays) {
    Localization::getInstance()->addLocalization("cityIsCoverCannotAttack.Common", "Shielded");
    Localization::getInstance()->addLocalization("cityIsCoverCannotGank.Common", "No ambush");
    rallying(*this);
    ownGankSkill();
    enemyCity(10, 10, true);
    for (int tag : {TT_ATTACK, TT_DETECT, TT_GROUP_FIGHT, TT_GANK}) {
        SCOPED_TRACE(tag);
        openOver({10, 10});
        click(tag);
        // Ambush has a text of its own, the other three share one.
        EXPECT_EQ(prompt(), tag == TT_GANK ? "No ambush" : "Shielded");
        EXPECT_TRUE(opened.empty());
        EXPECT_TRUE(sent.sent.empty());
        EXPECT_TRUE(menuOpen());
        menu->removeFromParent();
        // Three of the four tags expect the same text. A prompt left over from one pass would let
        // the next succeed without showing its own.
        if (auto* shown = scene->getChildByName("csd/PromptLayer.csb")) shown->removeFromParent();
    }
}

// The shield is now the player's own and the target has none. The click must yield an alert and
// nothing more, and the action follows from the alert's first callback.
TEST_F(TileMenuScreen, UnderTheOwnShieldTheActionWaitsForTheConfirmation) {
    rallying(*this);
    ownGankSkill();
    ownShield();
    enemyCity(10, 10);
    for (int tag : {TT_ATTACK, TT_DETECT, TT_GROUP_FIGHT, TT_GANK}) {
        SCOPED_TRACE(tag);
        opened.clear();
        // Cleared for each tag, since the counts and the final lookup below must not see an
        // earlier pass.
        sent.sent.clear();
        openOver({10, 10});
        click(tag);
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].key, AlertLayer::getKey());
        EXPECT_TRUE(menuOpen());
        EXPECT_TRUE(sent.sent.empty());

        AlertData alert;
        ASSERT_TRUE(Param::read(opened[0].param.get(), alert));
        // The menu may leave the map before the player answers; the confirmation still acts on its tile.
        menu->removeFromParent();
        // Drops the test's own hold after the scene's. The callback must therefore carry the tile
        // itself and not lean on the menu.
        menu = nullptr;
        alert.m_firstCallBack();
        if (tag == TT_GANK) {
            EXPECT_TRUE(sent.last<MsgProto::MsgC2SReqUseTalentSkill>());
        } else {
            // The alert is the first entry and the screen opened by the confirmation the second.
            ASSERT_EQ(opened.size(), 2u);
            EXPECT_EQ(opened[1].key, tag == TT_ATTACK   ? "csd/ArmyAttackLayer.csb"
                                     : tag == TT_DETECT ? "csd/InvestigationOfCrimesSignLayer.csb"
                                                        : "csd/GroupTimePopup.csb");
        }
    }
}

// Refusals that come on the click, while the button is still offered. The four cases share one
// prepared state: a cooling super mine, a running skill cooldown, a tile already marked and a
// planet that cannot be explored again.
TEST_F(TileMenuScreen, CooldownsAndUsedUpTargetsAreRefused) {
    auto* texts = Localization::getInstance().get();
    texts->addLocalization("superMineIsCd.Common", "Cooling");
    texts->addLocalization("gankCdHasNotOver.gank", "Not ready");
    texts->addLocalization("exist.bookmark", "Marked");
    texts->addLocalization("exploreTimesFull.planet", "Explored");
    inGuild(*this);
    ownGankSkill();
    enemyCity(10, 10);
    window([](MsgProto::MsgS2CAckDstView& answer) {
        auto* super = answer.add_m_mines();
        at(super->mutable_m_pos(), 50, 40, 1);
        super->set_m_umineid(61);
        super->set_m_utableid(kSuperMineRow);
        super->set_m_guildid(kGuild);
        super->mutable_m_supermine_cd()->set_m_leftsecond(30);
        auto* world = answer.add_m_planets();
        at(world->mutable_m_pos(), 90, 90);
    });
    struct Case {
        engine::Vec2 tile;
        int tag;
        std::string text;
        // Whether the menu survives the refusal. The cooling super mine keeps it open, the other
        // three close it.
        bool stays;
    };
    const Case cases[] = {
        {{50, 40}, TT_COLLECT_SUPER_MINE_2, "Cooling", true},
        {{10, 10}, TT_GANK, "Not ready", false},
        {{10, 10}, TT_BOOKMARK, "Marked", false},
        {{90, 90}, TT_EXPLORE, "Explored", false},
    };
    // The cooldown is keyed by the skill number 4011, the same one the request would carry.
    countdown(TimerKeys::of(TK_talent_skill, 4011), 20);
    // The bookmark arrives through the server's answer, like the map elements, so the proxy
    // records the tile (10, 10) in its own way.
    MsgProto::MsgS2CResAddFavorite added;
    added.mutable_m_favorite()->mutable_m_pos()->set_m_x(10);
    added.mutable_m_favorite()->mutable_m_pos()->set_m_y(10);
    const std::string mark = world_test::bytesOf(added);
    BookMarkProxy::getInstance()->handleMsgS2CAddBookMark(world_test::body(mark), world_test::bodySize(mark));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // Removed before the click, so that the text read afterwards belongs to this case.
        if (auto* shown = scene->getChildByName("csd/PromptLayer.csb")) shown->removeFromParent();
        openOver(c.tile);
        click(c.tag);
        EXPECT_EQ(prompt(), c.text);
        EXPECT_EQ(menuOpen(), c.stays);
        if (menuOpen()) menu->removeFromParent();
    }
    // Checked once after the loop: none of the four refusals let a screen or a request through.
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(sent.sent.empty());

    // A rally of the player's already runs: the error notice, no rally-time chooser.
    rallyBuilding(BuildInfo::S_operate);
    // A nonzero army id marks a rally in progress. The rally building is still needed, as without
    // it the button to click would not be there.
    role->m_roleInfo.m_castle.m_teamFightArmyId = 12;
    openOver({10, 10});
    click(TT_GROUP_FIGHT);
    // The notice goes through the error manager's popup and not the prompt layer, so it is counted
    // here.
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_TRUE(opened.empty());
}

}  // namespace
