/*
 * Checks the straight flight of a sprite from a start to a target point. motionPathInit sets
 * length, angle and placement, and motionPathUpdate then advances progress by the time between two
 * timer values and moves the position. The position is the sprite's corner, so the tests add
 * rotationCentre to find the point that really travels.
 */
#include "world/motion_path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

TEST(MotionPath, LengthIsTruncated)
{
    struct Case {
        int sx, sy, tx, ty, length;
    };
    // 7 and 4 give the root of 65, about 8.06, which becomes 8. The last case has legs of 6 and 8
    // and runs towards smaller coordinates.
    for (Case c : {Case{0, 0, 30, 40, 50}, Case{0, 0, 7, 4, 8}, Case{10, 10, 10, 10, 0}, Case{5, 9, -1, 1, 10}}) {
        MotionPath p;
        const Rect r{0, 0, 4, 4};
        motionPathInit(p, c.sx, c.sy, c.tx, c.ty, 100.0, 1.0, &r);
        EXPECT_EQ(motionPathLength(p), c.length) << c.tx << "," << c.ty;
    }
}

TEST(MotionPath, ArrivesAfterLengthOverSpeedSeconds)
{
    MotionPath p;
    const Rect r{0, 0, 2, 2};
    motionPathInit(p, 0, 0, 30, 40, 100.0, 1.0, &r);
    // The second value is 4294967300 - 4294967296 = 4, yet the unsigned difference is still 100
    // ms.
    uint32_t last = 4294967200u; // the timer wraps during the flight
    for (int i = 1; i <= 5; ++i) {
        const uint32_t now = last + 100;
        motionPathUpdate(p, now, last);
        last = now;
        // 50 units at speed 100 take 0.5 s, so each 100 ms adds a fifth.
        EXPECT_NEAR(p.progress, 0.2 * i, 1e-12);
        EXPECT_EQ(p.progress >= 1.0, i == 5);
    }
    // The centre of the sprite sits on the target.
    EXPECT_FLOAT_EQ(p.position.x + p.rotationCentre.x, 30.0f);
    EXPECT_FLOAT_EQ(p.position.y + p.rotationCentre.y, 40.0f);
    // Not clamped: a further step lies beyond the target by the same share.
    motionPathUpdate(p, last + 100, last);
    // Progress is now 1.2, and 1.2 * 30 = 36.
    EXPECT_FLOAT_EQ(p.position.x + p.rotationCentre.x, 36.0f);
}

TEST(MotionPath, SpritePlacementFollowsTheScale)
{
    MotionPath p;
    // Left, top, right and bottom, hence 20 wide and 10 high; both stay unscaled.
    const Rect r{10, 20, 30, 30};
    motionPathInit(p, 100, 50, 200, 50, 10.0, 2.0, &r);
    EXPECT_EQ(p.width, 20);
    EXPECT_EQ(p.height, 10);
    EXPECT_EQ(p.rotationCentre, Vec2(20.0f, 10.0f));
    EXPECT_EQ(p.scaling, Vec2(2.0f, 2.0f));
    // The start (100, 50) less the scaled half size (20, 10).
    EXPECT_EQ(p.position, Vec2(80.0f, 40.0f));
    p.scale = 1.0;
    // No time passes, so the new scale alone shifts centre and position.
    motionPathUpdate(p, 0, 0);
    EXPECT_EQ(p.rotationCentre, Vec2(10.0f, 5.0f));
    EXPECT_EQ(p.position, Vec2(90.0f, 45.0f));
}

TEST(MotionPath, AngleOfTheDirection)
{
    struct Case {
        int tx, ty;
        double angle;
    };
    const double half = std::numbers::pi / 2;
    // Straight left negates a zero y, which gives -pi.
    for (Case c : {Case{10, 0, 0.0}, Case{0, -10, half}, Case{0, 10, -half}, Case{-10, 0, -std::numbers::pi}}) {
        MotionPath p;
        motionPathInit(p, 0, 0, c.tx, c.ty, 1.0, 1.0, nullptr);
        EXPECT_NEAR(p.angle, c.angle, 1e-6) << c.tx << "," << c.ty;
    }
}

TEST(MotionPath, ZeroLengthFlightArrivesAtOnce)
{
    MotionPath p;
    const Rect r{0, 0, 8, 8};
    motionPathInit(p, 50, 60, 50, 60, 300.0, 1.0, &r);
    // Length 0 and elapsed time 0 would make progress 0 / 0, so this case must end as arrived and
    // not as NaN.
    motionPathUpdate(p, 1000, 1000);
    EXPECT_GE(p.progress, 1.0);
    EXPECT_FALSE(std::isnan(p.position.x));
    EXPECT_EQ(p.position + p.rotationCentre, Vec2(50.0f, 60.0f));
}

} // namespace
