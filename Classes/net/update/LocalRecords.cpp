#include "net/update/LocalRecords.h"

#include <google/protobuf/message_lite.h>

#include <cstdint>
#include <span>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "net/update/LocalFiles.h"

namespace LocalRecords {

namespace {

// The records are the player's own: readable by the user only.
constexpr unsigned kRecordPermissions = 0600;

}  // namespace

ReadResult read(const std::string& path, google::protobuf::MessageLite& record) {
    record.Clear();
    if (!LocalFiles::isFileAt(path)) return ReadResult::missing;
    const std::vector<std::uint8_t> data = engine::FileUtils::shared().getDataFromFile(path);
    if (data.empty()) return ReadResult::empty;
    if (!record.ParseFromArray(data.data(), static_cast<int>(data.size()))) {
        engine::logWarning("the record ", path, " is damaged; its readable fields are used");
    }
    return ReadResult::read;
}

bool write(const std::string& path, const google::protobuf::MessageLite& record) {
    std::string bytes;
    if (!record.SerializeToString(&bytes)) {
        engine::logWarning("cannot serialise the record for ", path);
        return false;
    }
    return engine::FileUtils::shared().writeStringToFile(bytes, path, kRecordPermissions);
}

bool remove(const std::string& path) {
    return engine::FileUtils::shared().removeFile(path) || !LocalFiles::isFileAt(path);
}

}  // namespace LocalRecords
