// The enemies' ways through the grid: the second exit and a route search
// from a cell to an exit for one mover type.
#pragma once

// Exit E counts only when both its column and its row are above 0.
bool secondExitPresent();

// Searches from cell (x, y) to exit 0 (D) or 1 (E) for the mover type, with
// the route buffers cleared first; true when a route was stored.
bool searchRouteToExit(int x, int y, int exit, int moverType);
