#include "game/economy/Player.h"

#include <cstdlib>

#include "game/frame/DeviceTime.h"
#include "game/frame/GameApp.h"
#include "game/frame/GameObject.h"
#include "game/ui/TitleBar.h"

namespace game {

namespace {
template <class T> T field(const engine::Json& r, const char* key, T fallback) {
    if (r.is_object() && r.contains(key) && r[key].is_number()) return r[key].get<T>();
    return fallback;
}
} // namespace

Player::Player(const engine::Json& r) : Inventory(r) {
    gold = field<int64_t>(r, "gold", 2000);
    silver = field<int64_t>(r, "silver", 100);
    key = field<int>(r, "key", DEFAULT_KEY_TOTAL);
    totalKeys = field<int>(r, "totalKeys", DEFAULT_KEY_TOTAL);
    timeTillNextKey = field<int64_t>(r, "timeTillNextKey", deviceTime() + 600);
    keyTime = 600;
    currentTeam = field<int>(r, "currentTeam", 1);
    if (r.is_object() && r.contains("heroTeams") && r["heroTeams"].is_array()) {
        for (size_t t = 0; t < 3 && t < r["heroTeams"].size(); ++t)
            for (const auto& id : r["heroTeams"][t])
                if (id.is_number_integer()) heroTeams[t].push_back(id.get<int>());
    }
}

void Player::addGold(int64_t value) {
    gold += value;
    Game().setDirty();
}

void Player::removeGold(int64_t value) {
    gold -= value;
    const Hero* hero1 = world().hero(1);
    if (!hero1) return;
    GameObject& g = Game();
    if (!g.tutorialSeen(33) && hero1->level <= 5 && gold <= 500) g.addTutorialTrigger("Sell Tutorial");
    g.setDirty();
}

void Player::addSilver(int64_t value) {
    silver += value;
    Game().setDirty();
    GameApp::current().fileSaveService.checkSaveGame();
}

void Player::removeSilver(int64_t value) {
    silver -= value;
    Game().setDirty();
    GameApp::current().fileSaveService.checkSaveGame();
}

void Player::addKey(int value) {
    key += value;
    if (key > totalKeys) {
        key = totalKeys;
        Game().setDirty();
    }
}

void Player::removeKey(int value) {
    key = std::max(0, key - value);
    Game().setDirty();
}

bool Player::timeForKey() const {
    return timeTillNextKey - deviceTime() < 0;
}

void Player::updateKeyAmount() {
    int64_t now = deviceTime();
    int64_t elapsed = std::llabs(now - (timeTillNextKey - keyTime));
    int64_t n = elapsed / keyTime;
    int64_t rest = elapsed - keyTime * n;
    timeTillNextKey = now + keyTime - rest;
    addKey(int(n));
    if (auto* app = GameApp::currentPtr(); app && app->title) app->title->updateGold();
}

void Player::addQuestRewards(const std::vector<ItemPtr>& rewards) {
    for (const auto& reward : rewards) {
        if (!reward) continue;
        if (reward->type == "Gold") {
            addGold(reward->goldAmount.value_or(0));
        } else if (reward->type == "Key") {
            addKey(static_cast<int>(reward->keyAmount.value_or(0)));
        } else if (reward->type == "Material") {
            if (auto material = std::dynamic_pointer_cast<Material>(reward)) addMaterial(*material);
        } else {
            addItem(reward);
        }
    }
}

bool Player::isAnySaleComplete() const {
    for (const auto& s : sellList)
        if (s && s->isItemSold()) return true;
    return false;
}

engine::Json Player::getSaveData() const {
    engine::Json r = engine::Json::object();
    r["gold"] = gold;
    r["silver"] = silver;
    r["key"] = key;
    r["totalKeys"] = totalKeys;
    r["timeTillNextKey"] = timeTillNextKey;
    r["invPages"] = invPages;
    r["invPageTotal"] = invPageTotal;
    r["currentTeam"] = currentTeam;
    engine::Json teams = engine::Json::array();
    for (const auto& t : heroTeams)
        teams.push_back(t);
    r["heroTeams"] = teams;
    writeLists(r);
    // The daily bounty keys (dailyQuestList, lastDailyQuest, dailysv) belong here.
    writeParkedRewards(r);
    engine::Json slots = engine::Json::array();
    for (const auto& s : sellList)
        slots.push_back(s ? engine::Json::object() : engine::Json("Empty"));
    r["sellList"] = slots;
    return r;
}

void resetDefaults(Player& p) {
    if (p.gold < 0) p.gold = 0;
    if (p.totalKeys < Player::DEFAULT_KEY_TOTAL) p.totalKeys = Player::DEFAULT_KEY_TOTAL;
    if (p.invPageTotal < Player::DEFAULT_INVENTORY_SPACE) p.invPageTotal = Player::DEFAULT_INVENTORY_SPACE;
}

} // namespace game
