// Sprite frames by name, read from sprite sheets: a property list of frames beside its texture. The cache
// remembers which sheet each frame came from, so that a frame whose sheet was dropped is read again on demand.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/base/Object.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

class SpriteFrameCache {
public:
    static SpriteFrameCache& shared();

    // Reads the sheet (once; again after it was dropped). Its texture is named in the sheet's metadata, or is
    // `textureName` when given, beside the sheet. False, with one warning that names the file, when the sheet or
    // its texture is missing or damaged.
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureName = {});
    bool isSpriteFramesWithFileLoaded(std::string_view plist) const;
    void addSpriteFrame(Ref<SpriteFrame> frame, const std::string& name);

    // Null when no sheet read so far holds the name; quiet, since callers look through several groups.
    SpriteFrame* getSpriteFrameByName(std::string_view name);

    void removeSpriteFrameByName(std::string_view name);
    void removeSpriteFramesFromFile(std::string_view plist);
    // Frees frames that only the cache holds; their sheets count as dropped.
    void removeUnusedSpriteFrames();
    // Drops every frame; each comes back on demand from its sheet.
    void removeSpriteFrames();
    // Drops every frame and forgets which sheet held it, as before the first sheet was read.
    void forgetAll();

private:
    struct Entry {
        Ref<SpriteFrame> frame;
        std::string sheet;  // empty for frames added one by one
    };
    std::map<std::string, Entry, std::less<>> m_frames;
    // Every frame name ever read from a sheet, and the sheet.
    std::map<std::string, std::string, std::less<>> m_origins;
    std::set<std::string, std::less<>> m_loadedSheets;
};

}  // namespace engine
