/*
 * Finds the loaded shared libraries whose path marks them as part of the GL driver and reopens
 * them so that they stay in memory.
 */
#include "engine/render/GlLibraries.h"

#include <dlfcn.h>
#include <link.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

void pinGlLibraries() {
    std::vector<std::string> names;
    // The walk only collects names; the reopening waits until it is over.
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
            for (const std::string_view part : {"/dri/", "libEGL", "libGLX", "libglapi", "libGLES", "libgallium"}) {
                if (name.find(part) != std::string_view::npos) {
                    static_cast<std::vector<std::string>*>(data)->emplace_back(name);
                    // One match is enough, so a path that contains several of the parts is listed
                    // once.
                    break;
                }
            }
            return 0;
        },
        &names);
    // A second reference that is never dropped, marked so that no dlclose unmaps the library.
    for (const std::string& name : names) dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

}  // namespace engine
