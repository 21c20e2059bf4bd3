/*
 * Checks that the random generator repeats from a seed and keeps to its ranges, and that file
 * names get the program folder put in front. The generator's state is shared, so each test seeds
 * it first.
 */
#include "platform/utilities.h"

#include <gtest/gtest.h>

#include <set>

TEST(Random, SeedOneGivesTheKnownFirstDraw)
{
    randomSeed(1);
    // The Microsoft C runtime's rand() also gives 41 first after srand(1).
    EXPECT_EQ(randomDraw(), 41);
}

TEST(Random, SameSeedSameSequence)
{
    randomSeed(1234);
    int first[8];
    for (int& v : first) v = randomDraw();
    randomSeed(1234);
    for (int v : first) EXPECT_EQ(randomDraw(), v);
}

TEST(Random, IntStaysInItsHalfOpenRange)
{
    struct Case {
        int a, b;
    };
    for (Case c : {Case{0, 2}, Case{10, 18}, Case{-400, -200}, Case{0, 3}}) {
        randomSeed(7);
        std::set<int> seen;
        // Enough draws to meet every value of the widest range, 200 numbers; an unreachable value
        // leaves the set too small.
        for (int i = 0; i < 5000; ++i) {
            const int v = randomInt(c.a, c.b);
            ASSERT_GE(v, c.a);
            ASSERT_LT(v, c.b);
            seen.insert(v);
        }
        EXPECT_EQ(static_cast<int>(seen.size()), c.b - c.a) << c.a << ".." << c.b;
    }
}

TEST(Random, EmptyRangeGivesItsStartAndStillDraws)
{
    randomSeed(5);
    // The empty range must still use up one draw, or every later draw would shift.
    EXPECT_EQ(randomInt(4, 4), 4);
    const int next = randomDraw();
    randomSeed(5);
    randomDraw();
    EXPECT_EQ(randomDraw(), next);
}

TEST(Random, DoubleReachesBothEnds)
{
    // Find seeds whose next draw is 0 and 32767 by stepping the generator.
    bool sawLow = false, sawHigh = false;
    for (uint32_t seed = 0; seed < 200000 && !(sawLow && sawHigh); ++seed) {
        randomSeed(seed);
        const double v = randomDouble(0.5, 1.0);
        ASSERT_GE(v, 0.5);
        ASSERT_LE(v, 1.0);
        sawLow |= v == 0.5;
        sawHigh |= v == 1.0;
    }
    EXPECT_TRUE(sawLow);
    EXPECT_TRUE(sawHigh);
}

TEST(ProgramFolder, PrefixesNamesOfAnyLength)
{
    // Longer than the 260 characters of MAX_PATH on Windows.
    g_programFolder = "/" + std::string(600, 'd') + "\\";
    std::string name = "branding\\publisher.png";
    mainPrefixProgramFolder(name);
    EXPECT_EQ(name, g_programFolder + "branding\\publisher.png");
    g_programFolder.clear();
}
