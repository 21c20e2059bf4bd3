// The PROFILES button of the main menu, the profiles screen's buttons and the name dialog's
// OK button, through the menu input.
#include "game/profiles_input.h"
#include "platform/ini.h"
#include "tests/profiles_menu_fixture.h"
#include "world/game_state.h"
#include "world/profiles.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The centres of the buttons of slot rows 1..3 (index slot - 1).
constexpr int kRowY[3] = {200, 335, 475};
// Paired with a row's y, these pick one control: kDeleteX with kRowY[1] is the delete button of
// slot 2.
constexpr int kCreateX = 715, kDeleteX = 880, kNameX = 300;

// Slots 1 and 2 are in use as ADA and BEA and slot 3 is free, both in the settings file and in the
// globals. Profile 1 is loaded.
class ProfilesMenu : public ProfilesMenuTest {
protected:
    void SetUp() override
    {
        ProfilesMenuTest::SetUp();
        iniWriteString("PrName1", "ADA");
        iniWriteInt("PRO1", 1);
        iniWriteString("PrName2", "BEA");
        iniWriteInt("PRO2", 1);
        g_profileUsed[1] = 1;
        setName(2, "BEA");
        profileLoad(1);
        played();
    }
    // Sets the screen directly, without the music and background that the PROFILES button would
    // load.
    static void onProfilesScreen() { g_menuScreen = 2; }
};

TEST_F(ProfilesMenu, ProfilesOpensTheScreenWithItsBackgroundTrackAndEveryDeleteDisarmed)
{
    g_playMusic = 1;
    // 0 means armed, waiting for the second press that deletes; 1 means idle. Opening the screen
    // must clear a button left armed.
    g_profileDeleteIdle[1] = 0;
    moveTo(73, 353);
    menuFrame();
    EXPECT_EQ(g_hoverId, 2);
    EXPECT_EQ(g_hoverButton, 222);
    EXPECT_EQ(played(), filesOf({221}));
    // The opposite corner of the same button. The cursor never left it, so the hover sound isn't
    // repeated and only the click is heard.
    click(250, 620);
    EXPECT_EQ(g_menuScreen, 2);
    EXPECT_EQ(played(), filesOf({201}));
    EXPECT_STREQ(g_musicPath, "musik\\Profil.mp3");
    ASSERT_NE(g_texBackground, nullptr);
    // The fixture's archive holds a 4 by 4 picture, so the width shows which one was loaded.
    EXPECT_EQ(g_texBackground->width, 4);
    EXPECT_EQ(g_profileDeleteIdle[1], 1);
}

TEST_F(ProfilesMenu, ProfilesHoverSoundPlaysAgainAfterTheCursorLeftTheButton)
{
    moveTo(150, 500);
    menuFrame();
    // A second frame on the button adds no sound.
    menuFrame();
    EXPECT_EQ(played(), filesOf({221}));
    // x = 250 is the last column inside the button, and y = 353 its first row.
    moveTo(251, 500);
    menuFrame();
    EXPECT_EQ(g_hoverId, 0);
    EXPECT_EQ(g_hoverButton, 0);
    moveTo(150, 352);
    menuFrame();
    EXPECT_TRUE(played().empty());
    moveTo(150, 353);
    menuFrame();
    EXPECT_EQ(played(), filesOf({221}));
}

TEST_F(ProfilesMenu, ProfilesTakesNoHoverAndNoClickUnderADialog)
{
    // Each pass opens exactly one of the two dialogs, so each must block the button by itself.
    for (bool nameDialog : {true, false}) {
        g_nameDialogState = nameDialog ? 2 : 0;
        g_resumeDialogOpen = nameDialog ? 0 : 1;
        click(150, 500);
        EXPECT_EQ(g_hoverId, 0) << nameDialog;
        EXPECT_EQ(g_menuScreen, 0) << nameDialog;
        EXPECT_TRUE(played().empty()) << nameDialog;
    }
}

