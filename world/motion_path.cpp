// Motion-path arithmetic: 32-bit float vectors, double progress.
#include "world/motion_path.h"

#include <cmath>

#include "platform/sys/clock.h"

// Moves sprites along straight lines from a start to a target point. motionPathInit stores the
// whole displacement as the direction, motionPathUpdate advances progress as a fraction of it, and
// both end in placeSprite, which derives the drawing values. A changed scale therefore shows only
// after the next update.
MotionPath g_shotPaths[kShotPaths];
MotionPath g_bombPaths[kBombPaths];
uint32_t g_lastUpdateTime = sysClock().timerMs();

namespace {

void placeSprite(MotionPath& path)
{
    path.scaling = Vec2(static_cast<float>(path.scale), static_cast<float>(path.scale));
    const float halfWidth = static_cast<float>(path.width * 0.5 * path.scale);
    const float halfHeight = static_cast<float>(path.height * 0.5 * path.scale);
    path.rotationCentre = Vec2(halfWidth, halfHeight);
    const Vec2 start(static_cast<float>(path.startX), static_cast<float>(path.startY));
    // Half the scaled size is taken off so that the sprite's centre, not its corner, runs on the
    // line; at progress 1 it is on the target.
    path.position = start + path.direction * static_cast<float>(path.progress) + Vec2(-halfWidth, -halfHeight);
}

} // namespace

int32_t motionPathLength(const MotionPath& path)
{
    // Squares in 64 bits: points far off the screen must not overflow.
    const int64_t dx = static_cast<int64_t>(path.targetX) - path.startX;
    const int64_t dy = static_cast<int64_t>(path.targetY) - path.startY;
    return static_cast<int32_t>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
}

void motionPathInit(MotionPath& path, int32_t startX, int32_t startY, int32_t targetX, int32_t targetY, double speed,
                    double scale, const Rect* source)
{
    path.startX = startX;
    path.startY = startY;
    path.targetX = targetX;
    path.targetY = targetY;
    path.speed = speed;
    path.progress = 0.0;
    path.direction = Vec2(static_cast<float>(targetX - startX), static_cast<float>(targetY - startY));
    path.source = source ? *source : Rect{};
    path.width = path.source.right - path.source.left;
    path.height = path.source.bottom - path.source.top;
    path.scale = scale;
    // Screen y grows downwards, so it is negated: a target straight above the start gives +pi/2.
    path.angle = std::atan2(-path.direction.y, path.direction.x);
    placeSprite(path);
}

void motionPathUpdate(MotionPath& path, uint32_t now, uint32_t last)
{
    // The signed cast of the unsigned difference survives a wrap of the millisecond counter: from
    // 0xFFFFFFF0 to 0x10 is 32 ms.
    const double dt = static_cast<int32_t>(now - last) / 1000.0;
    // At speed 200 and length 400, half a second adds 200 / 400 * 0.5 = 0.25 to the progress.
    const int32_t length = motionPathLength(path);
    // A flight of length 0 has arrived at once.
    path.progress = length == 0 ? 1.0 : path.speed / length * dt + path.progress;
    placeSprite(path);
}
