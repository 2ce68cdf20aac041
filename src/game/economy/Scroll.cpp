#include "game/economy/Scroll.h"

#include "engine/system/Error.h"
#include "game/economy/Player.h"
#include "game/assembly/GameApp.h"

namespace game {

namespace {

const Player* currentPlayer() {
    auto* app = GameApp::currentPtr();
    return app ? app->world.player.get() : nullptr;
}

} // namespace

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
    fixOutdatedNames();
    const ScrollRow* row = findScroll(name);
    if (!row) throw engine::Error("Unknown scroll \"" + scrollName + "\"");
    skillType = row->skillType;
    subType = row->subType;
    levelReq = row->levelReq;
    sellValue = row->sellValue;
    rarity = row->rarity;
    amount = 1;
    image = "Scrolls/Scroll_" + subType + ".png";
}

bool Scroll::canAnyoneLearn() const {
    const Player* p = currentPlayer();
    return p && p->canAnyoneLearn(*this).value_or(false);
}

bool Scroll::showsUnfoundStar() const {
    const Player* p = currentPlayer();
    return p && !p->searchForRecipe(name);
}

} // namespace game
