/*
 * Builds message bodies meant to strain a parser and the code behind it: valid bodies cut short,
 * random bytes, and well-formed messages whose fields hold extreme values. The last kind is made
 * through protobuf reflection: a walk over the descriptor fills each field by its C++ type and
 * goes down into nested messages until a depth limit. Typed updates then get a second step that
 * replaces their raw values with ones matched to the kinds beside them, looked up in a table of
 * names. The choices draw on the one generator m_random, so adding, removing or moving a draw
 * changes what the same generator state yields from there on. Size is held down twice, by shorter
 * nested lists while filling and by a check of the finished body against the frame limit.
 */
#include "support/MessageMutator.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include "net/connection/WireFrame.h"
#include "support/ExtremeMessage.h"

namespace {

using google::protobuf::FieldDescriptor;

// Deep enough to reach every nested list of the protocol, shallow enough that a message stays small.
constexpr int kMaxDepth = 4;
// A list has 0, 1, a few or many elements; many is kept modest so that a body fits a frame.
constexpr std::size_t kManyElements = 40;
// The upper end is included: a random body has 0 to 600 bytes.
constexpr std::size_t kMaxRandomBytes = 600;
// The ids and numbers that no table knows.
constexpr std::array<std::int64_t, 4> kUnknownIds = {999999999, 123456789, 7777777, -424242};

// The entries are views, so a text with a NUL inside must give its length: built from the bare
// literal, "a\0b" would end after the "a".
constexpr std::array<std::string_view, 10> kHostileTexts = {
    "",
    "%n%s%s%s%x%p%n",
    "\xff\xfe\xfd",
    "\xc3",                       // a sequence cut off
    "\xc0\xaf",                   // an overlong slash
    "\xed\xa0\x80",               // a lone surrogate
    std::string_view("a\0b", 3),  // a NUL inside
    "\xe4\xb8\xad\xe6",           // Chinese, cut off
    "{0}{1}%1$s\\n<br>",
    "\xf4\x90\x80\x80",  // past the last code point
};

// The structure that the value of a typed update's kind holds, for the kinds whose value is one; the values of the
// other kinds are little-endian numbers or text.
struct Carried {
    // All three are names as the schema spells them, without the package. They are compared as
    // text, so a renamed message or enumerator breaks no build here; unknownStructures() is what
    // reports such a row.
    std::string_view update;
    std::string_view kind;
    std::string_view structure;
};
// A pair of update and kind must stand here once only: typedValue() keeps the last match and
// structureOfKind() returns the first, so a second row for the same pair would make the two
// disagree.
constexpr Carried kCarried[] = {
    {"MsgS2CUpdateRoleInfo", "E_army_update", "RoleArmy"},
    {"MsgS2CUpdateRoleInfo", "E_Soldiers", "RoleSoldier"},
    {"MsgS2CUpdateRoleInfo", "E_Item", "SKeyValuePair"},
    {"MsgS2CUpdateRoleInfo", "E_Tech_Lvup", "TechLvup"},
    {"MsgS2CUpdateRoleInfo", "E_Tech_Update", "TechLvup"},
    {"MsgS2CUpdateRoleInfo", "E_Build", "RoleBuild"},
    {"MsgS2CUpdateRoleInfo", "E_Worker", "RoleWorker"},
    {"MsgS2CUpdateRoleInfo", "E_CityDef", "CityDef"},
    {"MsgS2CUpdateRoleInfo", "E_talent", "TalentInfo"},
    {"MsgS2CUpdateRoleInfo", "E_talentskill", "RoleTalentSkill"},
    {"MsgS2CUpdateRoleInfo", "E_talentAll", "RoleTalent"},
    {"MsgS2CUpdateRoleInfo", "E_fun_food", "FunRes"},
    {"MsgS2CUpdateRoleInfo", "E_fun_iron", "FunRes"},
    {"MsgS2CUpdateRoleInfo", "E_fun_cry", "FunRes"},
    {"MsgS2CUpdateRoleInfo", "E_fun_hospital", "FunSoldierRelive"},
    {"MsgS2CUpdateRoleInfo", "E_fun_grave", "FunSoldierRelive"},
    {"MsgS2CUpdateRoleInfo", "E_fun_train_add", "SoldierTrain"},
    {"MsgS2CUpdateRoleInfo", "E_fun_equip_update", "Equip"},
    {"MsgS2CUpdateRoleInfo", "E_task_update", "Task"},
    {"MsgS2CUpdateRoleInfo", "E_udpate_item_buf", "ItemFunBuffer"},
    {"MsgS2CUpdateRoleInfo", "E_updata_city_pos", "WorldView"},
    {"MsgS2CUpdateRoleInfo", "E_updata_special_buff", "SpecialBuffInfo"},
    {"MsgS2CUpdateRoleInfo", "E_Event_Movetome_enermy", "IntelligenceVec"},
    {"MsgS2CUpdateRoleInfo", "E_RechargeInfo_Update", "RechargeVector"},
    {"MsgS2CUpdateRoleInfo", "E_RedPoint", "RedPoint"},
    {"MsgS2CUpdateRoleInfo", "E_MonthlyCard_Update", "MonthlyCard"},
    {"MsgS2CUpdateRoleInfo", "E_Speedup", "Speedup"},
    {"MsgS2CUpdateRoleInfo", "E_OnlineGift", "OnlineGift"},
    {"MsgS2CUpdateRoleInfo", "E_RelicData", "RelicData"},
    {"MsgS2CUpdateRoleInfo", "E_GuildTech", "RoleGuildTechInfo"},
    {"MsgS2CUpdateRoleInfo", "E_Movetome_Army_Time", "ArmyTimeInfo"},
    {"MsgS2CUpdateRoleInfo", "E_DailyTask_Score_Update", "DailyTaskScore"},
    {"MsgS2CUpdateRoleInfo", "E_AircraftData", "AircraftData"},
    {"MsgS2CUpdateRoleInfo", "E_BankDeposit", "Deposit"},
    {"MsgS2CUpdateRoleInfo", "E_SayHi_Update", "SayHi"},
    {"MsgS2CUpdateGuild", "get_guild_info", "GuildDB"},
    {"MsgS2CUpdateGuild", "get_members", "GuildMemberVector"},
    {"MsgS2CUpdateGuild", "get_member_add", "GuildMember"},
    {"MsgS2CUpdateGuild", "get_member_update", "GuildMember"},
    {"MsgS2CUpdateGuild", "get_joinmems", "GuildJoinVector"},
    {"MsgS2CUpdateGuild", "get_joinmem_add", "GuildMemberReqJoin"},
    {"MsgS2CUpdateGuild", "get_build_update", "GuildBuild"},
    {"MsgS2CUpdateGuild", "get_fightreport_update", "GuildFightingReport"},
    {"MsgS2CUpdateGuild", "get_build_all", "GuildBuildVector"},
    {"MsgS2CUpdateGuild", "get_supermine_all", "GuildSuperMineVector"},
    {"MsgS2CUpdateGuild", "get_guild_tech_one", "GuildTechNode"},
    {"MsgS2CUpdateGuild", "get_guild_tech_all", "GuildTech"},
    {"MsgS2CUpdateGuild", "get_guild_buffer_all", "SBufferNodeList"},
    {"MsgS2CUpdateGuild", "get_guild_buffer_chg", "SBufferNode"},
    {"MsgS2CUpdateGuild", "get_guild_total_deposit", "GuildDepositList"},
    {"MsgS2CTeamFightUpdate", "E_teamfight_new", "TeamFight"},
    {"MsgS2CTeamFightUpdate", "E_update_mem_update", "TeamFightMember"},
};

// Takes the lowest byte first by shifting, so the result does not depend on the byte order of the
// machine. For example 258 (0x0102) in 4 bytes gives 02 01 00 00. A number too big for the size
// loses its upper bytes.
std::string littleEndian(std::uint64_t number, std::size_t size) {
    std::string bytes;
    for (std::size_t byte = 0; byte < size; ++byte, number >>= 8) bytes += static_cast<char>(number & 0xff);
    return bytes;
}

// Looks among the message types generated into the program, so "RoleArmy" is sought as
// "MsgProto.RoleArmy". Null when there is no such message, which callers have to check.
const google::protobuf::Descriptor* structureNamed(std::string_view name) {
    return google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName("MsgProto." + std::string(name));
}

// A message of the typed-update shape: repeated kinds in m_types and their values, side by side, in m_values.
struct TypedFields {
    const FieldDescriptor* kinds = nullptr;
    const FieldDescriptor* values = nullptr;
};
// Judges a message by its fields rather than its name: m_types must be a repeated enum and
// m_values repeated bytes. Gives both fields or neither, so callers need to test only one of them.
TypedFields typedFields(const google::protobuf::Descriptor& type) {
    const FieldDescriptor* kinds = type.FindFieldByName("m_types");
    const FieldDescriptor* values = type.FindFieldByName("m_values");
    if (!kinds || !values || !kinds->is_repeated() || kinds->cpp_type() != FieldDescriptor::CPPTYPE_ENUM ||
        !values->is_repeated() || values->type() != FieldDescriptor::TYPE_BYTES)
        return {};
    return {kinds, values};
}

}  // namespace

