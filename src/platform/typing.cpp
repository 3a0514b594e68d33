// Typing service: hands the start and end of text entry to the active backend.
#include "platform/typing.h"

#include "platform/backend.h"

namespace vexlor {

void textEntryStarted(bool digitsOnly) { platform::backend().textEntry(true, digitsOnly); }

void textEntryEnded() { platform::backend().textEntry(false, false); }

} // namespace vexlor
