// Trophies: the table of statistics and grade thresholds, and the awarding that
// runs while the level-end panel or a story is shown.
#pragma once
#include <cstdint>

constexpr int kTrophyCount = 8; // trophy 8 has no stored grade

struct TrophyRule {
    int statisticEntry; // entry of the profile's progress array
    int32_t thresholds[3];
};
extern const TrophyRule kTrophyRules[kTrophyCount];

// The grade 0..3 a statistic earns under a rule.
int trophyGradeFor(const TrophyRule& rule, int32_t statistic);

// Compares trophies 1..7 of the current profile with their stored grades; a new
// grade is stored, written to the settings file and announced by the pop-up.
void awardTrophies();
