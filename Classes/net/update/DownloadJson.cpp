/*
 * Converts the list of finished downloads between its struct and its JSON file. load reads the
 * file and leaves the judging to parse, which accepts unknown or ill-typed members by falling back
 * to defaults; save writes what toText builds. An empty list is stored as the absence of the file,
 * so load answers nothing for it.
 */
#include "net/update/DownloadJson.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/base/JsonRead.h"
#include "engine/platform/FileUtils.h"
#include "net/update/ConfigManager.h"
#include "net/update/LocalFiles.h"
#include "net/update/LocalRecords.h"
#include "net/update/UpdateFiles.h"

namespace {

constexpr unsigned kFilePermissions = 0600;

// The type is tested before GetBool, which rapidjson allows only on a boolean.
bool isTrue(const rapidjson::Value& object, const char* key) {
    const auto member = object.FindMember(key);
    return member != object.MemberEnd() && member->value.IsBool() && member->value.GetBool();
}

}  // namespace

std::string DownloadJson::path() {
    return ConfigManager::getTempPath() + "/" + std::string(UpdateFiles::kDownloadListFile);
}

std::optional<DownloadJson> DownloadJson::parse(std::string_view text) {
    if (text.empty()) return std::nullopt;
    rapidjson::Document document;
    // FindMember below needs an object, so any other JSON root is turned away here.
    if (!engine::readJson(document, text) || !document.IsObject()) return std::nullopt;

    DownloadJson list;
    if (const auto path = document.FindMember("path"); path != document.MemberEnd() && path->value.IsArray()) {
        for (const rapidjson::Value& entry : path->value.GetArray()) {
            if (!entry.IsObject()) continue;
            const auto zip = entry.FindMember("zip");
            if (zip == entry.MemberEnd() || !zip->value.IsString()) continue;
            // The explicit length keeps a name whole even if it contains a zero character.
            list.names.emplace_back(zip->value.GetString(), zip->value.GetStringLength());
        }
    }
    list.hasLibrary = isTrue(document, "so");
    list.complete = isTrue(document, "complete");
    if (const auto name = document.FindMember("soname"); name != document.MemberEnd() && name->value.IsString()) {
        list.libraryName.assign(name->value.GetString(), name->value.GetStringLength());
    }
    return list;
}

std::optional<DownloadJson> DownloadJson::load() {
    const std::string file = path();
    if (!LocalFiles::isFileAt(file)) return std::nullopt;
    // A failed read becomes the empty text, which parse rejects, so the caller sees the same
    // result as for a missing file.
    return parse(engine::FileUtils::shared().getStringFromFile(file).value_or(std::string()));
}

// One name "a.zip" with both flags false and no library gives
// {"path":[{"zip":"a.zip"}],"so":false,"complete":false}.
std::string DownloadJson::toText() const {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("path");
    writer.StartArray();
    for (const std::string& name : names) {
        writer.StartObject();
        writer.Key("zip");
        writer.String(name.data(), static_cast<rapidjson::SizeType>(name.size()));
        writer.EndObject();
    }
    writer.EndArray();
    writer.Key("so");
    writer.Bool(hasLibrary);
    writer.Key("complete");
    writer.Bool(complete);
    if (!libraryName.empty()) {
        writer.Key("soname");
        writer.String(libraryName.data(), static_cast<rapidjson::SizeType>(libraryName.size()));
    }
    writer.EndObject();
    return {buffer.GetString(), buffer.GetSize()};
}

bool DownloadJson::save() const {
    // toText would write an empty "path" array, which load would take for a list; deleting the
    // file keeps "nothing waits" a single state.
    if (names.empty()) return LocalRecords::remove(path());
    return engine::FileUtils::shared().writeStringToFile(toText(), path(), kFilePermissions);
}
