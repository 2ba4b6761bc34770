// The schema of every configuration table, as the generated code has it: a row record whose fields are numbered
// 1 to n in their order, optional numbers and texts or unpacked lists of numbers, without defaults, field 1 the row's
// number; and beside it the list record of the rows.
#include <google/protobuf/descriptor.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Protocol/tables/achivementlevels.pb.h"
#include "Protocol/tables/achivementtask.pb.h"
#include "Protocol/tables/activescorereward.pb.h"
#include "Protocol/tables/aircraft.pb.h"
#include "Protocol/tables/aircraftlvup.pb.h"
#include "Protocol/tables/aircraftstar.pb.h"
#include "Protocol/tables/aircraftstrth.pb.h"
#include "Protocol/tables/allianccontribution.pb.h"
#include "Protocol/tables/allianccontributionrate.pb.h"
#include "Protocol/tables/alliancebuild.pb.h"
#include "Protocol/tables/allianceexp.pb.h"
#include "Protocol/tables/alliancmagic.pb.h"
#include "Protocol/tables/alliancreset.pb.h"
#include "Protocol/tables/army.pb.h"
#include "Protocol/tables/bankcycle.pb.h"
#include "Protocol/tables/bankguild.pb.h"
#include "Protocol/tables/banklimit.pb.h"
#include "Protocol/tables/blwords.pb.h"
#include "Protocol/tables/boss.pb.h"
#include "Protocol/tables/bossreward.pb.h"
#include "Protocol/tables/build.pb.h"
#include "Protocol/tables/city.pb.h"
#include "Protocol/tables/citybuff.pb.h"
#include "Protocol/tables/config.pb.h"
#include "Protocol/tables/dropequip.pb.h"
#include "Protocol/tables/dropfirst.pb.h"
#include "Protocol/tables/droprandom.pb.h"
#include "Protocol/tables/dungeons.pb.h"
#include "Protocol/tables/equipattr.pb.h"
#include "Protocol/tables/equipbase.pb.h"
#include "Protocol/tables/equipstrength.pb.h"
#include "Protocol/tables/error.pb.h"
#include "Protocol/tables/eventbase.pb.h"
#include "Protocol/tables/eventfunction.pb.h"
#include "Protocol/tables/exp.pb.h"
#include "Protocol/tables/fbshare.pb.h"
#include "Protocol/tables/functiondes.pb.h"
#include "Protocol/tables/gift.pb.h"
#include "Protocol/tables/gold.pb.h"
#include "Protocol/tables/guidestep.pb.h"
#include "Protocol/tables/guildflag.pb.h"
#include "Protocol/tables/initial.pb.h"
#include "Protocol/tables/item.pb.h"
#include "Protocol/tables/localization.pb.h"
#include "Protocol/tables/magic.pb.h"
#include "Protocol/tables/mailtype.pb.h"
#include "Protocol/tables/mapitem.pb.h"
#include "Protocol/tables/monster.pb.h"
#include "Protocol/tables/nationality.pb.h"
#include "Protocol/tables/newres.pb.h"
#include "Protocol/tables/newsuperres.pb.h"
#include "Protocol/tables/notice.pb.h"
#include "Protocol/tables/npc.pb.h"
#include "Protocol/tables/officer.pb.h"
#include "Protocol/tables/onlinereward.pb.h"
#include "Protocol/tables/onlinerewarditem.pb.h"
#include "Protocol/tables/packageholiday.pb.h"
#include "Protocol/tables/packagepush.pb.h"
#include "Protocol/tables/picture.pb.h"
#include "Protocol/tables/planet.pb.h"
#include "Protocol/tables/planetreward.pb.h"
#include "Protocol/tables/playerimage.pb.h"
#include "Protocol/tables/property.pb.h"
#include "Protocol/tables/push.pb.h"
#include "Protocol/tables/recharge.pb.h"
#include "Protocol/tables/rechargeshop.pb.h"
#include "Protocol/tables/relic.pb.h"
#include "Protocol/tables/relicinspire.pb.h"
#include "Protocol/tables/resources.pb.h"
#include "Protocol/tables/robot.pb.h"
#include "Protocol/tables/sayhi_reward.pb.h"
#include "Protocol/tables/sayhi_ui.pb.h"
#include "Protocol/tables/scorepackage.pb.h"
#include "Protocol/tables/scout.pb.h"
#include "Protocol/tables/search.pb.h"
#include "Protocol/tables/shop.pb.h"
#include "Protocol/tables/soldier.pb.h"
#include "Protocol/tables/soldierskill.pb.h"
#include "Protocol/tables/sound.pb.h"
#include "Protocol/tables/specialmap.pb.h"
#include "Protocol/tables/speedup.pb.h"
#include "Protocol/tables/talent.pb.h"
#include "Protocol/tables/talentskill.pb.h"
#include "Protocol/tables/task.pb.h"
#include "Protocol/tables/thirdaccount.pb.h"
#include "Protocol/tables/tips.pb.h"
#include "Protocol/tables/train.pb.h"
#include "Protocol/tables/turret.pb.h"
#include "Protocol/tables/vip.pb.h"
#include "Protocol/tables/vipdes.pb.h"
#include "Protocol/tables/weeklyactivity.pb.h"
#include "Protocol/tables/weeklychild.pb.h"
#include "Protocol/tables/weeklyranking.pb.h"
#include "Protocol/tables/weeklyscore.pb.h"

namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;

// Every schema file of the tables, by its row record.
const std::vector<const Descriptor*>& everyTable() {
    // Built on the first call and kept for the life of the program, so both uses in the test below
    // walk the same list. The pointers are not owned here: each descriptor belongs to protobuf's
    // generated pool, which outlives the test. A new table needs its include above, its entry here
    // and a higher count in the test.
    static const std::vector<const Descriptor*> tables{
        TableProto::achivementlevels::descriptor(),
        TableProto::achivementtask::descriptor(),
        TableProto::activescorereward::descriptor(),
        TableProto::aircraft::descriptor(),
        TableProto::aircraftlvup::descriptor(),
        TableProto::aircraftstar::descriptor(),
        TableProto::aircraftstrth::descriptor(),
        TableProto::allianccontribution::descriptor(),
        TableProto::allianccontributionrate::descriptor(),
        TableProto::alliancebuild::descriptor(),
        TableProto::allianceexp::descriptor(),
        TableProto::alliancmagic::descriptor(),
        TableProto::alliancreset::descriptor(),
        TableProto::army::descriptor(),
        TableProto::bankcycle::descriptor(),
        TableProto::bankguild::descriptor(),
        TableProto::banklimit::descriptor(),
        TableProto::blwords::descriptor(),
        TableProto::boss::descriptor(),
        TableProto::bossreward::descriptor(),
        TableProto::build::descriptor(),
        TableProto::city::descriptor(),
        TableProto::citybuff::descriptor(),
        TableProto::config::descriptor(),
        TableProto::dropequip::descriptor(),
        TableProto::dropfirst::descriptor(),
        TableProto::droprandom::descriptor(),
        TableProto::dungeons::descriptor(),
        TableProto::equipattr::descriptor(),
        TableProto::equipbase::descriptor(),
        TableProto::equipstrength::descriptor(),
        TableProto::error::descriptor(),
        TableProto::eventbase::descriptor(),
        TableProto::eventfunction::descriptor(),
        TableProto::exp::descriptor(),
        TableProto::fbshare::descriptor(),
        TableProto::functiondes::descriptor(),
        TableProto::gift::descriptor(),
        TableProto::gold::descriptor(),
        TableProto::guidestep::descriptor(),
        TableProto::guildflag::descriptor(),
        TableProto::initial::descriptor(),
        TableProto::item::descriptor(),
        TableProto::localization::descriptor(),
        TableProto::magic::descriptor(),
        TableProto::mailtype::descriptor(),
        TableProto::mapitem::descriptor(),
        TableProto::monster::descriptor(),
        TableProto::nationality::descriptor(),
        TableProto::newres::descriptor(),
        TableProto::newsuperres::descriptor(),
        TableProto::notice::descriptor(),
        TableProto::npc::descriptor(),
        TableProto::officer::descriptor(),
        TableProto::onlinereward::descriptor(),
        TableProto::onlinerewarditem::descriptor(),
        TableProto::packageholiday::descriptor(),
        TableProto::packagepush::descriptor(),
        TableProto::picture::descriptor(),
        TableProto::planet::descriptor(),
        TableProto::planetreward::descriptor(),
        TableProto::playerimage::descriptor(),
        TableProto::property::descriptor(),
        TableProto::push::descriptor(),
        TableProto::recharge::descriptor(),
        TableProto::rechargeshop::descriptor(),
        TableProto::relic::descriptor(),
        TableProto::relicinspire::descriptor(),
        TableProto::resources::descriptor(),
        TableProto::robot::descriptor(),
        TableProto::sayhi_reward::descriptor(),
        TableProto::sayhi_ui::descriptor(),
        TableProto::scorepackage::descriptor(),
        TableProto::scout::descriptor(),
        TableProto::search::descriptor(),
        TableProto::shop::descriptor(),
        TableProto::soldier::descriptor(),
        TableProto::soldierskill::descriptor(),
        TableProto::sound::descriptor(),
        TableProto::specialmap::descriptor(),
        TableProto::speedup::descriptor(),
        TableProto::talent::descriptor(),
        TableProto::talentskill::descriptor(),
        TableProto::task::descriptor(),
        TableProto::thirdaccount::descriptor(),
        TableProto::tips::descriptor(),
        TableProto::train::descriptor(),
        TableProto::turret::descriptor(),
        TableProto::vip::descriptor(),
        TableProto::vipdes::descriptor(),
        TableProto::weeklyactivity::descriptor(),
        TableProto::weeklychild::descriptor(),
        TableProto::weeklyranking::descriptor(),
        TableProto::weeklyscore::descriptor(),
    };
    // Returning a reference is sound because the vector is static; the range loop in the test
    // iterates over it directly, without a copy.
    return tables;
}

