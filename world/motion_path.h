// Straight-line flights of shots, projectiles and stars: a start and a target
// point, a speed, and the sprite placement derived from the progress.
#pragma once
#include <cstdint>

#include "platform/types.h"

struct MotionPath {
    int32_t startX = 0;
    int32_t startY = 0;
    int32_t targetX = 0;
    int32_t targetY = 0;
    double progress = 0.0; // 0 at the start, arrived at 1 or more; not clamped
    double speed = 0.0;    // pixels per second
    double scale = 0.0;    // callers may change it between updates
    Vec2 direction;        // the whole displacement, not normalised
    Rect source;
    int32_t width = 0;
    int32_t height = 0;
    Vec2 position; // the sprite's translation
    Vec2 rotationCentre;
    Vec2 scaling;
    double angle = 0.0; // radians
};

constexpr int kShotPaths = 500;
constexpr int kBombPaths = 3600;

extern MotionPath g_shotPaths[kShotPaths]; // unit shots by slot, star flyers
extern MotionPath g_bombPaths[kBombPaths]; // volley projectiles by key
extern uint32_t g_lastUpdateTime;          // time of the previous flight update, ms

void motionPathInit(MotionPath& path, int32_t startX, int32_t startY, int32_t targetX, int32_t targetY, double speed,
                    double scale, const Rect* source);
// Advances the flight by now - last milliseconds.
void motionPathUpdate(MotionPath& path, uint32_t now, uint32_t last);
// The straight length in whole pixels.
int32_t motionPathLength(const MotionPath& path);