TEST_F(ProfilesMenu, CreateButtonsOfFreeSlotsAndDeleteButtonsOfUsedSlotsTakeTheirHoverIds)
{
    onProfilesScreen();
    struct Case {
        int x, y;
        int32_t id;
    };
    // The points sit on the edges or one pixel outside. The delete button of slot 1 covers x 837
    // to 925 and y 157 to 241, so 836, 926, 156 and 242 all miss.
    const Case cases[] = {
        {671, 157, 0}, // slot 1 is in use: no create button
        {837, 157, 36},     {925, 241, 36},           {836, 200, 0},  {926, 200, 0},  {880, 156, 0},
        {880, 242, 0},      {kDeleteX, kRowY[1], 37}, {671, 431, 35}, {760, 517, 35}, {670, 475, 0},
        {761, 475, 0},      {kDeleteX, kRowY[2], 0}, // slot 3 is free: no delete button
        {kCreateX, 260, 0},                          // between the rows
    };
    for (const Case& c : cases) {
        moveTo(c.x, c.y);
        menuFrame();
        EXPECT_EQ(g_hoverId, c.id) << c.x << ", " << c.y;
    }
    // Freeing a slot swaps its delete button for a create button. The create ids don't follow the
    // slot order: 39, 34 and 35 for slots 1 to 3.
    g_profileUsed[0] = 0;
    moveTo(kCreateX, kRowY[0]);
    menuFrame();
    EXPECT_EQ(g_hoverId, 39);
    g_profileUsed[1] = 0;
    moveTo(kCreateX, kRowY[1]);
    menuFrame();
    EXPECT_EQ(g_hoverId, 34);
    EXPECT_TRUE(played().empty());
}

TEST_F(ProfilesMenu, CreateOpensTheNameDialogForTheFreeSlot)
{
    onProfilesScreen();
    std::snprintf(g_nameInput, sizeof g_nameInput, "%s", "LEFTOVER");
    click(kCreateX, kRowY[2]);
    EXPECT_EQ(g_nameDialogState, 2);
    // The slot counts as used and current as soon as the dialog opens, before a name is committed.
    EXPECT_EQ(g_profileUsed[2], 1);
    EXPECT_EQ(g_currentProfile, 3);
    EXPECT_EQ(std::string(g_nameInput), "");
    EXPECT_TRUE(played().empty());
    // The screen takes no click while the dialog is open.
    click(kNameX, kRowY[0]);
    EXPECT_EQ(g_currentProfile, 3);
}

TEST_F(ProfilesMenu, ANameMakesItsSlotTheCurrentProfile)
{
    onProfilesScreen();
    click(kNameX, kRowY[1]);
    EXPECT_EQ(g_currentProfile, 2);
    EXPECT_EQ(g_saveSlot, 2);
    // The choice is also written to the settings; the fallback of 0 can't be mistaken for slot 2.
    EXPECT_EQ(iniReadInt("APR", 0), 2);
    click(80, 157);
    EXPECT_EQ(g_currentProfile, 1);
    // One column past the right edge of the name, so the profile stays.
    click(601, kRowY[1]);
    EXPECT_EQ(g_currentProfile, 1);
}

TEST_F(ProfilesMenu, DeleteEmptiesTheSlotOnlyOnTheSecondPress)
{
    onProfilesScreen();
    // Deletes the current profile, to show that slot 1 takes over.
    g_currentProfile = 2;
    click(kDeleteX, kRowY[1]);
    EXPECT_EQ(g_profileDeleteIdle[1], 0);
    EXPECT_EQ(g_profileUsed[1], 1);
    click(kDeleteX, kRowY[1]);
    EXPECT_EQ(g_profileUsed[1], 0);
    // The fallback is 1, so only a 0 really written to the settings passes.
    EXPECT_EQ(iniReadInt("PRO2", 1), 0);
    EXPECT_EQ(g_currentProfile, 1);
    EXPECT_TRUE(played().empty());
}

