#include "game/frame/GameObject.h"

#include <algorithm>

#include "engine/system/Console.h"
#include "engine/system/Json.h"
#include "engine/system/Random.h"
#include "game/content/CrafterNames.h"
#include "game/content/WorkerNames.h"
#include "game/economy/Player.h"
#include "game/frame/Defaults.h"
#include "game/frame/GameApp.h"

namespace game {

GameObject::GameObject() {
    engine::Json v;
    v["app"] = version;
    v["save"] = saveVersion;
    _versionString = engine::dumpJson(v);
}

void GameObject::gotoScene(const std::string& name, SceneKind kind, const std::string& effect, double time,
                           engine::Params params) {
    auto& app = GameApp::current();
    // Logged even when the lock then drops the change.
    app.globalLoggers.sceneLogger.logEvent(name);
    SceneOptions o;
    o.isOverlay = kind.overlay;
    o.effect = effect.empty() ? "fade" : effect;
    o.time = time;
    o.params = std::move(params);
    app.sceneManager.gotoScene(name, std::move(o));
}

NotificationCheck GameObject::checkNotifications(const std::string& label) const {
    NotificationCheck c;
    auto left = [&](const std::string& screen) {
        if (!c.left) c.left = true, c.touchLeft = screen;
    };
    auto right = [&](const std::string& screen) {
        if (!c.right) c.right = true, c.touchRight = screen;
    };
    if (label == "Main Menu") {
        if (isCraftComplete())
            left("CrafterMenu");
        else if (isWorkComplete())
            left("WorkerMenu");
        if (isTrainingComplete()) right("HeroMenu");
    } else if (label == "Hero Menu") {
        if (isSaleComplete())
            left("MainMenu");
        else if (isCraftComplete())
            left("CrafterMenu");
    } else if (label == "Crafter Menu") {
        if (isWorkComplete()) left("WorkerMenu");
        if (isSaleComplete())
            right("MainMenu");
        else if (isTrainingComplete())
            right("HeroMenu");
    } else if (label == "Worker Menu") {
        if (isCraftComplete())
            right("CrafterMenu");
        else if (isSaleComplete())
            right("MainMenu");
    }
    return c;
}

bool GameObject::isCraftComplete() const {
    for (auto& c : world().crafterList)
        if (c && c->isComplete()) return true;
    return false;
}

bool GameObject::isWorkComplete() const {
    for (auto& w : world().workerList)
        if (w && w->isComplete()) return true;
    return false;
}

bool GameObject::isTrainingComplete() const {
    for (auto& h : world().heroList)
        if (h && h->isTrainingComplete()) return true;
    return false;
}

bool GameObject::isSaleComplete() const {
    auto& p = world().player;
    return p && p->isAnySaleComplete();
}

int GameObject::checkAvailableHeroes() const {
    int n = 0;
    for (auto& h : world().heroList)
        if (h && !h->isTraining) ++n;
    return n;
}

std::optional<std::string> GameObject::getCrafterClass(int) const {
    auto& crafters = world().crafterList;
    std::optional<std::string> out;
    switch (crafters.size()) {
    case 0:
        if (const Hero* h = world().hero(1)) {
            if (h->className == "Marauder" || h->className == "Stalker" || h->className == "Cleric")
                out = "Blacksmithing";
            else if (h->className == "Shaman" || h->className == "Dark Knight")
                out = "Woodworking";
        }
        break;
    case 1:
        if (crafters[0]->className == "Blacksmithing")
            out = "Woodworking";
        else if (crafters[0]->className == "Woodworking")
            out = "Blacksmithing";
        break;
    case 2:
        out = "Armorsmithing";
        break;
    case 3:
        out = "Leatherworking";
        break;
    case 4:
        out = "Clothworking";
        break;
    default:
        break;
    }
    engine::Console::print("RETURNING CLASS " + out.value_or("nil"));
    return out;
}

std::string GameObject::getCrafterName(const std::string& specialty) const {
    std::vector<std::string> names;
    for (const auto& row : crafterNames())
        if (row.className == specialty) names.push_back(row.name);
    if (names.empty()) return "";
    return names[size_t(engine::Random::between(1, double(names.size())) - 1)];
}

Crafter* GameObject::findCrafter(const std::string& specialty) const {
    for (auto& c : world().crafterList)
        if (c && c->className == specialty) return c.get();
    return nullptr;
}

std::vector<std::string> GameObject::getAvailableNames() const {
    std::vector<std::string> out;
    for (const auto& n : workerNames()) {
        bool used = std::any_of(world().workerList.begin(), world().workerList.end(),
                                [&](const auto& w) { return w && w->name == n; });
        if (!used) out.push_back(n);
    }
    return out;
}

std::string GameObject::getWorkerName() const {
    auto names = getAvailableNames();
    if (names.empty()) return "";
    return names[size_t(engine::Random::between(1, double(names.size())) - 1)];
}

void GameObject::updateSpeedMod(bool increase) {
    if (increase) ++animationSpeed;
    const auto& mods = DEFAULT::animationSpeedMods();
    if (animationSpeed < 1 || size_t(animationSpeed) > mods.size()) animationSpeed = 1;
    animationSpeedMod = mods[size_t(animationSpeed - 1)];
}

bool GameObject::doesTriggerExist(const std::string& trigger) const {
    return std::find(tutorialTriggers.begin(), tutorialTriggers.end(), trigger) != tutorialTriggers.end();
}

void GameObject::addTutorialTrigger(const std::string& trigger) {
    if (!doesTriggerExist(trigger)) tutorialTriggers.push_back(trigger);
}

void GameObject::removeTutorialTrigger(const std::string& trigger) {
    std::erase(tutorialTriggers, trigger);
}

} // namespace game
