#include "engine/render/BitmapFont.h"

#include <fstream>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/render/ResourcePath.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

// The key=value pairs of one line; values may be quoted.
std::map<std::string, std::string> fieldsOf(const std::string& line) {
    std::map<std::string, std::string> fields;
    std::size_t at = line.find(' ');
    while (at != std::string::npos && at < line.size()) {
        while (at < line.size() && line[at] == ' ') ++at;
        const std::size_t equals = line.find('=', at);
        if (equals == std::string::npos) break;
        const std::string key = line.substr(at, equals - at);
        std::size_t end = equals + 1;
        std::string value;
        if (end < line.size() && line[end] == '"') {
            const std::size_t close = line.find('"', end + 1);
            value = line.substr(end + 1, (close == std::string::npos ? line.size() : close) - end - 1);
            end = close == std::string::npos ? line.size() : close + 1;
        } else {
            end = line.find(' ', equals + 1);
            value = line.substr(equals + 1, (end == std::string::npos ? line.size() : end) - equals - 1);
        }
        fields[key] = value;
        at = end;
    }
    return fields;
}

float numberOf(const std::map<std::string, std::string>& fields, const std::string& key) {
    const auto found = fields.find(key);
    return found == fields.end() ? 0.f : std::strtof(found->second.c_str(), nullptr);
}

std::map<std::string, Ref<BitmapFont>>& fonts() {
    [[clang::no_destroy]] static std::map<std::string, Ref<BitmapFont>> cache;
    return cache;
}

}  // namespace

Ref<BitmapFont> BitmapFont::get(const std::string& file) {
    auto& cache = fonts();
    if (const auto found = cache.find(file); found != cache.end()) return found->second;
    Ref<BitmapFont> font = load(file);
    if (font) cache[file] = font;
    return font;
}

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
    std::map<int, std::string> pageFiles;
    bool hasCommon = false;
    std::string line;
    while (std::getline(input, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string tag = line.substr(0, line.find(' '));
        const auto fields = fieldsOf(line);
        if (tag == "common") {
            hasCommon = true;
            font->m_lineHeight = numberOf(fields, "lineHeight");
            font->m_base = numberOf(fields, "base");
        } else if (tag == "page") {
            const auto name = fields.find("file");
            if (name != fields.end()) pageFiles[static_cast<int>(numberOf(fields, "id"))] = name->second;
        } else if (tag == "char") {
            Character character;
            character.pixels = {numberOf(fields, "x"), numberOf(fields, "y"), numberOf(fields, "width"),
                                numberOf(fields, "height")};
            character.offset = {numberOf(fields, "xoffset"), numberOf(fields, "yoffset")};
            character.advance = numberOf(fields, "xadvance");
            character.page = static_cast<int>(numberOf(fields, "page"));
            font->m_characters[static_cast<char32_t>(numberOf(fields, "id"))] = character;
        } else if (tag == "kerning") {
            font->m_kernings[{static_cast<char32_t>(numberOf(fields, "first")),
                              static_cast<char32_t>(numberOf(fields, "second"))}] = numberOf(fields, "amount");
        }
    }
    if (!hasCommon || pageFiles.empty() || font->m_lineHeight <= 0) {
        logWarning("the bitmap font ", file, " is damaged: it needs a common line and a page");
        return nullptr;
    }
    for (const auto& [index, name] : pageFiles) {
        Texture* texture = TextureCache::shared().addImage(besideFile(file, name), concat("the bitmap font ", file));
        if (!texture) return nullptr;
        if (static_cast<std::size_t>(index) >= font->m_pages.size()) font->m_pages.resize(index + 1);
        font->m_pages[index] = texture;
    }
    return font;
}

const BitmapFont::Character* BitmapFont::character(char32_t code) const {
    const auto found = m_characters.find(code);
    return found == m_characters.end() ? nullptr : &found->second;
}

float BitmapFont::kerning(char32_t previous, char32_t next) const {
    const auto found = m_kernings.find({previous, next});
    return found == m_kernings.end() ? 0.f : found->second;
}

Texture* BitmapFont::page(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < m_pages.size() ? m_pages[index].get() : nullptr;
}

}  // namespace engine
