/*
 * Turns track specs into MP3 files and drawn frames into the intro video, skipping work whose
 * stamp already matches its recipe. For a track, a Composer draws two themes from the spec's seed,
 * lays tones and noises into a synth mixer, and passes the samples through a temporary WAV to
 * ffmpeg. The video's fanfare takes the same WAV route, while its frames are drawn one after
 * another on a single canvas and piped raw to ffmpeg. Both writers keep one order: compare the
 * recipe, write the WAV, encode, remove the WAV, stamp the output. They share no mutable state
 * here, so jobs for different outputs can run side by side.
 */
#include "tools/pack/media.h"

#include "platform/sys/screen_size.h"
#include "tools/pack/art_style.h"
#include "tools/pack/pack_output.h"
#include "tools/pack/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace media {

namespace {

using synth::Mixer;
using synth::Noise;
using synth::Tone;
using synth::Wave;

// Bump when the composition or the picture code changes, so that outputs are made anew.
constexpr int kRecipeVersion = 5;
// A lower bound: compose() rounds it up to whole blocks of eight bars and adds a closing chord
// after them.
constexpr double kMinimumLength = 62.0; // seconds

// Semitones above the root for scale degrees 0 to 6; pitchOf() adds the octaves.
constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
constexpr int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};

// Equal temperament: twelve steps double the frequency, so -12 gives 220 Hz and 3 gives about
// 523.3 Hz.
double frequency(int semitonesFromA4)
{
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

// Works out one track bar by bar. Themes count in beats within a bar, the mixer in seconds, and
// m_beat converts between them. The spec is held by reference and must outlive the composer.
class Composer {
public:
    explicit Composer(const TrackSpec& spec)
        : m_spec(spec), m_mix(kMusicRate, spec.seed), m_beat(60.0 / spec.bpm), m_random(spec.seed)
    {}

    // Draws both themes before laying out any bar, so the tune depends on the seed and the spec
    // alone. Each bar then adds its chord, bass and drums at the same start time, and the melody
    // joins after the opening.
    std::vector<int16_t> compose()
    {
        const double bar = 4 * m_beat;
        // Rounded up to a multiple of eight bars. At 100 bpm a bar lasts 2.4 s, so 62 s needs 26
        // bars, which become 32, or 76.8 s.
        int bars = static_cast<int>(std::ceil(kMinimumLength / bar));
        bars = (bars + 7) / 8 * 8;
        const auto themeA = theme();
        const auto themeB = theme();
        for (int b = 0; b < bars; ++b) {
            const int chord = m_spec.progression[b % 4];
            const double start = b * bar;
            pad(start, bar, chord);
            bass(start, chord);
            drums(start, b);
            // Four bars of chords, then the tune: A A B A in blocks of four bars.
            if (b >= 4) {
                // Blocks count from bar 4: bars 4 to 7 are block 0 and bars 12 to 15 are block 2,
                // which plays themeB. As blocks start on multiples of four, b % 4 picks the theme
                // bar that was written over this very chord.
                const int block = ((b - 4) / 4) % 4;
                melody(start, block == 2 ? themeB[b % 4] : themeA[b % 4]);
                if (block % 2 == 1) arpeggio(start, chord); // the repeats sparkle a little more
            }
        }
        // The piece closes on the progression's first chord, held for two bars past the last
        // counted bar over a low root note.
        const double end = bars * bar;
        pad(end, 2 * bar, m_spec.progression[0]);
        m_mix.add(Tone{end, 2 * bar, frequency(m_spec.root - 24), frequency(m_spec.root - 24), Wave::Triangle, 0.3});
        // The echo time follows the tempo: 0.45 s at 100 bpm.
        m_mix.echo(0.75 * m_beat, 0.22);
        m_mix.lowPass(5000);
        return m_mix.finish(0.8);
    }

private:
    struct Note {
        double beat;   // within the bar
        double length; // beats
        int degree;    // scale degree, may exceed 6 for the next octave
    };
    using Bar = std::vector<Note>;

    // A number from 0 to n - 1; n must be positive. The generator's high bits are used because its
    // low bits repeat after short periods. Every call advances the shared state, so adding,
    // removing or reordering calls changes all notes drawn afterwards.
    int draw(int n)
    {
        m_random = m_random * 1103515245u + 12345u;
        return static_cast<int>((m_random >> 16) % static_cast<uint32_t>(n));
    }

    // Turns a scale degree of any size into semitones from A4. In major, degree 9 is one octave
    // plus scale step 2, so root + 4 + 12.
    int pitchOf(int degree) const
    {
        const int* scale = m_spec.minor ? kMinor : kMajor;
        // Flooring, and the double remainder below, keep negative degrees right: -1 becomes step 6
        // one octave down, where plain C++ division would round towards zero.
        const int octave = static_cast<int>(std::floor(degree / 7.0));
        return m_spec.root + scale[((degree % 7) + 7) % 7] + 12 * octave;
    }

    // Four bars of melody: a rhythm per bar and a walk over the scale that lands on chord tones.
    std::vector<Bar> theme()
    {
        // Each rhythm adds up to four beats; a longer one would run into the next bar. The number
        // of rows feeds draw(), so adding one alters the existing tunes too.
        static const std::vector<std::vector<double>> rhythms = {
            {1, 1, 1, 1}, {1.5, 0.5, 1, 1}, {0.5, 0.5, 1, 2},       {1, 0.5, 0.5, 2},
            {2, 1, 1},    {1, 1, 2},        {0.5, 0.5, 0.5, 0.5, 2}};
        std::vector<Bar> bars(4);
        int degree = 7 + 2 * draw(2);
        for (int b = 0; b < 4; ++b) {
            const auto& rhythm = rhythms[draw(static_cast<int>(rhythms.size()))];
            double at = 0;
            for (size_t i = 0; i < rhythm.size(); ++i) {
                const int chordRoot = m_spec.progression[b];
                if (i == 0) {
                    // Adds 0, 2 or 4 degrees to the chord root an octave up: its root, third or
                    // fifth. This resets the walk in each bar, whatever note the previous bar
                    // ended on.
                    degree = chordRoot + 7 + 2 * draw(3); // a chord tone on the downbeat
                } else {
                    // Steps of -2 to 2 degrees. The clamp holds for these notes but not for the
                    // downbeat, which can reach 17 over chord 6; the following note then drops to
                    // 13.
                    degree += draw(5) - 2;
                    degree = std::clamp(degree, 4, 13);
                }
                bars[b].push_back({at, rhythm[i], degree});
                at += rhythm[i];
            }
        }
        return bars;
    }

    // A triad built by stacking every other scale degree, an octave below the melody's reference.
    // Chord 4 in major takes degrees 4, 6 and 8, which are 7, 11 and 14 semitones above the root.
    void pad(double start, double length, int chord)
    {
        for (int i = 0; i < 3; ++i) {
            const double f = frequency(pitchOf(chord + 2 * i) - 12);
            m_mix.add(Tone{start, length, f, f, Wave::Triangle, 0.09, 0.08, 4, 0.003, 1});
        }
    }

    // The chord root two octaves down: eight half-beat notes for the driving drum style, otherwise
    // two notes of two beats. Notes stop at 95 % of their step so that repeated ones stay apart.
    void bass(double start, int chord)
    {
        const double f = frequency(pitchOf(chord) - 24);
        const int hits = m_spec.drums == 2 ? 8 : 2;
        const double step = 4 * m_beat / hits;
        for (int i = 0; i < hits; ++i) m_mix.add(Tone{start + i * step, step * 0.95, f, f, Wave::Saw, 0.16, 0.01});
    }

    // Silent for the first two bars, so the drums enter halfway through the opening chords.
    void drums(double start, int bar)
    {
        if (m_spec.drums == 0 || bar < 2) return;
        for (int beat = 0; beat < 4; ++beat) {
            const double t = start + beat * m_beat;
            // Low beats fall on the first and third beat, or on all four in the march style.
            if (beat % 2 == 0 || m_spec.drums == 3)
                m_mix.add(Tone{t, 0.16, 130, 45, Wave::Sine, m_spec.drums == 1 ? 0.3 : 0.45, 0.002});
            // Noise bursts answer on the second and fourth beat, and short ticks mark every half
            // beat.
            if (beat % 2 == 1) m_mix.add(Noise{t, 0.1, m_spec.drums == 1 ? 0.06 : 0.1, 4000, 1500});
            for (int half = 0; half < 2; ++half) m_mix.add(Noise{t + half * m_beat / 2, 0.02, 0.015, 9000, 9000});
        }
    }

    void arpeggio(double start, int chord)
    {
        for (int i = 0; i < 8; ++i) {
            // Degree offsets run 0, 2, 4, 2 and repeat, up and back down the triad, so eight
            // half-beat notes fill the bar.
            const double f = frequency(pitchOf(chord + 2 * (i % 4 == 3 ? 1 : i % 4)) + 12);
            m_mix.add(Tone{start + i * m_beat / 2, m_beat / 2, f, f, Wave::Sine, 0.07, 0.005});
        }
    }

    // The spec's lead is cast straight to a Wave, so it must hold the value of one.
    void melody(double start, const Bar& bar)
    {
        for (const Note& n : bar) {
            const double f = frequency(pitchOf(n.degree));
            m_mix.add(Tone{start + n.beat * m_beat, n.length * m_beat * 0.95, f, f, static_cast<Wave>(m_spec.lead),
                           0.22, 0.01, 5, 0.004});
        }
    }

    const TrackSpec& m_spec;
    Mixer m_mix;
    double m_beat;
    uint32_t m_random;
};

// The text a track's stamp is compared with: a change to any spec field makes the track anew. The
// ffmpeg options and the sample rate are not in it, so changing those needs a new kRecipeVersion.
std::string trackRecipe(const TrackSpec& spec)
{
    char recipe[256];
    std::snprintf(recipe, sizeof recipe,
                  "track v%d %s bpm %d root %d minor %d chords %d %d %d %d lead %d drums %d seed %u", kRecipeVersion,
                  spec.file, spec.bpm, spec.root, spec.minor ? 1 : 0, spec.progression[0], spec.progression[1],
                  spec.progression[2], spec.progression[3], spec.lead, spec.drums, spec.seed);
    return recipe;
}

// Keeps version strings and copied metadata out of the encoded file. It stands after the inputs in
// each command so that it applies to the output.
const char* kBitExact = "-fflags +bitexact -flags:v +bitexact -flags:a +bitexact -map_metadata -1";

bool writeTemporaryWav(const std::string& path, const std::vector<int16_t>& samples, int rate)
{
    return pack::writeIfChanged(path, synth::wavFile(samples, rate));
}

// --- intro video ---

// The intro fills the screen.
constexpr int kVideoWidth = kScreenWidth;
constexpr int kVideoHeight = kScreenHeight;
constexpr int kVideoFps = 25;
constexpr double kVideoSeconds = 6.0;

// Cubic ease that starts fast and settles: 0.5 gives 0.875. Clamping lets callers pass times
// before the start or after the end of a movement.
double easeOut(double x)
{
    x = std::clamp(x, 0.0, 1.0);
    return 1 - (1 - x) * (1 - x) * (1 - x);
}

// Draws the whole picture for time t in seconds without relying on the previous frame; the opaque
// sky covers what the reused canvas still holds.
void drawIntroFrame(art::Canvas& canvas, double t)
{
    cairo_t* cr = canvas.cr();
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, kVideoHeight);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.03, 0.05, 0.14);
    cairo_pattern_add_color_stop_rgb(sky, 1, art::palette::nightSkyLight.r, art::palette::nightSkyLight.g,
                                     art::palette::nightSkyLight.b);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    // Twinkling stars at fixed places.
    uint32_t seed = 7;
    // The generator restarts from the same seed in every frame, which keeps the stars in place;
    // only their glow depends on t. They fade in over the first second.
    for (int i = 0; i < 90; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const double x = (seed >> 8) % kVideoWidth;
        seed = seed * 1664525u + 1013904223u;
        const double y = (seed >> 8) % (kVideoHeight * 2 / 3);
        const double glow = 0.5 + 0.5 * std::sin(t * 3 + i);
        art::setColour(cr, art::palette::cream, 0.3 + 0.6 * glow * std::min(1.0, t));
        cairo_arc(cr, x, y, 1.2 + glow, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    // Rolling meadow hills rise into view.
    const double rise = easeOut(t / 1.5);
    for (int layer = 0; layer < 2; ++layer) { // the far hills first
        // The far hills end 180 pixels above the bottom edge and the near ones 120, both reached
        // at 1.5 s.
        const double base = kVideoHeight - (180 - 60 * layer) * rise;
        cairo_move_to(cr, 0, kVideoHeight);
        for (int x = 0; x <= kVideoWidth; x += 16)
            cairo_line_to(cr, x, base + 25 * std::sin(x / (140.0 + 60 * layer) + layer * 2));
        cairo_line_to(cr, kVideoWidth, kVideoHeight);
        cairo_close_path(cr);
        art::setColour(cr, layer == 0 ? art::palette::meadowDark : art::palette::meadow, 1.0);
        cairo_fill(cr);
    }
    // The title grows in and settles.
    const double appear = easeOut((t - 1.0) / 1.6);
    if (appear > 0) {
        cairo_save(cr);
        cairo_translate(cr, kVideoWidth / 2.0, kVideoHeight * 0.42);
        cairo_scale(cr, 0.6 + 0.4 * appear, 0.6 + 0.4 * appear);
        // Drawing the text into a group lets it fade as one picture, so overlapping parts do not
        // show through each other. At 1.8 s, appear is 0.875 and the scale 0.95.
        cairo_push_group(cr);
        art::drawText(cr, "Tesk Kestranes", 0, 0, 92, art::palette::gold, art::Align::Centre, true, 6);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, appear);
        cairo_restore(cr);
    }
    const double subtitle = std::clamp((t - 2.8) / 0.8, 0.0, 1.0);
    if (subtitle > 0) {
        cairo_push_group(cr);
        art::drawText(cr, "The Tesk Kestranes team", kVideoWidth / 2.0, kVideoHeight * 0.42 + 80, 30,
                      art::palette::cream, art::Align::Centre, false, 0);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, subtitle);
    }
    // Fade in from and out to black.
    const double fade = std::min(std::clamp(t / 0.5, 0.0, 1.0), std::clamp((kVideoSeconds - t) / 0.6, 0.0, 1.0));
    cairo_set_source_rgba(cr, 0, 0, 0, 1 - fade);
    cairo_paint(cr);
}

