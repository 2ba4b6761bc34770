/*
 * Reads a line-based text description of a bitmap font into character rectangles, kerning amounts
 * and page textures, and caches every font that loads under the name it was asked for. get answers
 * from the cache or calls load, which reads the whole file first, then checks the page ids and
 * fetches the pictures last, so bad ids stop it before a texture is made. A failed load is not
 * cached: the next get reads the file again and warns again. Once loaded, a font is only read.
 */
#include "engine/render/BitmapFont.h"

#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/render/ResourcePath.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

// The key=value pairs of one line; values may be quoted.
std::map<std::string, std::string> fieldsOf(const std::string& line) {
    std::map<std::string, std::string> fields;
    // The search starts at the first space, which steps over the line's tag; a line with no space
    // has no fields.
    std::size_t at = line.find(' ');
    while (at != std::string::npos && at < line.size()) {
        while (at < line.size() && line[at] == ' ') ++at;
        // After trailing spaces, at equals the line's size, so nothing is found and the loop ends.
        const std::size_t equals = line.find('=', at);
        if (equals == std::string::npos) break;
        const std::string key = line.substr(at, equals - at);
        std::size_t end = equals + 1;
        std::string value;
        if (end < line.size() && line[end] == '"') {
            // A quoted value may hold spaces. In file="a b.png" the quotes stand at 5 and 13, so
            // 13 - 5 - 1 = 7 characters are taken. Without a closing quote the value runs to the
            // end of the line.
            const std::size_t close = line.find('"', end + 1);
            value = line.substr(end + 1, (close == std::string::npos ? line.size() : close) - end - 1);
            end = close == std::string::npos ? line.size() : close + 1;
        } else {
            // For the line's last value this is npos, which also ends the outer loop.
            end = line.find(' ', equals + 1);
            value = line.substr(equals + 1, (end == std::string::npos ? line.size() : end) - equals - 1);
        }
        // When a key is repeated, its last value counts.
        fields[key] = value;
        at = end;
    }
    return fields;
}

// A font has at most this many pages, numbered from 0.
constexpr int kMostPages = 16;
constexpr long long kLastCodePoint = 0x10FFFF;

// Lenient, unlike wholeNumberOf: a missing field or a text that is no number gives 0, and "12px"
// gives 12. It serves measures, not indexes.
float numberOf(const std::map<std::string, std::string>& fields, const std::string& key) {
    const auto found = fields.find(key);
    return found == fields.end() ? 0.f : std::strtof(found->second.c_str(), nullptr);
}

// A whole number from lowest to highest (0 when the field is missing), or none for another text or a number
// outside. Fonts may come with a hot update, so their numbers are checked before they index or convert anything.
std::optional<long long> wholeNumberOf(const std::map<std::string, std::string>& fields, const std::string& key,
                                       long long lowest, long long highest) {
    const auto found = fields.find(key);
    if (found == fields.end()) return 0;
    const std::string& text = found->second;
    long long value = 0;
    // from_chars skips no spaces and reports overflow as an error. It must also stop exactly at
    // the end of the text, so "12a" and an empty value are refused, while a missing field has
    // already given 0.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < lowest || value > highest) {
        return std::nullopt;
    }
    return value;
}

// Built at the first call. Its destructor does not run at exit, so only removeAll lets go of the
// cached fonts.
std::map<std::string, Ref<BitmapFont>>& fonts() {
    [[clang::no_destroy]] static std::map<std::string, Ref<BitmapFont>> cache;
    return cache;
}

}  // namespace

// The key is the name as given, not the resolved path, so two spellings of one file give two
// fonts.
Ref<BitmapFont> BitmapFont::get(const std::string& file) {
    auto& cache = fonts();
    if (const auto found = cache.find(file); found != cache.end()) return found->second;
    Ref<BitmapFont> font = load(file);
    if (font) cache[file] = font;
    return font;
}

// A font that a label still holds lives on; the next get for its file loads a separate copy.
void BitmapFont::removeAll() {
    fonts().clear();
}

