/*
 * Turns the run-time type of a parameter chain into a short readable list of its value types, and
 * uses that text to log a warning when a chain is read as another shape.
 */
#include "core/Param.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/base/Log.h"

namespace param_detail {

std::string shapeName(const std::type_info& shape) {
    int status = 0;
    // The demangler's buffer comes from malloc, hence std::free; when demangling fails, the raw
    // mangled name is used.
    const std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(shape.name(), nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && readable ? readable.get() : shape.name();
    // "ParamChain<int, std::string>" reads better as "(int, std::string)".
    const auto open = name.find('<');
    if (name.starts_with("ParamChain") && open != std::string::npos && name.back() == '>') {
        // For "ParamChain<int>" open is 10 and the size 15, so the 3 characters from index 11
        // remain: "(int)".
        name = "(" + name.substr(open + 1, name.size() - open - 2) + ")";
    }
    // The standard library's spelling of a text is long and says nothing more.
    for (const std::string_view longText :
         {"std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >", "std::__cxx11::string"}) {
        for (auto at = name.find(longText); at != std::string::npos; at = name.find(longText, at)) {
            name.replace(at, longText.size(), "std::string");
        }
    }
    return name;
}

void warnShape(const std::type_info& held, const std::type_info& asked) {
    engine::logWarning("a parameter chain of the shape ", shapeName(held), " was read as ", shapeName(asked));
}

}  // namespace param_detail
