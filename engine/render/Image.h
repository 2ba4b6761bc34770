// Pixels in memory: RGBA, 8 bits a channel, rows from the top. Read from PNG or SVG files, written as PNG.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Color.h"

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes

    // From a full path. Nothing, with one warning that names the file (and what needed it, when given), when it
    // is missing or damaged.
    static std::optional<Image> load(const std::string& path, std::string_view neededBy = {});
    bool savePng(const std::string& path) const;

    // x from the left, y from the top.
    Color at(int x, int y) const;
    void premultiply();
};

}  // namespace engine
