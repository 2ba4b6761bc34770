// The shipped sample tables name only what exists: every text key has a text in both languages, and every picture
// or row of another table that a field names is there. A field that names something is declared below.
#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ConfigTestFiles.h"
#include "Protocol/MsgDefine.pb.h"
#include "Protocol/tables/task.pb.h"
#include "base/ResourceNames.h"
#include "config/ConfigFiles.h"
#include "config/ItemManager.h"
#include "config/LocalizationManager.h"
#include "config/TableList.h"
#include "config/rows/ErrorItem.h"
#include "config/rows/TipsItem.h"
#include "config/rows/TurretItem.h"
#include "engine/platform/Settings.h"

namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

// Byte fields that hold no text key: file and screen names, words and names shown as stored, times, notes.
const std::set<std::string> plainFields = {
    "aircraft.m_WorldImg",
    "blwords.m_des",
    "eventbase.m_PreOpenTime",
    "eventbase.m_OpenTime",
    "eventbase.m_CloseTime",
    "eventbase.m_Uiid",
    "fbshare.m_pic_address",
    "guidestep.m_voice",
    "initial.m_KEY",
    "initial.m_Des",
    "mapitem.m_resource",
    "packageholiday.m_opentime",
    "packageholiday.m_closetime",
    "picture.m_Class",
    "picture.m_Subclass",
    "picture.m_Icon",
    "picture.m_Image",
    "property.m_Unity",
    "recharge.m_product_id",
    "soldierskill.m_Name",
    "soldierskill.m_Dec",
    "thirdaccount.m_name",
    "tips.m_name",
    "turret.m_TurretName",
    "weeklyactivity.m_Uiid",
};

struct Reference {
    const char* field;  // table.field
    Item::ItemType target;
};

// Number fields that name a row of a table; 0 names nothing.
const Reference references[] = {
    {"aircraft.m_PicID", Item::IT_picture},
    {"alliancebuild.m_Pic_id", Item::IT_picture},
    {"alliancmagic.m_IconID", Item::IT_picture},
    {"boss.m_Picture", Item::IT_picture},
    {"build.m_PicID", Item::IT_picture},
    {"equipbase.m_PicID", Item::IT_picture},
    {"eventbase.m_Icons", Item::IT_picture},
    {"item.m_Icon", Item::IT_picture},
    {"magic.m_IconID", Item::IT_picture},
    {"monster.m_Picture", Item::IT_picture},
    {"nationality.m_picid", Item::IT_picture},
    {"planet.m_picid", Item::IT_picture},
    {"playerimage.m_picture", Item::IT_picture},
    {"property.m_icon", Item::IT_picture},
    {"rechargeshop.m_icon", Item::IT_picture},
    {"scorepackage.m_pic", Item::IT_picture},
    {"speedup.m_Icon", Item::IT_picture},
    {"talentskill.m_Icon", Item::IT_picture},
    {"turret.m_Icon", Item::IT_picture},
    {"vipdes.m_pic", Item::IT_picture},
    {"weeklyactivity.m_Icons", Item::IT_picture},
    {"activescorereward.m_rewardid", Item::IT_item},
    {"aircraft.m_Piece_id", Item::IT_item},
    {"alliancebuild.m_ConditionId", Item::IT_alliancebuild},
    {"alliancebuild.m_bufftype", Item::IT_property},
    {"army.m_Soldier", Item::IT_soldier},
    {"bossreward.m_item_id", Item::IT_item},
    {"build.m_ConditionId1", Item::IT_build},
    {"build.m_ConditionId2", Item::IT_build},
    {"build.m_Item", Item::IT_item},
    {"build.m_FunctionType1", Item::IT_property},
    {"build.m_FunctionType2", Item::IT_property},
    {"build.m_FunctionType3", Item::IT_property},
    {"build.m_FunctionType4", Item::IT_property},
    {"dungeons.m_Monster", Item::IT_monster},
    {"equipbase.m_Resolve_Item1", Item::IT_item},
    {"equipstrength.m_Item", Item::IT_item},
    {"item.m_BoxItems", Item::IT_item},
    {"magic.m_ConditionId1", Item::IT_magic},
    {"monster.m_AmyId", Item::IT_army},
    {"monster.m_FirstKill", Item::IT_dropfirst},
    {"monster.m_Probably_Item", Item::IT_item},
    {"packageholiday.m_packageid", Item::IT_rechargeshop},
    {"recharge.m_rechargeshop_id", Item::IT_rechargeshop},
    {"soldier.m_SoldierSkill1", Item::IT_soldierskill},
    {"soldier.m_SoldierSkill2", Item::IT_soldierskill},
    {"soldier.m_SoldierSkill3", Item::IT_soldierskill},
    {"train.m_build_id", Item::IT_build},
};

