#include "net/update/LocalFiles.h"

#include <sys/stat.h>

namespace LocalFiles {

bool isFileAt(const std::string& path) {
    return sizeAt(path).has_value();
}

std::optional<std::uint64_t> sizeAt(const std::string& path) {
    struct stat status{};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    return static_cast<std::uint64_t>(status.st_size);
}

}  // namespace LocalFiles
