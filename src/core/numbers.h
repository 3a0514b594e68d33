// The numbers on the tool commands' command lines (--make-icon, the headless
// guards, --make-library, --jostrel-match): one way to read them and one
// message for a refused one.
#pragma once

#include <string>

namespace vexlor {

// True, with `value` set, when the whole of `text` is a decimal whole number
// from `low` to `high`; false (value untouched) otherwise.
bool parseWholeNumber(const char* text, long low, long high, long* value);

// True, with `value` set, when the whole of `text` is a decimal number above
// 0 (a fraction allowed); false (value untouched) otherwise.
bool parsePositiveNumber(const char* text, double* value);

// The message for a refused number `text` given after `option`, saying what
// was wanted: "bad value TEXT after OPTION (a whole number from LOW to HIGH)".
// A `high` of LONG_MAX is left out ("from LOW").
std::string badWholeNumber(const char* option, const char* text, long low, long high);
// The same for parsePositiveNumber: "(a number above 0)".
std::string badPositiveNumber(const char* option, const char* text);

} // namespace vexlor
