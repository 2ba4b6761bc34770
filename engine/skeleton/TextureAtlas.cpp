/*
 * Reads texture atlas text into pages and regions, finds regions by name through chained atlases,
 * and loads page pictures on demand. createFromText goes line by line with one open page and one
 * open region, then checks the pages, and only after that links regions to pages and works out
 * their texture coordinates. A problem at any step gives null and one warning. Regions are handed
 * out as pointers into the atlas, so the atlas must outlive their use.
 */
#include "engine/skeleton/TextureAtlas.h"

#include <charconv>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/ResourcePath.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

// The carriage return is stripped as well, so files with Windows line ends read the same. A blank
// text gives an empty view.
std::string_view trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// "2, 4" as numbers; false unless there are exactly `count` of them.
bool readInts(std::string_view text, int* values, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const auto comma = text.find(',');
        const std::string_view part = trim(text.substr(0, comma));
        const auto result = std::from_chars(part.data(), part.data() + part.size(), values[i]);
        if (result.ec != std::errc() || result.ptr != part.data() + part.size()) return false;
        // A comma must follow each number but the last. For a count of 2, "2" fails on the first
        // pass because the comma is missing, and "2, 4, 6" fails on the second because one is
        // left. Numbers read before a failure stay in `values`.
        if ((comma == std::string_view::npos) != (i + 1 == count)) return false;
        if (comma != std::string_view::npos) text.remove_prefix(comma + 1);
    }
    return true;
}

}  // namespace

Ref<TextureAtlas> TextureAtlas::createFromFile(const std::string& name) {
    const std::string path = resolveResource(name);
    if (path.empty()) {
        logWarning("cannot read the atlas ", name, ": not found");
        return nullptr;
    }
    const std::optional<std::string> text = FileUtils::shared().getStringFromFile(path);
    if (!text) return nullptr;  // reported by the file reader
    return createFromText(*text, name);
}