Ref<BitmapFont> BitmapFont::load(const std::string& file) {
    const std::string path = resolveResource(file);
    std::ifstream input(path);
    if (path.empty() || !input) {
        logWarning("cannot read the bitmap font ", file);
        return nullptr;
    }
    Ref<BitmapFont> font = make<BitmapFont>();
    // The page lines' ids and files, checked once all lines are read: ids run from 0 below the number of lines.
    std::vector<std::pair<std::optional<long long>, std::string>> pageLines;
    bool hasCommon = false;
    std::string line;
    while (std::getline(input, line)) {
        // getline leaves the carriage return of a CRLF file in the line. In the last field it
        // would make wholeNumberOf refuse a value such as "0\r".
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string tag = line.substr(0, line.find(' '));
        const auto fields = fieldsOf(line);
        if (tag == "common") {
            hasCommon = true;
            font->m_lineHeight = numberOf(fields, "lineHeight");
            font->m_base = numberOf(fields, "base");
        } else if (tag == "page") {
            const auto name = fields.find("file");
            // A bad id is kept as none rather than skipped, so that the check after the loop
            // refuses the whole font. A bad character line costs only that character.
            if (name != fields.end())
                pageLines.emplace_back(wholeNumberOf(fields, "id", 0, kMostPages - 1), name->second);
        } else if (tag == "char") {
            // A character whose code or page is no whole number in range is left out, as an unknown one.
            const auto code = wholeNumberOf(fields, "id", 0, kLastCodePoint);
            const auto page = wholeNumberOf(fields, "page", 0, kMostPages - 1);
            if (!code || !page) continue;
            Character character;
            character.pixels = {numberOf(fields, "x"), numberOf(fields, "y"), numberOf(fields, "width"),
                                numberOf(fields, "height")};
            character.offset = {numberOf(fields, "xoffset"), numberOf(fields, "yoffset")};
            character.advance = numberOf(fields, "xadvance");
            // The page may still lie past the font's real page count; page() then gives null and
            // the label draws nothing for it.
            character.page = static_cast<int>(*page);
            font->m_characters[static_cast<char32_t>(*code)] = character;
        } else if (tag == "kerning") {
            const auto first = wholeNumberOf(fields, "first", 0, kLastCodePoint);
            const auto second = wholeNumberOf(fields, "second", 0, kLastCodePoint);
            if (first && second) {
                // The order of the pair matters: the amount for A before V says nothing about V
                // before A.
                font->m_kernings[{static_cast<char32_t>(*first), static_cast<char32_t>(*second)}] =
                    numberOf(fields, "amount");
            }
        }
    }
    if (!hasCommon || pageLines.empty() || font->m_lineHeight <= 0) {
        logWarning("the bitmap font ", file, " is damaged: it needs a common line and a page");
        return nullptr;
    }
    const long long pageCount = static_cast<long long>(pageLines.size());
    for (const auto& [index, name] : pageLines) {
        // The id indexes m_pages below, so it must be present and under the count: with two page
        // lines, ids 0 and 1 pass and 2 fails.
        if (pageCount > kMostPages || !index || *index >= pageCount) {
            logWarning("the bitmap font ", file, " is damaged: its ", pageCount, " pages (at most ", kMostPages,
                       ") need the ids from 0 on");
            return nullptr;
        }
    }
    // Sized beforehand because the page lines may come in any order and each texture goes to the
    // slot of its id.
    font->m_pages.resize(pageLines.size());
    for (const auto& [index, name] : pageLines) {
        Texture* texture = TextureCache::shared().addImage(besideFile(file, name), concat("the bitmap font ", file));
        if (!texture) return nullptr;
        font->m_pages[static_cast<std::size_t>(*index)] = texture;
    }
    return font;
}

// The pointer leads into the font's own map, which does not change after load, so it holds as long
// as the font lives.
const BitmapFont::Character* BitmapFont::character(char32_t code) const {
    const auto found = m_characters.find(code);
    return found == m_characters.end() ? nullptr : &found->second;
}

float BitmapFont::kerning(char32_t previous, char32_t next) const {
    const auto found = m_kernings.find({previous, next});
    return found == m_kernings.end() ? 0.f : found->second;
}

Texture* BitmapFont::page(int index) const {
    // The sign is tested before the cast, which would turn a negative index into a huge one.
    return index >= 0 && static_cast<std::size_t>(index) < m_pages.size() ? m_pages[index].get() : nullptr;
}

}  // namespace engine
