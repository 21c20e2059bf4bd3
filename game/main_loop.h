// The main loop: the message pump, the device test and one frame per pass in its
// fixed order, paced to at least 16 ms.
#pragma once
#include <cstdint>

// What the program returns when start-up fails.
constexpr int kStartUpFailedExitCode = 0;

// Runs passes until the loop ends, then the shutdown. Returns the exit code.
int mainRunLoop();

// The end of the loop: the shutdown, then the exit code. No message the pump looks at
// carries a code, so it is 0.
int mainEndLoop();

// One pass: pump the events, test the device and, when it is usable, run a frame.
// False once the loop has ended; the caller then shuts down.
bool mainLoopPass();

// One frame: input, particles, drawing, the timed steps and the simulation, the frame cap.
void mainRunFrame();

// The simulation's part of a running frame at clock `now`, in the frame's order: the timed
// steps whose periods have passed, the flights and a pending placement.
void mainRunSimulation(uint32_t now);
