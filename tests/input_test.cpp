/*
 * Checks keyboard and mouse reading without real devices, and the tables of key codes. The fixture
 * installs a scripted input and a virtual clock; a test feeds timed states, sets the clock, calls
 * the read functions and looks at the global keyboard and mouse state they fill. The last test
 * skips the fixture and reads through the default input instead.
 */
#include "platform/input.h"

#include "platform/main_window.h"
#include "platform/sys/clock.h"
#include "platform/sys/input_scripted.h"
#include "platform/sys/message_box.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class Input : public ::testing::Test {
protected:
    void SetUp() override
    {
        sysSetHeadless(true);
        sysClearRecordedMessages();
        sysSetClock(&clock);
        sysSetInput(&input);
        // The second hook counts shutdowns. It captures this fixture, so TearDown has to clear the
        // hooks before the fixture is destroyed.
        mainSetWindowHooks({nullptr, [this] { ++shutdowns; }});
    }
    void TearDown() override
    {
        // Released first, while the scripted input it was opened on is still installed. The
        // globals point at members of this fixture and must not outlive it.
        mainReleaseDirectInput();
        mainSetWindowHooks({});
        sysSetInput(nullptr);
        sysSetClock(nullptr);
    }

    VirtualClock clock{0};
    ScriptedInput input;
    int shutdowns = 0;
};

} // namespace

TEST_F(Input, DevicesThatCannotBeOpenedEndStartUp)
{
    input.failOpen();
    EXPECT_FALSE(mainInitDirectInput());
    ASSERT_EQ(sysRecordedMessages().size(), 1u);
    EXPECT_EQ(sysRecordedMessages()[0].caption, "Fehler");
    EXPECT_EQ(sysRecordedMessages()[0].text, "DirectInput8Create fehlgeschlagen!");
    EXPECT_EQ(shutdowns, 1);
}

TEST_F(Input, ReadsTheScriptedStateInForceAtTheTime)
{
    input.feed({100, 300, 200, true, false, {kKeyEscape}});
    // The fields are time, cursor x and y, left and right button, then the keys held. Index 25 is
    // the letter Z.
    input.feed({200, 1000, 700, false, true, {kKeyEnter, g_letterKeys[25]}});
    ASSERT_TRUE(mainInitDirectInput());
    EXPECT_TRUE(input.isOpen());

    // 150 lies between the states fed for 100 and 200, so the first is still in force; at 250 the
    // second has replaced it entirely.
    clock.set(150);
    mainReadKeyboard();
    mainReadMouse();
    mainReadCursorPosition();
    EXPECT_EQ(g_keyboardState[kKeyEscape], 0x80);
    EXPECT_EQ(g_keyboardState[kKeyEnter], 0);
    EXPECT_EQ(g_mouseState.buttons[0], 0x80);
    EXPECT_EQ(g_mouseState.buttons[1], 0);
    EXPECT_EQ(g_mouseX, 300);
    EXPECT_EQ(g_mouseY, 200);

    clock.set(250);
    mainReadKeyboard();
    mainReadMouse();
    mainReadCursorPosition();
    EXPECT_EQ(g_keyboardState[kKeyEscape], 0);
    EXPECT_EQ(g_keyboardState[kKeyEnter], 0x80);
    EXPECT_EQ(g_keyboardState[0x15], 0x80); // Z on a German keyboard
    EXPECT_EQ(g_mouseState.buttons[0], 0);
    EXPECT_EQ(g_mouseState.buttons[1], 0x80);
    EXPECT_EQ(g_mouseX, 1000);

    mainReleaseDirectInput();
    EXPECT_FALSE(input.isOpen());
}

TEST(KeyCodes, PhysicalKeysGiveTheGamesCodes)
{
    struct Case {
        const char* keyName;
        uint8_t code;
    };
    const Case cases[] = {{"Escape", kKeyEscape},
                          {"Backspace", kKeyBackspace},
                          {"Return", kKeyEnter},
                          {"Space", 0x39},
                          {"1", 0x02},
                          {"F12", 0x58},
                          {"Left", 0xCB},
                          {"Keypad Enter", 0x9C},
                          {"no such key", 0}};
    for (const Case& c : cases) EXPECT_EQ(sysKeyCodeOfKeyName(c.keyName), c.code) << c.keyName;
}

TEST(KeyCodes, LetterKeysFollowTheGermanLayoutForYAndZ)
{
    // The letters are the keys of a German keyboard: its Y sits where a US keyboard has Z.
    for (int i = 0; i < kLetterCount; ++i) {
        // The index stays that of the letter while the looked-up name is swapped: i = 24 is Y and
        // is compared with the US key named Z.
        char usName[2] = {static_cast<char>('A' + i), 0};
        if (usName[0] == 'Y')
            usName[0] = 'Z';
        else if (usName[0] == 'Z')
            usName[0] = 'Y';
        EXPECT_EQ(g_letterKeys[i], sysKeyCodeOfKeyName(usName)) << static_cast<char>('A' + i);
    }
}

TEST(SdlInput, ReadsNothingHeldUnderTheDummyDriver)
{
    ASSERT_TRUE(mainInitDirectInput());
    // Everything starts as held, so the zeros below prove that the reads overwrite old state.
    std::fill(std::begin(g_keyboardState), std::end(g_keyboardState), kKeyDown);
    g_mouseState.buttons[0] = kKeyDown;
    mainReadKeyboard();
    mainReadMouse();
    for (uint8_t key : g_keyboardState) EXPECT_EQ(key, 0);
    EXPECT_EQ(g_mouseState.buttons[0], 0);
    mainReleaseDirectInput();
}
