// The game servers that the developer login offers, in display order: a setting of the build (a list of
// "address:port" entries), the first being the default.
#pragma once

#include <string_view>
#include <vector>

#include "account/state/IPDomain.h"

namespace DeveloperServers {

// The build's list; entries that are no "address:port" with a port of 1 to 65535 are left out, with a warning.
std::vector<DataStruct::IPDomain> builtIn();
// The same rule over any list of entries separated by commas (the build's, or a test's).
std::vector<DataStruct::IPDomain> parse(std::string_view list);

}  // namespace DeveloperServers
