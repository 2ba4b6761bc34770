// The small protobuf records that the client keeps on the device (the installed version and the lists of download
// jobs in the update folder; the chat translation caches in the writable path), read and written whole. A write
// goes to a file beside the record and is renamed over it, so a reader never sees half a record.
#pragma once

#include <string>

namespace google::protobuf {
class MessageLite;
}

namespace LocalRecords {

// The hot-update records are named in UpdateFiles: "version.pb" holds a MsgProto::GameVersion, "download.pb" the
// MsgProto::DownloadList of the main jobs and "sub_download.pb" that of the background jobs.
// The translation caches, in the writable path.
inline constexpr const char* kTranslationRecord = "translation.pb";                 // MsgProto::TranslationList
inline constexpr const char* kPrivateTranslationRecord = "private_translation.pb";  // ...PrivateTranslationList

enum class ReadResult {
    missing,  // no such file
    empty,    // a file of no bytes (or one that could not be read)
    read,     // the fields that could be parsed are in the record
};

// Reads the regular file (not a link) at the full path into the record (which is cleared first). Unknown fields are
// skipped, and a record that parses only in part keeps the fields read: callers check what they use.
ReadResult read(const std::string& path, google::protobuf::MessageLite& record);

// Replaces the file at the full path with the whole record. False, with the old file unchanged, when the record
// cannot be serialised or written.
bool write(const std::string& path, const google::protobuf::MessageLite& record);

// Deletes the file when there is one. False only when a file stays there.
bool remove(const std::string& path);

}  // namespace LocalRecords
