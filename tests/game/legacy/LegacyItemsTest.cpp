#include <gtest/gtest.h>

#include "engine/system/Error.h"
#include "engine/system/Random.h"
#include "game/legacy/items/Consumable.h"
#include "game/legacy/items/Craft.h"
#include "game/legacy/items/Legendary.h"

namespace {

using namespace game::legacy;
using engine::Json;
using engine::Random;

// The earlier item model, as small as the item classes need it; every call is recorded in order.
struct StubOldModel {
    std::int64_t clock = 1000;
    LegacyCrafter crafter{4, 7};
    std::shared_ptr<LegacyPlayer> player = std::make_shared<LegacyPlayer>();
    double startGrade = 3;
    std::vector<int> materialGrades; // answered in turn by removeItemForCrafting
    std::vector<std::string> calls;
    Json analyticsFields;
    Json recipe = Json{{"crafterID", 4},
                       {"materialID", Json::array({11, 12})},
                       {"materialAmount", {2, 1}},
                       {"materialType", Json::array({nullptr, "gem"})},
                       {"runTime", 33},
                       {"experience", 15},
                       {"useFunc", "heal"}};
    LegacyModel model;

    StubOldModel() {
        model.now = [this] { return clock; };
        model.itemData = [this](const std::string&, int) { return recipe; };
        model.itemGrade = [](const std::string&, int, int amount) {
            return std::vector<int>{amount, 0, 0, 0, 0};
        };
        model.materialAmount = 1;
        model.equipmentItemSlot = [](int) { return 1; };
        model.itemStartGrade = [this](int, int) { return startGrade; };
        model.craftGradeSpeed = [](int grade) {
            return std::array<double, 5>{1, 0.95, 0.9, 0.85, 0.8}[grade - 1];
        };
        model.crafterArray = [this](int id) { return id == crafter.id ? &crafter : nullptr; };
        model.currentPlayer = player;
        player->removeItemForCrafting = [this](const std::string& kind, int id, int amount) {
            calls.push_back("remove " + kind + " " + std::to_string(id) + " x" + std::to_string(amount));
            const int g = materialGrades.empty() ? 1 : materialGrades.front();
            if (!materialGrades.empty()) materialGrades.erase(materialGrades.begin());
            return g;
        };
        player->addItemToInventory = [this](Craft&) { calls.push_back("inventory"); };
        model.analytics = [this](const std::string& event, const Json& fields) {
            calls.push_back("analytics " + event);
            analyticsFields = fields;
        };
        model.setNotification = [this](const std::string& text, std::int64_t after) {
            calls.push_back("notify " + text + " " + std::to_string(after));
        };
        model.userID = 1;
        model.addExperience = [this](LegacyCrafter&, double amount) {
            calls.push_back("experience " + std::to_string(static_cast<int>(amount)));
        };
        model.determineStats = [this](Craft&, int level) {
            calls.push_back("stats " + std::to_string(level));
        };
        model.returnStatData = [](const Craft&) { return Json{{"atk", 5}}; };
        model.itemLevel = [](const Craft&) { return 1; };
    }

