// A scripted player of one campaign level: it acts through the script runner's mouse, keyboard
// and time commands and reads only the state the runner prints, as a player reads the screen.
#pragma once
#include "game/screen_box.h"
#include "tests/e2e/script_session.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

// How one level went.
struct LevelRecord {
    int level = 0;
    bool won = false;
    int livesAtStart = 0;
    int livesLeft = 0;
    int stars = 0;
    int starBalance = 0; // the profile's stars to spend in the shop, after the level
    int goldLeft = 0;
    uint32_t gameMs = 0; // virtual time from START to the level's end
    int built = 0;
    int upgraded = 0;
    int abilitiesOwned = 0; // unlocked when the level started
    int abilitiesUsed = 0;
    int bought = 0;    // shop purchases made before the level
    bool left = false; // saved and quit mid-level
};

class CampaignPlayer {
public:
    // trace: a line for each look at the screen (time, round, gold, lives, units, enemies).
    CampaignPlayer(ScriptSession& session, std::ostream* trace) : m_session(session), m_trace(trace) {}

    // Opens level `level` (0..19) as the level map does, picks normal difficulty, clicks START
    // and builds and upgrades until the level is won or lost, at fast speed while no enemy walks.
    LevelRecord play(int level);
    // Plays the level whose briefing is open. leaveAfterMs (0: never): after that much game time,
    // leaves by the pause menu's save-and-quit, the record's `left` set.
    LevelRecord playBriefed(int level, uint32_t leaveAfterMs = 0);
    // Plays on the level shown, as resumed after a save-and-quit, adding to `record`.
    LevelRecord playOn(LevelRecord record, uint32_t leaveAfterMs = 0);
    // The printed state's fields that outlast the moment: the level, its gold, lives, round,
    // ground and units, and the profile's stars; not the enemies, which walk on while a run resumes.
    std::string lastingState();
    // From an empty settings folder: names the profile, PLAY, the opening story and the tutorial
    // level by its bubbles, to its level-end dialog. The record is the tutorial level's (-1).
    LevelRecord playFirstRun();
    // From the level-end dialog to the briefing of `level`: the next-level button, and a story
    // in between closed by its page button. False when the dialog does not lead there.
    bool leadOn(int level);
    // From the level-end dialog, when the stars pay for the next purchase of the player's list:
    // the dialog's Menu button, SHOP, each purchase the stars pay for, BACK and PLAY (the resume
    // dialog's New game when it opens), which starts the level reached. The number bought; -1
    // when the screens did not go as they should.
    int shopBetweenLevels();

private:
    struct Unit {
        int type, level, column, row;
    };
    // The part of a printed state the player acts on.
    struct View {
        int phase = 0, gold = 0, lives = 0, gameOverBox = 0, levelEndState = 0, levelStars = 0;
        int gameSpeed = 0, carryType = 0, round = 0, starBalance = 0;
        int level = 0, briefingOpen = 0, storyMode = 0, hintOpen = 0;
        int inGame = 0, menuScreen = 0, resumeDialogOpen = 0;
        std::vector<int> shopLevels, abilities, abilityCooldown;
        uint32_t clockMs = 0;  // the watch beside the screen
        std::vector<int> grid; // row-major, kGridColumns a row
        std::vector<int> buildTypes;
        std::vector<Unit> units;
        std::vector<int> enemyTypes;
    };

    View look();
    void command(const std::string& line);
    friend std::vector<LevelRecord> playCampaignFromFirstRun(int, uint32_t, std::ostream*);
    void script(const std::string& lines);
    void clickIn(const ScreenRect& button);
    bool levelOver(const View& view) const;
    void spend(View view);
    void chooseSpeed(const View& view);
    bool build(const View& view);
    bool upgrade(const View& view);
    bool upgradeAllowed(const View& view, const Unit& unit) const;
    void useAbilities(const View& view);
    int nextPurchase(const View& view) const;
    bool buy(int item);
    std::vector<int> watchers(const View& view) const;
    double cellScore(const View& view, const std::vector<int>& watching, int type, int cell) const;
    int nextBuildType(const View& view) const;

    ScriptSession& m_session;
    std::ostream* m_trace;
    std::vector<bool> m_refused; // cells where the game refused a unit
    int m_built = 0;
    int m_upgraded = 0;
    int m_abilitiesUsed = 0;
    bool m_noCellLeft = false; // no free cell reaches the route
};

// Plays `level` in a fresh run on the seed, from a new profile past the tutorial with no shop items.
// Runs in the pack's folder.
LevelRecord playCampaignLevel(int level, uint32_t seed, std::ostream* trace = nullptr);
// One run from an empty settings folder: the first run through the tutorial, then the campaign
// levels 0..`last` each led on to by the level-end dialog. One record a level, the tutorial first.
std::vector<LevelRecord> playCampaignFromFirstRun(int last, uint32_t seed, std::ostream* trace = nullptr);
// Won with lives to spare: a level won with one life left has no margin.
bool campaignLevelWonWithMargin(const LevelRecord& record);
// Some level started with an ability bought, and the campaign used its abilities.
bool campaignUsedABoughtAbility(const std::vector<LevelRecord>& records);

// The table of records: its header, and one row a level.
void printLevelHeader(std::ostream& out);
void printLevelRow(std::ostream& out, const LevelRecord& record);
