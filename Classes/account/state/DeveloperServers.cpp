/*
 * Turns the build's server list into addresses with ports. parse() cuts one entry after another
 * off the front of the text and keeps the order, so a bad entry costs only itself.
 */
#include "account/state/DeveloperServers.h"

#include <charconv>
#include <string>

#include "engine/base/Log.h"

#ifndef VAXEL_DEV_SERVERS
#error "the build sets the developer login's servers (VAXEL_DEV_SERVERS)"
#endif

namespace {

constexpr char kEntrySeparator = ',';
constexpr char kPortSeparator = ':';
constexpr int kLowestPort = 1;
constexpr int kHighestPort = 65535;

}  // namespace

std::vector<DataStruct::IPDomain> DeveloperServers::builtIn() {
    return parse(VAXEL_DEV_SERVERS);
}

// From "a:80,,b:0" comes one server, a with port 80: the empty entry is skipped silently, and b is
// left out with a warning for its port.
std::vector<DataStruct::IPDomain> DeveloperServers::parse(std::string_view list) {
    std::vector<DataStruct::IPDomain> servers;
    while (!list.empty()) {
        const std::size_t end = list.find(kEntrySeparator);
        const std::string_view entry = list.substr(0, end);
        list = end == std::string_view::npos ? std::string_view() : list.substr(end + 1);
        if (entry.empty()) continue;
        // The last colon splits, so an address may contain colons itself.
        const std::size_t colon = entry.rfind(kPortSeparator);
        int port = 0;
        const std::string_view portText =
            colon == std::string_view::npos ? std::string_view() : entry.substr(colon + 1);
        const auto [rest, error] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
        // Comparing rest with the end rejects "80x", where the number stops early; an empty or
        // overflowing port sets error.
        if (colon == 0 || colon == std::string_view::npos || error != std::errc() ||
            rest != portText.data() + portText.size() || port < kLowestPort || port > kHighestPort) {
            engine::logWarning("the developer server \"", entry, "\" is no address:port; left out");
            continue;
        }
        DataStruct::IPDomain server;
        server.m_address = std::string(entry.substr(0, colon));
        server.m_domainPort = port;
        servers.push_back(std::move(server));
    }
    return servers;
}