std::string tableOf(std::string_view file) {
    const auto name = file.substr(file.find('/') + 1);
    return std::string(name.substr(0, name.find('.')));
}

std::set<std::string> keysOf(std::initializer_list<std::string_view> files) {
    Localization::Texts texts;
    for (const auto file : files) LocalizationManager::readLanguageFile(file, texts);
    std::set<std::string> keys;
    for (const auto& [key, text] : texts) keys.insert(key);
    return keys;
}

// The rows of a sample table file, as records of its schema.
std::vector<std::unique_ptr<Message>> rowsOf(const std::string& table, std::string_view file) {
    const auto* list =
        google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName("TableProto." + table + "vector");
    if (!list) return {};
    std::unique_ptr<Message> records(google::protobuf::MessageFactory::generated_factory()->GetPrototype(list)->New());
    const auto bytes = ConfigFiles::read(file);
    if (!records->ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) return {};
    std::vector<std::unique_ptr<Message>> rows;
    const auto* field = list->FindFieldByName("m_datas");
    const auto* reflection = records->GetReflection();
    for (int i = 0; i < reflection->FieldSize(*records, field); ++i) {
        rows.emplace_back(reflection->GetRepeatedMessage(*records, field, i).New());
        rows.back()->CopyFrom(reflection->GetRepeatedMessage(*records, field, i));
    }
    return rows;
}

std::vector<std::uint64_t> numbersOf(const Message& row, const FieldDescriptor* field) {
    const auto* reflection = row.GetReflection();
    std::vector<std::uint64_t> numbers;
    auto read = [&](int at) -> std::uint64_t {
        switch (field->cpp_type()) {
            case FieldDescriptor::CPPTYPE_UINT32:
                return at < 0 ? reflection->GetUInt32(row, field) : reflection->GetRepeatedUInt32(row, field, at);
            case FieldDescriptor::CPPTYPE_INT32:
                return static_cast<std::uint32_t>(at < 0 ? reflection->GetInt32(row, field)
                                                         : reflection->GetRepeatedInt32(row, field, at));
            default: return 0;
        }
    };
    if (field->is_repeated()) {
        for (int i = 0; i < reflection->FieldSize(row, field); ++i) numbers.push_back(read(i));
    } else {
        numbers.push_back(read(-1));
    }
    return numbers;
}

TEST(SampleData, NamesOnlyTextsPicturesAndRowsThatExist) {
    TestFiles files;
    TestFiles::searchBuiltResources();
    const auto english = keysOf({Res::lang_en, Res::lang_en_mail});
    const auto chinese = keysOf({Res::lang_cn, Res::lang_cn_mail});
    ItemManager store;
    store.loadData();
    store.loadTipsItems();

    std::set<std::string> checked;
    for (const auto& table : tableList()) {
        const auto name = tableOf(table.file);
        if (!checked.insert(name).second) continue;  // the picture file serves two tables
        const auto rows = rowsOf(name, table.file);
        for (const auto& row : rows) {
            const auto* record = row->GetDescriptor();
            const auto* reflection = row->GetReflection();
            const auto id = numbersOf(*row, record->field(0)).front();
            for (int i = 0; i < record->field_count(); ++i) {
                const auto* field = record->field(i);
                if (field->type() != FieldDescriptor::TYPE_BYTES || plainFields.contains(name + "." + field->name()))
                    continue;
                const auto key = reflection->GetString(*row, field);
                if (key.empty() || (name == "guidestep" && key == "0")) continue;
                EXPECT_TRUE(english.contains(key))
                    << name << " " << id << " " << field->name() << ": no English text " << key;
                EXPECT_TRUE(chinese.contains(key))
                    << name << " " << id << " " << field->name() << ": no Chinese text " << key;
            }
            for (const auto& reference : references) {
                const std::string_view path = reference.field;
                if (path.substr(0, path.find('.')) != name) continue;
                const auto* field = record->FindFieldByName(std::string(path.substr(path.find('.') + 1)));
                ASSERT_NE(field, nullptr) << reference.field;
                for (const auto value : numbersOf(*row, field)) {
                    if (value == 0) continue;
                    EXPECT_NE(store.getItem<Item>(reference.target, static_cast<int>(value)), nullptr)
                        << name << " " << id << " " << field->name() << " names " << value << ", not in table "
                        << reference.target;
                }
            }
        }
    }
    // Every declared field belongs to a table that the store loads.
    for (const auto& reference : references) {
        const std::string_view path = reference.field;
        EXPECT_TRUE(checked.contains(std::string(path.substr(0, path.find('.'))))) << reference.field;
    }
}

