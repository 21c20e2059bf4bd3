/*
 * Grades the current profile's progress statistics against a threshold table and, when a grade
 * differs from the one held in memory, updates that grade, the profile's settings entry and the
 * pop-up state, so a repeated call with unchanged statistics does nothing.
 */
#include "game/trophy_awarding.h"

#include "platform/ini.h"
#include "world/game_state.h"
#include "world/profiles.h"

#include <string>

const TrophyRule kTrophyRules[kTrophyCount] = {
    {kProgressAbilitiesUsed, {10, 50, 100}},     {kProgressUnitsPlaced, {100, 300, 900}},
    {kProgressKillsSmall, {5000, 12500, 20000}}, {kProgressPurchases, {6, 12, 24}},
    {kProgressFullLives, {5, 10, 15}},           {kProgressUpgrades, {100, 300, 900}},
    {kProgressKillsLarge, {500, 1000, 1900}},    {kProgressKillsType12, {50, 100, 500}},
};

int trophyGradeFor(const TrophyRule& rule, int32_t statistic)
{
    int grade = 0;
    for (int32_t threshold : rule.thresholds) {
        // Reaching a threshold is enough: with 10, 50, 100 a statistic of 50 gives grade 2.
        if (statistic >= threshold) ++grade;
    }
    return grade;
}

namespace {

bool currentProfileValid()
{
    return g_currentProfile >= 1 && g_currentProfile <= kProfileSlots;
}

std::string trophyKey(int profile, int trophy)
{
    return "NTRP" + std::to_string(profile) + "_" + std::to_string(trophy);
}

} // namespace

void awardTrophies()
{
    for (int t = 1; t <= kTrophies; ++t) {
        const TrophyRule& rule = kTrophyRules[t - 1];
        const int32_t value = currentProfileValid() ? g_profileProgress[g_currentProfile - 1][rule.statisticEntry] : 0;
        const int grade = trophyGradeFor(rule, value);
        // Grade 0 is never stored, so without a valid profile, where the value is 0, nothing
        // changes here.
        if (grade == 0 || g_trophyGrade[t - 1] == grade) continue;
        g_trophyGrade[t - 1] = grade;
        if (currentProfileValid()) iniWriteInt(trophyKey(g_currentProfile, t).c_str(), grade);
        g_trophyPopup = 1;
        g_trophyPopupTimer = 10;
    }
}
