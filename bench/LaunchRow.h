// The row that launches the whole client against the local server, headless, and counts its frames until the home
// base is shown. The rows that measure the running client are measured inside that launch.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Measure.h"

namespace engine {
class Node;
}  // namespace engine

namespace google::protobuf {
class Message;
}  // namespace google::protobuf

namespace sample {
class SampleServer;
}  // namespace sample

namespace bench {

// Rows measured on the launched client, with the home base shown and settled, before the client is shut down.
using InGameRows = std::function<void(std::vector<Row>& rows)>;

// Runs last: it opens the client's own window, and shuts the client down once `inGame` has measured its rows (they
// are reported as not measured when the home base never showed). `res` is the built res/ folder.
void measureLaunch(std::vector<Row>& rows, const std::string& res, const std::vector<InGameRows>& inGame);

// The launch's local server while the in-game rows run, else null: a row that reads the heap empties the server's
// log of what it received, which grows with every request and is none of the client's memory.
sample::SampleServer* launchedServer();

// Hands the message of that id to the launched client as its socket would.
void deliverToClient(const google::protobuf::Message& message, std::uint16_t id);

// Whether a node of that name is shown in the tree below `node`: it and all that hold it are visible.
bool showsNamed(const engine::Node& node, std::string_view name);

}  // namespace bench
