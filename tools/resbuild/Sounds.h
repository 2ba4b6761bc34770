// Synthesises the short sounds of the sound list (sound/sounds.txt) and writes each as sound/<name>.ogg.
// A row: name, wave (sine, square, triangle, noise), start and end frequency in Hz, length in seconds, volume 0..1.
//   UI_01   sine   880   660   0.08   0.5
#pragma once

#include <filesystem>

namespace resbuild {

bool buildSounds(const std::filesystem::path& source, const std::filesystem::path& target);

}  // namespace resbuild