// A rush of noise, then five rising notes of a C major chord from 1.0 s in steps of 0.22 s. The
// last starts at 1.88 s, and the full chord follows at 2.2 s.
std::vector<int16_t> introFanfare()
{
    Mixer mix(kMusicRate, 11);
    mix.add(Noise{0, 2.0, 0.15, 300, 1500, 1.5});
    const int notes[] = {-9, -5, -2, 3, 7};
    for (int i = 0; i < 5; ++i) {
        const double f = frequency(notes[i]);
        mix.add(Tone{1.0 + 0.22 * i, 0.5, f, f, Wave::Square, 0.25, 0.01});
    }
    for (int n : {-9, -5, -2, 3}) {
        const double f = frequency(n);
        mix.add(Tone{2.2, 3.2, f, f, Wave::Saw, 0.14, 0.05, 4, 0.004, 1});
    }
    mix.add(Tone{2.2, 3.0, frequency(-33), frequency(-33), Wave::Triangle, 0.35, 0.02});
    std::vector<int16_t> samples = mix.finish(0.7);
    // Cut or padded with silence to exactly 264600 samples, the length of the video, because
    // ffmpeg is told to end with the shorter stream.
    samples.resize(static_cast<size_t>(kVideoSeconds * kMusicRate), 0);
    return samples;
}

} // namespace

