/*
 * Runs the ingredients overlay from opening, through filling its four slots from the material
 * list, to handing the finished item to a crafter. SetUp keeps the live model but replaces the
 * material list and the two unique lookups, so the expected stats can be worked out from owned().
 * Tests tap list entries by index, and each tap goes into the selected slot and moves the
 * selection on. Since the open list raises the panel, tap positions depend on whether it is open.
 * The later tests cover the info lists, a busy crafter and incomplete arguments.
 */
#include <gtest/gtest.h>

#include "engine/system/Console.h"
#include "game/GameFixture.h"
#include "game/Readers.h"
#include "game/base/Layout.h"
#include "game/economy/Crafter.h"
#include "game/economy/Material.h"
#include "game/legacy/LegacyFixture.h"
#include "game/legacy/LegacyScreens.h"
#include "game/legacy/scenes/IngredientsOverlay.h"
#include "game/navigation/OpenScreen.h"
#include "game/navigation/Shell.h"
#include "game/ui/RectButton.h"

namespace {

using namespace game::legacy;
using Overlay = IngredientsOverlay;
using Stats = game::StatTable;

// A material of the earlier tables, wearing the live picture where the live table knows the name.
LegacyMaterial material(const std::string& name, Stats stats, const std::string& kind = "Misc") {
    auto m = legacytest::stubMaterial(name, std::move(stats));
    m.subType = kind;
    // Asks exists() first, so a name the live table lacks keeps the picture of the stub.
    if (game::Material::exists(name)) m.image = game::Material(name, 1).image;
    return m;
}

// The list the player's materials give, in this order.
const std::vector<LegacyMaterial>& owned() {
    static const std::vector<LegacyMaterial> list{
        material("Spider Fang", {{"matk", 1}}, "Fang"), // 0
        material("Goblin Blade", {{"atk", 2}}),         // 1
        material("Iron Ore", {{"def", 1}}),             // 2
        material("Goblin Cloth", {{"mdef", 1}}),        // 3
        material("Bat Fang", {{"spd", 2}}, "Fang"),     // 4
        material("Goblin Hilt", {{"def", 9}}),          // 5
        material("Spider Leg", {{"def", 9}}),           // 6
        material("Snake Scale", {{"def", 9}}),          // 7: beyond the seven shown
    };
    return list;
}

class IngredientsOverlayTest : public legacytest::LegacyGameTest {
protected:
    void SetUp() override {
        // Starts from the live model, so that whatever is not replaced below, such as the
        // synergies of a template, is answered by it.
        LegacyModel model = LegacyModel::live();
        model.getMaterialWithSlot = [](const std::string& slot) {
            EXPECT_TRUE(slot == "Weapon" || slot == "Head") << slot;
            return owned();
        };
        // The recipe of the one unique these tests complete. The third material is Goblin Hilt,
        // whereas the recorded attempt below has Bat Fang and Iron Ore in its last two places.
        model.getUniqueRecipe = [](int uniqueID) {
            EXPECT_EQ(uniqueID, 1);
            return std::vector<std::string>{"Spider Fang", "Goblin Blade", "Goblin Hilt", "Spider Leg"};
        };
        // One attempt for unique 1 and none for others. This is why the Dagger's list shows one
        // card and the Helm's shows its backdrop alone.
        model.uniqueList = [](int uniqueID) {
            if (uniqueID != 1) return std::vector<std::vector<std::string>>{};
            return std::vector<std::vector<std::string>>{
                {"Spider Fang", "Goblin Blade", "Bat Fang", "Iron Ore"}};
        };
        startBeneath(model);
        // The number must match the crafter id passed to open(), and firstCrafter() needs this
        // entry to exist, since at(0) throws on an empty list.
        addCrafter(1);
        // A successful craft moves on to CrafterMenu, so a screen of that name has to be
        // registered; its handler has nothing to do.
        gametest::registerRecordingScreens(
            rt->core().scenes(), {"CrafterMenu"},
            [](const gametest::RecordingScreen&, const std::string&, const engine::SceneEvent&) {});
    }
    Overlay* open(Overlay::Args args) {
        EXPECT_TRUE(game::openScreen("Old.IngredientsOverlay", {.kind = game::ScreenKind::Overlay}, args));
        rt->advance(500);
        return dynamic_cast<Overlay*>(rt->core().scenes().overlay());
    }
    void tap(game::Spot at) {
        harness->tapPoint(at.px(), at.py());
        rt->advance(500);
    }
    // The list stands 4% higher than the slots' spot while it is open.
    void tapSlot(Overlay& overlay, int slot) {
        const auto at = overlay.slotSpot(slot);
        // Asked at each tap, because a tap on an empty slot opens the list and shifts the slots
        // for the next one. Smaller y is higher up, hence the subtraction.
        const float rise = overlay.listOpen() ? Overlay::PANEL_RISE : 0;
        tap({at.x, at.y - rise});
    }
    void tapListed(int index) { tap(Overlay::listSpot(index)); }
    // Gives an empty string for an empty slot. The overlay must have an item, as itemData() is
    // dereferenced without a check.
    std::string slotName(const Overlay& overlay, int slot) {
        const auto& m = overlay.itemData()->material(slot);
        return m ? m->name : "";
    }
    bool shows(const std::string& text) { return harness->isTextVisible(text); }
    game::Crafter& firstCrafter() { return *game::world().crafterList.at(0); }
};

TEST_F(IngredientsOverlayTest, OpensEmptyAndTheListFillsTheSlotsInTurn) {
    Overlay* overlay = open({1, "Dagger", ""});
    ASSERT_NE(overlay, nullptr);
    ASSERT_TRUE(overlay->itemData());
    EXPECT_EQ(overlay->itemData()->filledCount(), 0);
    EXPECT_EQ(overlay->selectedSlot(), 1);
    EXPECT_FALSE(overlay->listOpen());
    for (const char* text : {"Synergy", "Unique", "Craft", "3min", "100", "10", "Dagger"})
        EXPECT_TRUE(shows(text)) << text;
    EXPECT_EQ(overlay->shownItem()->itemType, "Weapon");
    EXPECT_EQ(overlay->uniqueID(), 1);
    std::vector<std::string> synergies;
    for (const auto* row : overlay->synergyList())
        synergies.push_back(row->name);
    EXPECT_EQ(synergies, (std::vector<std::string>{"Fiery", "Poisonous", "Freezing"}));
    legacytest::shot(*harness, "legacy-ingredients.png");

    // An empty slot chooses itself and opens the list, seven entries at most.
    tapSlot(*overlay, 1);
    EXPECT_TRUE(overlay->listOpen());
    // owned() has eight entries; index 7, Snake Scale, is cut off.
    EXPECT_EQ(overlay->listed().size(), 7u);
    // The taps fill slots 1, 2, 3 and 4 in turn, after which the selection wraps round to slot 1.
    for (int index : {0, 1, 2, 3})
        tapListed(index);
    EXPECT_EQ(overlay->selectedSlot(), 1);
    EXPECT_EQ(slotName(*overlay, 1), "Spider Fang");
    EXPECT_EQ(slotName(*overlay, 4), "Goblin Cloth");
    legacytest::shot(*harness, "legacy-ingredients-list.png");
    tapListed(4); // slot 1 again, replaced
    EXPECT_EQ(slotName(*overlay, 1), "Bat Fang");
    EXPECT_EQ(overlay->selectedSlot(), 2);
    // A filled slot ignores the tap.
    tapSlot(*overlay, 3);
    EXPECT_EQ(overlay->selectedSlot(), 2);
    for (const auto& missing : gametest::missingPictures(rt->core()))
        ADD_FAILURE() << "missing " << missing;

    // The arrow closes and opens the list again.
    tap({Overlay::ARROW_AT.x, Overlay::ARROW_AT.y - Overlay::PANEL_RISE});
    EXPECT_FALSE(overlay->listOpen());
    tap(Overlay::ARROW_AT);
    EXPECT_TRUE(overlay->listOpen());
}

TEST_F(IngredientsOverlayTest, TheSlotsMakeTheShownItem) {
    struct Case {
        const char* what;
        std::vector<int> taps; // list entries, into slots 1, 2, 3, 4 in turn
        int rarity;
        const char* skill; // a synergy's skill stays until a later one replaces it
        // Material stats plus bonuses. Fiery's two give atk 2 + 3 = 5 and matk 1; with Iron Ore as
        // a third the bonus is gone, leaving atk 2 and rarity 2.
        Stats total;
    };
    // The unique's four are tapped in the reverse of the recipe's order, so the order does not
    // matter. Its stats replace those of the materials: the 9 + 9 def of Spider Leg and Goblin
    // Hilt is missing from the total. With Iron Ore in place of Spider Fang the sum is plain
    // again, def 9 + 9 + 1 = 19 and atk 2. Bat Fang with Goblin Cloth gains matk 3, which neither
    // material has.
    const std::vector<Case> cases{
        {"one", {0}, 2, "", {{"matk", 1}}},
        {"Fiery's two", {0, 1}, 3, "Slash", {{"matk", 1}, {"atk", 5}}},
        {"Fiery's two and a third", {0, 1, 2}, 2, "Slash", {{"matk", 1}, {"atk", 2}, {"def", 1}}},
        {"a fang and the cloth", {4, 3}, 3, "", {{"spd", 2}, {"mdef", 1}, {"matk", 3}}},
        {"one material twice", {4, 4}, 2, "", {{"spd", 4}}},
        {"the unique's four", {6, 5, 1, 0}, 2, "", {{"atk", 16}, {"spd", 5}, {"crit", 5}}},
        {"one outside the unique", {6, 5, 1, 2}, 2, "", {{"def", 19}, {"atk", 2}}},
    };
    for (const auto& c : cases) {
        // Opening anew for each row also clears the kept skill: the third row ends with "Slash"
        // and the fourth expects none.
        Overlay* overlay = open({1, "Dagger", ""});
        ASSERT_NE(overlay, nullptr) << c.what;
        // Opens the list and selects slot 1; with the list closed the taps below would find no
        // entries.
        tapSlot(*overlay, 1);
        for (int index : c.taps)
            tapListed(index);
        const auto* item = overlay->itemData();
        EXPECT_EQ(item->filledCount(), static_cast<int>(c.taps.size())) << c.what;
        EXPECT_EQ(item->rarity, c.rarity) << c.what;
        EXPECT_EQ(item->skillBns ? item->skillBns->name : "", c.skill) << c.what;
        EXPECT_EQ(item->bonus.total(), c.total) << c.what;
        EXPECT_EQ(overlay->shownItem()->rarity, c.rarity) << c.what;
        harness->back();
        rt->advance(500);
        EXPECT_EQ(rt->core().scenes().overlay(), nullptr) << c.what;
    }
}

TEST_F(IngredientsOverlayTest, TheSynergyAndUniqueListsCloseOnTheirOwnBackdrop) {
    Overlay* overlay = open({1, "Helm", ""});
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->shownItem()->itemType, "Head");
    harness->tapText("Synergy");
    rt->advance(500);
    ASSERT_TRUE(overlay->infoLayer());
    for (const char* text : {"Helm Synergies", "Radiant", "Hardened", "Tough", "Horned", "Spiked"})
        EXPECT_TRUE(shows(text)) << text;
    legacytest::shot(*harness, "legacy-ingredients-synergies.png");
    tap({0.5f, 0.97f}); // the list's own backdrop
    EXPECT_FALSE(overlay->infoLayer());
    // The tap closes the synergy list alone; the overlay behind it stays open.
    EXPECT_EQ(rt->core().scenes().overlay(), overlay);

