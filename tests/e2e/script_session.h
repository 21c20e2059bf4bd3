// One headless run of the game driven by script commands.
#pragma once
#include "tests/harness/headless.h"

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

class ScriptSession {
public:
    // appData empty: a fresh temporary folder, removed at the end. recordAudio puts the
    // recording audio in place of SDL's, so the state can name the track that plays.
    ScriptSession(uint32_t seed, const std::string& appData, bool recordAudio = false);
    ScriptSession(const ScriptSession&) = delete;
    ScriptSession& operator=(const ScriptSession&) = delete;

    // Start-up; false when it failed (the exit code is then the game's).
    bool start();
    // Runs one command line; false for a line that is not a command.
    bool run(const std::string& line, std::ostream& out);
    // True until the game's loop has ended.
    bool running() const { return m_run.running(); }
    // Ends the loop if it still runs, and shuts down.
    void finish();
    // The game's exit code: after a failed start-up, or once the run has finished.
    int exitCode() const { return m_run.exitCode(); }
    // The virtual clock: the time a player's own watch shows.
    uint32_t clockMs() { return m_backend.clock.timerMs(); }

private:
    void holdInput();
    void printState(std::ostream& out) const;
    void openBriefing(int index);
    void startLevel(int index);
    void moveTo(int x, int y);
    void clickWith(bool InputStep::*button);
    void place(int type, int column, int row);
    void setKey(uint8_t code, bool down);
    void typeLetters(const std::string& word);

    // A given settings folder, or a fresh one removed at the end.
    std::unique_ptr<TempFolder> m_ownAppData;
    AppDataOverride m_appDataOverride;
    // SDL's own window and audio (unless recorded) on its dummy drivers: a script runs the game
    // down to the backend.
    HeadlessBackend m_backend;
    bool m_recordAudio;
    HeadlessGameRun m_run{m_backend};
    InputStep m_held;
};
