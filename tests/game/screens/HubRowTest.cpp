// The rows of portraits on the crafter, worker and hero hubs against the title bar above them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/display/Core.h"
#include "engine/display/ImageObject.h"
#include "engine/display/TextObject.h"
#include "game/GameFixture.h"
#include "game/navigation/OpenScreen.h"
#include "game/ui/JobStatusWidget.h"
#include "game/ui/TitleBar.h"

namespace {

// The late game of the play scripts: five crafters, five workers and five heroes above level 20,
// so every hub shows five portraits, and the title bar shows Silver, keys and the resources.
class HubRowTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        startGame([this] {
            const std::filesystem::path save =
                std::filesystem::path(BH_SOURCE_DIR) / "tests/play/late-game.data";
            const std::filesystem::path data = options().dataDir;
            std::filesystem::create_directories(data);
            for (const auto& file : std::filesystem::directory_iterator(save))
                std::filesystem::copy(file.path(), data / file.path().filename());
        });
        rt->advance(300);
    }
    std::string nameOf(const engine::DisplayObject& obj) {
        if (auto* text = dynamic_cast<const engine::TextObject*>(&obj)) return "text " + text->text();
        if (auto* image = dynamic_cast<const engine::ImageObject*>(&obj)) return image->path();
        return "a shape";
    }
};

// The frame of the portrait a status widget is drawn into.
engine::Bounds frameOf(const game::JobStatusWidget& widget) {
    auto* portrait = widget.parent();
    if (!portrait) return {};
    auto* button = portrait->get<engine::DisplayObjectPtr>("character");
    return button && *button ? (*button)->contentBounds() : engine::Bounds{};
}

TEST_F(HubRowTest, LevelNumbersAndFramesShowBelowTheTitleBarsCounters) {
    ASSERT_EQ(app->world.heroList.size(), 5u) << "the late-game save was not loaded";
    for (const char* hub : {"CrafterMenu", "WorkerMenu", "HeroMenu"}) {
        SCOPED_TRACE(hub);
        ASSERT_TRUE(game::openScreen(hub, {}));
        rt->advance(400);
        ASSERT_EQ(harness->sceneName(), hub);
        const auto& title = *app->title;
        std::vector<engine::DisplayObjectPtr> counters;
        for (auto& obj : gametest::visibleOfKind<engine::DisplayObject>(*title.group())) {
            auto* text = dynamic_cast<const engine::TextObject*>(obj.get());
            // The caption and its shadow stand above the row, clear of it.
            if (!dynamic_cast<const engine::Group*>(obj.get()) && !(text && text->text() == title.caption()))
                counters.push_back(obj);
        }
        ASSERT_FALSE(counters.empty());
        const auto widgets = gametest::visibleOfKind<game::JobStatusWidget>(rt->core().stage());
        ASSERT_EQ(widgets.size(), 5u);
        for (const auto& widget : widgets) {
            ASSERT_TRUE(gametest::shown(widget->levelText));
            const auto level = widget->levelText->contentBounds();
            const auto frame = frameOf(*widget);
            ASSERT_FALSE(frame.empty);
            for (const auto& counter : counters) {
                EXPECT_FALSE(gametest::overlaps(level, counter->contentBounds()))
                    << "level " << widget->levelText->text() << " under " << nameOf(*counter);
                EXPECT_FALSE(gametest::overlaps(frame, counter->contentBounds()))
                    << "the frame of level " << widget->levelText->text() << " (top " << frame.yMin
                    << ") under " << nameOf(*counter) << " (bottom " << counter->contentBounds().yMax << ")";
            }
        }
        ASSERT_TRUE(game::openScreen("MainMenu", {}));
        rt->advance(400);
    }
}

} // namespace