// A number from 0 to bound - 1. A bound of 0 gives 0 without a draw; without that case bound - 1
// would wrap round to the largest size_t. Callers rely on this for empty strings.
std::size_t MessageMutator::below(std::size_t bound) {
    return bound == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, bound - 1)(m_random);
}

// Each of the three forms is equally likely.
std::string MessageMutator::body(const google::protobuf::Descriptor& type) {
    constexpr std::array forms = {Form::cutShort, Form::randomBytes, Form::extreme};
    return body(type, forms[below(forms.size())]);
}

std::string MessageMutator::body(const google::protobuf::Descriptor& type, Form form) {
    switch (form) {
        case Form::cutShort: {
            // With a body of 10 bytes the cut keeps 0 to 9 of them. It may fall inside a tag, a
            // number or a nested message, or just between two fields, in which case what is left
            // still parses.
            std::string whole = extremeBody(type);
            // Cut inside the body: at least one byte goes, and an empty body stays empty.
            return whole.substr(0, below(whole.size()));
        }
        case Form::randomBytes: {
            std::string bytes(below(kMaxRandomBytes + 1), '\0');
            for (char& byte : bytes) byte = static_cast<char>(below(256));
            return bytes;
        }
        case Form::extreme: return extremeBody(type);
    }
    return {};
}

