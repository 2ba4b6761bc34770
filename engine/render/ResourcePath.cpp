/*
 * Turns resource names into paths through one replaceable hook for the whole process, and builds
 * names relative to another file.
 */
#include "engine/render/ResourcePath.h"

#include <filesystem>

namespace engine {
namespace {

[[clang::no_destroy]] ResourceResolver resolver;

}  // namespace

void setResourceResolver(ResourceResolver newResolver) {
    resolver = std::move(newResolver);
}

std::string resolveResource(std::string_view name) {
    if (name.empty()) return {};
    if (resolver) return resolver(name);
    std::error_code error;
    // The error_code form gives false instead of throwing when the path cannot be examined.
    return std::filesystem::is_regular_file(std::filesystem::path(name), error) ? std::string(name) : std::string();
}

std::string folderOf(std::string_view path) {
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

// Beside "ui/menu.json", "a.png" gives "ui/a.png"; a name that starts with '/' stays as given.
std::string besideFile(std::string_view file, std::string_view name) {
    if (!name.empty() && name.front() == '/') return std::string(name);
    return folderOf(file) + std::string(name);
}

}  // namespace engine
