// The row that measures the configuration store: loading tables of 100,000 rows against only parsing their files.
#pragma once

#include <vector>

#include "Measure.h"

namespace bench {

// Reads the shipped tables through the search paths, writes them grown to 100,000 rows in a folder of its own and
// puts that folder first in the search paths while it measures.
void measureTableLoading(std::vector<Row>& rows);

}  // namespace bench
