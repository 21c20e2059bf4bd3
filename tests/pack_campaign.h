// The level sources of the content pack, the tutorial first, read once per test program.
#pragma once
#include "tools/pack/level_source.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

inline const std::vector<levels::LevelFile>& packCampaign()
{
    static const std::vector<levels::LevelFile> loaded = [] {
        std::vector<levels::LevelFile> out;
        std::string error;
        EXPECT_TRUE(levels::loadLevelSources(KESTRANES_SOURCE_DIR "/content", out, error)) << error;
        return out;
    }();
    return loaded;
}
