// Plays campaign levels with the scripted player, each from a fresh copy of a profile past the
// tutorial with no shop items, and prints how each went. Fails when a level is lost or won
// with no margin (at most one life left).
// Usage: kestranes-campaign [--seed N] [--from LEVEL] [--to LEVEL] [--trace]   (levels 0..19; run in the pack's folder)
#include "tests/e2e/campaign/campaign_player.h"

#include <cstdlib>
#include <iostream>
#include <string>

namespace {

struct Options {
    uint32_t seed = 7;
    int from = 0;
    int to = 19;
    bool trace = false;
    bool valid = true;
};

Options parseOptions(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--seed" && hasValue)
            options.seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        else if (arg == "--from" && hasValue)
            options.from = std::atoi(argv[++i]);
        else if (arg == "--to" && hasValue)
            options.to = std::atoi(argv[++i]);
        else if (arg == "--trace")
            options.trace = true;
        else
            options.valid = false;
    }
    options.valid = options.valid && options.from >= 0 && options.to <= 19 && options.from <= options.to;
    return options;
}

} // namespace

int main(int argc, char** argv)
{
    const Options options = parseOptions(argc, argv);
    if (!options.valid) {
        std::cerr << "usage: kestranes-campaign [--seed N] [--from LEVEL] [--to LEVEL] [--trace]\n";
        return 2;
    }
    bool allWon = true;
    printLevelHeader(std::cout);
    for (int level = options.from; level <= options.to; ++level) {
        const LevelRecord record = playCampaignLevel(level, options.seed, options.trace ? &std::cerr : nullptr);
        allWon = allWon && campaignLevelWonWithMargin(record);
        printLevelRow(std::cout, record);
        std::cout.flush();
    }
    return allWon ? 0 : 1;
}
