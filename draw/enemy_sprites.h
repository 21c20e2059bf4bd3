// The enemies of a level, drawn from the sorted draw list: walking enemies with their health bar, slow tint and
// lightning overlay; dying and changing forms from fixed rows.
#pragma once

// Every enemy type except the flyers 4, 14, 15 and 17; drawn before the Kestranes.
void drawEnemiesUnderKestranes();
// Only the flyers 4, 14, 15 and 17; drawn after the Kestranes.
void drawEnemiesOverKestranes();