// The list lives until the program ends, so jobs may keep references to its entries.
const std::vector<TrackSpec>& gameTracks()
{
    const int sine = static_cast<int>(Wave::Sine), square = static_cast<int>(Wave::Square),
              saw = static_cast<int>(Wave::Saw), triangle = static_cast<int>(Wave::Triangle);
    static const std::vector<TrackSpec> tracks = {
        {"musik/Intro.mp3", 100, -9, false, {0, 4, 5, 3}, square, 1, 101},   // main menu: warm and heroic
        {"musik/Profil.mp3", 84, -4, false, {0, 5, 3, 4}, triangle, 0, 202}, // profiles: calm
        {"musik/hilfe.mp3", 92, -2, false, {3, 0, 4, 5}, sine, 1, 303},      // help: gentle and curious
        {"musik/trophy.mp3", 112, -7, false, {0, 3, 4, 0}, square, 3, 404},  // trophies: festive
        {"musik/shop.mp3", 120, -11, false, {1, 4, 0, 5}, triangle, 1, 505}, // shop: bouncy
        {"musik/ingame0.mp3", 118, -12, true, {0, 5, 2, 6}, saw, 2, 606},    // levels: adventurous
        {"musik/ingame1.mp3", 126, -7, true, {0, 3, 4, 0}, square, 2, 707},  // tense
        {"musik/ingame2.mp3", 108, -10, true, {0, 6, 5, 6}, saw, 3, 808},    // march
    };
    return tracks;
}

