/*
 * Completes a sound row's path: "a/b" gives "sound/a/b.ogg", and "a/b.ogg" gains no second ending.
 */
#include "core/util/SoundPath.h"

#include "config/rows/SoundItem.h"

namespace Utils {

std::string getSoundFullPath(const SoundItem& row) {
    std::string path = "sound/" + row.m_path;
    if (row.m_path.find("ogg") == std::string::npos) path += ".ogg";
    return path;
}

}  // namespace Utils
