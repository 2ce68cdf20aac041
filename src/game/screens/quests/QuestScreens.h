#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <functional>

#include "engine/audio/Sound.h"
#include "engine/display/ScrollView.h"
#include "engine/time/Transitions.h"
#include "game/content/QuestData.h"

namespace game {

class Hero;
class QuestMap;

// What the quest screens share: regions by number, the tier records, the music of the road.
namespace quests {

// A tween of the quest screens; every field defaults, so a designated list names only what moves.
struct Tween {
    std::optional<float> x{}, y{}, alpha{}, xScale{}, scale{};
    double time = 0;
    double delay = 0;
    std::function<void()> onComplete{};
    engine::Easing easing{}; // empty: linear
};
// A strip that scrolls sideways, its top left corner at (x, y).
engine::ScrollViewPtr newStrip(engine::Group* group, float x, float y, float w, float h,
                               std::optional<engine::Color> color = {});
engine::TransitionHandle tweenTo(const engine::DisplayObjectPtr& target, const Tween& tween);

// The region's name for its number (1 to 7); region 1 for any other number.
const std::string& regionName(int number);
// The number of the region of that name; none for a name no region has.
std::optional<int> regionNumber(const std::string& name);
// A stored region, tier or zone outside its range reads as 1.
int validRegion(int n);
int validTier(int n);
int validZone(int n);
// The tier record of the region's zone (offset 0 or 5); null where the tables hold none.
const QuestRow* tierRecord(int region, int tier, int zone = 1);
// The highest level among the heroes of the list (ids in heroList); 0 for an empty list.
int bestLevel(const std::vector<int>& heroIDs);
// Channel 1 stops, the track is rewound and played there (loops -1 for ever) with its fade-in.
void playMusic(const engine::SoundHandle& track, int loops, int fadeInMs = 1000);
// The swipe sound on channel 3, after stopping that channel.
void playSwipe();
// Into a battle: every channel stops, the intro plays on channel 1 (1000 ms fade-in) and 12450 ms
// later the battle loop, unless that battle is over by then.
void startBattleMusic(const std::shared_ptr<QuestMap>& quest);
inline constexpr double BATTLE_MUSIC_DELAY = 12450;

} // namespace quests
} // namespace game
