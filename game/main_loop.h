// The main loop: the message pump, the device test and one frame per pass in its
// fixed order, paced to at least 16 ms.
#pragma once

// Runs passes until the loop ends, then the shutdown. Returns the exit code.
int mainRunLoop();

// One pass: pump the events, test the device and, when it is usable, run a frame.
// False once the loop has ended; the caller then shuts down.
bool mainLoopPass();

// One frame: input, particles, drawing, the timed steps and the simulation, the frame cap.
void mainRunFrame();
