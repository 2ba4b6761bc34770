/*
 * Times the configuration store's loading of enlarged tables against merely parsing the same
 * files, and reports the ratio as one row. Protobuf reflection lets one code path read, count and
 * enlarge every table without naming its row type. The tables are read while the search paths are
 * still the original ones, enlarged in memory and written to a scratch folder. That folder is then
 * put first in the search paths, so both timed sides read the enlarged files. Afterwards the paths
 * are restored and the folder is deleted.
 */
#include "ConfigRows.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>

#include "config/ConfigFiles.h"
#include "config/ItemManager.h"
#include "config/TableList.h"
#include "engine/platform/FileUtils.h"

namespace bench {
namespace {

namespace pb = google::protobuf;

constexpr std::size_t kRows = 100000;
constexpr int kSamples = 7;

// A table file's list type: the file "data/build.pb" holds a TableProto.buildvector.
const pb::Message* listPrototype(std::string_view file) {
    const std::string name = "TableProto." + std::filesystem::path(file).stem().string() + "vector";
    // The generated pool knows only message types compiled into the program; for any other name
    // the result is null, and the table is then neither counted, written nor parsed.
    const pb::Descriptor* type = pb::DescriptorPool::generated_pool()->FindMessageTypeByName(name);
    return type ? pb::MessageFactory::generated_factory()->GetPrototype(type) : nullptr;
}

// Tables rejected here stay out of the row count, the written files and the parsing side alike.
bool loadedByLoadData(const TableEntry& table) {
    return table.id != Item::IT_tips;
}

// A parsed table file and what growing it needs: its rows' id (field 1) and the step between copies' ids.
struct Table {
    // Points at the caller's entry, which must outlive this Table.
    const TableEntry* entry = nullptr;
    std::unique_ptr<pb::Message> list;
    // Null when the file did not parse or has no message field "m_datas"; the table then counts as
    // having no rows.
    const pb::FieldDescriptor* rowsField = nullptr;
    // Null when the rows must not be copied: the table is marked byKey, or field 1 is not a single
    // integer.
    const pb::FieldDescriptor* idField = nullptr;
    std::uint64_t step = 0;   // the largest id plus one
    std::uint64_t limit = 0;  // the largest id the field holds
};

// Negative ids count as 0, since a plain cast would turn them into huge values and spoil the step.
// The default branch reads an unsigned 64-bit field, the only other type readTable lets through.
std::uint64_t idOf(const pb::Message& row, const pb::FieldDescriptor* id) {
    const pb::Reflection* reflection = row.GetReflection();
    switch (id->cpp_type()) {
        case pb::FieldDescriptor::CPPTYPE_INT32:
            return static_cast<std::uint64_t>(std::max(0, reflection->GetInt32(row, id)));
        case pb::FieldDescriptor::CPPTYPE_UINT32: return reflection->GetUInt32(row, id);
        case pb::FieldDescriptor::CPPTYPE_INT64:
            return static_cast<std::uint64_t>(std::max<std::int64_t>(0, reflection->GetInt64(row, id)));
        default: return reflection->GetUInt64(row, id);
    }
}

// The narrowing casts lose nothing as long as growable has accepted the number of copies, which
// grow checks first.
void setId(pb::Message& row, const pb::FieldDescriptor* id, std::uint64_t value) {
    const pb::Reflection* reflection = row.GetReflection();
    switch (id->cpp_type()) {
        case pb::FieldDescriptor::CPPTYPE_INT32:
            reflection->SetInt32(&row, id, static_cast<std::int32_t>(value));
            break;
        case pb::FieldDescriptor::CPPTYPE_UINT32:
            reflection->SetUInt32(&row, id, static_cast<std::uint32_t>(value));
            break;
        case pb::FieldDescriptor::CPPTYPE_INT64:
            reflection->SetInt64(&row, id, static_cast<std::int64_t>(value));
            break;
        default: reflection->SetUInt64(&row, id, value); break;
    }
}

std::uint64_t limitOf(const pb::FieldDescriptor* id) {
    switch (id->cpp_type()) {
        case pb::FieldDescriptor::CPPTYPE_INT32: return std::numeric_limits<std::int32_t>::max();
        case pb::FieldDescriptor::CPPTYPE_UINT32: return std::numeric_limits<std::uint32_t>::max();
        case pb::FieldDescriptor::CPPTYPE_INT64: return std::numeric_limits<std::int64_t>::max();
        default: return std::numeric_limits<std::uint64_t>::max();
    }
}

// Each early return leaves a usable Table with fewer fields set, so callers test the pointers
// instead of an error code.
Table readTable(const TableEntry& entry) {
    Table table{&entry};
    const pb::Message* prototype = listPrototype(entry.file);
    if (!prototype) return table;
    table.list.reset(prototype->New());
    const auto bytes = ConfigFiles::read(entry.file);
    if (!table.list->ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) return table;
    table.rowsField = table.list->GetDescriptor()->FindFieldByName("m_datas");
    if (!table.rowsField || table.rowsField->cpp_type() != pb::FieldDescriptor::CPPTYPE_MESSAGE) {
        table.rowsField = nullptr;
        return table;
    }
    const pb::FieldDescriptor* id = table.rowsField->message_type()->FindFieldByNumber(1);
    const bool integer =
        id && !id->is_repeated() &&
        (id->cpp_type() == pb::FieldDescriptor::CPPTYPE_INT32 ||
         id->cpp_type() == pb::FieldDescriptor::CPPTYPE_UINT32 ||
         id->cpp_type() == pb::FieldDescriptor::CPPTYPE_INT64 || id->cpp_type() == pb::FieldDescriptor::CPPTYPE_UINT64);
    if (!integer || entry.byKey) return table;
    table.idField = id;
    table.limit = limitOf(id);
    const pb::Reflection* reflection = table.list->GetReflection();
    for (int i = 0; i < reflection->FieldSize(*table.list, table.rowsField); ++i) {
        // With ids 1 to 5 the step is 6, so the first copy takes 7 to 11 and the second 13 to 17,
        // without overlap. A table without rows keeps step 0.
        table.step =
            std::max(table.step, idOf(reflection->GetRepeatedMessage(*table.list, table.rowsField, i), id) + 1);
    }
    return table;
}

int rowCount(const Table& table) {
    return table.rowsField ? table.list->GetReflection()->FieldSize(*table.list, table.rowsField) : 0;
}

// The largest id after growing is step * (copies + 1) - 1: with step 6 and two copies that is 17,
// checked against the limit as 18.
bool growable(const Table& table, int copies) {
    return table.idField && table.step > 0 && table.step * (copies + 1) <= table.limit;
}

// The fewest copies of every table's rows that bring the store to kRows; tables whose ids would overflow stay as
// they are, and the others carry the difference.
int copiesFor(const std::vector<Table>& tables) {
    // With 1,500 growable rows and 1,000 fixed ones, 65 copies give 1,500 * 66 + 1,000 = 100,000.
    // Growability is asked again for each count, because a table can drop out as the count rises.
    for (int copies = 0;; ++copies) {
        std::size_t total = 0;
        std::size_t grown = 0;
        for (const Table& table : tables) {
            const auto rows = static_cast<std::size_t>(rowCount(table));
            total += growable(table, copies) ? rows * (copies + 1) : rows;
            if (growable(table, copies)) grown += rows;
        }
        // When no table with rows can grow this far, the search ends; grow then changes nothing
        // with the returned count, and the total stays short of kRows.
        if (total >= kRows || grown == 0) return copies;
    }
}

// Appends `copies` copies of the table's rows with their ids moved past the originals'.
void grow(Table& table, int copies) {
    if (!growable(table, copies)) return;
    const pb::Reflection* reflection = table.list->GetReflection();
    // Taken before the first append, because the appended rows lengthen the same field and must
    // not be copied in their turn.
    const int original = rowCount(table);
    for (int copy = 1; copy <= copies; ++copy) {
        for (int i = 0; i < original; ++i) {
            pb::Message* row = reflection->AddMessage(table.list.get(), table.rowsField);
            row->CopyFrom(reflection->GetRepeatedMessage(*table.list, table.rowsField, i));
            setId(*row, table.idField, idOf(*row, table.idField) + table.step * copy);
        }
    }
}

// Every loaded table's file, parsed into its list type and thrown away.
void parseOnly(const std::vector<Table>& tables) {
    for (const Table& table : tables) {
        if (!table.list) continue;
        const auto bytes = ConfigFiles::read(table.entry->file);
        const std::unique_ptr<pb::Message> list(table.list->New());
        list->ParseFromArray(bytes.data(), static_cast<int>(bytes.size()));
    }
}

}  // namespace

void measureTableLoading(std::vector<Row>& rows) {
    const char* const kWhat = "loadData on 100,000 rows against only parsing those files";
    std::vector<Table> tables;
    std::size_t shipped = 0;
    for (const TableEntry& entry : tableList()) {
        if (!loadedByLoadData(entry)) continue;
        tables.push_back(readTable(entry));
        shipped += static_cast<std::size_t>(rowCount(tables.back()));
    }
    // Nothing has been written or redirected yet, so this exit has nothing to undo.
    if (shipped == 0) {
        rows.push_back({kWhat, 0, 3, "x", "no shipped table was found", false});
        return;
    }
    const int copies = copiesFor(tables);
    const std::filesystem::path folder = scratchFolder("vaxel-bench-tables");
    std::size_t total = 0;
    for (Table& table : tables) {
        grow(table, copies);
        total += static_cast<std::size_t>(rowCount(table));
        // A table without a known list type gets no file in the folder, so its name still resolves
        // through the original search paths.
        if (!table.list) continue;
        const std::filesystem::path file = folder / table.entry->file;
        std::filesystem::create_directories(file.parent_path());
        // The stream is closed at the end of each pass, so every file is complete before the
        // timing starts.
        std::ofstream out(file, std::ios::binary);
        table.list->SerializeToOstream(&out);
    }

    auto& files = engine::FileUtils::shared();
    // A copy, kept to restore the paths after the timing.
    const std::vector<std::string> searchPaths = files.getSearchPaths();
    std::vector<std::string> grown = searchPaths;
    grown.insert(grown.begin(), folder.string() + "/");
    files.setSearchPaths(grown);
    auto& store = *ItemManager::getInstance();
    // Neither side has a reset step, so every loadData after the first runs on a store that was
    // loaded before.
    const auto [loading, parsing] =
        medianSecondsOfBoth(kSamples, {[&] { store.loadData(); }, {}}, {[&] { parseOnly(tables); }, {}});
    // The cleanup comes before the check of the total, so both remaining exits pass through it.
    // The shipped tables are not loaded again here.
    store.removeAllItem();
    files.setSearchPaths(searchPaths);
    std::filesystem::remove_all(folder);
    if (total < kRows) {
        rows.push_back({kWhat, 0, 3, "x", "the shipped tables grow to only " + std::to_string(total) + " rows", false});
        return;
    }
    char detail[160];
    std::snprintf(detail, sizeof detail, "(%zu rows in %zu tables: %.1f ms against %.1f ms)", total, tables.size(),
                  loading * 1e3, parsing * 1e3);
    // Loading in 90 ms against parsing in 30 ms would give 3.0, exactly the target.
    rows.push_back({kWhat, loading / parsing, 3, "x", detail});
}

}  // namespace bench
