#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/scene/SceneLibrary.h"
#include "game/GameFixture.h"
#include "game/adventure/Hero.h"
#include "game/economy/Player.h"
#include "game/navigation/OpenScreen.h"
#include "game/world/GameObject.h"

namespace gametest {

// A running game past the tutorial rows (unless a test unmarks some), with its sounds recorded and
// the neighbour screens of the quest road recording what opens them.
class QuestFixture : public GameFixture {
protected:
    struct Opened {
        std::string name;
        engine::Params params; // read with game::argsIn<Args>
    };

    void SetUp() override {
        startGame();
        app->world.Game->tutorialTest(35);
        registerRecordingScreens(
            rt->core().scenes(), {"HeroMenu", "BattleMenu", "CrafterMenu", "WorkerMenu"},
            [this](const RecordingScreen& s, const std::string& event, const engine::SceneEvent& e) {
                if (event != "show" || e.phase != "will") return;
                opened.push_back({s.label, e.params ? *e.params : engine::Params{}});
            });
        auto recording = std::make_unique<engine::RecordingBackend>();
        sound = recording.get();
        rt->audio().open(std::move(recording));
        app->loadSounds();
        rt->advance(300);
        sound->clearLines();
    }

    // A hero at the end of the roster, in team 1 while it has room.
    game::Hero& addHero(int level, const std::string& className = "Marauder", bool inTeam = true) {
        auto& w = app->world;
        const int id = int(w.heroList.size()) + 1;
        auto hero = std::make_shared<game::Hero>(
            engine::Json{{"id", id}, {"name", "Hero" + std::to_string(id)}, {"class", className}}, &w);
        hero->level = level;
        w.heroList.push_back(hero);
        if (inTeam) w.player->addHeroToTeam(1, id);
        return *hero;
    }

    // Opens a screen as its opener would and lets the change run.
    template <class Args = std::any>
    void open(const std::string& name, Args args = {}, bool overlay = false) {
        ASSERT_TRUE(game::openScreen(
            name, {.kind = overlay ? game::ScreenKind::Overlay : game::ScreenKind::Scene}, std::any(args)));
        rt->advance(400);
    }

    // Back to the shop front, no overlay left.
    void closeAll() {
        app->sceneManager.closeOverlay();
        rt->advance(300);
        open("MainMenu");
    }

    template <class T> T* overlay() { return dynamic_cast<T*>(rt->core().scenes().overlay()); }
    template <class T> T* current() { return dynamic_cast<T*>(rt->core().scenes().current()); }

    bool visible(const std::string& text) { return harness->isTextVisible(text); }
    void tap(const std::string& text) {
        harness->tapText(text);
        rt->advance(300);
    }
    // The lines of the recorded sounds that name the file part.
    int played(const std::string& part) {
        return int(std::count_if(sound->lines().begin(), sound->lines().end(), [&](const std::string& l) {
            return l.rfind("play", 0) == 0 && l.find(part) != std::string::npos;
        }));
    }

    engine::RecordingBackend* sound = nullptr;
    std::vector<Opened> opened;
};

} // namespace gametest
