// How the drawing code finds its files (pictures, sheets, fonts): a hook that turns a resource name into a full
// path. The program plugs in its file search; by default a name is taken as it stands.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

using ResourceResolver = std::function<std::string(std::string_view name)>;

// The resolver gives an empty string for a name that it cannot find.
void setResourceResolver(ResourceResolver resolver);
std::string resolveResource(std::string_view name);

// The folder part of a path, with its trailing '/', or empty; and a name beside another file.
std::string folderOf(std::string_view path);
std::string besideFile(std::string_view file, std::string_view name);

}  // namespace engine