    // No attempt is recorded for the Helm's unique: the list is its backdrop alone.
    harness->tapText("Unique");
    rt->advance(500);
    ASSERT_TRUE(overlay->infoLayer());
    EXPECT_EQ(overlay->infoLayer()->numChildren(), 1u);
    tap({0.5f, 0.97f});
    EXPECT_FALSE(overlay->infoLayer());

    // The back key with a list open closes the whole panel.
    harness->tapText("Synergy");
    rt->advance(500);
    harness->back();
    rt->advance(500);
    EXPECT_EQ(rt->core().scenes().overlay(), nullptr);
}

TEST_F(IngredientsOverlayTest, TheDaggersAttemptsShowAsCards) {
    Overlay* overlay = open({1, "Dagger", ""});
    ASSERT_NE(overlay, nullptr);
    harness->tapText("Unique");
    rt->advance(500);
    ASSERT_TRUE(overlay->infoLayer());
    EXPECT_EQ(overlay->infoLayer()->numChildren(), 2u); // the backdrop and one card
    legacytest::shot(*harness, "legacy-ingredients-unique.png");
}

TEST_F(IngredientsOverlayTest, WithTheListOpenTheBottomButtonsLieBehindTheBackdrop) {
    Overlay* overlay = open({1, "Dagger", ""});
    ASSERT_NE(overlay, nullptr);
    tap(Overlay::ARROW_AT);
    ASSERT_TRUE(overlay->listOpen());
    // Aimed at the button's place, the tap reaches the backdrop instead, which closes the whole
    // overlay rather than opening the synergies.
    tap(Overlay::SYNERGY_AT);
    EXPECT_EQ(rt->core().scenes().overlay(), nullptr);
}

