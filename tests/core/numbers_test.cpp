// The tool commands' numbers: what is read as a number and what is refused,
// and the one message for a refused one.
#include <gtest/gtest.h>

#include <climits>

#include "core/numbers.h"

namespace vexlor {
namespace {

// Bounds 16 and 512 are inclusive: "16" and "512" are read, "15" and "513" are not. A leading '+'
// is accepted. A '-', surrounding spaces, a fraction, trailing letters, an empty text or an
// overflow each refuse the text, and a refusal leaves the output at its sentinel -7.
TEST(CommandLineNumbers, WholeNumbersOnlyInTheirRange) {
    struct Case {
        const char* text;
        bool read;
        long value;
    } cases[] = {
        {"16", true, 16},  {"512", true, 512}, {"+20", true, 20}, {"15", false, 0},   {"513", false, 0},
        {"", false, 0},    {"64x", false, 0},  {"x", false, 0},   {"1.5", false, 0},  {" 20 ", false, 0},
        {"-20", false, 0}, {"99999999999999999999", false, 0},
    };
    for (const Case& c : cases) {
        long value = -7;
        EXPECT_EQ(parseWholeNumber(c.text, 16, 512, &value), c.read) << '"' << c.text << '"';
        EXPECT_EQ(value, c.read ? c.value : -7) << '"' << c.text << '"';
    }
    long value = 0;
    // With LONG_MAX as the upper bound no range check can refuse the twenty nines, so this refusal
    // has to come from the overflow itself.
    EXPECT_FALSE(parseWholeNumber("99999999999999999999", 0, LONG_MAX, &value)) << "an overflow is no number";
    EXPECT_TRUE(parseWholeNumber("0", 0, LONG_MAX, &value));
}

TEST(CommandLineNumbers, PositiveNumbersMayHaveAFraction) {
    double value = -1;
    EXPECT_TRUE(parsePositiveNumber("2.5", &value));
    EXPECT_EQ(value, 2.5);
    // Zero, negatives, "nan" and a trailing unit such as "3s" are each refused, and each refusal
    // leaves value at -1.
    for (const char* text : {"0", "-1", "", "soon", "3s", "nan"}) {
        value = -1;
        EXPECT_FALSE(parsePositiveNumber(text, &value)) << text;
        EXPECT_EQ(value, -1) << text;
    }
}

TEST(CommandLineNumbers, OneMessageSaysWhatWasWanted) {
    EXPECT_EQ(badWholeNumber("--rounds", "0", 1, 1000000), "bad value 0 after --rounds (a whole number from 1 to 1000000)");
    // An upper bound of LONG_MAX is left out of the message, which then says only "from 0".
    EXPECT_EQ(badWholeNumber("--record", "x", 0, LONG_MAX), "bad value x after --record (a whole number from 0)");
    EXPECT_EQ(badPositiveNumber("--max-wall-seconds", "soon"), "bad value soon after --max-wall-seconds (a number above 0)");
}

} // namespace
} // namespace vexlor
