// A small skeleton written to a temporary folder for the skeleton tests: a 16 x 16 picture in four coloured
// quarters, its atlas, and a skeleton of three bones and two slots with two animations and an event.
#pragma once

#include <fstream>
#include <string>

#include "PlatformTestSupport.h"
#include "engine/render/Image.h"

namespace test {

// Top left red, top right green, bottom left blue, bottom right white.
inline engine::Image quarters(int size) {
    engine::Image image{size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size * size * 4))};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const bool right = x >= size / 2;
            const bool bottom = y >= size / 2;
            const engine::Color color = !bottom ? (right ? engine::colors::kGreen : engine::colors::kRed)
                                                : (right ? engine::colors::kWhite : engine::colors::kBlue);
            std::uint8_t* pixel = &image.pixels[static_cast<std::size_t>((y * size + x) * 4)];
            pixel[0] = color.r;
            pixel[1] = color.g;
            pixel[2] = color.b;
            pixel[3] = color.a;
        }
    }
    return image;
}

inline void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

inline const char* const kHeroAtlas = R"(
hero.png
size: 32,16
format: RGBA8888
filter: Linear,Linear
repeat: none
square
  rotate: false
  xy: 0, 0
  size: 16, 16
  orig: 16, 16
  offset: 0, 0
  index: -1
turned
  rotate: true
  xy: 16, 0
  size: 8, 16
  orig: 10, 20
  offset: 1, 2
  index: -1
)";

inline const char* const kHeroSkeleton = R"({
  "skeleton": {"width": 100, "height": 80},
  "bones": [
    {"name": "root"},
    {"name": "arm", "parent": "root", "length": 50, "x": 10, "y": 20, "rotation": 90},
    {"name": "hand", "parent": "arm", "length": 10, "x": 50, "scaleX": 2}
  ],
  "slots": [
    {"name": "body", "bone": "root", "attachment": "square", "color": "ff000080"},
    {"name": "glow", "bone": "hand", "blend": "additive"}
  ],
  "skins": {
    "default": {
      "body": {"square": {"width": 32, "height": 32}},
      "glow": {"spark": {"path": "turned", "width": 10, "height": 20}}
    }
  },
  "events": {"hit": {"int": 3, "float": 1.5, "string": "boom"}},
  "animations": {
    "swing": {
      "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}},
      "events": [{"time": 0.5, "name": "hit"}]
    },
    "move": {
      "bones": {"arm": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 2, "x": 100, "y": 0}]}},
      "slots": {"glow": {"attachment": [{"time": 1, "name": "spark"}]}},
      "events": [{"time": 0, "name": "hit", "string": "go"}]
    }
  }
})";

// The three files in a folder of their own.
class HeroFiles {
public:
    HeroFiles() {
        quarters(16).savePng(folder / "hero.png");
        writeText(atlas(), kHeroAtlas);
        writeText(skeleton(), kHeroSkeleton);
    }
    std::string atlas() const { return folder / "hero.atlas"; }
    std::string skeleton() const { return folder / "hero.json"; }

    TemporaryFolder folder;
};

}  // namespace test
