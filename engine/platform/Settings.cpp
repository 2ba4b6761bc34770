#include "engine/platform/Settings.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

// The first line of the file; a file without it is not ours, or damaged.
constexpr std::string_view kHeader = "vaxel settings 1";
constexpr std::string_view kTrue = "true";
constexpr std::string_view kFalse = "false";
// Only the owner may read it: it holds tokens.
constexpr unsigned kPermissions = 0600;
// A damaged file is kept beside the new one under the first of these names that is free: "settings.txt.damaged",
// then "settings.txt.damaged-2" and on; past the last, the last is replaced.
constexpr std::string_view kAsideSuffix = ".damaged";
constexpr int kAsideNames = 100;
// A damage warning names this many skipped lines and counts the rest.
constexpr std::size_t kNamedSkippedLines = 5;

// One entry a line, "key=value", with '\', '=' and line breaks escaped so that any text survives.
std::string escape(std::string_view text) {
    std::string escaped;
    for (const char letter : text) {
        switch (letter) {
            case '\\': escaped += "\\\\"; break;
            case '=': escaped += "\\="; break;
            case '\n': escaped += "\\n"; break;
            case '\r': escaped += "\\r"; break;
            default: escaped += letter;
        }
    }
    return escaped;
}

// Key and value of one line, or nothing when the line is damaged.
std::optional<std::pair<std::string, std::string>> parseLine(std::string_view line) {
    std::string parts[2];
    int part = 0;
    for (std::size_t at = 0; at < line.size(); ++at) {
        char letter = line[at];
        if (letter == '=') {
            if (part == 1) return std::nullopt;
            part = 1;
            continue;
        }
        if (letter == '\\') {
            if (++at == line.size()) return std::nullopt;
            switch (line[at]) {
                case '\\': letter = '\\'; break;
                case '=': letter = '='; break;
                case 'n': letter = '\n'; break;
                case 'r': letter = '\r'; break;
                default: return std::nullopt;
            }
        }
        parts[part] += letter;
    }
    if (part != 1) return std::nullopt;
    return std::pair{std::move(parts[0]), std::move(parts[1])};
}

// What a file held: every entry that reads, and what kept the file from reading whole.
struct ParsedFile {
    std::map<std::string, std::string, std::less<>> values;
    bool headerMissing = false;
    bool lastLineCut = false;
    std::vector<std::size_t> skippedLines;  // counted from 1, the header being line 1

    bool whole() const { return !headerMissing && !lastLineCut && skippedLines.empty(); }
};

// Line by line, so that one damaged byte costs one entry and never the rest. The writer escapes every CR, so any
// raw one is a line end: a file whose line ends were turned into CR LF, or into CR alone, reads as it was written.
// A last line without its end may have been cut anywhere, inside its value too, so it is damage and not kept.
ParsedFile parse(std::string_view content) {
    ParsedFile parsed;
    std::size_t number = 0;
    while (!content.empty()) {
        ++number;
        const std::size_t end = content.find_first_of("\r\n");
        if (end == std::string_view::npos) {
            parsed.lastLineCut = true;
            if (number == 1) parsed.headerMissing = true;
            break;
        }
        const std::string_view line = content.substr(0, end);
        const bool crLf = content[end] == '\r' && end + 1 < content.size() && content[end + 1] == '\n';
        content.remove_prefix(end + (crLf ? 2 : 1));
        if (number == 1) {
            if (line == kHeader) continue;
            // Without its header the file is not whole, but its entries may still be ours.
            parsed.headerMissing = true;
        }
        if (auto entry = parseLine(line)) {
            parsed.values.insert_or_assign(std::move(entry->first), std::move(entry->second));
        } else {
            parsed.skippedLines.push_back(number);
        }
    }
    if (number == 0) parsed.headerMissing = true;
    return parsed;
}

// Says in one line what a damaged file lost.
std::string describeDamage(const ParsedFile& parsed) {
    std::string what;
    if (parsed.headerMissing) what += ", without its first line";
    if (parsed.lastLineCut) what += ", its last line cut";
    const std::size_t skipped = parsed.skippedLines.size();
    if (skipped > 0) {
        what += skipped == 1 ? ", skipped the line" : ", skipped the lines";
        for (std::size_t at = 0; at < std::min(skipped, kNamedSkippedLines); ++at) {
            what += concat(at == 0 ? " " : ", ", parsed.skippedLines[at]);
        }
        if (skipped > kNamedSkippedLines) what += concat(" and ", skipped - kNamedSkippedLines, " more");
    }
    return what;
}

}  // namespace

Settings& Settings::shared() {
    [[clang::no_destroy]] static Settings settings([] {
        const std::string folder = FileUtils::shared().getWritablePath();
        if (folder.empty()) logWarning("no writable path: settings are kept in memory only");
        return folder.empty() ? std::string() : folder + "settings.txt";
    }());
    return settings;
}

Settings::Settings(std::string filePath) : m_filePath(std::move(filePath)) {
    read();
}

