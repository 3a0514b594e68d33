// Typed text on the graphics screen.
#pragma once

namespace vexlor {

// Reads a line of at most len characters from min to max into buf (len + 2
// bytes) until ENTER, echoed at (atX, atY), refusing others with a message.
// With choices, TAB in the empty field shows each choice in turn (then the
// empty field again); ENTER takes the one shown, BACKSPACE or a typed
// character drops it. Without choices TAB is refused like any other key.
void GraphicEcho(char* buf, int atX, int atY, int len, int min, int max, const char* const* choices = nullptr,
                 int choiceCount = 0);
// Both contestants' names; with choices (Jostrel's computer contestants),
// TAB offers them for the second name and a hint beside its field says so.
void SignIn(const char* const* secondNameChoices = nullptr, int choiceCount = 0);

} // namespace vexlor
