// Test media made with the ffmpeg program: short MP3 and WMV files in a test's folder.
#pragma once
#include "platform/music_player.h"
#include "platform/sys/audio_recording.h"
#include "tests/harness/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <sys/wait.h>

// A fresh folder that is the current directory while it lives, as the game's data folder is.
class CurrentTempFolder : public TempFolder {
public:
    CurrentTempFolder() : m_previous(std::filesystem::current_path()) { std::filesystem::current_path(path()); }
    ~CurrentTempFolder() { std::filesystem::current_path(m_previous); }

private:
    std::filesystem::path m_previous;
};

// The game's music player with the intro track loaded, on recording audio in a data folder of
// its own; both are taken down again with it.
class LoadedIntroTrack {
public:
    LoadedIntroTrack()
    {
        m_media.write("musik/intro.mp3", std::string("not decoded by the recording"));
        sysSetAudio(&audio);
        g_musicPlayer = std::make_unique<CPlayerMP3>();
        loaded = g_musicPlayer->hrLoad("musik\\Intro.mp3") == kMusicOk;
    }
    ~LoadedIntroTrack()
    {
        g_musicPlayer.reset();
        sysSetAudio(nullptr);
    }
    LoadedIntroTrack(const LoadedIntroTrack&) = delete;
    LoadedIntroTrack& operator=(const LoadedIntroTrack&) = delete;

    RecordingAudio audio;
    bool loaded = false;

private:
    CurrentTempFolder m_media;
};

// Runs ffmpeg with `arguments`, writing `output`. Fails the test with a clear message when
// the program is missing or refuses.
inline ::testing::AssertionResult makeMediaWithFfmpeg(const std::string& arguments, const std::string& output)
{
    const std::string command = "ffmpeg -nostdin -hide_banner -loglevel error -y " + arguments + " '" + output + "'";
    const int status = std::system(command.c_str());
    if (status == 0) return ::testing::AssertionSuccess();
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) {
        return ::testing::AssertionFailure()
               << "the ffmpeg program is needed to make the test media (Debian package ffmpeg)";
    }
    return ::testing::AssertionFailure() << "ffmpeg could not make " << output << ": " << command;
}

// A mono MP3 of a tone lasting `seconds`.
inline ::testing::AssertionResult makeToneMp3(const std::string& output, double seconds)
{
    return makeMediaWithFfmpeg("-f lavfi -i sine=frequency=440:sample_rate=44100:duration=" + std::to_string(seconds) +
                                   " -c:a libmp3lame -b:a 64k",
                               output);
}

// Points SDL at its dummy drivers when the test runner has not.
inline void useDummySdlDrivers()
{
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
}
