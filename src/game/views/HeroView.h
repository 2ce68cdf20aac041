#pragma once
#include <functional>
#include <memory>

#include "engine/display/Group.h"
#include "game/adventure/Hero.h"
#include "game/ui/HeroStatus.h"
#include "game/views/TouchHandler.h"

namespace game {

// How a hero is drawn: its status widget and its small portrait. The caller keeps what it is given.
class HeroView {
public:
    // The status widget inside the hero's portrait (the group newGraphic returned), replacing one
    // built there before; none while the portrait is not on screen. `action` is the tap action of
    // the equip state.
    static HeroStatusPtr drawStatusImage(const std::shared_ptr<Hero>& hero, const engine::GroupPtr& portrait,
                                         std::function<void()> action = nullptr);
    // The small portrait at (x, y) in group: picture, name, level, the training box, and a button
    // carrying heroID and id.
    static engine::GroupPtr newPortrait(const Hero& hero, float x, float y, engine::Group* group,
                                        TouchHandler action, int id);
};

} // namespace game
