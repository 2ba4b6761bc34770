// A texture atlas read from an ".atlas" text file: pages (one picture each) cut into named regions. Skeletons find
// their pictures here. The pictures are loaded on first draw, so reading an atlas needs no GL context.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"

namespace engine {

class Texture;

struct AtlasPage {
    std::string name;  // the picture's file name, beside the atlas file
    std::string path;  // the name as the texture cache loads it
    Size size;
    mutable bool loadFailed = false;
};

struct AtlasRegion {
    std::string name;
    const AtlasPage* page = nullptr;
    // In page pixels from the top left. width and height are the region's own (upright) size, even when it is
    // stored turned by a quarter in the page.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool rotated = false;
    // The size before blank borders were cut off, and where the kept part sits in it (from the bottom left).
    int originalWidth = 0;
    int originalHeight = 0;
    int offsetX = 0;
    int offsetY = 0;
    // Texture coordinates of the stored rectangle's top-left and bottom-right corners.
    float u = 0, v = 0, u2 = 0, v2 = 0;
};

class TextureAtlas : public Object {
public:
    // Through the resource resolver. Null, with one warning that names the file, when it is missing or damaged, or
    // names a picture that does not exist.
    static Ref<TextureAtlas> createFromFile(const std::string& name);
    // From the text of an atlas file; `file` is where it came from, for page names and warnings.
    static Ref<TextureAtlas> createFromText(std::string_view text, const std::string& file);

    const std::string& getFile() const { return m_file; }
    const std::vector<std::unique_ptr<AtlasPage>>& getPages() const { return m_pages; }
    const std::vector<AtlasRegion>& getRegions() const { return m_regions; }

    // A region of this atlas, else of the chained atlases in the order they were chained.
    const AtlasRegion* findRegion(std::string_view name) const;
    // The atlas that holds a region that findRegion gave.
    const TextureAtlas* ownerOf(const AtlasRegion* region) const;
    // Chains another atlas behind this one, so that regions missing here are looked up there.
    void chain(Ref<TextureAtlas> next);
    void unchainAll() { m_chained.clear(); }
    const std::vector<Ref<TextureAtlas>>& getChained() const { return m_chained; }

    // The page's picture through the texture cache, loaded on first use. A missing picture is reported once and
    // then drawn as nothing.
    static Texture* textureOf(const AtlasPage& page);

private:
    template <typename>
    friend class Ref;
    TextureAtlas() = default;

    std::string m_file;
    std::vector<std::unique_ptr<AtlasPage>> m_pages;
    std::vector<AtlasRegion> m_regions;
    std::vector<Ref<TextureAtlas>> m_chained;
};

}  // namespace engine
