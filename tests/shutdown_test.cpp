/*
 * Checks that the game's shutdown gives back what the start-up made, after a normal run, after a
 * failure at each of five stages, and with no start-up at all. Scripted input, window and audio
 * doubles cause the failures and record what was made and released. Each case then goes through
 * the same three checks: the globals are empty, each recorded effect and track was released
 * exactly once, and a further shutdown adds no audio event. After a failed start-up those checks
 * run before any call to the shutdown, so the start-up has to clean up after itself.
 */
#include "tests/startup_fixture.h"

#include "game/startup.h"
#include "platform/bitmap_font.h"
#include "platform/graphics_device.h"
#include "platform/music_player.h"
#include "platform/sound.h"
#include "platform/texture_slots.h"
#include "world/game_state.h"
#include "world/particle_effects.h"

#include <map>

namespace {

// The first four are set on the input or window double; a sound effect fails because its file is
// left out of the archive.
enum class Failure { Input, Window, WindowingSystem, Device, SoundEffect };

class ShutdownTest : public StartUpFixture {
protected:
    // A fresh game folder with the pack, set up to fail at `failure`.
    void arrange(Failure failure)
    {
        // The doubles are replaced, not just reset, so neither the failure set nor the events
        // recorded by the previous case reach this one.
        input = ScriptedInput();
        window = FrameLogWindow();
        audio = RecordingAudio();
        clearGameFolder();
        link("musik");
        if (failure == Failure::SoundEffect) {
            // Everything but the sound of slot 40 is in the pack, so the start-up gets past the
            // device before it fails.
            writeArchiveWithout({soundFileOfSlot(40)});
        } else {
            link("Kestrane.gob");
        }
        switch (failure) {
        case Failure::Input: input.failOpen(); break;
        case Failure::Window: window.failCreate(); break;
        case Failure::WindowingSystem: window.failInitialise(); break;
        case Failure::Device: window.failRenderer(); break;
        case Failure::SoundEffect: break;
        }
    }

    // Nothing the start-up made is left.
    void expectEverythingReleased() const
    {
        for (CBitmapFont* font : {g_pFontBold60, g_pFont24, g_pFontBold35, g_pFontMono, g_pFontMonoBold}) {
            EXPECT_EQ(font, nullptr);
        }
        EXPECT_EQ(g_particleSystem, nullptr);
        for (const auto& buffer : g_soundBuffers) EXPECT_EQ(buffer, nullptr);
        for (Texture* slot : {g_texBackground, g_texMouse, g_texMG, g_texIG, g_texMapKLevel, g_texStory, g_texLB}) {
            EXPECT_EQ(slot, nullptr);
        }
        for (auto& type : g_texKestraneSheets)
            for (Texture* sheet : type) EXPECT_EQ(sheet, nullptr);
        for (Texture* sheet : g_texEnemySheets) EXPECT_EQ(sheet, nullptr);
        EXPECT_EQ(mainDevice(), nullptr);
        EXPECT_EQ(g_musicPlayer, nullptr);
        EXPECT_FALSE(input.isOpen());
        EXPECT_EQ(g_gobArchive, nullptr);
        EXPECT_EQ(audio.devicesOpen, 0);
    }

    // Every effect and track that was made was released exactly once.
    void expectAudioReleasedOnce() const
    {
        // Counted per kind of release and object number. An object never released reads as 0 and
        // one released twice as 2, and both fail the comparison with 1.
        std::map<std::pair<RecordingAudio::Op, int>, int> releases;
        for (const RecordingAudio::Event& e : audio.events) {
            if (e.op == RecordingAudio::Op::ReleaseEffect || e.op == RecordingAudio::Op::ReleaseTrack) {
                ++releases[{e.op, e.object}];
            }
        }
        for (size_t i = 0; i < audio.effects.size(); ++i) {
            EXPECT_EQ((releases[{RecordingAudio::Op::ReleaseEffect, static_cast<int>(i)}]), 1) << "effect " << i;
        }
        for (size_t i = 0; i < audio.tracks.size(); ++i) {
            EXPECT_EQ((releases[{RecordingAudio::Op::ReleaseTrack, static_cast<int>(i)}]), 1) << "track " << i;
        }
    }

    // A second shutdown finds nothing left to release.
    void expectSecondShutdownDoesNothing()
    {
        // Taken before the second call, since the record keeps growing: a repeated release would
        // raise the count.
        const size_t events = audio.events.size();
        mainShutdown();
        EXPECT_EQ(audio.events.size(), events);
        expectEverythingReleased();
    }
};

TEST_F(ShutdownTest, AfterANormalRunReleasesEverythingOnce)
{
    linkPack();
    ASSERT_TRUE(mainStartUp());
    // Without these two the check for a single release would pass on empty lists.
    ASSERT_FALSE(audio.effects.empty());
    ASSERT_FALSE(audio.tracks.empty());
    mainShutdown();
    expectEverythingReleased();
    expectAudioReleasedOnce();
    expectSecondShutdownDoesNothing();
}

TEST_F(ShutdownTest, AfterEachStartUpFailureReleasesWhatExistsOnce)
{
    struct Case {
        const char* what;
        Failure failure;
        const char* message; // nullptr: none
        bool deviceWasMade;
    };
    const Case cases[] = {
        {"input devices", Failure::Input, "DirectInput8Create fehlgeschlagen!", false},
        {"window", Failure::Window, nullptr, false},
        {"windowing system", Failure::WindowingSystem, "RegisterClassEx fehlgeschlagen!", false},
        {"graphics device", Failure::Device, "CreateDevice fehlgeschlagen", false},
        {"sound effect", Failure::SoundEffect, "mainLoadWaveSound fehlgeschlagen!", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        arrange(c.failure);
        // The messages are recorded outside the doubles, so one from an earlier case could
        // otherwise satisfy this one.
        sysClearRecordedMessages();

        EXPECT_FALSE(mainStartUp());
        if (c.message) {
            EXPECT_TRUE(messageShown(c.message));
        }
        // Shows how far the start-up got: only the sound effect case fails after the device was
        // made.
        EXPECT_EQ(window.device != nullptr, c.deviceWasMade);
        // No shutdown has been called yet in this case; the failed start-up alone must have
        // released everything.
        expectEverythingReleased();
        expectAudioReleasedOnce();
        expectSecondShutdownDoesNothing();
    }
}

TEST_F(ShutdownTest, WithNothingMadeDoesNothing)
{
    mainShutdown();
    expectEverythingReleased();
    EXPECT_TRUE(audio.events.empty());
}

} // namespace
