// The interface's words in German (language 0) and English (language 1), looked up by their
// "TEXT_" keys. Loaded once from the spreadsheet "alleSprachenTexte.dif" in the archive:
// a title row, then rows of key, German text, English text.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

// One language's texts by key.
class CLanguageMap {
public:
    bool hasText(std::string_view key) const;
    // The text, or an empty string.
    const std::string& findText(std::string_view key) const;
    // Stores the text; a key already present keeps its first text and is reported on stdout.
    void addText(const std::string& key, const std::string& text);

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    std::unordered_map<std::string, std::string, Hash, std::equal_to<>> m_texts;
};

class CLanguageTexts {
public:
    static constexpr int32_t kLanguageCount = 2;

    // The one table of the game, built on first use.
    static CLanguageTexts* instance();

    // Fills both languages from the DIF entry `name` of the archive. False for a missing or
    // empty entry, a damaged table, a column count other than 3 or a row whose key or text is
    // not a string; the languages filled before such a row keep their texts.
    bool loadFromDif(const char* name);

    // Selects the language of later lookups; any value is kept.
    void setLanguage(int32_t language) { m_language = language; }
    int32_t language() const { return m_language; }

    // The key's text in the selected language; empty for an unknown key, a language outside
    // 0..1 or one not loaded. Valid until the next load.
    const std::string& getText(std::string_view key) const;

private:
    std::array<std::unique_ptr<CLanguageMap>, kLanguageCount> m_maps;
    int32_t m_language = 0;
};

// Every key the game looks up; the spreadsheet must hold all of them.
std::span<const std::string_view> languageTextKeys();