// Fills a fresh message and serializes it, up to eight times, until the bytes fit
// WireFrame::kMaxBodySize. An empty result is itself a valid encoding, that of a message with
// nothing set, but it is also what a type without a prototype gives.
std::string MessageMutator::extremeBody(const google::protobuf::Descriptor& type) {
    const google::protobuf::Message* prototype =
        google::protobuf::MessageFactory::generated_factory()->GetPrototype(&type);
    if (!prototype) return {};
    // A body too big for a frame is filled again; the empty message is the last resort.
    for (int attempt = 0; attempt < 8; ++attempt) {
        // The factory keeps the prototype; what New() returns belongs to the caller, hence the
        // unique_ptr. A new message for each attempt keeps the fields of a too large one from
        // staying behind.
        std::unique_ptr<google::protobuf::Message> message(prototype->New());
        fill(*message);
        // Has to follow fill(): it reads the kinds that fill() has just drawn in order to choose
        // the values that go with them.
        fillTypedValues(*message);
        // The partial form does not insist on required fields, which fill() may well have left
        // unset.
        std::string bytes = message->SerializePartialAsString();
        if (bytes.size() <= WireFrame::kMaxBodySize) return bytes;
    }
    return {};
}

// Checks each row of the table against the schema and names those that no longer match, in the
// form "MsgS2CUpdateRoleInfo.E_Item". Such a row raises no error elsewhere: typedValue() would
// quietly give its kind numbers and text only.
std::vector<std::string> MessageMutator::unknownStructures() {
    std::vector<std::string> unknown;
    for (const Carried& carried : kCarried) {
        const google::protobuf::Descriptor* update = structureNamed(carried.update);
        const TypedFields fields = update ? typedFields(*update) : TypedFields{};
        // The order of the tests matters: kinds is null when the update is missing or has another
        // shape, and only past that test may its enum be read.
        if (!fields.kinds || !fields.kinds->enum_type()->FindValueByName(std::string(carried.kind)) ||
            !structureNamed(carried.structure))
            unknown.push_back(std::string(carried.update) + "." + std::string(carried.kind));
    }
    return unknown;
}

