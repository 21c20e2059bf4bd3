// kestranes-pack [--preview DIR] <content-dir> <out-dir>: generates the free content pack. The
// archive "Kestrane.gob" holds the pictures, fonts, sounds, levels and texts; beside it lie the
// music tracks, the intro video and the publisher picture. Files are rewritten only when
// their bytes change, and encoded media only when their recipe changed. With --preview, the
// pictures and screens composed from them are written into DIR for viewing as well.
#include "tools/pack/art.h"
#include "tools/pack/bitmap_fonts.h"
#include "tools/pack/gob_writer.h"
#include "tools/pack/language_sheet.h"
#include "tools/pack/level_source.h"
#include "tools/pack/level_validator.h"
#include "tools/pack/media.h"
#include "tools/pack/pack_output.h"
#include "tools/pack/preview.h"
#include "tools/pack/sound_effects.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <future>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr const char* kFaceDir = "/usr/share/fonts/truetype/dejavu";
constexpr const char* kPublisherPicture = "branding\\publisher.png";

bool fail(const std::string& message)
{
    std::fprintf(stderr, "kestranes-pack: %s\n", message.c_str());
    return false;
}

bool addLevels(const std::string& contentDir, std::vector<PackFile>& archive, std::vector<art::Playfield>& playfields)
{
    std::vector<levels::LevelFile> sources;
    std::string error;
    if (!levels::loadLevelSources(contentDir, sources, error)) return fail(error);
    for (int n = 0; n < levels::kLevelFiles; ++n) {
        const auto problems = levels::validateLevel(sources[n], levels::levelIndexOfNumber(n));
        for (const auto& p : problems) fail("level file " + std::to_string(n) + ": " + p);
        if (!problems.empty()) return false;
        archive.push_back({levels::levelEntryName(n), sources[n].encode()});
        playfields.push_back(levels::levelPlayfield(sources[n]));
    }
    return true;
}

bool addTexts(const std::string& contentDir, std::vector<PackFile>& archive)
{
    std::vector<texts::TextEntry> entries;
    std::string error;
    if (!texts::readTextSources(contentDir + "/texts", entries, error)) return fail(error);
    const auto problems = texts::textProblems(entries);
    for (const auto& p : problems) fail("texts: " + p);
    if (!problems.empty()) return false;
    archive.push_back({"alleSprachenTexte.dif", texts::buildLanguageSheet(entries)});
    return true;
}

bool addFonts(std::vector<PackFile>& archive)
{
    for (const auto& spec : fonts::gameFonts()) {
        std::string error;
        if (!fonts::renderFont(spec, kFaceDir, archive, error)) return fail(error);
    }
    return true;
}

// Encodes the music tracks and the intro video side by side.
bool writeMedia(const std::string& outDir)
{
    std::vector<std::future<std::string>> jobs;
    for (const auto& track : media::gameTracks())
        jobs.push_back(std::async(std::launch::async, [&track, &outDir] {
            std::string error;
            media::writeTrack(track, outDir, error);
            return error;
        }));
    jobs.push_back(std::async(std::launch::async, [&outDir] {
        std::string error;
        media::writeIntroVideo(outDir, error);
        return error;
    }));
    bool ok = true;
    for (auto& job : jobs) {
        const std::string error = job.get();
        if (!error.empty()) ok = fail(error);
    }
    return ok;
}

// The publisher picture lies on disk; every other picture goes into the archive. The two
// painters work side by side. An empty previewDir writes no previews.
bool writePictures(const std::vector<art::Playfield>& playfields, const std::string& outDir,
                   const std::string& previewDir, std::vector<PackFile>& archive)
{
    auto levelPictures = std::async(std::launch::async, [&playfields] {
        std::vector<PackFile> out;
        paintLevelPictures(playfields, out);
        return out;
    });
    std::vector<PackFile> pictures;
    paintMenuPictures(pictures);
    for (PackFile& picture : levelPictures.get()) pictures.push_back(std::move(picture));
    bool ok = previewDir.empty() || writePreviews(pictures, previewDir);
    for (PackFile& picture : pictures) {
        if (picture.name == kPublisherPicture) {
            if (!pack::writeIfChanged(outDir + "/branding/publisher.png", picture.data))
                ok = fail("branding/publisher.png cannot be written");
        } else {
            archive.push_back(std::move(picture));
        }
    }
    return ok;
}

} // namespace

// Fontconfig, beneath cairo's text, keeps its caches until the process ends; the leak checker
// of sanitizer builds is told to leave them be.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

int main(int argc, char** argv)
{
    const bool previews = argc == 5 && std::string(argv[1]) == "--preview";
    if (argc != 3 && !previews) {
        std::fprintf(stderr, "usage: kestranes-pack [--preview DIR] <content-dir> <out-dir>\n");
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();
    const std::string previewDir = previews ? argv[2] : "";
    const std::string contentDir = argv[argc - 2];
    const std::string outDir = argv[argc - 1];
    auto mediaJob = std::async(std::launch::async, writeMedia, outDir);

    std::vector<PackFile> archive;
    std::vector<art::Playfield> playfields;
    bool ok = addLevels(contentDir, archive, playfields) && addTexts(contentDir, archive);
    if (ok) {
        auto effects = std::async(std::launch::async, sounds::synthesiseEffects);
        std::vector<PackFile> fontFiles;
        auto fontsJob = std::async(std::launch::async, [&fontFiles] { return addFonts(fontFiles); });
        ok = writePictures(playfields, outDir, previewDir, archive);
        ok = fontsJob.get() && ok;
        std::move(fontFiles.begin(), fontFiles.end(), std::back_inserter(archive));
        auto sounds = effects.get();
        std::move(sounds.begin(), sounds.end(), std::back_inserter(archive));
    }
    size_t archiveBytes = 0;
    if (ok) {
        const std::vector<uint8_t> gob = gobBuild(archive);
        archiveBytes = gob.size();
        ok = pack::writeIfChanged(outDir + "/Kestrane.gob", gob) || fail("Kestrane.gob cannot be written");
    }
    ok = mediaJob.get() && ok;
    if (!ok) return 1;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("kestranes-pack: %zu archive entries, %.1f MB, in %.1f s\n", archive.size(), archiveBytes / 1048576.0,
                seconds);
    return 0;
}
