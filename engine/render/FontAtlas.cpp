/*
 * Packs pictures from left to right in rows on page textures and returns where each one landed.
 * Only the last page takes new pictures; earlier pages stay, so the texture pointers handed out
 * hold as long as the atlas does.
 */
#include "engine/render/FontAtlas.h"

namespace engine {

FontAtlas::Entry FontAtlas::add(const Image& picture) {
    // At most 1024 - 2 * 1 = 1022 pixels a side; of a larger picture the top left part is kept.
    const int width = std::min(picture.width, kPageSide - 2 * kPadding);
    const int height = std::min(picture.height, kPageSide - 2 * kPadding);
    if (width <= 0 || height <= 0) return {};
    const auto fits = [&](Page& page) {
        // This test also changes the page: at x 1000, a width of 30 starts a new row below the
        // tallest picture of the last one. The placing below relies on it.
        if (page.x + width + kPadding > kPageSide) {
            page.rowY += page.rowHeight + kPadding;
            page.rowHeight = 0;
            page.x = kPadding;
        }
        return page.rowY + height + kPadding <= kPageSide;
    };
    if (m_pages.empty() || !fits(m_pages.back())) {
        Page page;
        page.texture = Texture::createEmpty(kPageSide, kPageSide);
        // A cleared page, so that sampling at a glyph's edge reads nothing.
        Image clear{kPageSide, kPageSide, std::vector<std::uint8_t>(kPageSide * kPageSide * 4, 0)};
        page.texture->update(0, 0, clear);
        page.rowY = kPadding;
        page.x = kPadding;
        m_pages.push_back(page);
    }
    Page& page = m_pages.back();
    Image part = picture;
    if (width != picture.width || height != picture.height) {
        part = Image{width, height, {}};
        for (int y = 0; y < height; ++y) {
            const auto row = picture.pixels.begin() + static_cast<std::ptrdiff_t>(y) * picture.width * 4;
            part.pixels.insert(part.pixels.end(), row, row + width * 4);
        }
    }
    page.texture->update(page.x, page.rowY, part);
    const Entry entry{page.texture, Rect(page.x, page.rowY, width, height)};
    page.x += width + kPadding;
    page.rowHeight = std::max(page.rowHeight, height);
    return entry;
}

}  // namespace engine
