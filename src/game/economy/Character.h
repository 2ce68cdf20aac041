#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/display/Group.h"
#include "engine/system/Json.h"
#include "game/world/WorldMember.h"

namespace game {

// Every person of the game: crafters, customers, workers, and through the battle classes heroes and enemies.
class Character : public WorldMember {
public:
    using TouchHandler = std::function<bool(engine::TouchEvent&)>;

    Character() = default;
    explicit Character(const engine::Json& params);
    virtual ~Character() = default;

    std::optional<int> id;
    std::string name = "DefaultName";
    std::string image;
    // Read by the portrait: "Hero", "Crafter" or "Worker", the class or specialty, and a hero's id.
    std::string type;
    std::string className;
    std::optional<int> heroID;
    engine::GroupPtr graphic;

    // The framed full-height portrait; replaces `graphic`.
    virtual engine::GroupPtr newGraphic(float x, float y, engine::Group* displayGroup,
                                        TouchHandler characterEvent, TouchHandler statusEvent = nullptr,
                                        float scale = 1);
    virtual void setOrigStats() {}

    // The button art of the portrait for this character's type, normal and pressed.
    std::pair<std::string, std::string> portraitImages() const;
};

} // namespace game
