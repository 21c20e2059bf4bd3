// The simulation with every effect loaded into the recording audio, to hear which
// effects the game plays.
#pragma once
#include "platform/gob.h"
#include "platform/sound.h"
#include "platform/sys/audio_recording.h"
#include "platform/sys/message_box.h"
#include "tests/effect_files.h"
#include "tests/generated_media.h"
#include "tests/simulation_fixture.h"
#include "tools/pack/gob_writer.h"

#include <initializer_list>
#include <string>
#include <vector>

// The simulation with every effect loaded into the recording audio; each
// effect's samples hold its number in the load order.
class SimulationSoundTest : public SimulationTest {
protected:
    void SetUp() override
    {
        SimulationTest::SetUp();
        useDummySdlDrivers();
        sysSetHeadless(true);
        m_files = allEffectFiles();
        std::vector<PackFile> files;
        for (size_t i = 0; i < m_files.size(); ++i)
            files.push_back({m_files[i], waveFile(kMono16, {static_cast<uint8_t>(i), 0})});
        const std::string path = m_dir / "Kestrane.gob";
        ASSERT_TRUE(gobWriteFile(path, files));
        g_gobArchive = gobOpen(path.c_str());
        ASSERT_TRUE(g_gobArchive);
        sysSetAudio(&m_audio);
        ASSERT_TRUE(mainInitSound());
        m_audio.events.clear();
    }

    void TearDown() override
    {
        mainReleaseSound();
        gobClose(g_gobArchive);
        sysSetAudio(nullptr);
        SimulationTest::TearDown();
    }

    // The files of the effects played since the last call, in order.
    std::vector<std::string> played()
    {
        std::vector<std::string> names;
        for (const RecordingAudio::Event& e : m_audio.events)
            if (e.op == RecordingAudio::Op::Restart)
                names.push_back(m_files.at(m_audio.effects.at(e.object).samples.at(0)));
        m_audio.events.clear();
        return names;
    }

    static std::vector<std::string> filesOf(std::initializer_list<int> ids)
    {
        std::vector<std::string> names;
        for (int id : ids) names.push_back(soundFileOf(id));
        return names;
    }

    RecordingAudio m_audio;
    std::vector<std::string> m_files;
};