// Replaces the unrelated texts that fill() put in m_values with values suited to the kind at the
// same index. Messages of any other shape are left as they are.
void MessageMutator::fillTypedValues(google::protobuf::Message& message) {
    const TypedFields fields = typedFields(*message.GetDescriptor());
    if (!fields.kinds) return;
    const google::protobuf::Reflection& reflection = *message.GetReflection();
    const int kinds = reflection.FieldSize(message, fields.kinds);
    // Mostly one value to each kind; now and then the lists keep the unequal lengths they were filled with.
    const int values = below(4) == 0 ? reflection.FieldSize(message, fields.values) : kinds;
    // Only after the old length has been read above; cleared earlier, the list would count as
    // empty and the unequal case would always give no values.
    reflection.ClearField(&message, fields.values);
    // The structures share what one frame may carry; past that, values are numbers.
    std::size_t left = WireFrame::kMaxBodySize / 2;
    for (int index = 0; index < values; ++index) {
        // A value past the last kind has nothing to match and gets a plain text. With 2 kinds and
        // 7 values, the first two are typed and the other five are texts.
        std::string value = index < kinds
                                ? typedValue(*message.GetDescriptor(), *fields.kinds->enum_type(),
                                             reflection.GetRepeatedEnumValue(message, fields.kinds, index), left)
                                : hostileText();
        // A text may be longer than what is left, so the subtraction stops at zero: with 100 left
        // and a value of 160 bytes, left becomes 0 instead of wrapping round to a huge number.
        left -= std::min(left, value.size());
        reflection.AddString(&message, fields.values, std::move(value));
    }
}

// Makes the bytes for one kind: in three of four cases the structure the table names for it,
// otherwise a number, a stub or a text that does not match the kind. Kinds outside the table get
// only the latter. `room` is what the caller can still spend on structures and texts.
std::string MessageMutator::typedValue(const google::protobuf::Descriptor& update,
                                       const google::protobuf::EnumDescriptor& kinds, int kind, std::size_t room) {
    // Null when the number has no name in the schema, which hostileEnumerator() produces on
    // purpose; the loop below then matches nothing.
    const google::protobuf::EnumValueDescriptor* named = kinds.FindValueByNumber(kind);
    const google::protobuf::Descriptor* structure = nullptr;
    for (const Carried& carried : kCarried) {
        if (named && carried.update == update.name() && carried.kind == named->name())
            structure = structureNamed(carried.structure);
    }
    // Most values of a structure's kind are that structure, well formed and filled with extreme values.
    if (structure && below(4) != 0) {
        const google::protobuf::Message* prototype =
            google::protobuf::MessageFactory::generated_factory()->GetPrototype(structure);
        std::unique_ptr<google::protobuf::Message> value(prototype->New());
        // Starts at depth 1, as the value already sits inside a message. Its lists of messages are
        // thus held to 7 elements from the outset, and it nests one level less than a whole
        // message may.
        fill(*value, 1);
        std::string bytes = value->SerializePartialAsString();
        // A structure that does not fit is dropped, not cut, and the small values below take its
        // place.
        if (bytes.size() <= room) return bytes;
    }
    switch (below(4)) {
        case 0: return littleEndian(hostileUnsigned(std::numeric_limits<std::uint32_t>::max()), sizeof(std::uint32_t));
        case 1: return littleEndian(hostileUnsigned(std::numeric_limits<std::uint64_t>::max()), sizeof(std::uint64_t));
        case 2: return std::string(below(4), '\x7f');  // shorter than any number
        // The length of the text is not measured against the room; only a room already used up
        // turns it into an empty value.
        default: return room > 0 ? hostileText() : std::string();
    }
}

