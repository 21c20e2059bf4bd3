// The sound of a simulation event.
#pragma once

// Plays a simulation sound, only while the level runs and is shown.
void simulationSound(int id);
