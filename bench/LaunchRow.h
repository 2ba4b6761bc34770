// The row that launches the whole client against the local server, headless, and counts its frames until the home
// base is shown.
#pragma once

#include <vector>

#include "Measure.h"

namespace bench {

// Runs last: it opens the client's own window and leaves the client launched. `res` is the built res/ folder.
void measureLaunch(std::vector<Row>& rows, const std::string& res);

}  // namespace bench
