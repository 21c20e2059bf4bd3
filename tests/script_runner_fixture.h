// Runs of the headless script runner as a child process, and a settings folder with a
// player ready to play levels.
#pragma once
#include "platform/ini.h"
#include "tests/harness/temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

struct RunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs `script` in `workDir` with the given settings folder and returns what it printed.
// `options` go to the runner as they are (such as "--record-audio").
inline RunResult runScript(const std::string& script, const std::string& appData,
                           const std::string& workDir = KESTRANES_TEST_DATA, int seed = 7,
                           const std::string& options = "")
{
    TempFolder scratch;
    const std::string scriptPath = scratch.write("script.txt", script);
    const std::string outPath = scratch / "out.txt";
    const std::string errPath = scratch / "err.txt";
    const std::string command = "cd '" + workDir + "' && '" KESTRANES_SCRIPT_RUNNER "' --seed " + std::to_string(seed) +
                                " --appdata '" + appData + "' " + options + " '" + scriptPath + "' >'" + outPath +
                                "' 2>'" + errPath + "'";
    const int status = std::system(command.c_str());
    RunResult result;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = readFile(outPath);
    result.err = readFile(errPath);
    return result;
}

inline std::vector<std::string> stateLines(const std::string& out)
{
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("{\"inGame\"", 0) == 0) lines.push_back(line);
    return lines;
}

// The number of a top-level key of a state line; -9999 when it is missing.
inline int stateField(const std::string& state, const std::string& key)
{
    const std::string tag = "\"" + key + "\":";
    const size_t at = state.find(tag);
    return at == std::string::npos ? -9999 : std::atoi(state.c_str() + at + tag.size());
}

// The number of objects in a top-level list of a state line (units, enemies); -1 when it is missing.
inline int stateListCount(const std::string& state, const std::string& list)
{
    const size_t start = state.find("\"" + list + "\":[");
    if (start == std::string::npos) return -1;
    const std::string items = state.substr(start, state.find(']', start) - start);
    int count = 0;
    for (size_t at = items.find("{\"slot\""); at != std::string::npos; at = items.find("{\"slot\"", at + 1)) ++count;
    return count;
}

// The quoted text of a top-level key of a state line; "<missing>" when it is missing.
inline std::string stateText(const std::string& state, const std::string& key)
{
    const std::string tag = "\"" + key + "\":\"";
    const size_t at = state.find(tag);
    if (at == std::string::npos) return "<missing>";
    const size_t from = at + tag.size();
    return state.substr(from, state.find('"', from) - from);
}

// What a run printed besides its state lines (the answers of `settings`), in order.
inline std::vector<std::string> settingsAnswers(const std::string& out)
{
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("{\"inGame\"", 0) != 0) lines.push_back(line);
    return lines;
}

// A settings folder with profile 1 past the tutorial and its opening story, so levels start running.
class PlayerFolder {
public:
    PlayerFolder()
    {
        const std::string saved = g_userFolder;
        const std::string user = folder.path() + "/Tesk Kestranes ENG";
        std::filesystem::create_directories(user);
        g_userFolder = user + "/";
        iniWriteInt("APR", 1);
        iniWriteInt("PRO1", 1);
        iniWriteString("PrName1", "Tester");
        iniWriteInt("TuTZ1", 120);
        iniWriteInt("GSt1", 1); // the opening story was seen
        iniWriteInt("LVPR1", 5);
        g_userFolder = saved;
    }
    const std::string& path() const { return folder.path(); }
    std::string userFolder() const { return folder.path() + "/Tesk Kestranes ENG"; }
    // Writes one more integer key into the player's settings.
    void set(const std::string& key, int value) const
    {
        const std::string saved = g_userFolder;
        g_userFolder = userFolder() + "/";
        iniWriteInt(key.c_str(), value);
        g_userFolder = saved;
    }

private:
    TempFolder folder;
};