// A task card keeps a place for each of its two item rewards and hides the one whose id is 0. An item reward is
// therefore written first, and a reward without an id carries no kind or amount either, so that no card shows a gap
// in its reward row or promises what it cannot show.
TEST(SampleData, TaskRewardsFillTheirPlacesInOrder) {
    TestFiles files;
    TestFiles::searchBuiltResources();
    const auto rows = rowsOf("task", Res::data_task);
    ASSERT_FALSE(rows.empty());
    for (const auto& message : rows) {
        const auto& row = dynamic_cast<const TableProto::task&>(*message);
        SCOPED_TRACE(row.m_id());
        if (row.m_reward1id() == 0) {
            EXPECT_EQ(row.m_reward1(), 0u);
            EXPECT_EQ(row.m_reward1_number(), 0u);
            EXPECT_EQ(row.m_reward2id(), 0u) << "the second item stands after an empty first place";
        }
        if (row.m_reward2id() == 0) {
            EXPECT_EQ(row.m_reward2(), 0u);
            EXPECT_EQ(row.m_reward2_number(), 0u);
        }
    }
}

// The body of the function that starts at `from` (its opening brace is the first after it), braces counted.
std::string bodyFrom(const std::string& source, std::size_t from) {
    const std::size_t open = source.find('{', from);
    if (open == std::string::npos) return {};
    int depth = 0;
    for (std::size_t at = open; at < source.size(); ++at) {
        if (source[at] == '{') ++depth;
        if (source[at] == '}' && --depth == 0) return source.substr(open, at - open + 1);
    }
    return source.substr(open);
}

// Each match of the pattern's first group, line by line, on the lines that hold `hint`.
std::vector<std::string> matchesOn(const std::string& text, std::string_view hint, const std::regex& pattern) {
    std::vector<std::string> found;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.find(hint) == std::string::npos) continue;
        for (std::sregex_iterator it(line.begin(), line.end(), pattern), end; it != end; ++it) {
            found.push_back((*it)[1].str());
        }
    }
    return found;
}

// Every error code that the local server's sources can put in an error notice: the error names they use, the
// numbered constants they hand to a notice, and those returned by the rules whose refusal is handed on. Only codes
// of the notice's type go out.
std::set<int> localServerErrorCodes() {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(__FILE__).parent_path() / "../../sample/server";
    std::vector<std::string> sources;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const auto extension = entry.path().extension();
        if (extension != ".cpp" && extension != ".h") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        sources.push_back(text.str());
    }
    using Error = MsgProto::MsgS2CNotifyError;
    const std::regex named(R"(Error::(E_\w+))");
    const std::regex numbered(R"(constexpr\s+std::uint32_t\s+(k\w+\s*=\s*\d+)\s*;)");
    const std::regex handedOn(R"((?:ErrorNotice::send\(\s*\w+\s*,|\brefuse\()\s*(?:\w+::)*(\w+)\s*[,)])");
    const std::regex returned(R"(return\s+(?:\w+::)*(k\w+)\s*;)");
    std::set<int> codes;
    std::multimap<std::string, int> constants;
    std::set<std::string> handed;
    for (const auto& source : sources) {
        for (const auto& name : matchesOn(source, "Error::E_", named)) {
            Error::ErrorType code{};
            if (Error::ErrorType_Parse(name, &code)) codes.insert(code);
        }
        for (const auto& definition : matchesOn(source, "constexpr", numbered)) {
            const auto equals = definition.find('=');
            const auto name = definition.substr(0, definition.find_first_of(" =\t"));
            constants.emplace(name, std::stoi(definition.substr(equals + 1)));
        }
        for (const auto& hint : {"send(", "refuse("}) {
            for (auto& name : matchesOn(source, hint, handedOn)) handed.insert(std::move(name));
        }
    }
    // A variable handed on takes the refusal of a rule: `const std::uint32_t refused = Rules::refusal(...)`, the
    // call perhaps on the next line.
    std::set<std::string> rules;
    for (const auto& source : sources) {
        for (const auto& variable : handed) {
            const std::regex assigned("\\b" + variable + R"(\s*=\s*(?:\w+::)*(\w+)\()");
            std::size_t at = 0;
            while ((at = source.find(" " + variable + " =", at)) != std::string::npos) {
                const std::string statement = source.substr(at, source.find(';', at) - at);
                std::smatch call;
                if (std::regex_search(statement, call, assigned)) rules.insert(call[1].str());
                ++at;
            }
        }
    }
    for (const auto& source : sources) {
        for (const auto& rule : rules) {
            for (const std::string& head : {"std::uint32_t " + rule + "(", "::" + rule + "("}) {
                std::size_t at = 0;
                while ((at = source.find(head, at)) != std::string::npos) {
                    // A definition: the parameter list is followed by its body, not by a semicolon.
                    const std::size_t brace = source.find('{', at);
                    const std::size_t semicolon = source.find(';', at);
                    if (brace != std::string::npos && brace < semicolon) {
                        for (auto& name : matchesOn(bodyFrom(source, at), "return", returned))
                            handed.insert(std::move(name));
                    }
                    ++at;
                }
            }
        }
    }
    for (const auto& name : handed) {
        const auto [first, last] = constants.equal_range(name);
        for (auto it = first; it != last; ++it) codes.insert(it->second);
    }
    std::erase_if(codes, [](int code) { return !Error::ErrorType_IsValid(code); });
    return codes;
}

