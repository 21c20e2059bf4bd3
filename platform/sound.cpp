/*
 * Loads every sound effect at start-up and plays them by id. A position in kSoundIds is also the
 * index in g_soundBuffers: mainInitSound fills the slots through soundFileOfSlot, and soundPlay
 * finds the same slot through soundSlotOf, so both must keep to one order. g_playSound silences
 * playback without releasing anything, while g_soundDeviceOpen records whether mainReleaseSound
 * has a device to close. mainInitSound has to run before soundPlay can be heard.
 */
#include "platform/sound.h"

#include "platform/ini.h"
#include "platform/run_flags.h"
#include "platform/utilities.h"
#include "platform/wav_reader.h"

#include <algorithm>
#include <array>
#include <vector>

// Slots from kSoundEffectCount upwards are never filled, and a null entry is skipped on playback.
std::unique_ptr<EffectBuffer> g_soundBuffers[kSoundBufferSlots];
bool g_soundDeviceOpen = false;

namespace {

struct SoundEffectFile {
    int id;
    const char* name;
};

// The effects that sound ids play, by ascending id; their buffers come first, in this order.
constexpr std::array<SoundEffectFile, 116> kSoundIds = {
    {{1, "sounds\\bal1.wav"},         {2, "sounds\\bal2.wav"},        {5, "sounds\\kan1.wav"},
     {6, "sounds\\kan2.wav"},         {7, "sounds\\Kugel1.wav"},      {8, "sounds\\Kugel2.wav"},
     {9, "sounds\\fre1.wav"},         {10, "sounds\\fre2.wav"},       {13, "sounds\\h2so41.wav"},
     {14, "sounds\\h2so42.wav"},      {15, "sounds\\dk1.wav"},        {20, "sounds\\bli1.wav"},
     {25, "sounds\\rak1.wav"},        {30, "sounds\\neu.wav"},        {31, "sounds\\Umbau.wav"},
     {32, "sounds\\abriss.wav"},      {51, "sounds\\fed1.wav"},       {52, "sounds\\fed2.wav"},
     {61, "sounds\\kmino1.wav"},      {62, "sounds\\kmino2.wav"},     {63, "sounds\\kmino3.wav"},
     {64, "sounds\\kmino4.wav"},      {66, "sounds\\greif1.wav"},     {67, "sounds\\greif2.wav"},
     {68, "sounds\\greif3.wav"},      {81, "sounds\\hy1.wav"},        {82, "sounds\\hy2.wav"},
     {83, "sounds\\hy3.wav"},         {86, "sounds\\pig1.wav"},       {87, "sounds\\pig2.wav"},
     {88, "sounds\\pigcoin.wav"},     {91, "sounds\\slim1.wav"},      {92, "sounds\\slim2.wav"},
     {93, "sounds\\slim3.wav"},       {94, "sounds\\slim4.wav"},      {97, "sounds\\gmino1.wav"},
     {98, "sounds\\gmino2.wav"},      {99, "sounds\\gmino3.wav"},     {100, "sounds\\gmino4.wav"},
     {105, "sounds\\SimD1.wav"},      {106, "sounds\\SimD2.wav"},     {107, "sounds\\SimD3.wav"},
     {108, "sounds\\SimD4.wav"},      {109, "sounds\\SimD5.wav"},     {110, "sounds\\SimD6.wav"},
     {111, "sounds\\SimN.wav"},       {120, "sounds\\kfs1.wav"},      {121, "sounds\\kfs2.wav"},
     {122, "sounds\\kfs3.wav"},       {123, "sounds\\kfd1.wav"},      {124, "sounds\\kfd2.wav"},
     {126, "sounds\\tankstart.wav"},  {127, "sounds\\tankd1.wav"},    {128, "sounds\\tankd2.wav"},
     {130, "sounds\\skels1.wav"},     {131, "sounds\\skeld1.wav"},    {132, "sounds\\skeld2.wav"},
     {133, "sounds\\skeld3.wav"},     {140, "sounds\\krslauf.wav"},   {141, "sounds\\krsd1.wav"},
     {142, "sounds\\krsd2.wav"},      {143, "sounds\\krsd3.wav"},     {147, "sounds\\rod1.wav"},
     {148, "sounds\\rod2.wav"},       {149, "sounds\\rod3.wav"},      {160, "sounds\\skkd1.wav"},
     {161, "sounds\\skkd2.wav"},      {162, "sounds\\skkd3.wav"},     {163, "sounds\\skkstart1.wav"},
     {164, "sounds\\skkstart2.wav"},  {165, "sounds\\skkstart3.wav"}, {167, "sounds\\skmd1.wav"},
     {168, "sounds\\skmd2.wav"},      {169, "sounds\\skmstart1.wav"}, {170, "sounds\\skmstart2.wav"},
     {171, "sounds\\skmstart3.wav"},  {174, "sounds\\skgd1.wav"},     {175, "sounds\\skgd2.wav"},
     {176, "sounds\\skgstart1.wav"},  {177, "sounds\\skgstart2.wav"}, {178, "sounds\\skgstart3.wav"},
     {180, "sounds\\daems1.wav"},     {181, "sounds\\daemd1.wav"},    {182, "sounds\\daemd2.wav"},
     {201, "sounds\\MENU1.wav"},      {202, "sounds\\MENU2.wav"},     {203, "sounds\\MENU3.wav"},
     {204, "sounds\\MENU4.wav"},      {205, "sounds\\MENU5.wav"},     {206, "sounds\\Flower1.wav"},
     {207, "sounds\\Flower2.wav"},    {208, "sounds\\Magic.wav"},     {209, "sounds\\Coin.wav"},
     {210, "sounds\\Time.wav"},       {212, "sounds\\Dig1.wav"},      {213, "sounds\\Dig2.wav"},
     {214, "sounds\\New1.wav"},       {215, "sounds\\New2.wav"},      {216, "sounds\\LevelWahl.wav"},
     {217, "sounds\\LevelStart.wav"}, {218, "sounds\\Waste.wav"},     {219, "sounds\\MENU6.wav"},
     {220, "sounds\\MENU7.wav"},      {221, "sounds\\MENU8.wav"},     {222, "sounds\\MENU9.wav"},
     {225, "sounds\\LVEnd.wav"},      {350, "sounds\\blitz.wav"},     {351, "sounds\\stein.wav"},
     {352, "sounds\\gift.wav"},       {360, "sounds\\fw0.wav"},       {361, "sounds\\fw1.wav"},
     {362, "sounds\\fw2.wav"},        {363, "sounds\\fw3.wav"},       {364, "sounds\\fw4.wav"},
     {365, "sounds\\fw5.wav"},        {999, "sounds\\gameover.wav"}}};
// soundSlotOf searches by halves and would miss ids in an unsorted table, so a new effect must be
// inserted at its place. Ids must also be unique: equal neighbours pass this check, but the search
// finds only the first of them.
static_assert(std::is_sorted(kSoundIds.begin(), kSoundIds.end(),
                             [](const SoundEffectFile& a, const SoundEffectFile& b) { return a.id < b.id; }));

// Loaded with the others, though no id plays them; their buffers follow the ones above.
constexpr std::array<const char*, 3> kUnplayedEffects = {"sounds\\boss1end.wav", "sounds\\boss2end.wav",
                                                         "sounds\\boss3end.wav"};
// 116 files with an id and 3 without make 119. Adding an effect means raising the array size and
// kSoundEffectCount together, and the sum must stay within kSoundBufferSlots.
static_assert(kSoundIds.size() + kUnplayedEffects.size() == kSoundEffectCount);

// The buffer slot of the effect an id plays; -1 for an id that plays nothing.
int soundSlotOf(int id)
{
    // Finds the first entry whose id is not below the wanted one, then checks that it is equal. Id
    // 5 gives slot 2; id 3 also stops at the entry for 5, does not match and gives -1; id 1000
    // runs to the end and gives -1 as well.
    const auto found = std::lower_bound(kSoundIds.begin(), kSoundIds.end(), id,
                                        [](const SoundEffectFile& file, int wanted) { return file.id < wanted; });
    return found != kSoundIds.end() && found->id == id ? static_cast<int>(found - kSoundIds.begin()) : -1;
}

PcmFormat pcmFormatOf(const WaveFormat& format)
{
    // The values are matched to the fields of PcmFormat by position, so their order matters.
    return {format.formatTag,  format.channels,     format.samplesPerSecond, format.averageBytesPerSecond,
            format.blockAlign, format.bitsPerSample};
}

} // namespace