    Craft job(Json params = Json::object()) {
        params.emplace("id", 9);
        params.emplace("itemType", "equipment");
        return Craft(model, params);
    }
};

TEST(LegacyItems, ConsumableGrades) {
    StubOldModel stub;
    const Consumable atThree(stub.model, Json{{"id", 2}, {"amount", 5}, {"grade", 3}});
    EXPECT_EQ(atThree.grade, (std::vector<int>{0, 0, 5, 0, 0}));
    EXPECT_EQ(atThree.itemType, "consumable");
    EXPECT_EQ(atThree.useFunction, "heal");
    EXPECT_TRUE(atThree.isStackable);
    EXPECT_EQ(Consumable(stub.model, Json{{"grade", {1, 2, 3, 4, 5}}}).grade,
              (std::vector<int>{1, 2, 3, 4, 5}));
    const Consumable byDefaults(stub.model, Json{{"id", 2}});
    EXPECT_EQ(byDefaults.amount, 1);
    EXPECT_EQ(byDefaults.grade, (std::vector<int>{1, 0, 0, 0, 0}));
}

TEST(LegacyItems, JobGradeRoundsHalfUpThenClamps) {
    struct Case {
        double start;
        std::vector<int> grades;
        std::optional<double> materialGrade;
        int jobGrade;
    };
    const std::vector<Case> cases{
        {3, {2, 3}, 2.75, 3}, {5, {5}, 5.25, 5}, {3, {1, 2, 2, 2}, 2.0, 3}, {7, {5}, 5.25, 5}, {2, {}, {}, 2},
    };
    for (const auto& c : cases) {
        StubOldModel stub;
        stub.startGrade = c.start;
        stub.materialGrades = c.grades;
        stub.recipe["materialID"] = Json::array();
        for (std::size_t i = 0; i < c.grades.size(); ++i)
            stub.recipe["materialID"].push_back(20 + static_cast<int>(i));
        Craft craft = stub.job();
        craft.startCrafting();
        EXPECT_EQ(craft.matGrade, c.materialGrade) << "start " << c.start;
        EXPECT_EQ(craft.grade, c.jobGrade) << "start " << c.start;
        EXPECT_EQ(craft.matGradeLevel, c.grades);
    }
}

TEST(LegacyItems, CraftRunsItsStepsInOrder) {
    StubOldModel stub;
    stub.materialGrades = {2, 3};
    Craft craft = stub.job(Json{{"amount", 2}, {"runTime", 600}});
    EXPECT_TRUE(craft.isRunning);
    EXPECT_EQ(stub.crafter.craftStatus, 1);
    EXPECT_EQ(craft.crafterLevel, 7);
    EXPECT_EQ(craft.itemSlot, 1);

    stub.clock = 2000;
    craft.startCrafting();
    EXPECT_EQ(craft.grade, 3); // start 3, materials 2.75
    // floor(33 x 0.9) x 2: the amount multiplies after the floor.
    EXPECT_EQ(craft.craftTime, 58);
    EXPECT_EQ(craft.startTime, 2000);
    EXPECT_EQ(craft.endTime, 2058);
    EXPECT_EQ(stub.calls, (std::vector<std::string>{"remove material 11 x4", "remove gem 12 x2",
                                                    "notify Crafting 58", "analytics Craft"}));
    EXPECT_EQ(stub.analyticsFields, (Json{{"crafter", 4},
                                          {"item", 9},
                                          {"amount", 2},
                                          {"crafterLevel", 7},
                                          {"grade", 3},
                                          {"matGrade", 2.75}}));

    stub.calls.clear();
    craft.generateItem();
    EXPECT_EQ(craft.expGain, 30);
    EXPECT_EQ(stub.player->totalWeaponCrafted, 1);
    EXPECT_EQ(stub.player->totalArmorCrafted, 0);
    craft.endCraft();
    EXPECT_EQ(stub.calls, (std::vector<std::string>{"stats 7", "inventory", "experience 30"}));
    EXPECT_EQ(stub.crafter.craftStatus, 0);
    EXPECT_FALSE(stub.crafter.isCrafting);

    const Json record = craft.returnSaveData();
    EXPECT_EQ(record, (Json{{"atk", 5},
                            {"id", 9},
                            {"itemType", "equipment"},
                            {"amount", 2},
                            {"startTime", 2000},
                            {"craftTime", 58},
                            {"grade", 3}}));
    stub.clock = 2058;
    const Craft rebuilt(stub.model, record);
    EXPECT_FALSE(rebuilt.isRunning);
    EXPECT_EQ(rebuilt.endTime, 2058);
    EXPECT_EQ(rebuilt.crafter, &stub.crafter);
    EXPECT_EQ(stub.crafter.craftStatus, 2);
}

TEST(LegacyItems, CraftEdges) {
    StubOldModel stub;
    stub.model.IS_DEBUG = true;
    stub.model.DEBUG_INSTA_CRAFT = true;
    Craft insta = stub.job();
    insta.startCrafting();
    EXPECT_EQ(insta.craftTime, 1);
    stub.model.DEBUG_INSTA_CRAFT = false;
    Craft slow = stub.job();
    slow.startCrafting();
    EXPECT_NE(slow.craftTime, 1);

    // Armour counts as armour; a kind other than equipment makes no product but still gives experience.
    Craft armour = stub.job(Json{{"itemSlot", 3}});
    armour.generateItem();
    EXPECT_EQ(stub.player->totalArmorCrafted, 1);
    Craft potion(stub.model, Json{{"id", 9}, {"itemType", "consumable"}, {"itemCount", 3}});
    stub.calls.clear();
    potion.generateItem();
    EXPECT_TRUE(stub.calls.empty());
    EXPECT_EQ(potion.expGain, 45);
    EXPECT_FALSE(potion.itemSlot);
    EXPECT_EQ(potion.returnSaveData().size(), 6u);

    LegacyModel empty;
    EXPECT_THROW(Craft(empty, Json{{"id", 9}}), engine::Error);
    stub.recipe["crafterID"] = 99;
    EXPECT_THROW(stub.job(), engine::Error);
}

TEST(LegacyItems, LegendaryTakesItsIdentity) {
    StubOldModel stub;
    const Legendary fromUser(stub.model, Json{{"id", 41}});
    EXPECT_EQ(fromUser.id, 41);
    EXPECT_EQ(fromUser.genID, 42);
    EXPECT_EQ(Legendary(stub.model, Json{{"id", 41}, {"genID", 7}}).genID, 7);
    const Legendary bare(LegacyModel{});
    EXPECT_EQ(bare.id, 0);
    EXPECT_FALSE(bare.genID);
}

TEST(LegacyItems, CreateRandomStatKeepsTheDrawOfZero) {
    struct Case {
        std::array<int, 3> r;
        std::vector<Random::ScriptedDraw> draws;
        int result;
    };
    const std::vector<Case> cases{
        {{0, 2, 4}, {{0, 100, 0}, {2, 4, 3}}, 3},
        {{0, 2, 4}, {{0, 100, 1}}, 0},
        {{100, 2, 4}, {{0, 100, 100}, {2, 4, 2}}, 2},
    };
    for (const auto& c : cases) {
        Random::script(c.draws);
        EXPECT_EQ(CreateRandomStat(c.r), c.result);
        EXPECT_EQ(Random::scriptRemaining(), 0u);
        Random::clearScript();
    }
}

} // namespace
