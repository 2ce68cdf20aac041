/*
 * Checks how equipment is shown on its cards, from the stat, skill and class texts up to the
 * finished info card and known-recipe card. Most tests make an item from a Json record, overwrite
 * the fields that matter, build a card into the fixture's layer and read its text objects, sizes
 * and picture paths back. The update hooks are run one after another on a single card, so each
 * step there starts from what the last one left. The final test renders several cards to a PNG and
 * compares chosen pixels with the source art.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/Display.h"
#include "engine/display/ImageObject.h"
#include "engine/system/Json.h"
#include "engine/system/Random.h"
#include "game/GameFixture.h"
#include "game/base/Layout.h"
#include "game/content/SuffixData.h"
#include "game/economy/Equipment.h"
#include "game/views/EquipmentCard.h"
#include "support/Pixels.h"

namespace {

using engine::Json;
using game::Equipment;
using game::EquipmentCard;
using game::ItemSkill;

// The record holds no Atk, Def or other base stat, so values such as the Iron Sword's Atk 17 are
// worked out while the item is made. Its skill is false, yet the Ashe Buckler still comes out with
// 'Defend': the false does not keep an item from having a skill of its own. The rarity of 2 is
// what later picks backgrounds ending in _2.
Json record(const std::string& name, const std::string& subType, int level, int hqLv) {
    return {{"name", name},       {"level", level}, {"subType", subType},
            {"cost", 100},        {"rarity", 2},    {"bonusStats", Json::object()},
            {"skill", false},     {"hqLv", hqLv},   {"isNew", false},
            {"type", "Equipment"}};
}

std::shared_ptr<Equipment> item(const std::string& name, const std::string& subType, int level = 1,
                                int hqLv = 0) {
    auto e = Equipment::fromRecord(record(name, subType, level, hqLv));
    // GoogleTest's ASSERT macros need a function returning void, so this helper uses EXPECT and
    // names the item in the message.
    EXPECT_TRUE(e) << name;
    return e;
}

// Looks at direct children alone and keeps their order; pictures inside nested groups are not
// found, and other kinds of display object are passed over because the cast gives null.
std::vector<std::string> imagePaths(const engine::Group& group) {
    std::vector<std::string> out;
    for (const auto& child : group.children())
        if (auto* image = dynamic_cast<engine::ImageObject*>(child.get())) out.push_back(image->path());
    return out;
}

// A headless game; the cards go into a layer on its stage.
class EquipmentCardTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        startGame();
        layer = engine::display::newGroup(nullptr);
    }
    // A Sword at level 10 with quality level 2, a suffix, five bonus stats and an item skill.
    std::shared_ptr<Equipment> richSword() {
        auto sword = item("Iron Sword", "Sword", 10, 2);
        // The result is dereferenced at once, so suffix 1 has to exist in the suffix data.
        sword->suffix = *game::findSuffix(1);
        sword->rarity = 4;
        sword->crit = 3;
        // Five entries are one more than the info card's bonus line holds, which forces the last
        // one over to the skill line.
        sword->bonusStats = {{"hp", 10}, {"atk", 3}, {"matk", 2}, {"spd", 1}, {"def", 4}};
        sword->skill = ItemSkill{"Luck", 2, true};
        return sword;
    }
    engine::GroupPtr layer;
};

// ---- Texts ---------------------------------------------------------------------------------------

TEST_F(EquipmentCardTest, BaseStatTextsInBothForms) {
    auto weapon = item("Iron Sword", "Sword");
    // The weapon keeps the stats it was made with, and they are pinned first, so a change in the
    // item data stops the test here instead of looking like a fault in the text layout.
    ASSERT_EQ(weapon->atk, 17);
    ASSERT_EQ(weapon->matk, 9);
    ASSERT_EQ(weapon->spd, 14);
    auto buckler = item("Ashe Buckler", "Buckler");
    // From here on the stats are overwritten by hand, so these texts depend on the layout and not
    // on the item data.
    buckler->deflect = 5, buckler->def = 12;
    auto trinket = item("Ashe Trinket", "Trinket");
    trinket->resist = 6, trinket->mdef = 11;
    auto helm = item("Iron Helm", "Helm");
    helm->def = 9, helm->mdef = 5, helm->spd = 3;

    struct Case {
        const char* what;
        std::shared_ptr<Equipment> item;
        std::optional<int> crit;
        std::string normal;
        std::string recipe;
    };
    // Both forms use the same labels but different gaps. Weapons and armour have four blanks
    // between stats in the normal form and three in the recipe form; off-hand items have three and
    // two, with two blanks after the first colon. Crit appears in the normal form when it is set,
    // and the recipe form leaves it out.
    const std::vector<Case> cases = {
        {"weapon with crit", weapon, 3, "Atk: 17    Matk: 9    Spd: 14    Crit: 3",
         "Atk: 17   Matk: 9   Spd: 14"},
        {"weapon without crit", weapon, std::nullopt, "Atk: 17    Matk: 9    Spd: 14",
         "Atk: 17   Matk: 9   Spd: 14"},
        {"buckler family", buckler, std::nullopt, "Deflect:  5   Def: 12", "Deflect:  5  Def: 12"},
        {"other off-hand", trinket, std::nullopt, "Resist:  6   Mdef: 11", "Resist:  6  Mdef: 11"},
        {"armour", helm, std::nullopt, "Def: 9    Mdef: 5    Spd: 3", "Def: 9   Mdef: 5   Spd: 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The first two cases share one weapon object, so crit has to be written every time: the
        // second case must clear the 3 left by the first.
        c.item->crit = c.crit;
        EXPECT_EQ(EquipmentCard::compileBaseStats(*c.item, true), c.normal);
        EXPECT_EQ(EquipmentCard::compileBaseStats(*c.item, false), c.recipe);
        EXPECT_EQ(EquipmentCard::compileBaseStats(*c.item), c.recipe) << "the recipe form without argument";
    }
}

TEST_F(EquipmentCardTest, ItemSkillAndClassTexts) {
    struct SkillCase {
        std::optional<ItemSkill> skill;
        const char* text;
    };
    // A skill given by name alone counts as level 1, hence +1. With no skill the function still
    // returns a text with empty quotes, so leaving the line blank is up to the card.
    for (const auto& c :
         {SkillCase{ItemSkill{"Defend"}, "'Defend' +1"}, SkillCase{ItemSkill{"Luck", 2, true}, "'Luck' +2"},
          SkillCase{std::nullopt, "'' +1"}})
        EXPECT_EQ(EquipmentCard::compileItemSkill(c.skill), c.text);

    struct ClassCase {
        const char* heroClass;
        const char* label;
    };
    // The labels are not plain cuts of the name: Marauder gives Mrd, not Mar, and Dark Knight
    // gives Drk.
    for (const auto& c :
         {ClassCase{"Marauder", "Mrd"}, ClassCase{"Stalker", "Stk"}, ClassCase{"Shaman", "Shm"},
          ClassCase{"Cleric", "Clr"}, ClassCase{"Dark Knight", "Drk"}, ClassCase{"All", "All"}})
        EXPECT_EQ(EquipmentCard::classLabel(c.heroClass), c.label);
}

// ---- The info card -------------------------------------------------------------------------------

TEST_F(EquipmentCardTest, TheInfoCardShowsTheWholeItem) {
    auto sword = richSword();
    auto card = EquipmentCard::newGraphic(*sword, 300, 200, layer.get());
    ASSERT_TRUE(card);
    EXPECT_EQ(card->parent(), layer.get());
    EXPECT_FLOAT_EQ(card->x, 300);
    EXPECT_FLOAT_EQ(card->y, 200);
    EXPECT_FLOAT_EQ(card->xScale, 1);

    ASSERT_TRUE(card->background);
    // The number in the background's path is the item's rarity, set to 4 in richSword.
    EXPECT_EQ(card->background->path(), "UI/Item_Info_Bg_4.png");
    // Half of the 180 height is the 90 subtracted from y further down, which turns the
    // background's centre into its top edge.
    EXPECT_FLOAT_EQ(card->background->width, 330);
    EXPECT_FLOAT_EQ(card->background->height, 180);
    // Hangs from a quarter of the content height above the card's position.
    EXPECT_FLOAT_EQ(card->background->y - 90, -game::H_ / 4);
    const auto paths = imagePaths(*card);
    EXPECT_NE(std::find(paths.begin(), paths.end(), "UI/Item Icon_4.png"), paths.end());

    ASSERT_TRUE(card->qualityText);
    // The mark is the quality level with a plus sign, here from hqLv 2.
    EXPECT_EQ(card->qualityText->text(), "+2");
    EXPECT_FLOAT_EQ(card->qualityText->anchorX, 1);
    EXPECT_EQ(card->nameText->text(), "Iron Sword");
    EXPECT_EQ(card->nameShadow->text(), "Iron Sword");
    EXPECT_FLOAT_EQ(card->nameText->fontSize(), 32) << "32 with a suffix";
    ASSERT_TRUE(card->suffixText && card->suffixShadow);
    // The expected name is read from the suffix data, so renaming the suffix there does not break
    // the test.
    EXPECT_EQ(card->suffixText->text(), game::findSuffix(1)->name);
    EXPECT_FLOAT_EQ(card->suffixText->fontSize(), 24);
    EXPECT_GT(card->suffixText->y, card->nameText->y) << "the suffix goes under the name";
    // The blank after the number is part of the text and has to be matched.
    EXPECT_EQ(card->levelText->text(), "Lv 10 ");
    // The count is asserted before the entries are indexed, since reading past the end of a vector
    // is undefined.
    ASSERT_EQ(card->classTexts.size(), 2u);
    EXPECT_EQ(card->classTexts[0]->text(), "Mrd");
    EXPECT_EQ(card->classTexts[1]->text(), "Stk");
    EXPECT_FLOAT_EQ(card->classTexts[1]->x - card->classTexts[0]->x, 0.07f * game::W_);
    EXPECT_FLOAT_EQ(card->classTexts[0]->y, card->levelText->y);

    // Level 10 and quality 2 lift the Iron Sword from 17, 9 and 14 to 28, 15 and 25. No form was
    // asked for, so the card uses the normal one, with crit at the end.
    EXPECT_EQ(card->baseStatText->text(), "Atk: 28    Matk: 15    Spd: 25    Crit: 3");
    // Five bonus stats: four on the bonus line, the fifth before the skill.
    EXPECT_EQ(card->bonusStatText->text(), "Hp +10   Atk +3   Matk +2   Spd +1   ");
    // Each bonus stat is followed by three blanks and the overflow by two more, so five blanks
    // stand between the fifth stat and the skill.
    EXPECT_EQ(card->skillText->text(), "Def +4     'Luck' +2");
    for (const auto& t : {card->levelText, card->baseStatText, card->bonusStatText, card->skillText})
        EXPECT_FLOAT_EQ(t->fontSize(), 16);
    EXPECT_FALSE(card->button) << "without onEvent the card takes no touches";
}

TEST_F(EquipmentCardTest, APlainItemHasNoMarksAndAFullSizeName) {
    auto helm = item("Iron Helm", "Helm");
    auto card = EquipmentCard::newGraphic(*helm, 300, 200, layer.get());
    // The helm has quality level 0 and no suffix, and the card makes no text object at all for
    // either instead of an empty one.
    EXPECT_FALSE(card->qualityText);
    EXPECT_FALSE(card->suffixText);
    // Without a suffix line the name starts at 34, two more than the 32 used when a suffix is
    // present.
    EXPECT_FLOAT_EQ(card->nameText->fontSize(), 34);
    EXPECT_EQ(card->bonusStatText->text(), "");
    EXPECT_EQ(card->skillText->text(), "") << "no skill, no skill line";
    EXPECT_EQ(card->background->path(), "UI/Item_Info_Bg_2.png");

    auto buckler = item("Ashe Buckler", "Buckler");
    // The skill comes with the item and not from the record, so it is asserted before the card's
    // text is blamed for lacking it.
    ASSERT_TRUE(buckler->skill);
    auto shield = EquipmentCard::newGraphic(*buckler, 300, 200, layer.get());
    EXPECT_EQ(shield->skillText->text(), "'Defend' +1");
}

// Leaving the last argument out and passing a number both give the normal form; of the three
// values tried, false alone gives the recipe form.
TEST_F(EquipmentCardTest, TheSixthArgumentChoosesTheBaseStatForm) {
    auto sword = item("Iron Sword", "Sword");
    // Crit is set before the cards are built, as it is the clearest difference between the two
    // forms.
    sword->crit = 3;
    struct Case {
        const char* what;
        std::shared_ptr<EquipmentCard> card;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"absent", EquipmentCard::newGraphic(*sword, 0, 0, layer.get()),
         "Atk: 17    Matk: 9    Spd: 14    Crit: 3"},
        {"a number", EquipmentCard::newGraphic(*sword, 0, 0, layer.get(), nullptr, 0, 0.5),
         "Atk: 17    Matk: 9    Spd: 14    Crit: 3"},
        {"false", EquipmentCard::newGraphic(*sword, 0, 0, layer.get(), nullptr, 0, false),
         "Atk: 17   Matk: 9   Spd: 14"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.card->baseStatText->text(), c.text) << c.what;
}

TEST_F(EquipmentCardTest, HooksUpdateTheCardInPlace) {
    auto sword = item("Iron Sword", "Sword");
    auto card = EquipmentCard::newGraphic(*sword, 300, 200, layer.get(), nullptr, 0, false);

    // A negative bonus brings its own sign, so -2 reads "Def -2" with no plus before it.
    card->updateBonusStats({{"atk", 3}, {"def", -2}}, ItemSkill{"Defend"});
    EXPECT_EQ(card->bonusStatText->text(), "Atk +3   Def -2   ");
    EXPECT_EQ(card->skillText->text(), "'Defend' +1");
    // Six stats split four and two: Hp to Matk fill the bonus line, Spd and Mdef go to the skill
    // line. No skill is passed, and the earlier 'Defend' does not linger.
    card->updateBonusStats({{"hp", 1}, {"mp", 2}, {"atk", 3}, {"matk", 4}, {"spd", 5}, {"mdef", 6}});
    EXPECT_EQ(card->bonusStatText->text(), "Hp +1   Mp +2   Atk +3   Matk +4   ");
    EXPECT_EQ(card->skillText->text(), "Spd +5   Mdef +6     ") << "the overflow, two blanks, no skill";
    // An empty list clears both lines, the overflow from the call above included.
    card->updateBonusStats({});
    EXPECT_EQ(card->bonusStatText->text(), "");
    EXPECT_EQ(card->skillText->text(), "");

    // The crafting screen's level arrows change the preview and call getStats first.
    sword->level = 10;
    sword->hqLv = 2;
    // Changing level and hqLv does not touch the stats by itself. getStats works them out again,
    // and the card's hook afterwards just prints what it finds on the item.
    sword->getStats(game::EquipmentParams{});
    // No item is passed: the card follows the one it was built from and so picks up the new level
    // as well as Atk 28 in place of 17.
    card->updateBaseStats(false);
    EXPECT_EQ(card->baseStatText->text(), "Atk: 28   Matk: 15   Spd: 25");
    EXPECT_EQ(card->levelText->text(), "Lv 10 ");

    card->updateName("An Exceedingly Long Recipe Name Indeed");
    EXPECT_EQ(card->nameText->text(), "An Exceedingly Long Recipe Name Indeed");
    EXPECT_EQ(card->nameShadow->text(), card->nameText->text());
    // The exact size depends on the font's measurements, so the test asks just for something below
    // the full 34.
    EXPECT_LT(card->nameText->fontSize(), 34) << "fitted to the card";
    // Fitting starts from the full size on each call; if it started from the last size, a short
    // name would stay small after a long one.
    card->updateName("Sting");
    EXPECT_FLOAT_EQ(card->nameText->fontSize(), 34) << "a short name takes the full size again";

    // The picture must exist first, or the path expected below could not tell a wrong choice by
    // the hook from a missing file.
    ASSERT_TRUE(engine::display::imageExists("UI/Item_Info_Bg_5.png"));
    card->updateImage("Equipment/Weapon/Sword/Sword.png", 5);
    EXPECT_EQ(card->background->path(), "UI/Item_Info_Bg_5.png");
    EXPECT_EQ(card->children().front(), card->background) << "the new background goes to the back";
    ASSERT_TRUE(card->imageFrame && card->imagePicture);
    EXPECT_EQ(card->imageFrame->path(), "UI/Item Icon_5.png");
    EXPECT_FLOAT_EQ(card->imageFrame->width, 80);
    // Positions are shares of the content width and height measured from the card's own origin, so
    // a negative x is left of it and a negative y above.
    EXPECT_FLOAT_EQ(card->imagePicture->x, -0.185f * game::W_);
    EXPECT_FLOAT_EQ(card->imagePicture->y, -0.14f * game::H_);
    // Counting the children before and after a second update shows that the old background, frame
    // and picture were taken out, not merely covered.
    const auto before = card->numChildren();
    card->updateImage("Equipment/Weapon/Sword/Sword.png");
    EXPECT_EQ(card->numChildren(), before) << "the pictures replace the last ones";
    // With no rarity passed the hook falls back to 1. It does not keep the 5 from the call before,
    // so callers have to pass the rarity each time.
    EXPECT_EQ(card->imageFrame->path(), "UI/Item Icon_1.png");
    EXPECT_EQ(card->background->path(), "UI/Item_Info_Bg_1.png");
    card->updateImage("Equipment/No Such Picture.png", 2);
    // A path with no picture behind it is replaced by the default item picture.
    EXPECT_EQ(card->imagePicture->path(), "Equipment/Default_Item.png");

    // A hook on a card whose item has gone changes nothing and does not fail.
    sword.reset();
    // The sword's last owner in this test was reset just above, so the hook finds no item and the
    // level text stays as it was.
    card->updateBaseStats(true);
    EXPECT_EQ(card->levelText->text(), "Lv 10 ");
}

TEST_F(EquipmentCardTest, WithOnEventTheCardHandsOnEveryTouch) {
    auto sword = item("Iron Sword", "Sword");
    std::vector<std::string> phases;
    auto card = EquipmentCard::newGraphic(*sword, 333, 200, layer.get(), [&](engine::TouchEvent& e) {
        phases.push_back(e.phase);
        return true;
    });
    ASSERT_TRUE(card->button);
    // The touch area is the same size as the card's background.
    EXPECT_FLOAT_EQ(card->button->width, 330);
    EXPECT_FLOAT_EQ(card->button->height, 180);
    // Over the card's lower part, away from the icon.
    harness->press(333, 250);
    // The fill is read between press and release, as the highlight lasts just that long; 0.1 is
    // the line between lit and unlit.
    EXPECT_GT(card->button->fill.a, 0.1f) << "lit while pressed";
    harness->release(333, 250);
    EXPECT_LT(card->button->fill.a, 0.1f);
    // The handler gets the press as well as the release. There is no "moved" because the finger
    // stays on one point.
    EXPECT_EQ(phases, (std::vector<std::string>{"began", "ended"}));
}

// ---- The known-recipe card -----------------------------------------------------------------------

TEST_F(EquipmentCardTest, TheKnownRecipeCard) {
    auto blade = item("Assassin's Blade", "Dirk", 25);
    // Crit is set so that its absence from this card's text proves the recipe form was used.
    blade->crit = 4;
    blade->skill = ItemSkill{"Ambush"};
    // Again five stats, but this card has room for three and no overflow, so Spd and Def should
    // not show anywhere.
    blade->bonusStats = {{"hp", 10}, {"atk", 3}, {"matk", 2}, {"spd", 1}, {"def", 4}};
    std::vector<std::string> touched;
    auto card = EquipmentCard::knownRecipeCard(
        *blade, 120, 100, layer.get(),
        [&](engine::TouchEvent& e) {
            // Recording the ended phase alone gives one entry for each tap.
            if (e.phase == "ended")
                touched.push_back(e.target ? e.target->getOr<std::string>("name", "") : "");
            return true;
        },
        7);
    EXPECT_EQ(card->parent(), layer.get()) << "the caller keeps the card";
    EXPECT_EQ(card->background->path(), "UI/Recipe_Info_Bg_" + std::to_string(blade->rarity) + ".png");
    EXPECT_FLOAT_EQ(card->background->width, 190);
    EXPECT_FLOAT_EQ(card->background->height, 170);
    // The name is cut to its first six characters, blanks included: "Assassin's Blade" becomes
    // "Assass", "Iron Dirk" becomes "Iron D", and the five letters of "Harpe" stay whole.
    EXPECT_EQ(card->nameText->text(), "Assass");
    EXPECT_EQ(card->nameShadow->text(), "Assass");
    EXPECT_FLOAT_EQ(card->nameText->fontSize(), 30);
    EXPECT_EQ(card->levelText->text(), "Lv 25 ");
    EXPECT_EQ(card->baseStatText->text(), EquipmentCard::compileBaseStats(*blade)) << "the recipe form";
    EXPECT_EQ(card->baseStatText->text().find("Crit"), std::string::npos);
    EXPECT_EQ(card->bonusStatText->text(), "Hp +10   Atk +3   Matk +2   ");
    EXPECT_EQ(card->skillText->text(), "'Ambush' +1") << "the overflow is dropped";
    for (const auto& t : {card->baseStatText, card->bonusStatText, card->skillText})
        EXPECT_FLOAT_EQ(t->fontSize(), 14);

    ASSERT_TRUE(card->button);
    EXPECT_FLOAT_EQ(card->button->width, 180);
    EXPECT_FLOAT_EQ(card->button->height, 170);
    // The button carries the full name, not the six characters shown, so a handler can tell which
    // recipe was touched. The subtype and the id of 7 travel the same way.
    EXPECT_EQ(card->button->getOr<std::string>("name", ""), "Assassin's Blade");
    EXPECT_EQ(card->button->getOr<std::string>("subType", ""), "Dirk");
    EXPECT_EQ(card->button->getOr<int>("id", 0), 7);
    // The button's position is relative to its card, so the two are added to get the point to
    // press.
    const float bx = card->x + card->button->x, by = card->y + card->button->y;
    harness->press(bx + 40, by + 50);
    harness->release(bx + 40, by + 50);
    EXPECT_EQ(touched, (std::vector<std::string>{"Assassin's Blade"}));

    auto shortName = item("Iron Dirk", "Dirk");
    auto plain = EquipmentCard::knownRecipeCard(*shortName, 0, 0, layer.get());
    EXPECT_EQ(plain->nameText->text(), "Iron D");
    auto six = item("Harpe", "Dirk");
    EXPECT_EQ(EquipmentCard::knownRecipeCard(*six, 0, 0, layer.get())->nameText->text(), "Harpe");
}

// ---- For a person to look at ---------------------------------------------------------------------

TEST_F(EquipmentCardTest, ScreenshotOfTheCards) {
    namespace d = engine::display;
    // Added first so that it lies behind every card in the layer.
    auto bg = d::newRect(layer.get(), game::W_ / 2, game::H_ / 2, game::W_, game::H_);
    bg->setFillColor(0.15f, 0.12f, 0.1f);
    auto sword = richSword();
    // The returned pointer is dropped; the card stays alive as a child of the layer and is still
    // there for the pixel check below.
    EquipmentCard::newGraphic(*sword, 170, 105, layer.get());
    auto buckler = item("Ashe Buckler", "Buckler", 12);
    EquipmentCard::newGraphic(*buckler, 500, 105, layer.get(), nullptr, 0, false);
    auto blade = item("Assassin's Blade", "Dirk", 25);
    blade->bonusStats = {{"atk", 12}, {"spd", 6}, {"matk", 3}, {"mdef", 2}};
    EquipmentCard::knownRecipeCard(*blade, 100, 200, layer.get());
    auto preview = item("Iron Helm", "Helm", 3);
    // This card is changed through its hooks after it is built, so the picture shows the updated
    // state and not the first one.
    auto updated = EquipmentCard::newGraphic(*preview, 500, 285, layer.get(), nullptr, 0, false);
    updated->updateBonusStats({{"def", 5}, {"hpPct", 3}}, ItemSkill{"Defend"});
    updated->updateName("Knight's Helm");
    updated->updateImage("Equipment/Head/Helm/Helm.png", 3);
    rt->advance(50);

    const auto dir = std::filesystem::temp_directory_path() / "bh-equipment-card-test";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "cards.png").string();
    // A picture left by an earlier run is deleted, so a file found afterwards must come from this
    // run. Removing a file that is not there is no error.
    std::filesystem::remove(path);
    ASSERT_TRUE(rt->screenshot(path));
    std::cout << "equipment cards: " << path << "\n";

    // Nothing is asked for in vain: the generic names (Iron Sword, Ashe Buckler, Iron Helm) have
    // pictures of their own, as does everything else drawn.
    EXPECT_EQ(gametest::missingPictures(rt->core()), std::vector<std::string>{});
    EXPECT_EQ(gametest::uncataloguedPictures(rt->core().stage()), std::vector<std::string>{});
    const auto shot = testsupport::readPicture(path);
    ASSERT_TRUE(shot);
    // One pixel per content unit across lets the points below be written in the same units as the
    // card positions.
    ASSERT_EQ(shot->width, int(game::W_));
    // A bare spot of a card shows its background where the card puts it: 330 by 180 units, its
    // top a quarter of the content height above the card's origin, drawn from a picture twice that.
    const auto background = [&](const std::string& picture, float cardX, float cardY, float x, float y) {
        const auto art = testsupport::readPicture(std::string(BH_RESOURCE_DIR) + "/" + picture);
        if (!art) return uint32_t(0);
        // For the sword's card at x 170 the left edge is 170 - 165 = 5, so a point at x 290 lies
        // 285 units in; in art 660 pixels wide that is column 570.
        const float left = cardX - EquipmentCard::WIDTH / 2, top = cardY - game::H_ / 4;
        return testsupport::pixelOf(*art, int((x - left) * float(art->width) / EquipmentCard::WIDTH),
                                    int((y - top) * float(art->height) / EquipmentCard::HEIGHT));
    };
    using testsupport::colourMatches;
    using testsupport::pixelOf;
    // The match is a tolerant one, as the background has been scaled down to half its size on the
    // way to the screen.
    EXPECT_TRUE(
        colourMatches(pixelOf(*shot, 290, 110), background("UI/Item_Info_Bg_4.png", 170, 105, 290, 110)))
        << "the sword's rarity-4 card";
    EXPECT_TRUE(
        colourMatches(pixelOf(*shot, 630, 260), background("UI/Item_Info_Bg_3.png", 500, 285, 630, 260)))
        << "the helm's card took the rarity of its new picture";
    EXPECT_FALSE(testsupport::sameColour(pixelOf(*shot, 630, 260),
                                         background("UI/Item_Info_Bg_1.png", 500, 285, 630, 260)))
        << "the rarity-1 background it had has gone";
}

} // namespace