Ref<TextureAtlas> TextureAtlas::createFromText(std::string_view text, const std::string& file) {
    Ref<TextureAtlas> atlas = make<TextureAtlas>();
    atlas->m_file = file;
    // Region pages are kept as indices while reading, since the page list still grows.
    std::vector<std::size_t> regionPages;
    // The page and region that property lines apply to. Each page is allocated by itself, so its
    // address holds while the list grows. The region lies directly in its vector, so its pointer
    // is taken again after each addition.
    AtlasPage* page = nullptr;
    AtlasRegion* region = nullptr;
    bool hasPosition = false;
    bool hasSize = false;
    std::string problem;
    int lineNumber = 0;

    // Closes the open region, if there is one, and reports whether it was complete. It runs at a
    // blank line, at the next name and at the end of the text. A region without an original size
    // had nothing cut off, so it takes its stored size, which placeInRegion divides by.
    const auto finishRegion = [&] {
        if (!region) return true;
        if (!hasPosition || !hasSize) {
            problem = concat("the region ", region->name, " has no position or size");
            return false;
        }
        if (region->originalWidth == 0 && region->originalHeight == 0) {
            region->originalWidth = region->width;
            region->originalHeight = region->height;
        }
        region = nullptr;
        return true;
    };

    while (!text.empty() && problem.empty()) {
        const auto end = text.find('\n');
        const std::string_view raw = text.substr(0, end);
        // The last line may lack a line break; the rest of the text is then used up, which ends
        // the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++lineNumber;
        const std::string_view line = trim(raw);
        if (line.empty()) {
            if (!finishRegion()) break;
            // A blank line closes the page, so the next name starts a new page instead of a
            // region.
            page = nullptr;
            continue;
        }
        const auto colon = line.find(':');
        // A line without a colon is a name: the first one after a blank line or at the start is a
        // page's picture, and later ones are its regions. "hero.png", "size: 64, 64", "head", "xy:
        // 2, 4" thus gives a page with its size and a region with its position. A name containing
        // a colon would be taken for a property.
        if (colon == std::string_view::npos) {
            if (!finishRegion()) break;
            if (!page) {
                atlas->m_pages.push_back(std::make_unique<AtlasPage>());
                page = atlas->m_pages.back().get();
                page->name = line;
                page->path = besideFile(file, line);
            } else {
                atlas->m_regions.push_back({});
                regionPages.push_back(atlas->m_pages.size() - 1);
                region = &atlas->m_regions.back();
                region->name = line;
                hasPosition = hasSize = false;
            }
            continue;
        }
        if (!page) {
            problem = concat("line ", lineNumber, " stands outside a page");
            break;
        }
        const std::string_view key = trim(line.substr(0, colon));
        const std::string_view value = trim(line.substr(colon + 1));
        int numbers[4] = {};
        bool good = true;
        // Until the first region name, properties belong to the page; "size" exists for both and
        // is told apart by this.
        if (!region) {
            if (key == "size") {
                good = readInts(value, numbers, 2) && numbers[0] > 0 && numbers[1] > 0;
                page->size = {numbers[0], numbers[1]};
            }
            // format, filter, repeat and pma change nothing here: textures are premultiplied and smooth.
        } else if (key == "rotate") {
            region->rotated = value == "true" || value == "90";
            // Only no turn and a quarter turn are supported; another angle, such as 180, is a bad
            // value.
            good = region->rotated || value == "false" || value == "0";
        } else if (key == "xy") {
            good = hasPosition = readInts(value, numbers, 2);
            region->x = numbers[0];
            region->y = numbers[1];
        } else if (key == "size") {
            good = hasSize = readInts(value, numbers, 2) && numbers[0] >= 0 && numbers[1] >= 0;
            region->width = numbers[0];
            region->height = numbers[1];
        } else if (key == "bounds") {
            // Position and size in one line, standing for both "xy" and "size", so it sets both
            // flags.
            good = hasPosition = hasSize = readInts(value, numbers, 4) && numbers[2] >= 0 && numbers[3] >= 0;
            region->x = numbers[0];
            region->y = numbers[1];
            region->width = numbers[2];
            region->height = numbers[3];
        } else if (key == "orig") {
            good = readInts(value, numbers, 2);
            region->originalWidth = numbers[0];
            region->originalHeight = numbers[1];
        } else if (key == "offset") {
            good = readInts(value, numbers, 2);
            region->offsetX = numbers[0];
            region->offsetY = numbers[1];
        } else if (key == "offsets") {
            // Joins "offset" and "orig" in one line, offsets first.
            good = readInts(value, numbers, 4);
            region->offsetX = numbers[0];
            region->offsetY = numbers[1];
            region->originalWidth = numbers[2];
            region->originalHeight = numbers[3];
        }
        // Keys not handled above leave `good` true and are skipped. Values stored from a bad line
        // do no harm to a caller, since the problem makes the whole atlas null.
        if (!good) problem = concat("line ", lineNumber, " has a bad value: ", line);
    }
    // The last region has no following line to close it. Its result can be ignored because a
    // failure also sets the problem.
    if (problem.empty()) finishRegion();
    if (problem.empty() && atlas->m_pages.empty()) problem = "no page";

    for (std::size_t i = 0; problem.empty() && i < atlas->m_pages.size(); ++i) {
        const AtlasPage& each = *atlas->m_pages[i];
        // The width is enough to test, since a size line is accepted only with both numbers above
        // 0. The texture coordinates below are divided by this size. The picture is only looked
        // for here and is loaded later by textureOf.
        if (each.size.width <= 0)
            problem = concat("the page ", each.name, " has no size");
        else if (resolveResource(each.path).empty())
            problem = concat("the page's picture ", each.path, " is missing");
    }
    if (!problem.empty()) {
        // The problem may quote the file's own lines, and the file may have come with an update.
        logWarning("cannot read the atlas ", file, ": ", escapeForLog(problem));
        return nullptr;
    }

    // All pages are present now, so the indices can be turned into pointers.
    for (std::size_t i = 0; i < atlas->m_regions.size(); ++i) {
        AtlasRegion& each = atlas->m_regions[i];
        each.page = atlas->m_pages[regionPages[i]].get();
        const Size pageSize = each.page->size;
        // A region stored turned by a quarter occupies its height across and its width down the page.
        const int across = each.rotated ? each.height : each.width;
        // A turned region with a width of 30 and a height of 10 covers 10 across and 30 down. Its
        // width and height keep the upright values, which placeInRegion relies on for the corners.
        const int down = each.rotated ? each.width : each.height;
        each.u = each.x / pageSize.width;
        each.v = each.y / pageSize.height;
        each.u2 = (each.x + across) / pageSize.width;
        each.v2 = (each.y + down) / pageSize.height;
    }
    return atlas;
}

// The atlas's own regions come first, then each chained atlas with its own chain, in the order
// they were added. When a name occurs more than once, the first match hides the others.
const AtlasRegion* TextureAtlas::findRegion(std::string_view name) const {
    for (const AtlasRegion& region : m_regions) {
        if (region.name == name) return &region;
    }
    for (const Ref<TextureAtlas>& next : m_chained) {
        if (const AtlasRegion* region = next->findRegion(name)) return region;
    }
    return nullptr;
}

// Decides by address, without reading the region: it belongs here if it lies inside this atlas's
// array. The same name in two atlases therefore can't confuse it. Null when no atlas in the chain
// holds it.
const TextureAtlas* TextureAtlas::ownerOf(const AtlasRegion* region) const {
    if (!m_regions.empty() && region >= m_regions.data() && region < m_regions.data() + m_regions.size()) return this;
    for (const Ref<TextureAtlas>& next : m_chained) {
        if (const TextureAtlas* owner = next->ownerOf(region)) return owner;
    }
    return nullptr;
}

// Null is ignored, because the searches call each entry directly. So is the atlas itself, because
// they would then call themselves without end.
void TextureAtlas::chain(Ref<TextureAtlas> next) {
    if (next && next.get() != this) m_chained.push_back(std::move(next));
}

// A failure is remembered on the page, so later calls return null at once instead of trying the
// load again.
Texture* TextureAtlas::textureOf(const AtlasPage& page) {
    if (page.loadFailed) return nullptr;
    Texture* texture = TextureCache::shared().addImage(page.path);
    if (!texture) page.loadFailed = true;
    return texture;
}

}  // namespace engine
