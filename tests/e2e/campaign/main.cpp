// Plays the campaign with the scripted player and prints how each level went. By default one run
// from an empty settings folder: the first run through the tutorial, then each level led on to by
// the level-end dialog up to LEVEL of --to. With --prepared, each level of --from..--to from a
// fresh profile past the tutorial with no shop items. On the first-run path the player buys in
// the shop, between levels, what its stars pay for. Fails when a level is lost or won with no margin (at most one life
// left), or when the whole campaign bought and used no ability.
// Usage: kestranes-campaign [--seed N] [--prepared] [--from LEVEL] [--to LEVEL] [--trace]
//        (levels 0..19; run in the pack's folder)
#include "tests/e2e/campaign/campaign_player.h"

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {

struct Options {
    uint32_t seed = 7;
    int from = 0;
    int to = 19;
    bool trace = false;
    bool prepared = false;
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
        else if (arg == "--prepared")
            options.prepared = true;
        else
            options.valid = false;
    }
    options.valid = options.valid && options.from >= 0 && options.to <= 19 && options.from <= options.to &&
                    (options.prepared || options.from == 0);
    return options;
}

std::vector<LevelRecord> playPrepared(const Options& options)
{
    std::vector<LevelRecord> records;
    for (int level = options.from; level <= options.to; ++level) {
        records.push_back(playCampaignLevel(level, options.seed, options.trace ? &std::cerr : nullptr));
        printLevelRow(std::cout, records.back());
        std::cout.flush();
    }
    return records;
}

} // namespace

int main(int argc, char** argv)
{
    const Options options = parseOptions(argc, argv);
    if (!options.valid) {
        std::cerr << "usage: kestranes-campaign [--seed N] [--prepared] [--from LEVEL] [--to LEVEL] [--trace]\n";
        return 2;
    }
    printLevelHeader(std::cout);
    std::vector<LevelRecord> records;
    if (options.prepared) {
        records = playPrepared(options);
    } else {
        records = playCampaignFromFirstRun(options.to, options.seed, options.trace ? &std::cerr : nullptr);
        for (const LevelRecord& record : records) printLevelRow(std::cout, record);
    }
    // Every level up to --to played, the tutorial level first on the first-run path.
    const size_t wanted = static_cast<size_t>(options.to - options.from + 1) + (options.prepared ? 0 : 1);
    bool allWon = records.size() == wanted;
    for (const LevelRecord& record : records) allWon = allWon && campaignLevelWonWithMargin(record);
    // The whole campaign earns the stars of an ability, and the player uses it.
    const bool wholeCampaign = !options.prepared && options.to == 19;
    const bool abilitiesUsed = !wholeCampaign || campaignUsedABoughtAbility(records);
    if (!abilitiesUsed) std::cerr << "no ability was bought and used\n";
    return allWon && abilitiesUsed ? 0 : 1;
}