TEST_F(IngredientsOverlayTest, CraftHandsTheItemToAnIdleCrafter) {
    Overlay* overlay = open({1, "Dagger", ""});
    ASSERT_NE(overlay, nullptr);
    // True with all slots still empty: an idle crafter and a known template are enough.
    ASSERT_TRUE(overlay->craftEnabled());
    tapSlot(*overlay, 1);
    tapListed(0);
    tapListed(1);
    harness->tapText("Craft");
    rt->advance(1000);
    auto& crafter = firstCrafter();
    ASSERT_TRUE(crafter.hasCraft);
    ASSERT_TRUE(crafter.craftItem);
    EXPECT_EQ(crafter.craftItem->subType, "Dagger");
    EXPECT_EQ(crafter.craftItem->rarity, 3);
    // Goblin Blade's 2 plus Fiery's 3.
    EXPECT_EQ(crafter.craftItem->bonusStats.at("atk"), 5);
    // In seconds: the "3min" on the panel is 3 * 60 = 180.
    EXPECT_EQ(crafter.craftTime, 180);
    EXPECT_EQ(rt->core().scenes().overlay(), nullptr);
    EXPECT_EQ(rt->core().scenes().currentName(), "CrafterMenu");

    // While the crafter holds that craft a second one would overwrite it: "Craft" does nothing.
    game::openScreen("Beneath");
    rt->advance(1000);
    overlay = open({1, "Dagger", ""});
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->craftEnabled());
    // Copied before the tap, so the comparison shows whether the crafter's item was replaced.
    const auto held = crafter.craftItem;
    harness->tapText("Craft");
    rt->advance(1000);
    EXPECT_EQ(crafter.craftItem, held);
    EXPECT_EQ(rt->core().scenes().overlay(), overlay);
}

