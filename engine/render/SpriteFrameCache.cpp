/*
 * Reads sprite sheets into frames kept by name and finds them again after they are dropped. Three
 * containers work together: the frames held now, the sheet each name last came from, and the
 * sheets that count as read. The removals take frames out and unmark their sheets but leave the
 * origins, so a lookup that misses can read the sheet again; forgetAll() clears the origins too. A
 * name found in two sheets belongs to the one read last.
 */
#include "engine/render/SpriteFrameCache.h"

#include "engine/base/Log.h"
#include "engine/render/PropertyList.h"
#include "engine/render/ResourcePath.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

// The texture of a sheet without metadata: the sheet's name with ".png" for ".plist".
std::string defaultTextureName(const std::string& plist) {
    // Just the last extension goes: "a.b.plist" gives "a.b.png", and a name without a dot gains
    // ".png".
    const auto dot = plist.rfind('.');
    return (dot == std::string::npos ? plist : plist.substr(0, dot)) + ".png";
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::shared() {
    // Its destructor never runs, so the cache deletes no texture at exit, when the GL context may
    // already be gone.
    [[clang::no_destroy]] static SpriteFrameCache cache;
    return cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureName) {
    if (m_loadedSheets.contains(plist)) return true;
    const std::string path = resolveResource(plist);
    if (path.empty()) {
        logWarning("cannot read the sprite sheet ", plist, ": not found");
        return false;
    }
    const std::optional<PropertyList> sheet = PropertyList::load(path);
    if (!sheet) return false;
    const PropertyList& frames = (*sheet)["frames"];
    if (frames.kind() != PropertyList::Kind::dictionary) {
        logWarning("the sprite sheet ", plist, " has no frames");
        return false;
    }
    std::string texturePath = textureName;
    if (texturePath.empty()) texturePath = (*sheet)["metadata"]["textureFileName"].text();
    if (texturePath.empty()) texturePath = (*sheet)["metadata"]["realTextureFileName"].text();
    // The default already carries the sheet's folder; the other names are taken relative to the
    // sheet.
    texturePath = texturePath.empty() ? defaultTextureName(plist) : besideFile(plist, texturePath);
    Texture* texture = TextureCache::shared().addImage(texturePath, concat("the sprite sheet ", plist));
    if (!texture) return false;
    for (const auto& [name, entry] : frames.entries()) {
        // Two spellings of the same fields exist; the older one first.
        const bool modern = entry["textureRect"].kind() != PropertyList::Kind::none;
        const Rect rect = (modern ? entry["textureRect"] : entry["frame"]).rect();
        const bool rotated = (modern ? entry["textureRotated"] : entry["rotated"]).boolean();
        const Vec2 offset = (modern ? entry["spriteOffset"] : entry["offset"]).point();
        const Vec2 source = (modern ? entry["spriteSourceSize"] : entry["sourceSize"]).point();
        // An entry without area is skipped before it gets a frame or an origin; the rest of the
        // sheet still loads.
        if (rect.size.width <= 0 || rect.size.height <= 0) continue;
        m_frames[name] = {SpriteFrame::create(texture, rect, rotated, offset, {source.x, source.y}), plist};
        m_origins[name] = plist;
    }
    // Marked only at the end, so a failed read is tried again on the next call.
    m_loadedSheets.insert(plist);
    return true;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(std::string_view plist) const {
    return m_loadedSheets.contains(plist);
}

void SpriteFrameCache::addSpriteFrame(Ref<SpriteFrame> frame, const std::string& name) {
    m_frames[name] = {std::move(frame), {}};
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(std::string_view name) {
    if (const auto found = m_frames.find(name); found != m_frames.end()) return found->second.frame;
    const auto origin = m_origins.find(name);
    if (origin == m_origins.end()) return nullptr;
    // A copy, because the read below writes to m_origins, where the original lives.
    const std::string sheet = origin->second;
    // Still marked, the sheet would be skipped by the early return in addSpriteFramesWithFile().
    m_loadedSheets.erase(sheet);
    logInfo("reading the sprite sheet ", sheet, " again for ", name);
    if (!addSpriteFramesWithFile(sheet)) return nullptr;
    // The sheet may have been read and still lack the name.
    const auto found = m_frames.find(name);
    return found == m_frames.end() ? nullptr : found->second.frame.get();
}

void SpriteFrameCache::removeSpriteFrameByName(std::string_view name) {
    const auto found = m_frames.find(name);
    if (found == m_frames.end()) return;
    // Unmarking the sheet lets a later add read it whole, which also replaces its remaining frames
    // with new objects.
    m_loadedSheets.erase(found->second.sheet);
    m_frames.erase(found);
}

void SpriteFrameCache::removeSpriteFramesFromFile(std::string_view plist) {
    std::erase_if(m_frames, [plist](const auto& entry) { return entry.second.sheet == plist; });
    if (const auto found = m_loadedSheets.find(plist); found != m_loadedSheets.end()) m_loadedSheets.erase(found);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    std::erase_if(m_frames, [this](const auto& entry) {
        // A count of 1 is the cache's own Ref; a frame held elsewhere stays.
        if (entry.second.frame->getReferenceCount() > 1) return false;
        m_loadedSheets.erase(entry.second.sheet);
        return true;
    });
}

void SpriteFrameCache::removeSpriteFrames() {
    m_frames.clear();
    m_loadedSheets.clear();
}

void SpriteFrameCache::forgetAll() {
    removeSpriteFrames();
    m_origins.clear();
}

}  // namespace engine
