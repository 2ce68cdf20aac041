#pragma once
#include <memory>
#include <string>

#include "engine/system/Json.h"
#include "game/content/ScrollData.h"
#include "game/economy/Item.h"

namespace game {

// A recipe scroll: teaches one named recipe to a crafter skilled enough in its item family.
// Never stacked: every scroll is an inventory entry of its own.
class Scroll : public Item {
public:
    // The name saved by older versions for "Cunning Hood".
    static constexpr const char* OUTDATED_CUNNING = "Cunning";

    // {name} or a ScrollSaveRecord; an amount given is ignored. Throws engine::Error for a name
    // the scroll table does not hold (after the rename of outdated names).
    explicit Scroll(const engine::Json& params);
    explicit Scroll(const std::string& name);
    explicit Scroll(const char* name) : Scroll(std::string(name)) {}

    // Whether the scroll table holds that name, read as the constructor reads it.
    static bool exists(const std::string& name);
    // The current name of a saved one.
    static std::string currentName(const std::string& name);

    std::string skillType;
    std::string subType;
    int levelReq = 1;
    int sellValue = 0;
    // Always 1.
    int amount = 1;

    void fixOutdatedNames();

private:
    void initialize(const std::string& name);
};

using ScrollPtr = std::shared_ptr<Scroll>;

} // namespace game
