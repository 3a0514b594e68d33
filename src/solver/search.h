// The resumable exhaustive search.
#pragma once

namespace vexlor {

void Auto();

} // namespace vexlor
