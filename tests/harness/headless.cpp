#include "tests/harness/headless.h"

#include "draw/frame.h"
#include "game/main_loop.h"
#include "game/shutdown.h"
#include "game/startup.h"
#include "platform/sys/audio.h"
#include "platform/sys/input.h"
#include "platform/sys/message_box.h"
#include "platform/sys/window.h"

#include <cstdlib>

void FrameLogRenderer::present()
{
    RecordingRenderer::present();
    if (m_keepFrames) frames.push_back(presented());
}

std::unique_ptr<Renderer> FrameLogWindow::createRenderer()
{
    // The base result serves only as the failure check; its renderer is dropped and a
    // FrameLogRenderer handed out instead. The device pointer does not own that renderer.
    if (!ScriptedWindow::createRenderer()) return nullptr;
    auto made = std::make_unique<FrameLogRenderer>(keepFrames);
    device = made.get();
    return made;
}

HeadlessBackend::HeadlessBackend(uint32_t clockStartMs, HeadlessParts parts) : clock(clockStartMs), m_parts(parts) {}

HeadlessBackend::~HeadlessBackend()
{
    if (m_installed) uninstall();
}

void HeadlessBackend::install()
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    drawInstallFrameHooks();
    sysSetHeadless(true);
    sysClearRecordedMessages();
    sysSetClock(&clock);
    sysSetInput(&input);
    if (m_parts.window) sysSetWindow(&window);
    if (m_parts.audio) sysSetAudio(&audio);
    m_installed = true;
}

void HeadlessBackend::uninstall()
{
    sysSetAudio(nullptr);
    sysSetWindow(nullptr);
    sysSetInput(nullptr);
    sysSetClock(nullptr);
    m_installed = false;
}

// Assigns in place, so the addresses given to the sys setters stay valid. The clock is not reset
// but goes on from its current time, and keepFrames survives.
void HeadlessBackend::renew()
{
    const bool keepFrames = window.keepFrames;
    window = FrameLogWindow();
    window.keepFrames = keepFrames;
    input = ScriptedInput();
    audio = RecordingAudio();
    sysClearRecordedMessages();
}

AppDataOverride::AppDataOverride(const std::string& folder)
{
    if (const char* previous = std::getenv("APPDATA")) m_previous = previous;
    setenv("APPDATA", folder.c_str(), 1);
}

AppDataOverride::~AppDataOverride()
{
    if (m_previous) {
        setenv("APPDATA", m_previous->c_str(), 1);
    } else {
        unsetenv("APPDATA");
    }
}

HeadlessGameFolders::HeadlessGameFolders()
    : m_appDataOverride(appData.path()), m_previousFolder(std::filesystem::current_path())
{
    std::filesystem::current_path(game.path());
}

HeadlessGameFolders::~HeadlessGameFolders()
{
    // Leaves the game folder before the members are destroyed and the folder is removed.
    std::filesystem::current_path(m_previousFolder);
}

void HeadlessGameFolders::linkFromPack(const std::filesystem::path& pack, const std::string& name) const
{
    std::filesystem::create_symlink(pack / name, std::filesystem::path(game.path()) / name);
}

void HeadlessGameFolders::clearGame() const
{
    // Links made by linkFromPack are removed themselves; the pack they point to is untouched.
    for (const auto& entry : std::filesystem::directory_iterator(game.path())) {
        std::filesystem::remove_all(entry.path());
    }
}

bool HeadlessGameRun::start()
{
    m_running = mainStartUp();
    m_stopped = !m_running;
    return m_running;
}

void HeadlessGameRun::passFor(uint32_t ms)
{
    VirtualClock& clock = m_backend.clock;
    const uint32_t start = clock.timerMs();
    // The unsigned difference stays right when the clock wraps: from 0xFFFFFFF0 to 0x10 is 32 ms.
    // Time is checked between passes, so the last one may overrun ms.
    while (m_running && clock.timerMs() - start < ms) {
        const uint32_t before = clock.timerMs();
        m_running = mainLoopPass();
        // A pass that did not sleep (a lost device) still lets virtual time go on.
        if (clock.timerMs() == before) clock.advance(1);
    }
    if (!m_running) stop();
}

void HeadlessGameRun::stop()
{
    if (m_stopped) return;
    m_stopped = true;
    m_running = false;
    m_exitCode = mainEndLoop();
}
