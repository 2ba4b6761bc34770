// The rows that show one chat line of 65,000 bytes from another player, of each of the costly kinds, against a line
// of 100 bytes of the same kinds: in the world window, in the private window and in the HUD's preview; and the same
// for a short line whose sender's name is that long. They run on the launched client with the home base shown.
#pragma once

#include <vector>

#include "Measure.h"

namespace bench {

// Leaves the client on the home base, as it found it.
void measureChatLines(std::vector<Row>& rows);

}  // namespace bench
