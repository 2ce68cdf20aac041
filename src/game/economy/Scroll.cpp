/*
 * Builds a scroll from its name: both constructors end in initialize, which translates an outdated
 * name, finds the table row and copies its fields. An unknown name throws, so callers can ask
 * exists first.
 */
#include "game/economy/Scroll.h"

#include "engine/system/Error.h"

namespace game {

Scroll::Scroll(const engine::Json& params) : Item("Scroll", params) {
    initialize(nameOf(params));
}

Scroll::Scroll(const std::string& scrollName) : Item("Scroll", engine::Json::object()) {
    initialize(scrollName);
}

std::string Scroll::currentName(const std::string& scrollName) {
    return scrollName == OUTDATED_CUNNING ? std::string("Cunning Hood") : scrollName;
}

bool Scroll::exists(const std::string& scrollName) {
    return findScroll(currentName(scrollName)) != nullptr;
}

void Scroll::fixOutdatedNames() {
    name = currentName(name);
}

void Scroll::initialize(const std::string& scrollName) {
    name = scrollName;
    // Must precede the lookup, which goes by the current name.
    fixOutdatedNames();
    const ScrollRow* row = findScroll(name);
    // Reports the name as given, before translation.
    if (!row) throw engine::Error("Unknown scroll \"" + scrollName + "\"");
    skillType = row->skillType;
    subType = row->subType;
    levelReq = row->levelReq;
    sellValue = row->sellValue;
    rarity = row->rarity;
    amount = 1;
    image = "Scrolls/Scroll_" + subType + ".png";
}

} // namespace game
