#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/display/Group.h"
#include "engine/display/ImageObject.h"
#include "engine/display/TextObject.h"
#include "engine/system/Error.h"
#include "game/GameFixture.h"
#include "game/economy/ItemIconGroup.h"
#include "game/economy/Material.h"
#include "game/economy/Player.h"

namespace {

using gametest::contains;
using gametest::keysOf;
using gametest::picturesIn;
using gametest::textsIn;

using game::Material;

TEST(MaterialRow, FieldsComeFromTheRow) {
    struct Case {
        const char* name;
        int rarity;
        int cost;
        int sellValue;
        const char* itemType;
        const char* subType;
        bool boss;
        bool hasFind;
    };
    const std::vector<Case> cases = {
        {"Iron Ore", 1, 0, 0, "Resource", "Ore", false, false},
        {"Enhancing Crystal", 1, 0, 0, "Resource", "Special", false, false},
        {"Spider Fang", 1, 10, 10, "Spider", "Fang", false, true},
        {"Serket's Web", 3, 50, 100, "Spider", "Web", true, true},
        {"Celestial Sprig", 4, 60, 60, "Logging", "Branch", false, true},
    };
    for (const auto& c : cases) {
        Material m(engine::Json{{"name", c.name}});
        EXPECT_EQ(m.type, "Material") << c.name;
        EXPECT_EQ(m.name, c.name);
        EXPECT_EQ(m.amount, 1) << c.name << ": no amount means one unit";
        EXPECT_EQ(m.tempAmnt, m.amount) << c.name;
        EXPECT_EQ(m.rarity, c.rarity) << c.name;
        EXPECT_EQ(m.cost, c.cost) << c.name;
        EXPECT_EQ(m.value, 1) << c.name;
        EXPECT_EQ(m.sellValue, c.sellValue) << c.name;
        EXPECT_EQ(m.itemType, c.itemType) << c.name;
        EXPECT_EQ(m.subType, c.subType) << c.name;
        EXPECT_EQ(m.bossItem, c.boss) << c.name;
        EXPECT_EQ(!m.find.type.empty(), c.hasFind) << c.name;
    }
}

TEST(MaterialRow, ResourcesAddNoStatsAndDropsDo) {
    EXPECT_TRUE(Material("Enhancing Crystal", 1).bonusStats.empty());
    Material sprig("Celestial Sprig", 3);
    EXPECT_DOUBLE_EQ(sprig.bonusStats.at("matk"), 0.7);
    EXPECT_DOUBLE_EQ(sprig.bonusStats.at("crit"), 0.7);
    EXPECT_EQ(sprig.find, (game::FindRecord{"Work", "Tuvale", "Grove Logging", 1}));
}

TEST(MaterialRow, UnknownNameIsRefused) {
    EXPECT_FALSE(Material::exists("Dragon Scale"));
    EXPECT_THROW(Material(engine::Json{{"name", "Dragon Scale"}}), engine::Error);
    EXPECT_THROW(Material(engine::Json::object()), engine::Error);
}

TEST(MaterialRecord, RebuildGivesTheSameRecord) {
    const engine::Json record = {{"name", "Spider Fang"}, {"amount", 12}, {"type", "Material"}};
    Material m(record);
    EXPECT_EQ(m.amount, 12);
    EXPECT_EQ(m.tempAmnt, 12);
    const auto saved = m.getSaveData();
    EXPECT_EQ(saved, record);
    EXPECT_EQ(keysOf(saved), (std::vector<std::string>{"name", "amount", "type"}));
    EXPECT_EQ(Material(saved).getSaveData(), record);
}

TEST(MaterialRecord, ResetTempAmntFollowsTheStack) {
    Material m("Spider Fang", 4);
    m.tempAmnt = 1;
    m.amount = 6;
    m.resetTempAmnt();
    EXPECT_EQ(m.tempAmnt, 6);
}

class MaterialDraw : public gametest::GameFixture {
protected:
    void SetUp() override {
        startGame();
        parent = std::make_shared<engine::Group>();
    }
    std::shared_ptr<Material> make(const std::string& name, int amount) {
        return std::make_shared<Material>(name, amount);
    }
    std::string amountShown(const game::ItemIconGroup& icon) { return icon.amountText->text(); }
    engine::GroupPtr parent;
};

TEST_F(MaterialDraw, PictureByFamilyOrTheDefault) {
    auto crystal = make("Enhancing Crystal", 1);
    EXPECT_EQ(crystal->image, "Materials/Resource/Enhancing Crystal.png");
    crystal->itemType = "Nowhere";
    crystal->getImage();
    EXPECT_EQ(crystal->image, "Equipment/Default_Item.png");

    auto icon = crystal->newIcon(0, 0, parent.get());
    EXPECT_TRUE(contains(picturesIn(*icon), "Equipment/Default_Item.png"));
    EXPECT_TRUE(contains(picturesIn(*icon), "UI/Item Icon_1.png"));
}

TEST_F(MaterialDraw, IconIsKeptInsertedAndScaled) {
    auto m = make("Spider Fang", 5);
    auto icon = m->newIcon(10, 20, parent.get(), nullptr, 3, 1.5f);
    EXPECT_EQ(m->icon, icon);
    EXPECT_EQ(icon->parent(), parent.get());
    EXPECT_EQ(icon->name, "Spider Fang");
    EXPECT_EQ(icon->type, "Material");
    EXPECT_EQ(icon->id(), 3);
    EXPECT_FLOAT_EQ(icon->x, 10);
    EXPECT_FLOAT_EQ(icon->xScale, 1.5f);
    EXPECT_EQ(amountShown(*icon), "5");
    EXPECT_FALSE(contains(picturesIn(*icon), "UI/Material Star.png"));
}

TEST_F(MaterialDraw, BossMaterialGetsTheStar) {
    auto icon = make("Serket's Web", 1)->newIcon(0, 0, parent.get());
    EXPECT_TRUE(contains(picturesIn(*icon), "UI/Material Star.png"));
    EXPECT_TRUE(contains(picturesIn(*icon), "UI/Item Icon_3.png"));
}

TEST_F(MaterialDraw, AmountTextForms) {
    game::player().materialList.push_back(make("Spider Fang", 7));
    struct Case {
        const char* what;
        bool isRecipe;
        bool useTemp;
        const char* shown;
    };
    const std::vector<Case> cases = {
        {"default: the stack", false, false, "3"},
        {"recipe: held/needed", true, false, "7/1"},
        {"useTemp: the count alone", false, true, "1"},
        {"useTemp wins over isRecipe", true, true, "1"},
    };
    for (const auto& c : cases) {
        auto m = make("Spider Fang", 3);
        m->tempAmnt = 1;
        auto icon = m->newIcon(0, 0, parent.get(), nullptr, 0, 1, c.isRecipe, c.useTemp);
        EXPECT_EQ(amountShown(*icon), c.shown) << c.what;
    }
}

TEST_F(MaterialDraw, RecipeCountGrowsWithoutTouchingTheStack) {
    game::player().materialList.push_back(make("Spider Fang", 7));
    auto m = make("Spider Fang", 1);
    m->tempAmnt = 1;
    m->newIcon(0, 0, parent.get(), nullptr, 0, 1, true);
    m->updateAmountText(1, true);
    m->updateAmountText(1, true);
    EXPECT_EQ(amountShown(*m->icon), "7/3");
    EXPECT_EQ(m->amount, 1);
    EXPECT_EQ(m->tempAmnt, 1);
}

TEST_F(MaterialDraw, DefaultCountStartsAtTheStack) {
    auto m = make("Spider Fang", 5);
    m->newIcon(0, 0, parent.get());
    m->updateAmountText(-1);
    EXPECT_EQ(amountShown(*m->icon), "4");
    EXPECT_EQ(m->amount, 5);
    // A rebuilt icon counts afresh from the stack.
    m->newIcon(0, 0, parent.get());
    m->updateAmountText(2);
    EXPECT_EQ(amountShown(*m->icon), "7");
}

TEST_F(MaterialDraw, DisabledIconTakesNoTapUntilEnabled) {
    auto icon = make("Spider Fang", 2)->newIcon(0, 0, parent.get());
    icon->disable();
    EXPECT_TRUE(icon->isDisabled());
    ASSERT_TRUE(icon->shade);
    icon->enable();
    EXPECT_FALSE(icon->isDisabled());
    EXPECT_FALSE(icon->shade);
}

TEST_F(MaterialDraw, CardShowsFourStatsInStatOrder) {
    auto m = make("Spider Fang", 9);
    m->bonusStats = {{"crit", 1}, {"spd", 2}, {"atk", 3}, {"hp", 4}, {"def", 5}};
    auto card = m->newGraphic(0, 0, parent.get(), nullptr, 0, 1, true);
    EXPECT_EQ(m->graphic, card);
    const auto texts = textsIn(*card);
    EXPECT_TRUE(contains(texts, "Hp +4   Atk +3   Spd +2   Def +5   ")) << "crit is the fifth and is dropped";
    EXPECT_TRUE(contains(texts, "Spider Fang"));
    EXPECT_TRUE(contains(texts, "9")) << "a customer card shows the stack";
    EXPECT_FALSE(contains(textsIn(*m->newGraphic(0, 0, parent.get())), "9"));
}

TEST_F(MaterialDraw, BossCardHasTheStar) {
    auto card = make("Serket's Web", 1)->newGraphic(0, 0, parent.get());
    EXPECT_TRUE(contains(picturesIn(*card), "UI/Material Star.png"));
    EXPECT_TRUE(contains(picturesIn(*card), "UI/Item_Info_Bg_Small_3.png"));
}

} // namespace
