// The buffed-number formula, the buff table's life and the two player-information answers.
#include <limits>
#include <string>

#include "Protocol/MsgIndex.pb.h"
#include "app/MessageTable.h"
#include "home/HomeFixture.h"
#include "net/connection/MessageHandle.h"
#include "net/connection/NetworkPacket.h"

namespace {

using Buffs = HomeFixture;

// Drives the BuffProxy singleton from both ends: tests put buffs straight into its table through
// the fixture, or serialize a message and hand the bytes to one of its handlers, then read back
// the table, the computed numbers or what a listener received. The call is synchronous, so results
// can be checked right after it and the bytes only have to live that long. The table and the
// listeners are state of the proxy, so the order of steps within a test matters. One test goes
// through the message registry instead, to check that the binding leads to the same handler.
template <typename Message>
void feed(void (BuffProxy::*handler)(const unsigned char*, unsigned short), const std::string& bytes) {
    (BuffProxy::getInstance().get()->*handler)(reinterpret_cast<const unsigned char*>(bytes.data()),
                                               static_cast<unsigned short>(bytes.size()));
}

TEST_F(Buffs, FixedAttributeFormula) {
    struct Case {
        const char* what;
        float base;
        int attribute;
        bool withCommon;
        bool percentOnly;
        float expected;
    };
    // Each buff has a fixed amount, a percentage in ten-thousandths and a sign flag that is
    // positive unless given. Buffs 169 and 171 act as common buffs, added to those of their group
    // when the caller asks for it.
    setBuff(116, 200, 1500);
    setBuff(117, 200, 1500, false);
    setBuff(118, 0, 2000, false);
    setBuff(143, 20, 0);
    setBuff(104, 300, 1000);
    setBuff(169, 50, 500);
    setBuff(110, 10, 100);
    setBuff(171, 5, 0, false);
    setBuff(112, 10, 100);
    // The fixed amounts are added first, then the percentage is applied: (1000 + 200) * 1.15 =
    // 1380. A negative flag turns only the percentage: 1200 * 0.85 = 1020. With the common buff
    // both parts add up, so 104 with 169 gives (1000 + 300 + 50) * 1.15, and percent-only leaves
    // 1000 * 1.15 = 1150. Buff 171 is flagged negative, yet its fixed 5 is still added: (100 + 10
    // + 5) * 1.01.
    for (const Case& c : {
             Case{"own buff", 1000, 116, false, false, 1380},
             Case{"negative flag lowers by the percentage", 1000, 117, false, false, 1020},
             Case{"percent 2000 negative on 100", 100, 118, false, false, 80},
             Case{"no buff at all", 1000, 119, true, false, 1000},
             Case{"train count: fixed only", 0, 143, true, false, 20},
             Case{"percent-only drops both fixed amounts of 104 and 169", 1000, 104, true, true, 1150},
             Case{"both fixed amounts without percent-only", 1000, 104, true, false, 1350 * 1.15F},
             Case{"common buff off", 1000, 104, false, false, 1300 * 1.1F},
             Case{"171 fixed is never negated", 100, 110, true, false, 115 * 1.01F},
             Case{"the crystal's protection, the last of the group, takes 171 too", 100, 112, true, false, 115 * 1.01F},
         }) {
        EXPECT_FLOAT_EQ(
            BuffProxy::getInstance()->getBuffFixedAttribute(c.base, c.attribute, c.withCommon, c.percentOnly),
            c.expected)
            << c.what;
    }
    EXPECT_FLOAT_EQ(BuffProxy::getInstance()->getBuffFixedAttribute(0, 143, true, false), 20);
    // With the entry gone the same call falls back to the base, which shows that the 20 came from
    // the table.
    BuffProxy::getInstance()->m_buffs.erase(143);
    EXPECT_FLOAT_EQ(BuffProxy::getInstance()->getBuffFixedAttribute(0, 143, true, false), 0);
}

// The last argument selects the percent-only reading. With 169 at 2500, a quarter, that is 1000 *
// 0.25 = 250, otherwise the own fixed amount is taken, 300 * 0.25 = 75. When the common percentage
// is 0, the result is the own fixed amount minus the base, 300 - 1000 = -700, and a negative flag
// on the own buff turns it into 700.
TEST_F(Buffs, AmountAddedForTheInformationPopup) {
    auto buffs = BuffProxy::getInstance();
    setBuff(104, 300, 1000);
    EXPECT_EQ(buffs->getAllBuffValueByType(1000, 104, true), 0) << "no common buff: 0";
    setBuff(169, 0, 2500);
    EXPECT_EQ(buffs->getAllBuffValueByType(1000, 104, true), 250) << "percent-only: base x common percent";
    EXPECT_EQ(buffs->getAllBuffValueByType(1000, 104, false), 75) << "own fixed x common percent";
    setBuff(169, 0, 0);
    EXPECT_EQ(buffs->getAllBuffValueByType(1000, 104, false), -700) << "own fixed - base";
    setBuff(104, 300, 1000, false);
    EXPECT_EQ(buffs->getAllBuffValueByType(1000, 104, false), 700);
    setBuff(116, 5, 5);
    EXPECT_EQ(buffs->getAllBuffValueByType(1000, 116, false), 0) << "outside the common groups";
    EXPECT_TRUE(BuffProxy::isJustUsePer(109));
    EXPECT_TRUE(BuffProxy::isJustUsePer(169));
    EXPECT_FALSE(BuffProxy::isJustUsePer(110));
}

// Each case leaves the range of int, where signed overflow would be undefined, so the sums must be
// done in a wider type and limited at the end.
TEST_F(Buffs, AmountsAddedPastTheirRangeSaturate) {
    constexpr int kMost = std::numeric_limits<int>::max();
    auto buffs = BuffProxy::getInstance();
    setBuff(104, kMost, 1000);
    setBuff(169, 0, kMost);
    EXPECT_EQ(buffs->getAllBuffValueByType(kMost, 104, true), kMost) << "base x common percent";
    EXPECT_EQ(buffs->getAllBuffValueByType(0, 104, false), kMost) << "own fixed x common percent";
    setBuff(169, 0, 0);
    EXPECT_EQ(buffs->getAllBuffValueByType(-kMost, 104, false), kMost) << "own fixed - base";
    setBuff(104, kMost, 1000, false);
    // The sign is applied before limiting: twice the largest int, negated, ends at the smallest
    // int. Limiting first and negating afterwards would stop one short of it.
    EXPECT_EQ(buffs->getAllBuffValueByType(-kMost, 104, false), std::numeric_limits<int>::min());
}

// The login list replaces the whole table, so buff 7 set beforehand is gone. Of two nodes with the
// same type the first is kept, value 2 and not 9. Listeners from before the login are dropped as
// well, so an answer that arrives later must find none and still be handled.
TEST_F(Buffs, LoginTableKeepsTheFirstNodeAndDropsListeners) {
    auto buffs = BuffProxy::getInstance();
    int calls = 0;
    buffs->setProfileListener([&calls](const DataStruct::BriefAttributeInfo&) { ++calls; });
    setBuff(7, 1, 1);
    MsgProto::SBufferNodeList list;
    auto* first = list.add_m_buffnode();
    first->set_m_etype(MsgProto::EAttrTypeDef(115));
    first->set_m_val(2);
    auto* second = list.add_m_buffnode();
    second->set_m_etype(MsgProto::EAttrTypeDef(115));
    second->set_m_val(9);
    buffs->initalizeBuffer(list);
    ASSERT_NE(buffs->getBuffVoByType(115), nullptr);
    EXPECT_EQ(buffs->getBuffVoByType(115)->m_fixed, 2);
    EXPECT_EQ(buffs->getBuffVoByType(7), nullptr) << "the table is replaced";
    EXPECT_FALSE(buffs->m_profileListener);

    const std::string profile = MsgProto::MsgS2CAckRoleMiniInfo().SerializeAsString();
    feed<MsgProto::MsgS2CAckRoleMiniInfo>(&BuffProxy::handleMsgS2CAckRoleMiniInfo, profile);
    EXPECT_EQ(calls, 0) << "an answer without a listener is dropped";
}

// An update works on single entries: a type not yet in the table is inserted without a notice, and
// a known one is overwritten and announced. That is why the same node is sent twice, with 3 and
// then 4, before a notice is expected. The sign flag is taken over with the value.
TEST_F(Buffs, UpdateAddsSilentlyAndAnnouncesAChangedMarchCount) {
    MsgProto::MsgS2CUpdateBuffer update;
    auto* node = update.add_m_bufs();
    node->set_m_etype(MsgProto::EAttrTypeDef(115));
    node->set_m_val(3);
    feed<MsgProto::MsgS2CUpdateBuffer>(&BuffProxy::handleMsgS2CUpdateBuffer, update.SerializeAsString());
    EXPECT_EQ(count(LayerMessage::MT_army_changed), 0) << "a first insertion raises nothing";
    node->set_m_val(4);
    node->set_m_is_add(false);
    feed<MsgProto::MsgS2CUpdateBuffer>(&BuffProxy::handleMsgS2CUpdateBuffer, update.SerializeAsString());
    EXPECT_EQ(count(LayerMessage::MT_army_changed), 1);
    const auto* buff = BuffProxy::getInstance()->getBuffVoByType(115);
    ASSERT_NE(buff, nullptr);
    EXPECT_EQ(buff->m_fixed, 4);
    EXPECT_FALSE(buff->m_positive);

    // Half a message changes nothing.
    node->set_m_val(99);
    // Cutting the last byte makes the message fail to parse. The 99 must not reach the table, so
    // parsing has to succeed before any entry is touched.
    const std::string bytes = update.SerializeAsString();
    feed<MsgProto::MsgS2CUpdateBuffer>(&BuffProxy::handleMsgS2CUpdateBuffer, bytes.substr(0, bytes.size() - 1));
    EXPECT_EQ(BuffProxy::getInstance()->getBuffVoByType(115)->m_fixed, 4);
}

// A frame is the two-byte message id followed by the serialized body. Sending one through the
// registry covers the lookup by id and the removal of the id before the handler parses the rest.
TEST_F(Buffs, TheMessageTableDeliversTheUpdate) {
    MessageHandle registry;
    registerMessageTable(registry);
    MsgProto::MsgS2CUpdateBuffer update;
    auto* node = update.add_m_bufs();
    node->set_m_etype(MsgProto::EAttrTypeDef(124));
    node->set_m_per(1500);
    std::string frame(2, '\0');
    frame[0] = static_cast<char>(MsgProto::MSG_MsgS2CUpdateBuffer & 0xFF);  // the id, little-endian
    frame[1] = static_cast<char>(MsgProto::MSG_MsgS2CUpdateBuffer >> 8);
    frame += update.SerializeAsString();
    registry.handSocketPacket(
        NetworkPacket(reinterpret_cast<const unsigned char*>(frame.data()), static_cast<std::uint16_t>(frame.size())));
    ASSERT_NE(BuffProxy::getInstance()->getBuffVoByType(124), nullptr);
    EXPECT_EQ(BuffProxy::getInstance()->getBuffVoByType(124)->m_percent, 1500);
    EXPECT_TRUE(registry.isBound(MsgProto::MSG_MsgS2CAckAttrInfo));
    EXPECT_TRUE(registry.isBound(MsgProto::MSG_MsgS2CAckRoleMiniInfo));
}

// The answer holds four figures: two of the same kind, one without a kind and one of an unknown
// kind. The sheet is keyed by kind, so two entries remain: the first army figure, 500, and the 77,
// which falls under the default kind.
TEST_F(Buffs, AttributeSheetSkipsFiguresOfAnUnknownKind) {
    MsgProto::MsgS2CAckAttrInfo answer;
    answer.set_m_rid(42);
    answer.set_m_name("Vega");
    answer.set_m_guild_short_name("VG");
    answer.set_m_lv(12);
    auto* power = answer.add_m_atts();
    power->set_m_type(MsgProto::CityAllNumDef::E_power_army);
    power->set_m_val(500);
    auto* again = answer.add_m_atts();
    again->set_m_type(MsgProto::CityAllNumDef::E_power_army);
    again->set_m_val(1);
    auto* absent = answer.add_m_atts();
    absent->set_m_val(77);
    // The extra figure is appended as raw bytes because the generated setter takes only known
    // kinds. Protobuf allows this: an element of a repeated field added at the end is parsed as
    // one more element. For a closed enum, an unknown number is kept among the unknown fields and
    // the field reads as unset, so the handler has to tell this from a kind left out.
    std::string bytes = answer.SerializeAsString();
    // A figure whose kind (field 1) is 999, which the schema does not know, with m_val 5: field 6 of the answer.
    bytes += std::string("\x32\x05\x08\xE7\x07\x10\x05", 7);

    DataStruct::BriefAttributeInfo brief;
    std::unordered_map<int, DataStruct::AttributeInfo> sheet;
    // The listener copies what it gets into the locals, which outlive the call below; the checks
    // then run on these copies.
    BuffProxy::getInstance()->setAttributeSheetListener(
        [&](const DataStruct::BriefAttributeInfo& who, const std::unordered_map<int, DataStruct::AttributeInfo>& all) {
            brief = who;
            sheet = all;
        });
    feed<MsgProto::MsgS2CAckAttrInfo>(&BuffProxy::handleMsgS2CAckAttrInfo, bytes);
    EXPECT_EQ(brief.m_roleId, 42U);
    EXPECT_EQ(brief.m_name, "Vega");
    EXPECT_EQ(brief.m_guildShortName, "VG");
    EXPECT_EQ(brief.m_level, 12U);
    ASSERT_EQ(sheet.size(), 2U) << "the unknown kind is not taken for the power sum";
    EXPECT_EQ(sheet.at(MsgProto::CityAllNumDef::E_power_army).m_value, 500U) << "the first figure of a kind wins";
    EXPECT_EQ(sheet.at(MsgProto::CityAllNumDef::E_power_sum).m_value, 77U) << "an absent kind is the default";
}

// The kill count lies above the 32-bit range, so a narrower field anywhere on the way would change
// it. The equipment ids must keep the order in which they were sent.
TEST_F(Buffs, ShortProfileCarriesItsFields) {
    MsgProto::MsgS2CAckRoleMiniInfo answer;
    answer.set_m_rid(7);
    answer.set_m_guildmininame("AB");
    answer.set_m_power(900);
    answer.set_m_kill_soldiers(5000000000ULL);
    answer.add_m_equips(3);
    answer.add_m_equips(4);
    DataStruct::BriefAttributeInfo brief;
    BuffProxy::getInstance()->setProfileListener([&](const DataStruct::BriefAttributeInfo& who) { brief = who; });
    feed<MsgProto::MsgS2CAckRoleMiniInfo>(&BuffProxy::handleMsgS2CAckRoleMiniInfo, answer.SerializeAsString());
    EXPECT_EQ(brief.m_roleId, 7U);
    EXPECT_EQ(brief.m_guildShortName, "AB");
    EXPECT_EQ(brief.m_power, 900U);
    EXPECT_EQ(brief.m_killCount, 5000000000ULL);
    EXPECT_EQ(brief.m_equipIds, (std::vector<int>{3, 4}));
}

}  // namespace
