// Background music: one MP3 track at a time through the audio seam.
#pragma once
#include "platform/sys/audio.h"

#include <cstdint>
#include <memory>
#include <string>

// Results of the player's operations: 0 on success.
constexpr int32_t kMusicOk = 0;
constexpr int32_t kMusicCannotPlay = static_cast<int32_t>(0x80000000u);
constexpr int32_t kMusicCannotPause = static_cast<int32_t>(0x80000001u);
constexpr int32_t kMusicCannotRewind = static_cast<int32_t>(0x80000002u);
constexpr int32_t kMusicCannotStop = static_cast<int32_t>(0x80000003u);
constexpr int32_t kMusicCannotSetVolume = static_cast<int32_t>(0x80000004u);
// The audio back end refused the call (or the file).
constexpr int32_t kMusicBackendFailed = static_cast<int32_t>(0x80004005u);

constexpr int32_t kMusicSilence = -10000; // hundredths of a decibel

class CPlayerMP3 {
public:
    enum State { kNone = 0, kStopped = 1, kPaused = 2, kPlaying = 3 };

    CPlayerMP3() = default;
    ~CPlayerMP3() { release(); }
    CPlayerMP3(const CPlayerMP3&) = delete;
    CPlayerMP3& operator=(const CPlayerMP3&) = delete;

    // Drops the loaded track; state 0.
    void release();
    // Loads a loose music file ("musik\Intro.mp3"); state 1 on success, 0 on failure.
    int32_t hrLoad(const char* fileName);
    int32_t hrPlay();
    int32_t hrPause();
    // Stops and moves to the start of the track.
    int32_t hrRewind();
    int32_t hrStop();
    // Volume in hundredths of a decibel, kept within -10000..0.
    int32_t hrSetVolume(int32_t volume);
    // While playing: whether the track has reached its end (reported once).
    bool isComplete();

    bool isLoaded() const { return m_state != kNone; }
    bool isPlaying() const { return m_state == kPlaying; }
    bool canPlay() const { return m_state == kStopped || m_state == kPaused; }
    bool canPause() const { return m_state == kPlaying || m_state == kStopped; }
    bool canStop() const { return m_state == kPlaying || m_state == kPaused; }
    int state() const { return m_state; }
    const std::string& fileName() const { return m_fileName; }

private:
    // Runs one back-end call; on success the state becomes `next`.
    int32_t perform(bool succeeded, State next);

    std::unique_ptr<MusicTrack> m_graph;
    std::string m_fileName;
    State m_state = kNone;
};

// The one player of the game; created by mainStartMusic.
extern std::unique_ptr<CPlayerMP3> g_musicPlayer;

// The stages of the volume conversion; g_musicVolumeDb goes to hrSetVolume.
extern float g_musicVolumeScale;
extern float g_musicVolumeLog;
extern int32_t g_musicVolumeDb;

// Converts a volume setting (0..100) into the three globals above.
void musicConvertVolume(int volume);
// Converts the volume and hands g_musicVolumeDb to the player's track.
void musicApplyVolume(int volume);

// Start-up: reads the music settings, creates g_musicPlayer and starts the track of the setting
// "MusicFile" (default "musik\Intro.mp3") when music is on. A track that cannot be loaded is
// reported (unless there is no audio device at all, which the sound effects report) and the
// game goes on without music, so this always succeeds.
bool mainStartMusic();

// Makes `path` the music track and plays it from its start at g_musicVolumeDb.
void musicPlayTrack(const char* path);
// Plays the loaded track again from its start.
void musicRestartTrack();