void MessageMutator::fill(google::protobuf::Message& message) {
    fill(message, 0);
}

// Walks the fields in the descriptor's order and recurs through setOne() and addOne(), which pass
// depth + 1 for a nested message. The outermost message has depth 0.
void MessageMutator::fill(google::protobuf::Message& message, int depth) {
    const google::protobuf::Descriptor& type = *message.GetDescriptor();
    for (int index = 0; index < type.field_count(); ++index) {
        // Now and then a field stays unset, as a server that leaves it out.
        if (below(6) == 0) continue;
        fillField(message, *type.field(index), depth);
    }
}

// Sets a single field once, or adds a drawn number of elements to a repeated one. At kMaxDepth
// message fields are left out, single or repeated, which is what ends the recursion for a type
// that contains itself; plain fields are still filled there.
void MessageMutator::fillField(google::protobuf::Message& message, const FieldDescriptor& field, int depth) {
    if (!field.is_repeated()) {
        if (field.cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE && depth >= kMaxDepth) return;
        setOne(message, field, depth);
        return;
    }
    // Each list draws its own length, so that lists meant to run side by side differ.
    static constexpr std::array<std::size_t, 5> kLengths = {0, 1, 2, 7, kManyElements};
    // May be 0, which leaves the list empty. The cut to 7 below is for messages only, so a nested
    // list of numbers or texts can still have 40 elements. Lists of messages inside each other
    // reach at most 40 * 7 * 7 * 7 = 13720 innermost elements along one chain of fields.
    std::size_t length = kLengths[below(kLengths.size())];
    if (field.cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
        if (depth >= kMaxDepth) return;
        // Nested lists of many would multiply into bodies no frame can carry.
        if (depth > 0) length = std::min<std::size_t>(length, 7);
    }
    for (std::size_t count = 0; count < length; ++count) addOne(message, field, depth);
}

// Seven of eight draws are edge values, the last is any number of the range. Both ends are
// included and the result never leaves them, so callers may cast it to the type whose limits they
// passed.
std::int64_t MessageMutator::hostileSigned(std::int64_t lowest, std::int64_t highest) {
    switch (below(8)) {
        case 0: return 0;
        case 1: return highest;
        case 2: return lowest;
        case 3: return -1;
        case 4: return 1;
        case 5: {
            const std::int64_t unknown = kUnknownIds[below(kUnknownIds.size())];
            // The clamp keeps the promise about the range when it is narrower than the ids; the
            // full 32-bit and 64-bit ranges hold all four unchanged.
            return std::clamp(unknown, lowest, highest);
        }
        case 6: return highest - 1;
        default: return std::uniform_int_distribution<std::int64_t>(lowest, highest)(m_random);
    }
}

// The unsigned counterpart of hostileSigned(), with six equally likely cases. The upper end is
// included.
std::uint64_t MessageMutator::hostileUnsigned(std::uint64_t highest) {
    switch (below(6)) {
        case 0: return 0;
        case 1: return highest;
        case 2: return 1;
        // Takes the first id alone because it is positive; a negative one such as the last would
        // turn into a huge number in the cast.
        case 3: return std::min<std::uint64_t>(static_cast<std::uint64_t>(kUnknownIds[0]), highest);
        case 4: return highest - 1;
        default: return std::uniform_int_distribution<std::uint64_t>(0, highest)(m_random);
    }
}

