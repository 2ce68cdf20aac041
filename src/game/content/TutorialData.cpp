/*
 * Holds the script of the guided tutorial as a table of numbered rows and checks that table for
 * mistakes that would stall or spoil it. Two builders fix the shape of a row: one for a screen
 * that first talks through a panel, one for a screen that goes straight to its guided step. The
 * table is built once, on the first request, and then only read, so lookups hand out references
 * and pointers into it. The checks return their findings as readable lines and change nothing.
 */
#include "game/content/TutorialData.h"

namespace game {

namespace {

using Pages = std::vector<std::vector<std::string>>;

// The page given as firesAt becomes the only entry of sequenceTrigger, counted from 1. Row 1
// passes 4 with four pages, so control goes to the screen when its last page arrives. Leaving out
// the last argument gives a row without a condition.
TutorialRow panel(const char* scene, int firesAt, Pages pages, std::optional<std::string> trigger = {}) {
    return TutorialRow{scene, {firesAt}, true, std::move(trigger), std::move(pages)};
}

// A row without a panel: the screen runs its guided step at once.
TutorialRow step(const char* scene, std::optional<std::string> trigger = {}, Pages pages = {}) {
    // The trigger page is 1 and is not checked against the page count, since tutorialRowProblems
    // tests that range for panels only. A step may therefore have no pages at all.
    return TutorialRow{scene, {1}, false, std::move(trigger), std::move(pages)};
}

// One page with one empty line, the only form of page isBlank accepts and thus the only one a step
// row may carry.
const Pages BLANK_PAGE = {{""}};

// The number is the row's identity: assigning to a number already in use replaces that row without
// a word, because operator[] returns the existing entry.
std::map<int, TutorialRow> makeRows() {
    std::map<int, TutorialRow> rows;
    // The first run: from the shop front to the first craft.
    rows[1] =
        panel("Main Menu", 4,
              {{"Welcome to Brannock, friend!", "I keep this little shop, and now you do too."},
               {"We sell fine gear to the folk of the town,", "and the gear comes from heroes and crafters."},
               {"But an empty shop sells nothing at all.", "First we need a hero to bring back loot."},
               {"The heroes wait to the right of the shop.", "Swipe your finger left to go and meet them."}});
    rows[2] = panel("Hero Menu", 3,
                    {{"This is the hero hall.", "Heroes are the heart of our business."},
                     {"They go on quests, fight monsters and bring", "home the materials our crafters need."},
                     {"Your first hero costs nothing.", "Tap Hire and pick one!"}});
    rows[3] = step("New Hero Menu", {}, BLANK_PAGE);
    rows[4] = panel("Quest Menu", 2,
                    {{"A fine choice! Now let's earn our keep.", "Quests lead through battles to rewards."},
                     {"Your first quest is waiting.", "Tap Select to set out."}});
    // The trigger is page 2 of three, so the hand-over comes with the parting words, and the blank
    // page 3 stands after it.
    rows[5] =
        panel("Quest Map Menu", 2,
              {{"Every quest is drawn anew, so no two trips", "are alike. Tap a point on the map to move."},
               {"Off you go, and mind the monsters!"},
               {""}});
    // Rows 6 to 9 share one scene, so the scene label alone does not identify a row; the number
    // does.
    rows[6] = panel("Battle Menu", 2, {{"To attack just tap the enemy."}, {"Show them what you've got!"}});
    rows[7] = panel("Battle Menu", 3,
                    {{"Good to know you can follow directions.", "Now let's use an ability."},
                     {"To use one, drag its icon from below", "and drop it on the target."},
                     {"Go on, give it a try!"}});
    rows[8] = panel("Battle Menu", 3,
                    {{"Using focus is important."},
                     {"Each tap on Focus raises it a step, as far", "as your hero has focus to spare."},
                     {"Give it a tap!"}});
    rows[9] = panel("Battle Menu", 3,
                    {{"If you ever want more info on", "heroes, enemies, or skills."},
                     {"That works on heroes, on monsters", "and on every ability."},
                     {"Hold an ability now to read about it."}});
    rows[10] =
        panel("Crafter Menu", 2,
              {{"Welcome back! Loot is only half the trade.", "We need a crafter to turn it into gear."},
               {"Your first crafter costs nothing.", "Tap Hire to take one on."}});
    rows[11] = panel("Crafter Menu", 2,
                     {{"A crafter idle is gold wasted.", "Let's put ours to work right away."},
                      {"Tap Craft to see what they can make."}});
    rows[12] = panel("Crafting Menu", 2,
                     {{"Crafting earns us gold at the counter,", "and it equips our heroes as well."},
                      {"Here's a weapon that suits your hero.", "Tap it to start the craft."}});
    rows[13] = panel("Craft Confirm Overlay", 2,
                     {{"Materials from your quests make an item", "unique. Tap one to add it to the craft."},
                      {"Each one adds bonuses of its own."}});
    rows[14] =
        panel("Crafter Menu", 3,
              {{"Good work! Crafting takes a little while,", "so the crafter will call you when it's done."},
               {"Meanwhile, your hero could use more loot.", "Head back out on another quest."},
               {"Off to the quests, then!"}});
    // Hints without words: a hand shows the way.
    rows[15] = step("Crafter Menu");
    rows[16] = step("Main Menu");
    // The second argument is the condition: this row is offered only if that name is present,
    // whereas rows 15, 16 and 18 have none.
    rows[17] = step("Hero Menu", "Stats Finished");
    rows[18] = step("Quest Menu");
    rows[19] =
        panel("Quest Menu", 2,
              {{"Harder quests call for supplies. Here are", "some herbs to heal your heroes on the road."},
               {"Tap Items to pack them for the trip."}});
    rows[20] = panel("Provision Overlay", 3,
                     {{"The backpack holds only a few items,", "so choose what you take with care."},
                      {"Stronger heroes carry more. Tap an item", "to put it in the backpack."},
                      {"Pack wisely, friend!"}});
    rows[21] = panel("Worker Menu", 2,
                     {{"Crafters burn through ore, wood, thread", "and hide. Workers gather them for us."},
                      {"The first worker costs nothing.", "Tap Hire to take one on."}});
    rows[22] = panel("Worker Menu", 2,
                     {{"A worker goes out on a job for a while", "and comes back with resources."},
                      {"Tap Work to send our worker out."}});
    rows[23] = step("Worker Quest Menu");
    rows[24] = panel("Main Menu", 2,
                     {{"Folk post bounties on the quest board,", "and they pay well. Tap it to have a look."},
                      {"Let's see what's posted today."}},
                     "Quest Board Intro");
    rows[25] = panel("Daily Quest Overlay", 2,
                     {{"This first bounty is an easy one, and its", "reward is well worth the trouble."},
                      {"New bounties come in every day."}});
    rows[26] = step("Main Menu", "Reach Lv 3");
    rows[27] = step("Daily Quest Overlay", "Free Hero 1");
    // Later rows, raised by the game's progress.
    rows[28] =
        panel("Crafter Menu", 2,
              {{"Business is picking up! One crafter can't", "keep up with it all. Let's hire another."},
               {"Tap Hire to take on a second crafter."}},
              "2nd Crafter");
    rows[29] = panel("Hero Menu", 2,
                     {{"Two heroes are good, three make a party.", "There's room for one more in the hall."},
                      {"Tap Hire to bring in a third hero."}},
                     "3rd Hero");
    rows[30] =
        panel("Crafter Menu", 2,
              {{"Weapons aren't all we make. Armour sells", "too, so three new crafters have joined us."},
               {"Say hello to them! They're ready to work."}},
              "All Crafters");
    rows[31] = panel("Hero Menu", 3,
                     {{"Your hero has grown stronger on the road", "and has learned a new ability!"},
                      {"Each hero has a sheet with stats, gear", "and skills. It's worth a look."},
                      {"Tap your first hero's portrait."}},
                     "Hero Stats Intro");
    rows[32] =
        panel("Hero Stats Menu", 3,
              {{"Here are your hero's stats. Better gear", "raises them, so keep those crafters busy."},
               {"Gear makes a hero stronger, and skills", "decide what the hero can do in battle."},
               {"Tap Skills to see the new ability."}},
              "Hero Skill Intro");
    rows[33] = panel("Main Menu", 4,
                     {{"Our purse is getting light, friend.", "Time to do what a shop does best."},
                      {"A shopkeeper lives by selling. Put spare", "gear on the counter and customers come."},
                      {"Haggle well: a fair price keeps them happy,", "a greedy one sends them off."},
                      {"Tap me to open the inventory."}},
                     "Sell Tutorial");
    rows[34] = panel(
        "Inventory Overlay", 2,
        {{"Choose an item you can spare and sell it.", "The gold comes in when a customer buys."}, {""}},
        "Sell Item");
    // The step at page 2 empties the layer, so the words all stand on page 1.
    rows[35] = panel(
        "Hero Skills Overlay", 2,
        {{"Five skills are active; the rest wait in", "reserve under Manage. Swap them any time."}, {""}},
        "Manage Tutorial");
    // The welcome rows, read by the welcome screens by number.
    rows[ALPHA_WELCOME_ROW] =
        panel("Alpha Tutorial", 6,
              {{"Thank you for coming! Welcome to the", "closed alpha of Brannock Heroes."},
               {"You were picked as a tester for your", "keen interest in Brannock. We're glad!"},
               {"Please understand that the game may be", "buggy, but you can help us fix that :)"},
               {"Tell us anything you find on the", "testers' channel of our community chat."},
               {"Thanks for helping!"},
               {""}});
    // Fires on page 5, the blank one, after four pages of words; the alpha row does the same with
    // page 6 after five.
    rows[BETA_WELCOME_ROW] =
        panel("Beta Tutorial", 5,
              {{"Welcome to the open beta of", "Brannock Heroes!"},
               {"The game may still have a few faults,", "and you can help us get rid of them."},
               {"Share what you think on the game's", "channel in our community chat."},
               {"Thank you for playing with us!"},
               {""}});
    return rows;
}

// A page with no lines at all is not blank by this test, nor is a page of two empty lines. The
// size is tested first, so page[0] is never read from an empty page.
bool isBlank(const std::vector<std::string>& page) {
    return page.size() == 1 && page[0].empty();
}

} // namespace

// The local static is filled on the first call and lives to the end of the program, so references
// and pointers into it stay valid. The language runs the initialisation once even if several
// threads arrive together.
const std::map<int, TutorialRow>& tutorialData() {
    static const std::map<int, TutorialRow> rows = makeRows();
    return rows;
}

// Numbers between the sequence and the welcome rows have no entry: 36 gives nullptr, 101 the alpha
// welcome. The pointer belongs to the table and must not be deleted.
const TutorialRow* findTutorialRow(int row) {
    const auto& rows = tutorialData();
    auto it = rows.find(row);
    return it == rows.end() ? nullptr : &it->second;
}

// Collects each finding instead of stopping at the first, so one row can give several lines. The
// number is used only in the messages; the row itself need not be in the table.
std::vector<std::string> tutorialRowProblems(int number, const TutorialRow& row) {
    std::vector<std::string> out;
    const std::string where = "tutorial row " + std::to_string(number);
    const int pages = int(row.textData.size());
    if (row.sequenceTrigger.empty()) out.push_back(where + ": no trigger page");
    // A panel with three pages accepts 2 and 3; 4 lies beyond its last page and is reported. Rows
    // without a panel skip this, as their trigger page is 1.
    for (int page : row.sequenceTrigger) {
        // The panel tests after a page turn: page 1 never fires, and a panel that never fires
        // holds every touch for good.
        if (row.text && (page < 2 || page > pages))
            out.push_back(where + ": trigger page " + std::to_string(page) + " is never reached");
    }
    // With a single page no trigger can satisfy the range above, so such a panel is reported here
    // as well as for its trigger.
    if (row.text && pages < 2) out.push_back(where + ": a panel needs two pages or more");
    // Counts from 0 for the index but reports p + 1, so the messages use the same page numbers as
    // sequenceTrigger.
    for (int p = 0; p < pages; ++p) {
        const auto& page = row.textData[size_t(p)];
        const std::string at = where + " page " + std::to_string(p + 1);
        if (page.empty() || page.size() > 2) out.push_back(at + ": needs one or two lines");
        // Length is counted in bytes, so a character outside ASCII counts more than once in UTF-8.
        // A line of exactly 44 passes. The message spells out 44 and has to change along with
        // TUTORIAL_LINE_MAX.
        for (const auto& line : page)
            if (line.size() > TUTORIAL_LINE_MAX) out.push_back(at + ": line longer than 44: " + line);
        if (!row.text && !isBlank(page)) out.push_back(at + ": words on a row without a panel");
        // One empty line by itself is a blank page and allowed; in a pair both lines need words.
        if (page.size() == 2 && (page[0].empty() || page[1].empty()))
            out.push_back(at + ": an empty line beside words");
    }
    return out;
}

// Findings come in ascending row number, the order of the map. Only existing rows are visited, so
// a gap in the numbering yields no line.
std::vector<std::string> tutorialDataProblems() {
    std::vector<std::string> out;
    for (const auto& [n, row] : tutorialData()) {
        auto found = tutorialRowProblems(n, row);
        out.insert(out.end(), found.begin(), found.end());
    }
    return out;
}

} // namespace game
