// The rows that scroll the long lists of real screens end to end against short lists of the same screens: a chat
// channel, the mailbox, a ranking and the guild's members. They run on the launched client with the home base shown.
#pragma once

#include <vector>

#include "Measure.h"

namespace bench {

// Leaves the client on the home base, as it found it.
void measureLongLists(std::vector<Row>& rows);

}  // namespace bench
