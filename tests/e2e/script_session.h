// One headless run of the game driven by script commands.
#pragma once
#include "platform/sys/clock.h"
#include "platform/sys/input_scripted.h"

#include <cstdint>
#include <ostream>
#include <string>

class ScriptSession {
public:
    // appData empty: a fresh temporary folder, removed at the end.
    ScriptSession(uint32_t seed, std::string appData);
    ~ScriptSession();
    ScriptSession(const ScriptSession&) = delete;
    ScriptSession& operator=(const ScriptSession&) = delete;

    // Start-up; false when it failed (the exit code is then the game's).
    bool start();
    // Runs one command line; false for a line that is not a command.
    bool run(const std::string& line, std::ostream& out);
    // True until the game's loop has ended.
    bool running() const { return m_running; }
    // Ends the loop if it still runs, and shuts down.
    void finish();
    int exitCode() const { return m_exitCode; }

private:
    void runFor(uint32_t ms);
    void holdInput();
    void printState(std::ostream& out) const;
    void startLevel(int index);
    void place(int type, int column, int row);

    VirtualClock m_clock;
    ScriptedInput m_input;
    InputStep m_held;
    std::string m_appData;
    bool m_ownAppData = false;
    bool m_running = false;
    bool m_finished = false;
    int m_exitCode = 0;
};