const char* soundFileOf(int id)
{
    const int slot = soundSlotOf(id);
    // The sign is tested before the cast, because -1 as a size_t would be a huge index.
    return slot < 0 ? nullptr : kSoundIds[static_cast<size_t>(slot)].name;
}

const char* soundFileOfSlot(int slot)
{
    if (slot < 0 || slot >= kSoundEffectCount) return nullptr;
    const size_t index = static_cast<size_t>(slot);
    // Slots 0 to 115 come from the id table. Slot 116 becomes index 0 of the second table,
    // "boss1end.wav", and slot 118 its last entry.
    return index < kSoundIds.size() ? kSoundIds[index].name : kUnplayedEffects[index - kSoundIds.size()];
}

bool mainInitSound()
{
    // The value g_playSound already holds is the default for a missing setting.
    g_playSound = iniReadInt("PlaySound", g_playSound);
    // A device that is already open is not opened a second time, which keeps the single close in
    // mainReleaseSound in balance.
    if (!g_soundDeviceOpen && !sysAudio().openDevice()) {
        // With this at 0 soundPlay returns at once. g_soundDeviceOpen stays false, so the shutdown
        // closes nothing.
        g_playSound = 0;
        mainErrorBox("DirectSoundCreate8 fehlgeschlagen!\n\nEs wird Ihnen kein Sound zur Verf\xFCgung stehen.");
        return true;
    }
    g_soundDeviceOpen = true;
    bool allLoaded = true;
    for (int slot = 0; slot < kSoundEffectCount; ++slot) {
        // The loop goes on after a failure, so the remaining effects are still loaded. They and
        // the device are kept until mainReleaseSound, even when this function returns false.
        g_soundBuffers[slot] = mainLoadWaveSound(soundFileOfSlot(slot));
        allLoaded = allLoaded && g_soundBuffers[slot];
    }
    if (!allLoaded) {
        g_playSound = 0;
        mainErrorBox("mainLoadWaveSound fehlgeschlagen!");
        return false;
    }
    return true;
}

