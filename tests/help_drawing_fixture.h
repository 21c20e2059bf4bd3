// The help screen drawn into the recording renderer: white stand-in pictures in every slot
// the screen uses, a language table of the texts the tests read, and one letter font for each
// of the three fonts (told apart by their pages), so every draw can be compared with the
// sprite or the text it stands for.
#pragma once
#include "game/frame_steps.h"
#include "platform/gob.h"
#include "platform/language_texts.h"
#include "platform/strip_text.h"
#include "platform/texture_slots.h"
#include "tests/draw_fixture.h"
#include "tests/graphics_fixture.h"
#include "tests/program_fixture.h"
#include "world/game_state.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using Draws = std::vector<DrawCall>;

// The draws from `from` on are `expected`, call by call.
inline void expectDraws(const Draws& draws, size_t from, const Draws& expected)
{
    ASSERT_GE(draws.size(), from + expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const DrawCall& got = draws[from + i];
        const DrawCall& want = expected[i];
        const bool same = got.texture == want.texture && got.source == want.source && got.colour == want.colour &&
                          got.transform == want.transform;
        EXPECT_TRUE(same) << "draw " << from + i << ": " << described(got) << ", wanted " << described(want);
    }
}

inline Draws joined(std::initializer_list<Draws> parts)
{
    Draws all;
    for (const Draws& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

class HelpDrawingTest : public HeadlessProgramTest {
protected:
    static constexpr size_t kBackdropDraws = 4; // sky, two cloud strips, background

    void SetUp() override
    {
        HeadlessProgramTest::SetUp();
        archive.reset();
        std::vector<PackFile> files{{"alleSprachenTexte.dif", bytesOfText(difOf(texts()))}};
        for (const auto& [slot, name] : slots()) files.push_back({name, pngFilled(1024, 768, 0xFFFFFFFF)});
        for (const char* page : {"bold60.png", "bold35.png", "plain24.png"})
            files.push_back({page, pngFilled(256, 8, 0xFFFFFFFF)});
        archive = std::make_unique<ArchiveFixture>(files);
        for (const auto& [slot, name] : slots()) ASSERT_TRUE(pngLoadFileTex(slot, name, true, false)) << name;
        ASSERT_TRUE(CLanguageTexts::instance()->loadFromDif("alleSprachenTexte.dif"));
        CLanguageTexts::instance()->setLanguage(0);
        for (auto [font, page] :
             {std::pair{&bold60, "bold60.png"}, {&bold35, "bold35.png"}, {&plain24, "plain24.png"}}) {
            Texture* texture = nullptr;
            ASSERT_TRUE(gobCreateTextureEx(page, 0, &texture, true));
            fillLetterFont(*font, texture); // the font owns its page now
        }
        g_pFontBold60 = &bold60;
        g_pFontBold35 = &bold35;
        g_pFont24 = &plain24;
        g_menuScreen = 3;
        g_useSystemCursor = 1;
        g_mouseX = g_mouseY = 500;
        g_lastFrameTime = 0;
    }
    void TearDown() override
    {
        g_pFontBold60 = g_pFontBold35 = g_pFont24 = nullptr;
        CLanguageTexts::instance()->setLanguage(0);
        for (const auto& [slot, name] : slots()) textureRelease(slot);
        HeadlessProgramTest::TearDown();
    }

    static std::vector<std::pair<Texture**, const char*>> slots()
    {
        return {{&g_texM1Sky, "m1_sky.png"},
                {&g_texMM, "mm.png"},
                {&g_texBackground, "UM-HG.png"},
                {&g_texMG, "MG.png"},
                {&g_texIG, "IG.png"},
                {&g_texFiBi, "FiBi.png"},
                {&g_texHelpPicture, "hilfe1.png"}};
    }

    // The keys the tests read, in German and English; every other key is missing.
    virtual std::vector<TextRow> texts() const = 0;

    const Draws& frame()
    {
        clock.advance(1);
        gameRenderFrame();
        return recorder().presented().draws;
    }

    Draws alone(const std::function<void()>& draw)
    {
        recorder().beginFrame();
        draw();
        return recorder().current().draws;
    }
    Draws sprite(const Texture* texture, const Rect& source, Vec2 at, Color colour = 0xFFFFFFFFu)
    {
        return alone([&] { drawSprite(texture, source, nullptr, nullptr, 0.0f, at, colour); });
    }
    Draws scaledSprite(const Texture* texture, const Rect& source, Vec2 at, Vec2 scale)
    {
        return alone([&] { drawSprite(texture, source, &scale, nullptr, 0.0f, at, 0xFFFFFFFFu); });
    }
    Draws text(const CBitmapFont& font, const std::string& words, const Rect& box, Color colour, int32_t format,
               int32_t size, bool wrap)
    {
        return textDrawnAlone(recorder(), font, words, box, colour, format, size, wrap);
    }
    static std::string textOf(const char* key) { return CLanguageTexts::instance()->getText(key); }
    // A white, left-aligned digit text of style 11.
    Draws digits(int32_t x, int32_t y, const char* figure, double scale, int32_t advance)
    {
        return alone([&] {
            drawBitmapText(x, y, figure, false, 11, scale, scale, advance, ColorF(1.0f, 1.0f, 1.0f, 1.0f), false);
        });
    }

    CBitmapFont bold60{"missing.fnt"};
    CBitmapFont bold35{"missing.fnt"};
    CBitmapFont plain24{"missing.fnt"};
};
