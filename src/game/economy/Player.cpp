#include "game/economy/Player.h"

#include <algorithm>
#include <cstdlib>

#include "game/frame/DeviceTime.h"
#include "game/frame/GameApp.h"
#include "game/frame/GameObject.h"
#include "game/ui/TitleBar.h"

namespace game {

namespace {
void markDirty() {
    auto* app = GameApp::currentPtr();
    if (app && app->world.Game) app->world.Game->setDirty();
}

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
    // The quest screens index the teams by it; team 1 is the one the game uses.
    currentTeam = field<int>(r, "currentTeam", 1);
    if (currentTeam < 1 || currentTeam > TEAM_COUNT) currentTeam = 1;
    readHeroTeams(r);
    readSellList(r);
    if (r.is_object() && r.contains("lastQuest") && r["lastQuest"].is_object()) {
        const auto& q = r["lastQuest"];
        lastQuest = {field<int>(q, "region", 1), field<int>(q, "tier", 1), field<int>(q, "zone", 1)};
    }
}

void Player::readHeroTeams(const engine::Json& r) {
    if (r.is_object() && r.contains("heroTeams") && r["heroTeams"].is_array()) {
        for (size_t t = 0; t < heroTeams.size() && t < r["heroTeams"].size(); ++t) {
            if (!r["heroTeams"][t].is_array()) continue;
            for (const auto& id : r["heroTeams"][t])
                if (id.is_number_integer() && heroTeams[t].size() < MAX_TEAM_SIZE)
                    heroTeams[t].push_back(id.get<int>());
        }
        return;
    }
    // No saved teams: the first heroes of the roster make up team 1.
    auto* app = GameApp::currentPtr();
    if (!app) return;
    const auto& heroes = app->world.heroList;
    for (size_t i = 0; i < heroes.size() && heroTeams[0].size() < MAX_TEAM_SIZE; ++i)
        if (heroes[i]) heroTeams[0].push_back(static_cast<int>(i + 1));
}

void Player::readSellList(const engine::Json& r) {
    if (!r.is_object() || !r.contains("sellList") || !r["sellList"].is_array()) return;
    const auto& slots = r["sellList"];
    for (size_t i = 0; i < sellList.size() && i < slots.size(); ++i)
        if (slots[i].is_object()) sellList[i] = Sale::fromRecord(slots[i]);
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

SalePtr Player::startSale(const ItemPtr& itemRef, std::optional<int> sellAmnt, bool isCraftFinish) {
    // The caller's pointer may be the list entry itself, which selling the last units frees.
    const ItemPtr item = itemRef;
    const auto slot = detemineSellSlot();
    if (!item || !slot) return nullptr;
    const int units = sellAmnt.value_or(1);
    // The copy is checked before anything is taken, so an unsellable item stays where it is.
    if (!Sale::createSaleItem(*item, std::max(1, units))) return nullptr;
    // An item no customer would buy would sit in its slot for ever.
    if (!Sale::hasBuyerFor(*item)) return nullptr;
    // Units the inventory does not hold are not sold, so a sale never makes items from nothing.
    if (!isCraftFinish && !destroyItem(item, units)) return nullptr;
    auto sale = std::make_shared<Sale>(*item, units, *slot);
    sellList[static_cast<size_t>(*slot - 1)] = sale;
    markDirty();
    return sale;
}

void Player::endSale(int slotID) {
    if (slotID >= 1 && slotID <= SELL_SLOTS) sellList[static_cast<size_t>(slotID - 1)] = nullptr;
    markDirty();
}

SalePtr Player::sale(int slotID) const {
    if (slotID < 1 || slotID > SELL_SLOTS) return nullptr;
    return sellList[static_cast<size_t>(slotID - 1)];
}

bool Player::canSell() const {
    return std::count_if(sellList.begin(), sellList.end(), [](const SalePtr& s) { return s != nullptr; }) <
           SELL_SLOTS;
}

bool Player::canSellItem() const {
    return detemineSellSlot().has_value();
}

std::optional<int> Player::detemineSellSlot() const {
    for (int slot = 1; slot <= SELL_SLOTS; ++slot)
        if (!sale(slot)) return slot;
    return std::nullopt;
}

bool Player::isItemSold() const {
    for (int slot = 1; slot <= SELL_SLOTS; ++slot)
        if (isItemSold(slot)) return true;
    return false;
}

bool Player::isItemSold(int slotID) const {
    const auto s = sale(slotID);
    return s && s->isItemSold();
}

bool Player::addHeroToTeam(int teamID, int heroID) {
    if (teamID < 1 || teamID > TEAM_COUNT) return false;
    auto& team = heroTeams[static_cast<size_t>(teamID - 1)];
    if (team.size() >= MAX_TEAM_SIZE || std::find(team.begin(), team.end(), heroID) != team.end())
        return false;
    team.push_back(heroID);
    return true;
}

bool Player::removeHeroFromTeam(int teamID, int position) {
    if (teamID < 1 || teamID > TEAM_COUNT) return false;
    auto& team = heroTeams[static_cast<size_t>(teamID - 1)];
    if (position < 1 || static_cast<size_t>(position) > team.size()) return false;
    team.erase(team.begin() + (position - 1));
    return true;
}

int Player::highestHeroLevel() const {
    int highest = 1;
    if (auto* app = GameApp::currentPtr())
        for (const auto& hero : app->world.heroList)
            if (hero) highest = std::max(highest, hero->level);
    return highest;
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
    r["lastQuest"] = {{"region", lastQuest.region}, {"tier", lastQuest.tier}, {"zone", lastQuest.zone}};
    engine::Json teams = engine::Json::array();
    for (const auto& t : heroTeams)
        teams.push_back(t);
    r["heroTeams"] = teams;
    writeLists(r);
    // The daily bounty keys (dailyQuestList, lastDailyQuest, dailysv) belong here.
    writeParkedRewards(r);
    engine::Json slots = engine::Json::array();
    for (const auto& s : sellList)
        slots.push_back(s ? s->getSaveData() : engine::Json("Empty"));
    r["sellList"] = slots;
    return r;
}

void resetDefaults(Player& p) {
    if (p.gold < 0) p.gold = 0;
    if (p.totalKeys < Player::DEFAULT_KEY_TOTAL) p.totalKeys = Player::DEFAULT_KEY_TOTAL;
    if (p.invPageTotal < Player::DEFAULT_INVENTORY_SPACE) p.invPageTotal = Player::DEFAULT_INVENTORY_SPACE;
}

} // namespace game
