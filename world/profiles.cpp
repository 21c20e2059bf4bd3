// Profile data.
#include "world/profiles.h"


int32_t g_profileUsed[kProfileSlots]{};
int32_t g_profileLevelReached[kProfileSlots]{};
int32_t g_starComplete[kProfileSlots]{};
int32_t g_storySeen[kProfileSlots]{};
int32_t g_profileScore[kProfileSlots]{};
ProfileProgress g_profileProgress[kProfileSlots]{};
ProfileLevelStatus g_profileLevelStatus[kProfileSlots]{};
int32_t g_savedGameFlag = 0;
int32_t g_trophyGrade[kTrophies]{};

