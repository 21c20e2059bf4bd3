// Readable names for the cases of parameterised tests; GoogleTest allows letters, digits
// and underscores only.
#pragma once
#include "game/rewards.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

// A number as part of a case name: "12", or "Minus12" for -12.
inline std::string caseNumber(int value)
{
    return value < 0 ? "Minus" + std::to_string(-value) : std::to_string(value);
}

// The place of a kill as part of a case name.
inline std::string casePlace(KillPlace place)
{
    static constexpr std::array<const char*, 7> kNames = {
        "VolleyImpact", "Kind1Impact", "Kind2Impact", "Kind7Impact", "DamageTick", "CloseCombatHit", "SmiteClick"};
    static_assert(kNames.size() == static_cast<size_t>(KillPlace::SmiteClick) + 1);
    return kNames[static_cast<size_t>(place)];
}

// The case's own `name` field as its name, for tables of cases that carry one.
template <typename Case>
std::string caseName(const ::testing::TestParamInfo<Case>& info)
{
    return info.param.name;
}