TEST(SampleData, EveryErrorTheLocalServerSendsHasATextInBothLanguages) {
    TestFiles files;
    TestFiles::searchBuiltResources();
    const auto english = keysOf({Res::lang_en});
    const auto chinese = keysOf({Res::lang_cn});
    ItemManager store;
    store.loadData();
    const std::set<int> codes = localServerErrorCodes();
    // The scan finds the codes of the rules it reads: a name, a constant, and a rule's refusal.
    using Error = MsgProto::MsgS2CNotifyError;
    for (const int known : {static_cast<int>(Error::E_Bank_Deposit_Gold_Not_Enough), 139, 603}) {
        EXPECT_TRUE(codes.contains(known)) << known;
    }
    for (const int code : codes) {
        // A kick and a shutdown end the session and show no text; no code is shown for no error.
        if (code == Error::E_None || code == Error::E_Kick || code == Error::E_ServerShutdown) continue;
        const auto* row = store.getItem<ErrorItem>(Item::IT_error, code);
        if (!row) {
            ADD_FAILURE() << "the local server can refuse with " << code << " (" << Error::ErrorType_Name(code)
                          << "), which the error table lacks";
            continue;
        }
        EXPECT_TRUE(english.contains(row->m_content)) << code << ": no English text " << row->m_content;
        EXPECT_TRUE(chinese.contains(row->m_content)) << code << ": no Chinese text " << row->m_content;
    }
}

// A table's copy in Chinese holds the table's rows, each with the same numbers and keys, only the texts shown as
// stored in Chinese; the store takes it in place of the table while the player plays in Chinese.
TEST(SampleData, ATablesChineseCopyDiffersOnlyInItsStoredTextsAndStandsInForItInChinese) {
    TestFiles files;
    TestFiles::searchBuiltResources();
    auto& settings = engine::Settings::shared();
    const int language = settings.getInt("localization", LocalizationManager::LANG_english);
    settings.setInt("localization", LocalizationManager::LANG_chinese);
    std::set<std::string> copies;
    for (const auto& table : tableList()) {
        const auto name = tableOf(table.file);
        const std::string copy = ConfigFiles::inChosenLanguage(table.file);
        if (ConfigFiles::read(copy).empty() || !copies.insert(name).second) continue;
        const auto rows = rowsOf(name, table.file);
        const auto translated = rowsOf(name, copy);
        ASSERT_EQ(translated.size(), rows.size()) << copy;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto strip = [&name](const Message& row) {
                std::unique_ptr<Message> bare(row.New());
                bare->CopyFrom(row);
                const auto* record = bare->GetDescriptor();
                for (int f = 0; f < record->field_count(); ++f) {
                    if (plainFields.contains(name + "." + record->field(f)->name()))
                        bare->GetReflection()->ClearField(bare.get(), record->field(f));
                }
                return bare->SerializeAsString();
            };
            EXPECT_EQ(strip(*translated[i]), strip(*rows[i])) << copy << " row " << i;
        }
    }
    EXPECT_EQ(copies, (std::set<std::string>{"property", "soldierskill", "tips", "turret"}));

    ItemManager store;
    store.loadData();
    store.loadTipsItems();
    const auto* turret = store.getItem<TurretItem>(Item::IT_turret, 1);
    ASSERT_NE(turret, nullptr);
    EXPECT_EQ(turret->m_TurretName, "北炮塔");
    const auto* tip = store.getItem<TipsItem>(Item::IT_tips, 2);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->m_name, "加入联盟，共享科技，互相帮助。");
    // In English the table itself, whatever an earlier test left chosen.
    settings.setInt("localization", LocalizationManager::LANG_english);
    store.loadData();
    EXPECT_EQ(store.getItem<TurretItem>(Item::IT_turret, 1)->m_TurretName, "North Turret");
    EXPECT_EQ(ConfigFiles::inChosenLanguage("data/tips.pb"), "data/tips.pb");
    settings.setInt("localization", language);
}

}  // namespace
