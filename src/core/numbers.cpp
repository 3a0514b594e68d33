// Reading the tool commands' numbers; keeps no state.
#include "core/numbers.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace vexlor {

// errno is cleared first because strtol only sets it on overflow. end == text refuses empty or
// non-numeric text, and *end != '\0' refuses trailing text such as "12x".
bool parseWholeNumber(const char* text, long low, long high, long* value) {
    char* end = nullptr;
    errno = 0;
    const long parsed = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || errno == ERANGE || parsed < low || parsed > high) return false;
    *value = parsed;
    return true;
}

bool parsePositiveNumber(const char* text, double* value) {
    char* end = nullptr;
    const double parsed = std::strtod(text, &end);
    // The negated comparison refuses 0, negatives and NaN alike, since NaN > 0 is false.
    if (end == text || *end != '\0' || !(parsed > 0)) return false;
    *value = parsed;
    return true;
}

namespace {

std::string badValue(const char* option, const char* text, const std::string& wanted) {
    return std::string("bad value ") + text + " after " + option + " (" + wanted + ")";
}

} // namespace

// For option "--size", text "abc", low 1, high 99, this gives "bad value abc after --size (a whole
// number from 1 to 99)".
std::string badWholeNumber(const char* option, const char* text, long low, long high) {
    std::string wanted = "a whole number from " + std::to_string(low);
    if (high != LONG_MAX) wanted += " to " + std::to_string(high);
    return badValue(option, text, wanted);
}

std::string badPositiveNumber(const char* option, const char* text) {
    return badValue(option, text, "a number above 0");
}

} // namespace vexlor
