// Shutdown: every platform object the start-up made, released once in a fixed order.
#pragma once

// Releases what exists and skips what was never made, so it also serves failed start-ups.
void mainShutdown();