// Walks the descriptors that the generated code carries, so no table data is loaded. For each
// table it checks the schema file, then each field of the row, then the list record that wraps the
// rows. Most checks are EXPECT, so one run reports many differences; an ASSERT stands where the
// following lines would otherwise use a missing field or record, and its failure ends the whole
// test, leaving the later tables unchecked.
TEST(TableSchemas, EveryRowIsNumberedOneToNInOrderWithNumbersTextsAndListsOfNumbersOnly) {
    // Ties the list to a fixed number of tables, so an entry dropped from or added to everyTable()
    // is noticed. As an EXPECT it lets the loop still check the tables that are listed.
    EXPECT_EQ(everyTable().size(), 94u);
    for (const Descriptor* row : everyTable()) {
        // Adds the record's full name, such as TableProto.aircraft, to each failure in this pass;
        // without it a failure in the loop would not tell which table it came from.
        SCOPED_TRACE(row->full_name());
        EXPECT_EQ(row->file()->package(), "TableProto");
        // Counts the top-level messages of the schema file: the row and its list record. A third
        // message, or a missing list, fails here.
        EXPECT_EQ(row->file()->message_type_count(), 2);
        // Must come before the field checks: with no fields the loop below would pass without
        // checking anything, and row->field(0) after it would be out of range.
        ASSERT_GT(row->field_count(), 0);
        for (int at = 0; at < row->field_count(); ++at) {
            // field(at) goes by place in the declaration, from 0, not by field number; that is
            // what lets the next check compare the two.
            const FieldDescriptor* field = row->field(at);
            SCOPED_TRACE(field->name());
            // The number, not the name, identifies a field in the serialized bytes. Numbers 1, 2,
            // 4 fail at index 2, where 3 is expected; swapping two declarations without
            // renumbering them fails at both places.
            EXPECT_EQ(field->number(), at + 1) << "numbered in order without gaps";
            EXPECT_TRUE(field->name().starts_with("m_"));
            // A required field would make parsing fail for any row that lacks it; an optional or
            // repeated one may be absent.
            EXPECT_FALSE(field->is_required());
            // True only when the schema spells out a default. Without one, an absent number reads
            // as 0 and an absent text as empty.
            EXPECT_FALSE(field->has_default_value());
            if (field->is_repeated()) {
                // Lists hold numbers only, so a repeated text or a nested record in a row fails
                // here.
                EXPECT_EQ(field->type(), FieldDescriptor::TYPE_UINT32);
                // Packing changes the bytes. The list 1, 2, 3 in field 4 is written unpacked as 20
                // 01 20 02 20 03, with a tag before each value, but packed as 22 03 01 02 03, with
                // one tag and a length.
                EXPECT_FALSE(field->is_packed());
            } else {
                // Texts are declared as bytes, so a field of type string fails here although both
                // are length-delimited on the wire. Signed, 64-bit and floating types fail too,
                // and the message then names the type found.
                EXPECT_TRUE(field->type() == FieldDescriptor::TYPE_UINT32 ||
                            field->type() == FieldDescriptor::TYPE_BYTES)
                    << field->type_name();
            }
        }
        // Index 0 is the first declared field, which the loop above has checked to carry number 1.
        const FieldDescriptor* id = row->field(0);
        EXPECT_FALSE(id->is_repeated());
        EXPECT_EQ(id->type(), FieldDescriptor::TYPE_UINT32) << "field 1 is the row's number";

        // The list record: the row ids, never read, then the rows.
        const Descriptor* list = row->file()->FindMessageTypeByName(row->name() + "vector");
        // The lookup goes by the row's plain name without the package, so aircraft needs
        // aircraftvector in the same schema file. It gives null when there is no such message,
        // hence the ASSERT before list is used.
        ASSERT_NE(list, nullptr);
        // Guards the calls to field(0) and field(1) below, which need both fields to exist.
        ASSERT_EQ(list->field_count(), 2);
        EXPECT_EQ(list->field(0)->name(), "m_ids");
        EXPECT_EQ(list->field(0)->number(), 1);
        EXPECT_TRUE(list->field(0)->is_repeated());
        EXPECT_EQ(list->field(1)->name(), "m_datas");
        EXPECT_EQ(list->field(1)->number(), 2);
        EXPECT_TRUE(list->field(1)->is_repeated());
        // Comparing pointers is enough, since a pool holds a single descriptor for each message.
        // It proves that the list holds this table's own row type and not that of another table;
        // for a field that is not a message, message_type() is null and the check fails.
        EXPECT_EQ(list->field(1)->message_type(), row);
    }
}

}  // namespace
