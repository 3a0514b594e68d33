// The hole designer's key step, apart from its key loop so that it can be
// driven directly.
#pragma once

namespace vexlor {

// The active hole: an entry of the current board's range of the hole tables.
int activeHole();

// Handles one designer key (key: the first byte, 0 for an extended key whose
// scan code is `scan`), then stamps the range's holes with 'C' on the active
// one. Returns true when ESC finished the designer.
bool designerKey(int key, int scan);

} // namespace vexlor