void Settings::reload() {
    const std::scoped_lock lock(m_mutex);
    m_values.clear();
    m_unwritten = false;
    read();
}

void Settings::read() {
    m_aside = Aside::none;
    m_damagedContent.clear();
    if (m_filePath.empty()) return;
    if (!FileUtils::shared().isFileExist(m_filePath)) {
        // Nothing is wrong on a first start, so this is no warning.
        logInfo("no settings file ", m_filePath, " yet: starting from the defaults");
        return;
    }
    std::optional<std::string> content = FileUtils::shared().getStringFromFile(m_filePath);
    if (!content) {
        // A file that cannot be read (another owner's, say) is no damaged one: what it holds may be good, and
        // another run that can read it finds it as it was.
        m_aside = Aside::unreadable;
        logWarning("cannot read the settings file ", m_filePath,
                   ": the settings are kept in memory only, and it is not written over");
        return;
    }
    ParsedFile parsed = parse(*content);
    m_values = std::move(parsed.values);
    if (parsed.whole()) return;
    logWarning("damaged settings file ", m_filePath, ": kept ", m_values.size(),
               m_values.size() == 1 ? " entry" : " entries", describeDamage(parsed));
    // An empty file holds nothing worth keeping.
    if (content->empty()) return;
    m_aside = Aside::copy;
    m_damagedContent = std::move(*content);
}

// A name beside the file that holds nothing yet.
std::string Settings::asidePath() const {
    std::string path;
    for (int number = 1; number <= kAsideNames; ++number) {
        path = number == 1 ? concat(m_filePath, kAsideSuffix) : concat(m_filePath, kAsideSuffix, "-", number);
        if (!FileUtils::shared().isFileExist(path)) break;
    }
    return path;
}

// Under the lock, before the first write over a file that did not read whole.
bool Settings::keepAsideLocked() {
    if (m_aside == Aside::none) return true;
    if (m_aside == Aside::unreadable) return false;
    const std::string path = asidePath();
    if (!FileUtils::shared().writeStringToFile(m_damagedContent, path, kPermissions)) {
        logWarning("cannot keep the damaged settings file ", m_filePath, " aside: it is not written over");
        return false;
    }
    logInfo("kept the damaged settings file aside as ", path);
    m_aside = Aside::none;
    m_damagedContent.clear();
    return true;
}

bool Settings::contains(std::string_view key) const {
    const std::scoped_lock lock(m_mutex);
    return m_values.contains(key);
}

std::string Settings::getString(std::string_view key, std::string_view fallback) const {
    const std::scoped_lock lock(m_mutex);
    const auto found = m_values.find(key);
    return found != m_values.end() ? found->second : std::string(fallback);
}

int Settings::getInt(std::string_view key, int fallback) const {
    const std::scoped_lock lock(m_mutex);
    const auto found = m_values.find(key);
    if (found == m_values.end()) return fallback;
    const std::string& text = found->second;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc() && end == text.data() + text.size()) return value;
    logWarning("setting ", key, " in ", m_filePath, " is not a number");
    return fallback;
}

bool Settings::getBool(std::string_view key, bool fallback) const {
    const std::scoped_lock lock(m_mutex);
    const auto found = m_values.find(key);
    if (found == m_values.end()) return fallback;
    if (found->second == kTrue) return true;
    if (found->second == kFalse) return false;
    logWarning("setting ", key, " in ", m_filePath, " is not true or false");
    return fallback;
}

bool Settings::setString(std::string_view key, std::string_view value) {
    return set(key, std::string(value));
}

bool Settings::setInt(std::string_view key, int value) {
    return set(key, std::to_string(value));
}

bool Settings::setBool(std::string_view key, bool value) {
    return set(key, std::string(value ? kTrue : kFalse));
}

bool Settings::flush() {
    const std::scoped_lock lock(m_mutex);
    return !m_unwritten || writeLocked();
}

bool Settings::set(std::string_view key, std::string value) {
    const std::scoped_lock lock(m_mutex);
    const auto found = m_values.find(key);
    if (found != m_values.end() && found->second == value) return !m_unwritten || writeLocked();
    m_values.insert_or_assign(std::string(key), std::move(value));
    return writeLocked();
}

bool Settings::remove(std::string_view key) {
    const std::scoped_lock lock(m_mutex);
    const auto found = m_values.find(key);
    if (found == m_values.end()) return !m_unwritten || writeLocked();
    m_values.erase(found);
    return writeLocked();
}

// Under the lock, so that the file always follows the order of the changes.
bool Settings::writeLocked() {
    if (m_filePath.empty()) return true;
    if (!keepAsideLocked()) {
        m_unwritten = true;
        return false;
    }
    std::string content = concat(kHeader, "\n");
    for (const auto& [key, value] : m_values) content += concat(escape(key), "=", escape(value), "\n");
    m_unwritten = !FileUtils::shared().writeStringToFile(content, m_filePath, kPermissions);
    return !m_unwritten;
}

}  // namespace engine
