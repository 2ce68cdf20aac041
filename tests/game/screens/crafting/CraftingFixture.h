#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/scene/SceneLibrary.h"
#include "engine/system/Json.h"
#include "game/GameFixture.h"
#include "game/adventure/Hero.h"
#include "game/base/Layout.h"
#include "game/base/UIData.h"
#include "game/economy/Crafter.h"
#include "game/economy/Material.h"
#include "game/economy/Player.h"
#include "game/navigation/OpenScreen.h"
#include "game/screens/crafting/CrafterMenu.h"
#include "game/views/CharacterDraw.h"
#include "game/world/GameObject.h"

namespace gametest {

// A running game past the tutorial rows the crafter screens do not test (rows 1 to 35 seen), with
// a roster each test sets up: heroes, crafters by id, materials.
class CraftingFixture : public GameFixture {
protected:
    void SetUp() override {
        startGame();
        rt->advance(500); // past the first screen's fade
        game().tutorialTest(35);
        app->world.heroList.clear();
        app->world.crafterList.clear();
        app->world.player->materialList.clear();
        hero(1, "Marauder", 16);
    }

    game::GameObject& game() { return *app->world.Game; }
    game::Player& player() { return *app->world.player; }

    std::shared_ptr<game::Hero> hero(int id, const std::string& heroClass, int level) {
        auto& list = app->world.heroList;
        if (list.size() < size_t(id)) list.resize(size_t(id));
        auto h = std::make_shared<game::Hero>();
        h->className = heroClass;
        h->level = level;
        h->heroID = id;
        h->setWorld(&app->world);
        list[size_t(id - 1)] = h;
        return h;
    }

    // A crafter at its id; level 1 with its two starting skills unless told.
    std::shared_ptr<game::Crafter> crafter(int id, const std::string& specialty, int level = 1) {
        auto& list = app->world.crafterList;
        if (list.size() < size_t(id)) list.resize(size_t(id));
        auto c = std::make_shared<game::Crafter>(
            engine::Json{{"id", id}, {"name", "Tom"}, {"class", specialty}, {"level", level}});
        c->setWorld(&app->world);
        list[size_t(id - 1)] = c;
        return c;
    }

    void material(const std::string& name, int amount) { player().addMaterial(game::Material(name, amount)); }

    // Opens a screen as its opener does and lets its entrance end.
    void open(const std::string& name, game::SceneOptions options = {}, std::any args = {}) {
        ASSERT_TRUE(game::openScreen(name, options, std::move(args))) << name;
        rt->advance(700);
    }
    template <class Screen> Screen* current() { return dynamic_cast<Screen*>(rt->core().scenes().current()); }
    template <class Screen> Screen* overlay() { return dynamic_cast<Screen*>(rt->core().scenes().overlay()); }
    std::string scene() { return harness->sceneName(); }
    void frame() { rt->advance(engine::Runtime::FRAME_MS); }
    bool seesText(const std::string& text) { return harness->isTextVisible(text); }
    void tap(const std::string& text) {
        ASSERT_EQ(harness->tapText(text), "") << text;
        rt->advance(400);
    }
    void tapAt(float x, float y) {
        harness->tapPoint(x, y);
        rt->advance(400);
    }
    // A hub slot's status button (the Hire button of a Hire slot).
    void tapSlot(int n, int k) {
        tapAt(game::portraitX(n, k) - 0.07f * game::W_, game::CrafterMenu::PORTRAIT_Y * game::H_ + 100);
    }
};

} // namespace gametest