std::unique_ptr<EffectBuffer> mainLoadWaveSound(const char* fileName)
{
    CWaveFile wave;
    if (!fileName || !wave.open(fileName, CWaveFile::kModeRead)) return nullptr;
    // Sized for the whole of the wave data before reading, as read writes straight into it.
    std::vector<uint8_t> samples(wave.getSize());
    uint32_t bytesRead = 0;
    if (!wave.read(samples.data(), wave.getSize(), &bytesRead)) return nullptr;
    // A read may deliver less than was asked for; cutting the buffer to the bytes received keeps
    // the unused zeros out of the effect.
    samples.resize(bytesRead);
    return sysAudio().createEffect(pcmFormatOf(*wave.format()), samples);
}

void soundPlay(int id)
{
    if (g_playSound == 0) return;
    const int slot = soundSlotOf(id);
    // The slot is checked before it is used as an index, and the buffer because it is null before
    // loading, after a failed load and after the release.
    if (slot >= 0 && g_soundBuffers[slot]) g_soundBuffers[slot]->restart();
}

void mainReleaseSound()
{
    // The effects were created on the device, so they are dropped before it is closed.
    for (std::unique_ptr<EffectBuffer>& buffer : g_soundBuffers) buffer.reset();
    if (g_soundDeviceOpen) sysAudio().closeDevice();
    // Clearing the flag makes a second release close nothing and lets mainInitSound open the
    // device again.
    g_soundDeviceOpen = false;
}
