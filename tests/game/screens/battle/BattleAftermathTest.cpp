/*
 * Checks two calculations of the battle screen without starting a game: the rows on which an
 * action's result lines are drawn, and the texts shown when statuses tick on the next actor. Both
 * are called straight on BattleMenu with hand-built input, and each table row is compared with its
 * expected output in order.
 */
#include <gtest/gtest.h>

#include <optional>

#include "game/adventure/Combatant.h"
#include "game/screens/battle/BattleMenu.h"

namespace {

using game::BattleMenu;
using game::CombatTextEntry;

// Turns "-12" into a numeric entry and "Block" into a text one. A leading minus must be followed
// by digits, or std::stoi throws.
std::vector<CombatTextEntry> entries(const std::vector<std::string>& texts) {
    std::vector<CombatTextEntry> out;
    for (const auto& t : texts) {
        if (!t.empty() && (t[0] == '-' || std::isdigit(static_cast<unsigned char>(t[0]))))
            out.emplace_back(std::stoi(t), "Red");
        else
            out.emplace_back(t, "White");
    }
    return out;
}

// The defence words the playback showed are left out, and every drawn line of the list moves up a
// row for each of them.
TEST(BattleAftermath, ResultLinesSkipTheShownDefenceWords) {
    struct Case {
        std::vector<std::string> list;
        std::vector<std::optional<float>> rows;
    };
    // Entry i is drawn at -0.2 + 0.1 * i, less 0.1 for each word left out anywhere in the list,
    // even after it. In the second case "-12" has i = 0 and one word dropped, giving -0.3; in the
    // last, i = 4 with four dropped gives -0.2. Miss, Evade and Dodge keep their row.
    const std::vector<Case> cases{
        {{"Block", "-12"}, {std::nullopt, -0.2f}},
        {{"-12", "Block"}, {-0.3f, std::nullopt}},
        {{"-12", "Poison"}, {-0.2f, -0.1f}},
        {{"Miss"}, {-0.2f}},
        {{"Evade"}, {-0.2f}},
        {{"Dodge"}, {-0.2f}},
        {{"Defend", "Protect", "Deflect", "Resist", "-3"},
         {std::nullopt, std::nullopt, std::nullopt, std::nullopt, -0.2f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.list));
        const auto rows = BattleMenu::resultRows(entries(c.list));
        ASSERT_EQ(rows.size(), c.rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            // Must stop the test on a mismatch, because both optionals are dereferenced next.
            ASSERT_EQ(rows[i].has_value(), c.rows[i].has_value()) << i;
            if (rows[i]) {
                EXPECT_NEAR(*rows[i], *c.rows[i], 1e-6) << i;
            }
        }
    }
}

// The next actor's tick texts: a combined text when a heal meets a damage over time, then the rest.
TEST(BattleAftermath, TickTextsCombineMendWithPoisonOrBleed) {
    struct Case {
        std::vector<engine::Json> statuses;
        std::vector<std::pair<std::string, std::string>> texts; // text, colour
    };
    // Amounts are summed into one text: -8 + 5 gives "-3", and -4 - 9 + 3 gives "-10". The sum is
    // purple with Poison alone and red once Bleed takes part. Refresh, Stun and Silence keep texts
    // of their own, and Taunt yields none.
    const std::vector<Case> cases{
        {{{{"status", "Poison"}, {"duration", 2}, {"magicalDmg", -8}},
          {{"status", "Mend"}, {"duration", 2}, {"healAmnt", 5}}},
         {{"-3", "Purple"}}},
        {{{{"status", "Bleed"}, {"duration", 2}, {"physicalDmg", -6}},
          {{"status", "Mend"}, {"duration", 2}, {"healAmnt", 10}}},
         {{"+4", "Red"}}},
        {{{{"status", "Poison"}, {"duration", 2}, {"magicalDmg", -4}},
          {{"status", "Bleed"}, {"duration", 2}, {"physicalDmg", -9}},
          {{"status", "Mend"}, {"duration", 2}, {"healAmnt", 3}}},
         {{"-10", "Red"}}},
        {{{{"status", "Mend"}, {"duration", 2}, {"healAmnt", 7}}}, {{"+7", "Red"}}},
        {{{{"status", "Poison"}, {"duration", 2}, {"magicalDmg", -8}}}, {{"-8", "Purple"}}},
        {{{{"status", "Refresh"}, {"duration", 2}, {"refreshAmnt", 6}},
          {{"status", "Stun"}, {"duration", 1}},
          {{"status", "Silence"}, {"duration", 1}}},
         {{"+6", "Blue"}, {"Stunned", "Yellow"}, {"Silenced", "Blue"}}},
        {{{{"status", "Taunt"}, {"duration", 2}}}, {}},
    };
    for (const Case& c : cases) {
        // A fresh actor for each case keeps statuses from carrying over.
        game::Combatant actor;
        for (const auto& s : c.statuses)
            actor.applyStatusEffect(s);
        std::vector<std::pair<std::string, std::string>> got;
        for (const auto& t : BattleMenu::tickTexts(actor))
            got.emplace_back(t.displayText(), t.color);
        EXPECT_EQ(got, c.texts) << testing::PrintToString(c.statuses.size());
    }
}

} // namespace
