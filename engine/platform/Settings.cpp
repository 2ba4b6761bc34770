#include "engine/platform/Settings.h"

#include <charconv>
#include <optional>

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

std::optional<std::map<std::string, std::string, std::less<>>> parse(std::string_view content) {
    std::map<std::string, std::string, std::less<>> values;
    if (!content.starts_with(kHeader) || !content.substr(kHeader.size()).starts_with('\n')) return std::nullopt;
    content.remove_prefix(kHeader.size() + 1);
    while (!content.empty()) {
        const std::size_t end = content.find('\n');
        if (end == std::string_view::npos) return std::nullopt;  // a cut file
        auto entry = parseLine(content.substr(0, end));
        if (!entry) return std::nullopt;
        values.insert_or_assign(std::move(entry->first), std::move(entry->second));
        content.remove_prefix(end + 1);
    }
    return values;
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
    if (m_filePath.empty()) return;
    if (!FileUtils::shared().isFileExist(m_filePath)) {
        // Nothing is wrong on a first start, so this is no warning.
        logInfo("no settings file ", m_filePath, " yet: starting from the defaults");
        return;
    }
    const std::optional<std::string> content = FileUtils::shared().getStringFromFile(m_filePath);
    if (!content) return;  // logged by the read
    if (auto values = parse(*content)) {
        m_values = std::move(*values);
    } else {
        logWarning("damaged settings file ", m_filePath, ": starting from the defaults");
    }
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
    std::string content = concat(kHeader, "\n");
    for (const auto& [key, value] : m_values) content += concat(escape(key), "=", escape(value), "\n");
    m_unwritten = !FileUtils::shared().writeStringToFile(content, m_filePath, kPermissions);
    return !m_unwritten;
}

}  // namespace engine
