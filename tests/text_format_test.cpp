/*
 * Checks that textFormatNumber puts a number in place of the first plain %d or %i, leaves other
 * conversions as text and keeps to the buffer size.
 */
#include "platform/text_format.h"

#include <gtest/gtest.h>

TEST(TextFormat, TheFirstIntegerConversionTakesTheNumber)
{
    struct Case {
        const char* text;
        int number;
        const char* expected;
    };
    // The width counts the sign ("-05"), and a flag such as "-" leaves the conversion untouched.
    // The smallest int is written as a difference because 2147483648 does not fit an int.
    const Case cases[] = {
        {"Level %d", 7, "Level 7"},
        {"Runde %i von 20", 3, "Runde 3 von 20"},
        {"[%3d]", 5, "[  5]"},
        {"[%03d]", -5, "[-05]"},
        {"[%2d]", 12345, "[12345]"},
        {"%d%%", 40, "40%"},
        {"%d and %d", 1, "1 and %d"},
        {"%s %d %n", 9, "%s 9 %n"},
        {"100% sicher: %d", 2, "100% sicher: 2"},
        {"no number", 4, "no number"},
        {"ends with %", 4, "ends with %"},
        {"%-5d|", 4, "%-5d|"},
        {"%d", -2147483647 - 1, "-2147483648"},
        {"", 1, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(textFormatNumber(c.text, c.number, 100), c.expected) << c.text;
}

TEST(TextFormat, OutputIsCutToTheBuffer)
{
    // The size includes the terminator: 10 leaves nine characters, "Stars: 12".
    EXPECT_EQ(textFormatNumber("Stars: %d", 123, 10), "Stars: 12");
    EXPECT_EQ(textFormatNumber(std::string(500, 'x'), 1, 100), std::string(99, 'x'));
    EXPECT_EQ(textFormatNumber("%999999999999999999999d", 1, 100).size(), 99u) << "huge widths stay bounded";
    EXPECT_EQ(textFormatNumber("%d", 1, 0), "");
    EXPECT_EQ(textFormatNumber("%d", 1, 1), "");
}
