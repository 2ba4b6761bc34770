// Where a row of the sound table finds its file.
#pragma once

#include <string>

class SoundItem;

namespace Utils {

// "sound/" + the row's path, + ".ogg" unless the letters "ogg" stand anywhere in the path.
std::string getSoundFullPath(const SoundItem& row);

}  // namespace Utils