std::vector<int16_t> composeTrack(const TrackSpec& spec)
{
    return Composer(spec).compose();
}

bool writeTrack(const TrackSpec& spec, const std::string& outDir, std::string& error)
{
    const std::string output = outDir + "/" + spec.file;
    const std::string recipe = trackRecipe(spec);
    if (pack::upToDate(output, recipe)) return true;
    std::filesystem::create_directories(std::filesystem::path(output).parent_path());
    // Named after its output, so tracks encoded at the same time do not share a temporary file.
    const std::string wav = output + ".wav";
    if (!writeTemporaryWav(wav, composeTrack(spec), kMusicRate)) {
        error = wav + ": cannot be written";
        return false;
    }
    const std::string command = "ffmpeg -nostdin -y -hide_banner -loglevel error -i " + pack::shellQuoted(wav) + " " +
                                kBitExact + " -c:a libmp3lame -b:a 128k -id3v2_version 0 -write_xing 0 " +
                                pack::shellQuoted(output);
    const bool encoded = pack::run(command);
    // Removed before the result is checked, so it goes after a failed encode too.
    std::filesystem::remove(wav);
    if (!encoded) {
        error = output + ": ffmpeg could not encode the track";
        return false;
    }
    return pack::stamp(output, recipe);
}

bool writeIntroVideo(const std::string& outDir, std::string& error)
{
    const std::string output = outDir + "/Intro.wmv";
    char recipe[128];
    std::snprintf(recipe, sizeof recipe, "intro v%d %dx%d %d fps %.1f s", kRecipeVersion, kVideoWidth, kVideoHeight,
                  kVideoFps, kVideoSeconds);
    if (pack::upToDate(output, recipe)) return true;
    const std::string wav = output + ".wav";
    // This write also creates outDir, which ffmpeg needs for its output.
    if (!writeTemporaryWav(wav, introFanfare(), kMusicRate)) {
        error = wav + ": cannot be written";
        return false;
    }
    char size[32];
    std::snprintf(size, sizeof size, "%dx%d", kVideoWidth, kVideoHeight);
    // Frames arrive on standard input, so -nostdin stops ffmpeg from reading it for key commands.
    // The bgra format matches cairo's 32-bit pixels on little-endian machines.
    const std::string command =
        "ffmpeg -nostdin -y -hide_banner -loglevel error -f rawvideo -pix_fmt bgra -s " + std::string(size) + " -r " +
        std::to_string(kVideoFps) + " -i pipe:0 -i " + pack::shellQuoted(wav) + " " + kBitExact +
        " -c:v wmv2 -b:v 3000k -pix_fmt yuv420p -c:a wmav2 -b:a 128k -shortest " + pack::shellQuoted(output);
    FILE* pipe = popen(command.c_str(), "w");
    if (!pipe) {
        error = "ffmpeg cannot be started";
        return false;
    }
    art::Canvas canvas(kVideoWidth, kVideoHeight);
    cairo_surface_t* surface = cairo_get_target(canvas.cr());
    bool written = true;
    const int frames = static_cast<int>(kVideoSeconds * kVideoFps);
    // 6 s at 25 fps make 150 frames; the first short write ends the loop.
    for (int f = 0; f < frames && written; ++f) {
        drawIntroFrame(canvas, static_cast<double>(f) / kVideoFps);
        // Cairo requires a flush before the pixels are read directly.
        cairo_surface_flush(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        // Rows are sent one by one because the stride may be wider than the visible pixels, and
        // padding would shift the picture.
        for (int y = 0; y < kVideoHeight && written; ++y)
            written = std::fwrite(data + y * stride, 4, kVideoWidth, pipe) == static_cast<size_t>(kVideoWidth);
    }
    // pclose() stands first so that it runs even after a failed write. It ends ffmpeg's input and
    // waits for it, and until then the WAV must stay.
    const bool encoded = pclose(pipe) == 0 && written;
    std::filesystem::remove(wav);
    if (!encoded) {
        error = output + ": ffmpeg could not encode the video";
        return false;
    }
    return pack::stamp(output, recipe);
}

} // namespace media
