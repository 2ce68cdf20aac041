/*
 * Looks up region names and quest records by number and wraps the strips, tweens and audio
 * channels that the quest screens share. Lookups by region number go through validRegion, so a bad
 * stored number lands on region 1 and cannot index outside the region table. The audio helpers
 * return at once while there is no Shell. startBattleMusic builds on playMusic and leaves a timer
 * in the Shell that later swaps the intro for the loop.
 */
#include "game/screens/quests/QuestScreens.h"

#include "engine/audio/Audio.h"
#include "engine/display/Core.h"
#include "engine/display/Display.h"
#include "engine/runtime/Runtime.h"
#include "game/adventure/Hero.h"
#include "game/adventure/QuestMap.h"
#include "game/content/ContentReferences.h"
#include "game/navigation/Shell.h"

namespace game::quests {

engine::ScrollViewPtr newStrip(engine::Group* group, float x, float y, float w, float h,
                               std::optional<engine::Color> color) {
    engine::ScrollView::Options options;
    options.width = w, options.height = h, options.backgroundColor = color;
    auto strip = engine::display::newScrollView(group, options);
    strip->x = x, strip->y = y;
    return strip;
}

engine::TransitionHandle tweenTo(const engine::DisplayObjectPtr& target, const Tween& tween) {
    engine::TweenParams p;
    p.x = tween.x, p.y = tween.y, p.alpha = tween.alpha;
    // A set scale drives both axes and wins over xScale. With xScale alone the height stays as it
    // is, because yScale is left unset.
    p.xScale = tween.scale ? tween.scale : tween.xScale;
    p.yScale = tween.scale;
    p.time = tween.time, p.delay = tween.delay;
    p.onComplete = tween.onComplete;
    p.easing = tween.easing;
    return engine::Core::get().transitions().to(target, p);
}

const std::string& regionName(int number) {
    return questRegions()[std::size_t(validRegion(number) - 1)];
}

std::optional<int> regionNumber(const std::string& name) {
    const auto& regions = questRegions();
    for (std::size_t i = 0; i < regions.size(); ++i)
        if (regions[i] == name) return int(i + 1);
    return std::nullopt;
}

int validRegion(int n) {
    return n >= 1 && n <= QUEST_REGIONS ? n : 1;
}
int validTier(int n) {
    return n >= 1 && n <= QUEST_TIERS ? n : 1;
}
int validZone(int n) {
    return n >= 1 && n <= QUEST_ZONES ? n : 1;
}

const QuestRow* tierRecord(int region, int tier, int zone) {
    const std::string& name = regionName(region);
    const auto& names = nameTable(name);
    // With five tiers, tier 3 of zone 2 is place 3 - 1 + 5 = 7. The tier needs its own range test:
    // tier 0 of zone 2 would give place 4, a valid entry of zone 1.
    const std::size_t place = std::size_t(tier - 1 + (zone == 2 ? QUEST_TIERS : 0));
    if (tier < 1 || tier > QUEST_TIERS || place >= names.size()) return nullptr;
    return findQuest(name, names[place]);
}

int bestLevel(const std::vector<int>& heroIDs) {
    int best = 0;
    for (int id : heroIDs)
        if (const Hero* hero = world().hero(id)) best = std::max(best, hero->level);
    return best;
}

void playMusic(const engine::SoundHandle& track, int loops, int fadeInMs) {
    auto* app = Shell::currentPtr();
    if (!app) return;
    auto& audio = app->runtime().audio();
    audio.stop(1);
    audio.rewind(track);
    audio.play(track, {.channel = 1, .loops = loops, .fadeinMs = fadeInMs});
}

void playSwipe() {
    auto* app = Shell::currentPtr();
    if (!app) return;
    auto& audio = app->runtime().audio();
    audio.stop(3);
    audio.play(app->sounds.swipeSound, {.channel = 3});
}

void startBattleMusic(const std::shared_ptr<QuestMap>& quest) {
    auto* app = Shell::currentPtr();
    if (!app) return;
    app->runtime().audio().stopAll();
    playMusic(app->sounds.battleIntro, 0);
    // A battle started before the last one's delay has run out must not inherit its loop.
    app->battleMusicTimer.cancel();
    // Held weakly so that the pending timer does not keep a finished quest alive for its 12450 ms.
    std::weak_ptr<QuestMap> held = quest;
    app->battleMusicTimer = engine::Core::get().timers().performWithDelay(BATTLE_MUSIC_DELAY, [held] {
        auto q = held.lock();
        if (!q || !q->combat || q->combat->isOver()) return;
        auto& shell = Shell::current();
        shell.runtime().audio().stopAll();
        playMusic(shell.sounds.battleMusic, -1, 0);
    });
}

} // namespace game::quests
