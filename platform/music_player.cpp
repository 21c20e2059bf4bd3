/*
 * Keeps one music track behind a small state machine and turns the player's settings into calls on
 * it. Each operation first checks the state, and a refused or failed call returns a code and
 * leaves the state as it was. mainStartMusic creates the one player; the free functions after it
 * tolerate a null g_musicPlayer, so they may be called before that.
 */
#include "platform/music_player.h"

#include "platform/ini.h"
#include "platform/run_flags.h"
#include "platform/sys/files.h"
#include "platform/utilities.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

std::unique_ptr<CPlayerMP3> g_musicPlayer;
float g_musicVolumeScale = 0.0f;
float g_musicVolumeLog = 0.0f;
int32_t g_musicVolumeDb = 0;

void CPlayerMP3::release()
{
    m_graph.reset();
    m_fileName.clear();
    m_state = kNone;
}

int32_t CPlayerMP3::hrLoad(const char* fileName)
{
    // The old track goes first, so after a failed load nothing is loaded and the state is kNone.
    release();
    if (!fileName) return kMusicBackendFailed;
    m_graph = sysAudio().openMusic(sysResolvePath(fileName));
    if (!m_graph) return kMusicBackendFailed;
    m_fileName = fileName;
    m_state = kStopped;
    return kMusicOk;
}

int32_t CPlayerMP3::perform(bool succeeded, State next)
{
    // The back-end call has already run as the caller's argument; here its result only decides
    // whether the state moves on.
    if (!succeeded) return kMusicBackendFailed;
    m_state = next;
    return kMusicOk;
}

int32_t CPlayerMP3::hrPlay()
{
    if (!canPlay()) return kMusicCannotPlay;
    return perform(m_graph->run(), kPlaying);
}

int32_t CPlayerMP3::hrPause()
{
    if (!canPause()) return kMusicCannotPause;
    return perform(m_graph->pause(), kPaused);
}

int32_t CPlayerMP3::hrStop()
{
    if (!canStop()) return kMusicCannotStop;
    return perform(m_graph->stop(), kStopped);
}

int32_t CPlayerMP3::hrRewind()
{
    if (m_state == kNone) return kMusicCannotRewind;
    // Playing or paused becomes stopped, a state from which hrPlay is accepted.
    hrStop(); // a stopped track stays stopped
    return m_graph->seekToStart() ? kMusicOk : kMusicBackendFailed;
}

int32_t CPlayerMP3::hrSetVolume(int32_t volume)
{
    if (m_state == kNone) return kMusicCannotSetVolume;
    return m_graph->setVolume(std::clamp(volume, kMusicSilence, 0)) ? kMusicOk : kMusicBackendFailed;
}

bool CPlayerMP3::isComplete()
{
    // The state is tested first, so a completion is taken from the track only while playing.
    return m_state == kPlaying && m_graph->takeCompletion();
}

void musicConvertVolume(int volume)
{
    // Volume 100 gives scale 1, logarithm 0 and level 0; volume 50 gives 0.5, about -0.693 and
    // -693; volume 1 gives 0.01, about -4.605 and -4605.
    g_musicVolumeScale = static_cast<float>(volume) * 0.01f;
    g_musicVolumeLog = std::log(g_musicVolumeScale);
    // ln 0 is minus infinity, which has no integer: volume 0 is silence.
    g_musicVolumeDb = volume <= 0 ? kMusicSilence : static_cast<int32_t>(g_musicVolumeLog * 1000.0f);
}

void musicApplyVolume(int volume)
{
    musicConvertVolume(volume);
    if (g_musicPlayer) g_musicPlayer->hrSetVolume(g_musicVolumeDb);
}

namespace {

// Music and effects share one device. Without one, the effects' start reports it, so the
// music stays silent without a message of its own.
bool audioDeviceMissing()
{
    // A mere probe: a device that opens is closed again at once.
    if (!sysAudio().openDevice()) return true;
    sysAudio().closeDevice();
    return false;
}

} // namespace

bool mainStartMusic()
{
    constexpr char kMenuTrack[] = "musik\\Intro.mp3";
    g_playMusic = iniReadInt("PlayMusic", 1);
    std::snprintf(g_musicPath, sizeof g_musicPath, "%s", kMenuTrack);
    char firstTrack[1024];
    // The menu track serves as the default, and the setting is read into a local buffer, so
    // g_musicPath keeps the menu track even when another one starts.
    iniReadString("MusicFile", firstTrack, g_musicPath, sizeof firstTrack);
    g_musicVolume = std::clamp(iniReadInt("MusicVolume", 100), 0, 100);
    musicConvertVolume(g_musicVolume);
    // Set before the track is tried: leaving the options writes the slider back, and a slider
    // left at 0 by a failed track would overwrite the player's saved volume.
    g_musicVolumeSlider = g_musicVolume;
    g_musicPlayer = std::make_unique<CPlayerMP3>();
    // After a failure the player still exists in state kNone, so later calls on it return error
    // codes.
    if (g_musicPlayer->hrLoad(firstTrack) != kMusicOk) {
        if (!audioDeviceMissing()) mainErrorBox("CPlayerMP3::hrLoad fehlgeschlagen! :(");
        return true;
    }
    // With music off the track stays loaded and stopped, ready for a later hrPlay.
    if (g_playMusic == 1) {
        g_musicPlayer->hrSetVolume(g_musicVolumeDb);
        g_musicPlayer->hrPlay();
    }
    return true;
}

void musicPlayTrack(const char* path)
{
    std::snprintf(g_musicPath, sizeof g_musicPath, "%s", path);
    if (!g_musicPlayer) return;
    // The result is not needed here: after a failed load the state is kNone, and the calls that
    // follow are refused without touching a track.
    g_musicPlayer->hrLoad(g_musicPath);
    g_musicPlayer->hrSetVolume(g_musicVolumeDb);
    musicRestartTrack();
}

void musicRestartTrack()
{
    if (!g_musicPlayer) return;
    // hrPlay refuses a track that is already playing, so it has to be stopped before it can start
    // over.
    g_musicPlayer->hrStop();
    g_musicPlayer->hrRewind();
    g_musicPlayer->hrPlay();
}