TEST_F(ProfilesMenu, ASecondPressAfterAClickElsewhereOnlyArmsAgain)
{
    onProfilesScreen();
    click(kDeleteX, kRowY[1]);
    // A click on empty space disarms the button, so the next press counts as a first one again.
    click(500, 700);
    EXPECT_EQ(g_profileDeleteIdle[1], 1);
    click(kDeleteX, kRowY[1]);
    EXPECT_EQ(g_profileDeleteIdle[1], 0);
    EXPECT_EQ(g_profileUsed[1], 1);
    // Arming another slot's delete button disarms this one too.
    click(kDeleteX, kRowY[0]);
    EXPECT_EQ(g_profileDeleteIdle[0], 0);
    EXPECT_EQ(g_profileDeleteIdle[1], 1);
    click(kDeleteX, kRowY[1]);
    EXPECT_EQ(g_profileUsed[1], 1);
}

TEST_F(ProfilesMenu, AClickThatHitsNothingStillTakesTheLatch)
{
    onProfilesScreen();
    moveTo(500, 700);
    g_mouseState.buttons[kMouseLeft] = kKeyDown;
    menuFrame();
    EXPECT_EQ(g_clickLatch, 1);
    // The press began on nothing but took the latch, so dragging it onto a create button does
    // nothing. Only a new press after the release acts.
    moveTo(kCreateX, kRowY[2]); // held onto a button
    menuFrame();
    EXPECT_EQ(g_profileUsed[2], 0);
    g_mouseState.buttons[kMouseLeft] = 0;
    menuFrame();
    EXPECT_EQ(g_clickLatch, 0);
    click(kCreateX, kRowY[2]);
    EXPECT_EQ(g_profileUsed[2], 1);
}

TEST_F(ProfilesMenu, TheOkButtonCommitsTheTypedNameOnTheMainMenuAndTheProfilesScreen)
{
    for (int32_t screen : {0, 2}) {
        g_menuScreen = screen;
        g_nameDialogState = 2;
        std::snprintf(g_nameInput, sizeof g_nameInput, "%s", "OK");
        // Each point is one pixel outside one edge: the button covers x 680 to 749 and y 250 to
        // 320. The press at (749, 320) below is its last corner inside.
        for (auto [x, y] : {std::pair{679, 285}, {750, 285}, {715, 249}, {715, 321}}) {
            click(x, y);
            EXPECT_EQ(g_nameCommit, 0) << x << ", " << y;
        }
        moveTo(749, 320);
        // Pressed by hand instead of through click(), so the name editor runs while the button is
        // still down. The menu input only sets the commit flag; gameNameEntry() then stores the
        // name and closes the dialog.
        g_mouseState.buttons[kMouseLeft] = kKeyDown;
        menuFrame();
        EXPECT_EQ(g_nameCommit, 1) << screen;
        EXPECT_EQ(g_clickLatch, 1);
        EXPECT_EQ(gameNameEntry(), NameEntryFrame::Ended);
        EXPECT_EQ(g_nameDialogState, 0);
        EXPECT_EQ(name(g_currentProfile), "OK");
        // Frees the latch, or the next screen's presses would be ignored.
        g_mouseState.buttons[kMouseLeft] = 0;
        menuFrame();
    }
    g_menuScreen = 3; // the dialog's button acts on those two screens only
    g_nameDialogState = 2;
    click(715, 285);
    EXPECT_EQ(g_nameCommit, 0);
}

TEST_F(ProfilesMenu, TheOkButtonOverAFreeSlotsCreateButtonOnlyCommits)
{
    onProfilesScreen();
    g_profileUsed[1] = 0;
    g_nameDialogState = 2;
    moveTo(715, 300); // inside both the OK button and slot 2's create button
    g_mouseState.buttons[kMouseLeft] = kKeyDown;
    // The first frame commits and closes the dialog. In the next two the held button is over slot
    // 2's create button, and only the latch keeps it from opening a new dialog.
    for (int frame = 0; frame < 3; ++frame) {
        menuFrame();
        gameNameEntry();
    }
    EXPECT_EQ(g_nameDialogState, 0);
    EXPECT_EQ(g_profileUsed[1], 0);
    EXPECT_EQ(g_hoverId, 34); // the dialog is closed: the button under the cursor is lit again
}

} // namespace
