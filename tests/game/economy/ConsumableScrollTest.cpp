#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/display/Display.h"
#include "engine/display/Group.h"
#include "engine/display/ImageObject.h"
#include "engine/display/TextObject.h"
#include "engine/system/Error.h"
#include "engine/system/Random.h"
#include "game/GameFixture.h"
#include "game/content/ConsumableData.h"
#include "game/content/ScrollData.h"
#include "game/economy/Consumable.h"
#include "game/economy/ItemIconGroup.h"
#include "game/economy/Player.h"
#include "game/economy/Scroll.h"

namespace {

using gametest::keysOf;
using gametest::picturesIn;

using game::Consumable;
using game::Scroll;

engine::TextPtr textIn(const engine::Group& group, const std::string& text) {
    for (const auto& child : group.children())
        if (auto t = std::dynamic_pointer_cast<engine::TextObject>(child); t && t->text() == text) return t;
    return nullptr;
}

bool contains(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// ---- Consumable ---------------------------------------------------------------------------------

TEST(ConsumableRow, FieldsComeFromTheRow) {
    Consumable seed("Iron Seed");
    EXPECT_EQ(seed.type, "Consumable");
    EXPECT_EQ(seed.amount, 1);
    EXPECT_EQ(seed.rarity, 2);
    EXPECT_EQ(seed.sellValue, 50);
    EXPECT_EQ(seed.itemType, "Consumable");
    EXPECT_EQ(seed.subType, "Misc");
    EXPECT_EQ(seed.desc1, "Restore 30 Hp & Gain Def +25%");
    EXPECT_EQ(seed.desc2, "for 3 Turns");
    EXPECT_EQ(seed.image, "Items/Iron Seed.png");
    ASSERT_EQ(seed.effects.size(), 2u);
    EXPECT_EQ(seed.effects[0].type, "Heal");
    EXPECT_EQ(seed.effects[0].hp, 30);
    EXPECT_EQ(seed.effects[1].type, "Stat Buff");
    EXPECT_EQ(seed.effects[1].stat, "def");
}

TEST(ConsumableRecord, SavedStackReloadsWithTheRowsEffects) {
    const engine::Json record = {{"name", "Mana Berry"}, {"amount", 7}, {"type", "Consumable"}};
    Consumable berry(record);
    EXPECT_EQ(berry.amount, 7);
    EXPECT_EQ(berry.effects, game::findConsumable("Mana Berry")->effects);
    EXPECT_EQ(berry.getSaveData(), record);
    EXPECT_EQ(keysOf(berry.getSaveData()), (std::vector<std::string>{"name", "amount", "type"}));
    EXPECT_EQ(Consumable(berry.getSaveData()).getSaveData(), record);
    EXPECT_EQ(Consumable(engine::Json{{"name", "Mana Berry"}}).amount, 1);
}

TEST(ConsumableRecord, EachStackOwnsItsEffects) {
    Consumable a("Royal Shroom", 2);
    Consumable b("Royal Shroom", 1);
    a.effects[0].hp = 999;
    a.effects.pop_back();
    EXPECT_EQ(b.effects, game::findConsumable("Royal Shroom")->effects);
    EXPECT_EQ(game::findConsumable("Royal Shroom")->effects.size(), 2u);
    EXPECT_EQ(game::findConsumable("Royal Shroom")->effects[0].hp, 30);
}

TEST(ConsumableRecord, UnknownNameIsRefused) {
    EXPECT_FALSE(Consumable::exists("Elixir"));
    EXPECT_THROW(Consumable("Elixir"), engine::Error);
}

class ItemPoolDraw : public testing::Test {
protected:
    void TearDown() override { engine::Random::clearScript(); }
};

TEST_F(ItemPoolDraw, WeightsInTableOrderThenTheAmount) {
    // "T2-2 Item": 5 Tuvale Herb, 5 Mana Berry, 25 Mending Sprout, 25 Soul Fruit; total 60.
    struct Case {
        int64_t draw;
        const char* name;
    };
    const std::vector<Case> cases = {{0, "Tuvale Herb"}, {5, "Tuvale Herb"},     {6, "Mana Berry"},
                                     {10, "Mana Berry"}, {11, "Mending Sprout"}, {35, "Mending Sprout"},
                                     {36, "Soul Fruit"}, {60, "Soul Fruit"}};
    for (const auto& c : cases) {
        engine::Random::script({{0, 60, c.draw}, {1, 2, 2}});
        auto drawn = Consumable::drawFromItemPool("T2-2 Item");
        ASSERT_TRUE(drawn) << c.draw;
        EXPECT_EQ(drawn->name, c.name) << c.draw;
        EXPECT_EQ(drawn->amount, 2) << c.draw;
        EXPECT_EQ(engine::Random::scriptRemaining(), 0u) << "one pick and one amount";
    }
}

TEST_F(ItemPoolDraw, UnknownPoolGivesNothingAndDrawsNothing) {
    engine::Random::script({});
    EXPECT_FALSE(Consumable::drawFromItemPool("T9-9 Item"));
}

TEST_F(ItemPoolDraw, SeededDrawsStayInTheirRange) {
    engine::Random::seed(42);
    for (int i = 0; i < 50; ++i) {
        auto drawn = Consumable::drawFromItemPool("T4-1 Item");
        ASSERT_TRUE(drawn);
        EXPECT_TRUE(drawn->name == "Blossom Balm" || drawn->name == "Spirit Melon") << drawn->name;
        EXPECT_GE(drawn->amount, 1);
        EXPECT_LE(drawn->amount, 2);
    }
}

// ---- Scroll -------------------------------------------------------------------------------------

TEST(ScrollRow, FieldsComeFromTheRow) {
    Scroll harpe("Harpe");
    EXPECT_EQ(harpe.type, "Scroll");
    EXPECT_EQ(harpe.skillType, "Dagger");
    EXPECT_EQ(harpe.subType, "Dirk");
    EXPECT_EQ(harpe.levelReq, 26);
    EXPECT_EQ(harpe.rarity, 5);
    EXPECT_EQ(harpe.sellValue, 800);
    EXPECT_EQ(harpe.amount, 1);
    EXPECT_EQ(harpe.image, "Scrolls/Scroll_Dirk.png");
}

TEST(ScrollRecord, AlwaysOneAndSavedAsNameAndType) {
    Scroll s(engine::Json{{"name", "Stinger"}, {"amount", 3}, {"type", "Scroll"}});
    EXPECT_EQ(s.amount, 1);
    const engine::Json want = {{"name", "Stinger"}, {"type", "Scroll"}};
    EXPECT_EQ(s.getSaveData(), want);
    EXPECT_EQ(keysOf(s.getSaveData()), (std::vector<std::string>{"name", "type"}));
    EXPECT_EQ(Scroll(s.getSaveData()).getSaveData(), want);
}

TEST(ScrollRecord, OutdatedCunningReadsAsCunningHood) {
    Scroll s(engine::Json{{"name", "Cunning"}, {"type", "Scroll"}});
    const game::ScrollRow* row = game::findScroll("Cunning Hood");
    ASSERT_TRUE(row);
    EXPECT_EQ(s.name, "Cunning Hood");
    EXPECT_EQ(s.subType, row->subType);
    EXPECT_EQ(s.levelReq, row->levelReq);
    EXPECT_EQ(s.getSaveData()["name"], "Cunning Hood");
    EXPECT_TRUE(Scroll::exists("Cunning"));
}

TEST(ScrollRecord, UnknownNameIsRefused) {
    EXPECT_FALSE(Scroll::exists("Excalibur"));
    EXPECT_THROW(Scroll("Excalibur"), engine::Error);
}

// ---- Drawing ------------------------------------------------------------------------------------

class ConsumableScrollDraw : public gametest::GameFixture {
protected:
    void SetUp() override {
        startGame();
        parent = std::make_shared<engine::Group>();
    }
    engine::GroupPtr parent;
};

TEST_F(ConsumableScrollDraw, ConsumableIconShowsItsStack) {
    auto berry = std::make_shared<Consumable>("Mana Berry", 4);
    auto icon = berry->newIcon(5, 6, parent.get(), nullptr, 2);
    EXPECT_EQ(berry->icon, icon);
    EXPECT_EQ(icon->parent(), parent.get());
    EXPECT_EQ(icon->type, "Consumable");
    EXPECT_EQ(icon->id(), 2);
    EXPECT_EQ(icon->amountText->text(), "4");
    EXPECT_EQ(berry->image, "Items/Mana Berry.png");
    // Its own picture when the art has it, else the default one.
    const bool hasArt = engine::display::imageExists(berry->image);
    EXPECT_TRUE(contains(picturesIn(*icon), hasArt ? berry->image : "Equipment/Default_Item.png"));
    EXPECT_TRUE(contains(picturesIn(*icon), "UI/Item Icon_1.png"));
}

TEST_F(ConsumableScrollDraw, ConsumableIconFallsBackToTheDefaultPicture) {
    auto berry = std::make_shared<Consumable>("Mana Berry", 1);
    berry->image = "Items/Missing Berry.png";
    auto icon = berry->newIcon(0, 0, parent.get());
    EXPECT_TRUE(contains(picturesIn(*icon), "Equipment/Default_Item.png"));
}

TEST_F(ConsumableScrollDraw, UpdateAmountChangesShownNumberAndStack) {
    auto herb = std::make_shared<Consumable>("Tuvale Herb", 1);
    herb->newIcon(0, 0, parent.get());
    herb->updateAmount(-1);
    EXPECT_EQ(herb->amount, 0) << "the caller removes an empty stack";
    EXPECT_EQ(herb->icon->amountText->text(), "0");
    herb->updateAmount(3);
    EXPECT_EQ(herb->amount, 3);
    EXPECT_EQ(herb->icon->amountText->text(), "3");
}

TEST_F(ConsumableScrollDraw, RecipeFormShowsHeldAndAmount) {
    game::player().itemList.push_back(std::make_shared<Consumable>("Mana Berry", 6));
    auto berry = std::make_shared<Consumable>("Mana Berry", 2);
    berry->newIcon(0, 0, parent.get(), nullptr, 0, 1, true);
    EXPECT_EQ(berry->icon->amountText->text(), "6/2");
    berry->updateAmount(1, true);
    EXPECT_EQ(berry->icon->amountText->text(), "6/3");
}

TEST_F(ConsumableScrollDraw, SecondDescriptionLineLiftsNameAndFirstLine) {
    auto flat = std::make_shared<Consumable>("Tuvale Herb");
    auto twoLines = std::make_shared<Consumable>("Iron Seed");
    auto flatCard = flat->newGraphic(0, 0, parent.get());
    auto liftedCard = twoLines->newGraphic(0, 0, parent.get());
    auto flatName = textIn(*flatCard, "Tuvale Herb");
    auto flatLine = textIn(*flatCard, "Restore 50 Hp");
    auto liftedName = textIn(*liftedCard, "Iron Seed");
    auto liftedLine = textIn(*liftedCard, "Restore 30 Hp & Gain Def +25%");
    ASSERT_TRUE(flatName && flatLine && liftedName && liftedLine);
    EXPECT_LT(liftedName->y, flatName->y);
    EXPECT_LT(liftedLine->y, flatLine->y);
    EXPECT_TRUE(textIn(*liftedCard, "for 3 Turns"));
    EXPECT_FALSE(textIn(*flatCard, "4")) << "no stack amount on a plain card";
    EXPECT_TRUE(textIn(*twoLines->newGraphic(0, 0, parent.get(), nullptr, 0, 1, true), "1"));
}

TEST_F(ConsumableScrollDraw, ScrollIconStarsAnUnfoundRecipe) {
    auto scroll = std::make_shared<Scroll>("Stinger");
    auto icon = scroll->newIcon(0, 0, parent.get());
    EXPECT_TRUE(contains(picturesIn(*icon), "UI/Material Star.png"));
    EXPECT_FALSE(contains(picturesIn(*icon), "Scrolls/Scroll_Stroke_G.png")) << "no crafter can learn it";

    game::player().scrollsFound["T1-2 Scroll"].push_back("Stinger");
    icon = scroll->newIcon(0, 0, parent.get());
    EXPECT_FALSE(contains(picturesIn(*icon), "UI/Material Star.png"));
}

TEST_F(ConsumableScrollDraw, ScrollPictureFallsBackToTheDefault) {
    auto scroll = std::make_shared<Scroll>("Stinger");
    scroll->image = "Scrolls/Scroll_Nothing.png";
    auto icon = scroll->newIcon(0, 0, parent.get());
    EXPECT_TRUE(contains(picturesIn(*icon), "Equipment/Default_Item.png"));
    EXPECT_EQ(scroll->image, "Equipment/Default_Item.png");
}

// The title of a large card: one line while it fits 240 units, else the name and "Scroll" below;
// the teaching line likewise moves "recipe" to a line of its own past 300 units.
TEST_F(ConsumableScrollDraw, ScrollCardLinesWrapOnlyWhenTooWide) {
    struct Case {
        const char* name;
        bool wraps;
    };
    for (const auto& c : {Case{"Harpe", false}, Case{"An Extraordinarily Long Recipe Name Indeed", true}}) {
        auto scroll = std::make_shared<Scroll>("Harpe");
        scroll->name = c.name;
        auto card = scroll->newGraphic(0, 0, parent.get());
        const std::string name = c.name;
        auto require = textIn(*card, "Requires Dagger Lv 26");
        ASSERT_TRUE(require) << name;
        if (!c.wraps) {
            auto title = textIn(*card, name + " Scroll");
            auto teach = textIn(*card, "Teaches a crafter " + name + " recipe");
            ASSERT_TRUE(title && teach) << name;
            EXPECT_LE(title->width, 240);
            EXPECT_FALSE(textIn(*card, "Scroll"));
            EXPECT_FALSE(textIn(*card, "recipe"));
            EXPECT_GT(require->y, teach->y);
        } else {
            auto cut = textIn(*card, name);
            auto second = textIn(*card, "Scroll");
            ASSERT_TRUE(cut && second) << name;
            EXPECT_FALSE(textIn(*card, name + " Scroll"));
            EXPECT_FLOAT_EQ(second->fontSize(), 24);
            EXPECT_GT(second->y, cut->y);
            auto teach = textIn(*card, "Teaches a crafter " + name);
            auto recipeLine = textIn(*card, "recipe");
            ASSERT_TRUE(teach && recipeLine) << name;
            EXPECT_GT(recipeLine->y, teach->y);
            EXPECT_GT(require->y, recipeLine->y);
        }
    }
}

TEST_F(ConsumableScrollDraw, SmallScrollCardIsScaledWithSize26SecondLine) {
    auto scroll = std::make_shared<Scroll>("Stinger");
    auto card = scroll->newGraphicSmall(0, 0, parent.get(), nullptr, 0, 0.5f);
    EXPECT_EQ(scroll->graphic, card);
    EXPECT_FLOAT_EQ(card->xScale, 0.5f);
    EXPECT_TRUE(contains(picturesIn(*card), "UI/Item_Info_Bg_Small_2.png"));
    EXPECT_TRUE(contains(picturesIn(*card), "UI/Material Star.png"));
    EXPECT_FALSE(textIn(*card, "Requires Dagger Lv 7"));

    scroll->name = "An Extraordinarily Long Recipe Name Indeed";
    auto wrapped = scroll->newGraphicSmall(0, 0, parent.get());
    auto second = textIn(*wrapped, "Scroll");
    ASSERT_TRUE(second);
    EXPECT_FLOAT_EQ(second->fontSize(), 26);
    scroll->name = "Stinger";

    auto large = scroll->newGraphic(0, 0, parent.get(), nullptr, 0, 0.5f);
    EXPECT_FLOAT_EQ(large->xScale, 1) << "the large card ignores the scale";
    EXPECT_TRUE(contains(picturesIn(*large), "UI/Item_Info_Bg_2.png"));
}

} // namespace
