#pragma once
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/Core.h"
#include "engine/display/ImageObject.h"
#include "engine/scene/SceneLibrary.h"
#include "game/GameFixture.h"
#include "game/adventure/Hero.h"
#include "game/economy/EquipmentParams.h"
#include "game/economy/Player.h"
#include "game/navigation/OpenScreen.h"
#include "game/navigation/ScreenArgs.h"
#include "game/screens/crafting/CrafterMenu.h"
#include "game/world/GameObject.h"

namespace gametest {

// A game past the whole tutorial (rows 1 to 35 seen, so no row takes a hero screen over) with the
// neighbour screens recorded, heroes made to order and the hero screens opened by name.
class HeroHallFixture : public GameFixture {
protected:
    // One opening of a recorded neighbour, with the arguments it carried.
    struct Opened {
        std::string name;
        std::optional<game::QuestMenuArgs> quest;
        std::optional<game::CrafterMenu::Args> crafter;
    };

    void SetUp() override {
        startGame();
        world().Game->tutorialTest(35);
        registerRecordingScreens(
            rt->core().scenes(), recorded(),
            [this](const RecordingScreen& screen, const std::string& event, const engine::SceneEvent& e) {
                if (event != "show" || e.phase != "will") return;
                Opened o{screen.label, {}, {}};
                if (e.params) {
                    if (auto* q = game::argsIn<game::QuestMenuArgs>(*e.params)) o.quest = *q;
                    if (auto* c = game::argsIn<game::CrafterMenu::Args>(*e.params)) o.crafter = *c;
                }
                opened.push_back(o);
            });
        rt->advance(300);
    }
    // The neighbours a test only sees opened.
    virtual std::vector<std::string> recorded() const {
        return {"QuestMenu", "QuestTempRewardMenu", "CrafterMenu", "InventoryOverlay"};
    }

    game::World& world() { return app->world; }
    game::Player& player() { return *app->world.player; }

    // A hired hero at a level, with the stats of that level.
    game::HeroPtr addHero(const std::string& heroClass = "Marauder", int level = 1,
                          const std::string& name = "Bear") {
        auto& w = world();
        const int id = int(w.heroList.size()) + 1;
        auto h =
            std::make_shared<game::Hero>(engine::Json{{"id", id}, {"name", name}, {"class", heroClass}}, &w);
        w.heroList.push_back(h);
        if (level > 1) {
            h->level = level;
            h->lookForNewSkill();
            h->determineStats();
        }
        return h;
    }

    void open(const std::string& name, std::any args = {}, game::ScreenKind kind = game::ScreenKind::Scene) {
        ASSERT_TRUE(game::openScreen(name, {.kind = kind}, std::move(args))) << name;
        rt->advance(400);
        ASSERT_EQ(harness->sceneName(), name);
    }
    void tap(const std::string& text, double after = 400) {
        ASSERT_EQ(harness->tapText(text), "") << text;
        rt->advance(after);
    }
    bool sees(const std::string& text) const { return harness->isTextVisible(text); }

    // The visible texts of the shown overlay that the visible picture drawn from `path` lies over.
    std::vector<std::string> textsUnder(const std::string& path) {
        std::vector<const engine::DisplayObject*> texts;
        std::optional<engine::Bounds> picture;
        std::function<void(const engine::Group&)> walk = [&](const engine::Group& g) {
            for (const auto& c : g.children()) {
                if (!c->isVisible) continue;
                if (auto* sub = dynamic_cast<engine::Group*>(c.get()))
                    walk(*sub);
                else if (!c->shownText().empty())
                    texts.push_back(c.get());
                else if (auto* image = dynamic_cast<engine::ImageObject*>(c.get());
                         image && image->path() == path)
                    picture = image->contentBounds();
            }
        };
        walk(*rt->core().scenes().overlay()->view());
        if (!picture) return {"no " + path};
        std::vector<std::string> under;
        for (const auto* t : texts) {
            const engine::Bounds b = t->contentBounds();
            if (b.xMin < picture->xMax && picture->xMin < b.xMax && b.yMin < picture->yMax &&
                picture->yMin < b.yMax)
                under.push_back(t->shownText());
        }
        return under;
    }

    // Screenshots for looking, only when BH_SHOTS names a folder.
    void shot(const std::string& name) {
        if (const char* dir = std::getenv("BH_SHOTS"))
            harness->screenshot(std::string(dir) + "/" + name + ".png");
    }

    std::vector<Opened> opened;
};

} // namespace gametest

namespace gametest {

// A training at the first ground of the cave, ending `secondsLeft` from now, with the rewards given
// as {material, amount}.
inline void train(game::Hero& hero, int64_t endsAt,
                  const std::vector<std::pair<std::string, int>>& rewards = {}, double exp = 0) {
    engine::Json list = engine::Json::array();
    for (const auto& [name, amount] : rewards)
        list.push_back({{"name", name}, {"amount", amount}, {"type", "Material"}});
    hero.training = std::make_shared<game::Training>(engine::Json{{"name", "Kuftal Cave"},
                                                                  {"region", "Kuftal Cave"},
                                                                  {"trainingCompleteTime", endsAt},
                                                                  {"rewardResults", list}});
    hero.training->exp = exp;
    hero.isTraining = true;
}

// An item of a template at a level, worn by the classes given, with a fixed attack and defence.
inline game::EquipmentPtr makeItem(const std::string& templ, int level, std::vector<std::string> classes,
                                   int atk = 10, int def = 0) {
    game::EquipmentParams p;
    p.name = templ;
    p.subType = templ;
    p.level = level;
    auto item = std::make_shared<game::Equipment>(p);
    item->level = level;
    item->equippable = std::move(classes);
    item->atk = atk;
    item->def = def;
    item->matk = item->spd = item->mdef = 0;
    item->crit.reset();
    item->bonusStats.clear();
    return item;
}

} // namespace gametest
