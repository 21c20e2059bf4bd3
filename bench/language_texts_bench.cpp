// Loading the text spreadsheet with all 279 keys in both languages, and looking every key up.
#include "platform/gob.h"
#include "platform/language_texts.h"
#include "tools/pack/gob_writer.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

// One DIF string cell: the type line, then the quoted text. The text goes in unescaped, so it must
// hold no double quote or line break.
std::string difString(std::string_view text)
{
    return "1,0\n\"" + std::string(text) + "\"\n";
}

// A spreadsheet of the game's layout with every key and texts of typical length.
std::string spreadsheet()
{
    const auto keys = languageTextKeys();
    // The header announces three columns and one row more than there are keys, because the column
    // titles form a row too: 279 keys give 280.
    std::string dif = "TABLE\n0,1\n\"EXCEL\"\nVECTORS\n0,3\n\"\"\nTUPLES\n0," + std::to_string(keys.size() + 1) +
                      "\n\"\"\nDATA\n0,0\n\"\"\n-1,0\nBOT\n" + difString("ID") + difString("Deutsch") +
                      difString("English");
    for (std::string_view key : keys) {
        // Cells follow the order of the title row: key, German, English. The \xe4 escape stops at
        // the n, which is no hex digit, so it yields a single byte, the Latin-1 ä.
        dif += "-1,0\nBOT\n" + difString(key) +
               difString(std::string(key) + " auf Deutsch, ein Satz mittlerer L\xe4nge") +
               difString(std::string(key) + " in English, a sentence of middling length");
    }
    return dif + "-1,0\nEOD\n";
}

void openTextArchive()
{
    // Whichever benchmark runs first builds the archive; the other finds the global set and reuses
    // it. It has to be the global one, since loadFromDif is handed just an entry name.
    if (g_gobArchive) return;
    const std::string dif = spreadsheet();
    const std::string path = (std::filesystem::temp_directory_path() / "kestranes-bench-texts.gob").string();
    gobWriteFile(path, {{"alleSprachenTexte.dif", {dif.begin(), dif.end()}}});
    g_gobArchive = gobOpen(path.c_str());
}

void LanguageTextsLoadBothLanguages(benchmark::State& state)
{
    openTextArchive();
    // One object takes every load, so from the second pass on the texts are loaded over those of
    // the pass before.
    CLanguageTexts texts;
    for (auto _ : state) {
        if (!texts.loadFromDif("alleSprachenTexte.dif")) state.SkipWithError("load failed");
    }
}

void LanguageTextsLookUpEveryKeyInBothLanguages(benchmark::State& state)
{
    openTextArchive();
    CLanguageTexts texts;
    texts.loadFromDif("alleSprachenTexte.dif");
    for (auto _ : state) {
        for (int language = 0; language < CLanguageTexts::kLanguageCount; ++language) {
            // The language switch is timed as well, but happens just once per full run through the
            // keys.
            texts.setLanguage(language);
            for (std::string_view key : languageTextKeys()) benchmark::DoNotOptimize(texts.getText(key).size());
        }
    }
    // Two languages times 279 keys make 558 lookups per pass. The 2 has to agree with
    // kLanguageCount.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 2 *
                            static_cast<int64_t>(languageTextKeys().size()));
}

} // namespace

BENCHMARK(LanguageTextsLoadBothLanguages);
BENCHMARK(LanguageTextsLookUpEveryKeyInBothLanguages);
