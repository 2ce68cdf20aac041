#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/system/Random.h"
#include "game/GameFixture.h"
#include "game/adventure/Hero.h"
#include "game/adventure/QuestMap.h"
#include "game/adventure/QuestPoint.h"
#include "game/screens/battle/BattleMenu.h"
#include "game/screens/battle/SkillOverlay.h"
#include "game/world/GameObject.h"

namespace gametest {

// A running game with a hero team on a quest whose first battle has started, as the quest map
// leaves it; the battle screen is opened the way the map opens it.
class BattleFixture : public GameFixture {
protected:
    // Every tutorial row seen except those given; with recordAudio the game's audio goes to a
    // recording back end (recording).
    void startBattleGame(const std::vector<int>& unseen = {}, bool recordAudio = false) {
        startGame([this, recordAudio] {
            if (!recordAudio) return;
            auto backend = std::make_unique<engine::RecordingBackend>();
            recording = backend.get();
            rt->audio().open(std::move(backend));
        });
        auto& g = *app->world.Game;
        for (int row = 1; row < int(g.tutorialViewed.size()); ++row)
            g.tutorialViewed[size_t(row)] = 1;
        for (int row : unseen)
            g.tutorialViewed[size_t(row)] = 0;
        rt->advance(200);
    }

    void addHeroes(const std::vector<std::string>& classes) {
        auto& w = app->world;
        for (const auto& cls : classes) {
            const int id = int(w.heroList.size()) + 1;
            w.heroList.push_back(std::make_shared<game::Hero>(
                engine::Json{{"id", id}, {"name", cls + " " + std::to_string(id)}, {"class", cls}}, &w));
        }
        w.adopt();
    }

    // A run of the quest by the team, moved onto its first node with the seed.
    std::shared_ptr<game::QuestMap> startQuest(const std::string& region, const std::string& name,
                                               std::vector<int> team, std::uint64_t seed = 1) {
        engine::Random::clearScript();
        engine::Random::seed(seed);
        auto& w = app->world;
        auto map = std::make_shared<game::QuestMap>(region, name, team, &w);
        w.currentQuest = map;
        for (const auto& point : map->pointArray[1])
            if (map->checkPlayerMove(*point)) {
                map->moveToNewPoint(*point);
                break;
            }
        return map;
    }

    // One Marauder against the one spider of Kuftal Cave's first battle.
    void startSpiderBattle() {
        addHeroes({"Marauder"});
        quest = startQuest("Kuftal Cave", "Kuftal Cave", {1});
        ASSERT_TRUE(quest->combat);
    }

    void openBattle() {
        game::openScreen("BattleMenu", {.effect = game::SceneEffect::ZoomInOutFade,
                                        .time = std::chrono::milliseconds(300)});
        rt->advance(engine::Runtime::FRAME_MS);
    }

    game::BattleMenu* menu() { return dynamic_cast<game::BattleMenu*>(rt->core().scenes().current()); }
    game::SkillOverlay* command() { return dynamic_cast<game::SkillOverlay*>(rt->core().scenes().overlay()); }
    std::string overlayName() {
        auto* o = rt->core().scenes().overlay();
        return o ? o->name() : "";
    }
    // The centre of a combatant's touch box.
    std::pair<float, float> touchPoint(int id) {
        auto* figure = menu()->views().character(id);
        return {figure->xReal, figure->yReal - game::BattleGraphic::TOUCH_RISE * game::H_};
    }
    void tapCombatant(int id) {
        auto [x, y] = touchPoint(id);
        harness->press(x, y);
        harness->release(x, y);
    }
    void shot(const std::string& name) {
        if (const char* dir = std::getenv("BH_BATTLE_SHOTS"))
            harness->screenshot(std::string(dir) + "/" + name);
    }

    std::shared_ptr<game::QuestMap> quest;
    engine::RecordingBackend* recording = nullptr;
};

} // namespace gametest
