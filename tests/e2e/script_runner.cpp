// Runs the whole game headless from a script: SDL's dummy drivers, a virtual clock,
// scripted input, a fresh settings folder. One command a line:
//   wait <ms> | move <x> <y> | press <left|right> | release <left|right>
//   click [<x> <y>] | rightclick [<x> <y>]   (pressed for a frame, then released for a frame)
//   key <code> <down|up> | type <letters> (each letter's key pressed for a frame, then released)
//   screenshot <file.png> | state | settings <key>
//   level <index> [briefing] (started as the level map starts it; START pressed unless "briefing")
//   place <type> <column> <row> (the build button, then the cell, clicked) | quit
// Usage: kestranes-script [--seed N] [--appdata DIR] [--record-audio] [script-file]
//   (standard input without a file; --record-audio: the state names the music track that runs)
#include "tests/e2e/script_session.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

namespace {

struct Options {
    uint32_t seed = 1;
    std::string appData;
    std::string scriptFile;
    bool recordAudio = false;
    bool valid = true;
};

Options parseOptions(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--seed" && i + 1 < argc) {
            options.seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        } else if (arg == "--appdata" && i + 1 < argc) {
            options.appData = argv[++i];
        } else if (arg == "--record-audio") {
            options.recordAudio = true;
        } else if (!arg.empty() && arg[0] != '-' && options.scriptFile.empty()) {
            options.scriptFile = arg;
        } else {
            options.valid = false;
        }
    }
    return options;
}

} // namespace

int main(int argc, char** argv)
{
    const Options options = parseOptions(argc, argv);
    if (!options.valid) {
        std::cerr << "usage: kestranes-script [--seed N] [--appdata DIR] [--record-audio] [script-file]\n";
        return 2;
    }
    std::ifstream file;
    if (!options.scriptFile.empty()) {
        file.open(options.scriptFile);
        if (!file) {
            std::cerr << "cannot read the script " << options.scriptFile << "\n";
            return 2;
        }
    }
    std::istream& script = options.scriptFile.empty() ? std::cin : file;

    ScriptSession session(options.seed, options.appData, options.recordAudio);
    if (!session.start()) return session.exitCode();
    std::string line;
    int lineNumber = 0;
    while (session.running() && std::getline(script, line)) {
        ++lineNumber;
        if (!session.run(line, std::cout)) {
            std::cerr << "line " << lineNumber << ": cannot run \"" << line << "\"\n";
            session.finish();
            return 2;
        }
    }
    session.finish();
    return session.exitCode();
}