// Draws no ordinary number at all: zero, the two ends, the infinities, NaN and the smallest
// positive double. `highest` should be the limit of the field's own type, so that the finite ends
// survive the cast to float.
double MessageMutator::hostileReal(double highest) {
    switch (below(7)) {
        case 0: return 0;
        case 1: return highest;
        case 2: return -highest;
        case 3: return std::numeric_limits<double>::infinity();
        case 4: return -std::numeric_limits<double>::infinity();
        case 5: return std::numeric_limits<double>::quiet_NaN();
        default: return std::numeric_limits<double>::denorm_min();
    }
}

// Returns a bare number rather than an enumerator, since half of the draws need not have a name.
// The reflection calls that take it are therefore the ones for enum values by number.
int MessageMutator::hostileEnumerator(const FieldDescriptor& field) {
    const google::protobuf::EnumDescriptor& type = *field.enum_type();
    // Half named values, half numbers the schema does not name (the parser keeps those aside).
    if (below(2) == 0 && type.value_count() > 0)
        return type.value(static_cast<int>(below(type.value_count())))->number();
    return static_cast<int>(
        hostileSigned(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Of five equal cases, one is a long text, one a costly one, one a pair of short ones and two a
// single short one. The result may hold NULs and broken UTF-8, so its length must travel with it.
std::string MessageMutator::hostileText() {
    switch (below(5)) {
        case 0: {
            // Long: thousands of two- and three-byte characters, with a broken one somewhere.
            std::string text;
            // 200 to 1399 characters of two or three bytes each, so roughly 400 to 4200 bytes.
            const std::size_t repeats = 200 + below(1200);
            for (std::size_t count = 0; count < repeats; ++count) text += below(2) == 0 ? "\xe6\x98\x9f" : "\xc3\xa9";
            // 0xff occurs nowhere in valid UTF-8. The position counts bytes, not characters, so it
            // can also split a character in two.
            text.insert(below(text.size()), "\xff");
            return text;
        }
        case 2: {
            // A few thousand bytes of one of the kinds that cost a text layout the most.
            constexpr std::size_t kShortest = 256;
            constexpr std::size_t kLongerBy = 4096;
            const extreme::Costly kind = extreme::kCostlyKinds[below(std::size(extreme::kCostlyKinds))];
            // Asks for a length from 256 to 4351.
            return extreme::costlyText(kind, kShortest + below(kLongerBy));
        }
        case 1:
            // Two of them run together.
            return std::string(kHostileTexts[below(kHostileTexts.size())]) +
                   std::string(kHostileTexts[below(kHostileTexts.size())]);
        default: {
            const std::string_view text = kHostileTexts[below(kHostileTexts.size())];
            return std::string(text);
        }
    }
}

// For single fields only; addOne() is its twin for repeated ones, because reflection has separate
// calls for the two. A change to how a type is filled belongs in both.
void MessageMutator::setOne(google::protobuf::Message& message, const FieldDescriptor& field, int depth) {
    const google::protobuf::Reflection& reflection = *message.GetReflection();
    using Limits32 = std::numeric_limits<std::int32_t>;
    using Limits64 = std::numeric_limits<std::int64_t>;
    switch (field.cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32:
            reflection.SetInt32(&message, &field,
                                static_cast<std::int32_t>(hostileSigned(Limits32::min(), Limits32::max())));
            break;
        case FieldDescriptor::CPPTYPE_INT64:
            reflection.SetInt64(&message, &field, hostileSigned(Limits64::min(), Limits64::max()));
            break;
        case FieldDescriptor::CPPTYPE_UINT32:
            reflection.SetUInt32(
                &message, &field,
                static_cast<std::uint32_t>(hostileUnsigned(std::numeric_limits<std::uint32_t>::max())));
            break;
        case FieldDescriptor::CPPTYPE_UINT64:
            reflection.SetUInt64(&message, &field, hostileUnsigned(std::numeric_limits<std::uint64_t>::max()));
            break;
        case FieldDescriptor::CPPTYPE_FLOAT:
            reflection.SetFloat(&message, &field, static_cast<float>(hostileReal(std::numeric_limits<float>::max())));
            break;
        case FieldDescriptor::CPPTYPE_DOUBLE:
            reflection.SetDouble(&message, &field, hostileReal(std::numeric_limits<double>::max()));
            break;
        case FieldDescriptor::CPPTYPE_BOOL: reflection.SetBool(&message, &field, below(2) == 0); break;
        case FieldDescriptor::CPPTYPE_ENUM: reflection.SetEnumValue(&message, &field, hostileEnumerator(field)); break;
        // This C++ type covers string fields and bytes fields alike, so text fields too are given
        // bytes that are not valid UTF-8.
        case FieldDescriptor::CPPTYPE_STRING: reflection.SetString(&message, &field, hostileText()); break;
        // MutableMessage() creates the nested message inside its parent, which owns it. It counts
        // as present even if fill() then skips every field of it.
        case FieldDescriptor::CPPTYPE_MESSAGE: fill(*reflection.MutableMessage(&message, &field), depth + 1); break;
    }
}

// Appends one element on each call, with the same choice of values as setOne(); fillField()
// decides how many there are.
void MessageMutator::addOne(google::protobuf::Message& message, const FieldDescriptor& field, int depth) {
    const google::protobuf::Reflection& reflection = *message.GetReflection();
    using Limits32 = std::numeric_limits<std::int32_t>;
    using Limits64 = std::numeric_limits<std::int64_t>;
    switch (field.cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32:
            reflection.AddInt32(&message, &field,
                                static_cast<std::int32_t>(hostileSigned(Limits32::min(), Limits32::max())));
            break;
        case FieldDescriptor::CPPTYPE_INT64:
            reflection.AddInt64(&message, &field, hostileSigned(Limits64::min(), Limits64::max()));
            break;
        case FieldDescriptor::CPPTYPE_UINT32:
            reflection.AddUInt32(
                &message, &field,
                static_cast<std::uint32_t>(hostileUnsigned(std::numeric_limits<std::uint32_t>::max())));
            break;
        case FieldDescriptor::CPPTYPE_UINT64:
            reflection.AddUInt64(&message, &field, hostileUnsigned(std::numeric_limits<std::uint64_t>::max()));
            break;
        case FieldDescriptor::CPPTYPE_FLOAT:
            reflection.AddFloat(&message, &field, static_cast<float>(hostileReal(std::numeric_limits<float>::max())));
            break;
        case FieldDescriptor::CPPTYPE_DOUBLE:
            reflection.AddDouble(&message, &field, hostileReal(std::numeric_limits<double>::max()));
            break;
        case FieldDescriptor::CPPTYPE_BOOL: reflection.AddBool(&message, &field, below(2) == 0); break;
        case FieldDescriptor::CPPTYPE_ENUM: reflection.AddEnumValue(&message, &field, hostileEnumerator(field)); break;
        case FieldDescriptor::CPPTYPE_STRING: reflection.AddString(&message, &field, hostileText()); break;
        // The new element belongs to the list and is filled in place.
        case FieldDescriptor::CPPTYPE_MESSAGE: fill(*reflection.AddMessage(&message, &field), depth + 1); break;
    }
}

// Tells which structure the table gives for a kind, by the same names that typedValue() uses. Null
// for an update of another shape, a number without a name, a kind whose values are numbers or
// text, or a structure the schema lacks. A result does not promise that a value of that kind
// parses, as typedValue() sometimes puts something else there.
const google::protobuf::Descriptor* MessageMutator::structureOfKind(const google::protobuf::Descriptor& update,
                                                                    int kind) {
    const TypedFields fields = typedFields(update);
    const google::protobuf::EnumValueDescriptor* named =
        fields.kinds ? fields.kinds->enum_type()->FindValueByNumber(kind) : nullptr;
    if (!named) return nullptr;
    for (const Carried& carried : kCarried) {
        if (carried.update == update.name() && carried.kind == named->name()) return structureNamed(carried.structure);
    }
    return nullptr;
}