TEST_F(IngredientsOverlayTest, OpenedBareItShowsAnEmptyCardAndCannotCraft) {
    struct Case {
        const char* what;
        Overlay::Args args;
    };
    // Each row leaves out or misnames something a craft needs. Crafter 1 exists and is idle
    // throughout, so the disabled button comes from the arguments and not from a craft in
    // progress.
    const std::vector<Case> cases{
        {"bare", {}},
        {"no crafter", {std::nullopt, "Dagger", ""}},
        {"an unknown crafter", {42, "Dagger", ""}},
        {"an unknown template", {1, "Wand", ""}},
    };
    for (const auto& c : cases) {
        Overlay* overlay = open(c.args);
        ASSERT_NE(overlay, nullptr) << c.what;
        EXPECT_FALSE(overlay->craftEnabled()) << c.what;
        harness->tapText("Craft");
        rt->advance(500);
        EXPECT_EQ(rt->core().scenes().overlay(), overlay) << c.what;
        EXPECT_FALSE(firstCrafter().hasCraft) << c.what;
        // The slots take nothing without an item; the list is empty.
        tapSlot(*overlay, 1);
        // Checked only where the arguments yielded no item; with an item the tap may open a filled
        // list.
        if (!overlay->itemData()) {
            EXPECT_TRUE(overlay->listed().empty()) << c.what;
        }
        // Closes the overlay so that the next row opens its own.
        harness->back();
        rt->advance(500);
    }
}

} // namespace
