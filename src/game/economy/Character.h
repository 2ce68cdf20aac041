#pragma once
#include <optional>
#include <string>

#include "engine/system/Json.h"
#include "game/world/WorldMember.h"

namespace game {

// Every person of the game: crafters, customers, workers, and through the battle classes heroes and enemies.
class Character : public WorldMember {
public:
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

    virtual void setOrigStats() {}

    // The button art of the portrait for this character's type, normal and pressed.
    std::pair<std::string, std::string> portraitImages() const;
};

} // namespace game
