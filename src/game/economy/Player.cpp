#include "game/economy/Player.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <ctime>
#include <limits>

#include "engine/system/Calendar.h"
#include "engine/system/Random.h"
#include "game/base/Switches.h"
#include "game/base/EventBus.h"
#include "game/base/RecordFields.h"
#include "game/content/DailyQuestData.h"
#include "game/content/QuestData.h"
#include "game/world/GameObject.h"
#include "game/world/World.h"

namespace game {

namespace {
// The day number of the draw rule: a later day always has a greater one.
int drawDay(int year, int yday) {
    return year * 1000 + yday;
}

// A whole number of the record within [low, high]; fallback when it has none.
template <class T> T field(const engine::Json& r, const char* key, T low, T high, T fallback) {
    return wholeAt<T>(r, key, low, high).value_or(fallback);
}

// The day numbers of the draw rule for years 0 to 9999.
constexpr int LAST_DAY_NUMBER = 9999 * 1000 + 366;
// The draw keeps the running Silver balance near zero; a balance past this is none it made.
constexpr int SILVER_BALANCE_BOUND = 1000000;
// Team members are ids into heroList.
constexpr int HERO_ID_BOUND = 1000;
constexpr int INT_LOW = std::numeric_limits<int>::min(), INT_HIGH = std::numeric_limits<int>::max();
} // namespace

Player::Player(const engine::Json& r, World* world) : Inventory(r, world) {
    gold = field<int64_t>(r, "gold", 0, GOLD_CAP, 2000);
    silver = field<int64_t>(r, "silver", 0, SILVER_CAP, 100);
    totalKeys = field<int>(r, "totalKeys", 0, KEY_TOTAL_CAP, DEFAULT_KEY_TOTAL);
    // Keys above the total are left alone (the repair at start-up keeps them), so they are held
    // within the bound of the total itself.
    key = field<int>(r, "key", 0, KEY_TOTAL_CAP, DEFAULT_KEY_TOTAL);
    timeTillNextKey = timeAt(r, "timeTillNextKey", now()).value_or(now() + 600);
    keyTime = 600;
    // The quest screens index the teams by it; team 1 is the one the game uses.
    currentTeam = field<int>(r, "currentTeam", INT_LOW, INT_HIGH, 1);
    if (currentTeam < 1 || currentTeam > TEAM_COUNT) currentTeam = 1;
    readDailyQuests(r);
    readHeroTeams(r);
    readSellList(r);
    if (r.is_object() && r.contains("lastQuest") && r["lastQuest"].is_object()) {
        const auto& q = r["lastQuest"];
        lastQuest = {field<int>(q, "region", 1, QUEST_REGIONS, 1), field<int>(q, "tier", 1, QUEST_TIERS, 1),
                     field<int>(q, "zone", 1, QUEST_ZONES, 1)};
    }
}

void Player::readHeroTeams(const engine::Json& r) {
    if (r.is_object() && r.contains("heroTeams") && r["heroTeams"].is_array()) {
        const auto& teams = r["heroTeams"];
        const size_t teamCount = entriesWithin(teams, heroTeams.size(), "heroTeams");
        for (size_t t = 0; t < teamCount; ++t) {
            if (!teams[t].is_array()) continue;
            const auto& ids = teams[t];
            const size_t members = entriesWithin(ids, MAX_TEAM_SIZE, "heroTeams team");
            for (size_t i = 0; i < members; ++i)
                if (ids[i].is_number_integer()) heroTeams[t].push_back(*wholeOf<int>(ids[i], 0, HERO_ID_BOUND));
        }
        return;
    }
    // No saved teams: the first heroes of the roster make up team 1.
    if (!_world) return;
    const auto& heroes = _world->heroList;
    for (size_t i = 0; i < heroes.size() && heroTeams[0].size() < MAX_TEAM_SIZE; ++i)
        if (heroes[i]) heroTeams[0].push_back(static_cast<int>(i + 1));
}

void Player::readSellList(const engine::Json& r) {
    if (!r.is_object() || !r.contains("sellList") || !r["sellList"].is_array()) return;
    const auto& slots = r["sellList"];
    const size_t count = entriesWithin(slots, sellList.size(), "sellList");
    for (size_t i = 0; i < count; ++i)
        if (slots[i].is_object()) sellList[i] = Sale::fromRecord(slots[i], _world);
}

int64_t Player::now() const {
    return _world ? _world->now() : int64_t(std::time(nullptr));
}

void Player::markDirty() const {
    if (_world) _world->markDirty();
}

void Player::saveNow() const {
    if (_world && _world->ports.saveNow) _world->ports.saveNow();
}

void Player::addGold(int64_t value) {
    gold += value;
    markDirty();
}

void Player::removeGold(int64_t value) {
    gold -= value;
    const Hero* hero1 = _world ? _world->hero(1) : nullptr;
    if (!hero1 || !_world->Game) return;
    GameObject& g = *_world->Game;
    if (!g.tutorialSeen(33) && hero1->level <= 5 && gold <= 500) g.addTutorialTrigger("Sell Tutorial");
    g.setDirty();
}

void Player::addSilver(int64_t value) {
    silver += value;
    markDirty();
    saveNow();
}

void Player::removeSilver(int64_t value) {
    silver -= value;
    markDirty();
    saveNow();
}

void Player::addKey(int value) {
    key += value;
    if (key > totalKeys) {
        key = totalKeys;
        markDirty();
    }
}

void Player::removeKey(int value) {
    key = std::max(0, key - value);
    markDirty();
}

bool Player::timeForKey() const {
    return timeTillNextKey - now() < 0;
}

void Player::updateKeyAmount() {
    const int64_t now = this->now();
    int64_t elapsed = std::llabs(now - (timeTillNextKey - keyTime));
    int64_t n = elapsed / keyTime;
    int64_t rest = elapsed - keyTime * n;
    timeTillNextKey = now + keyTime - rest;
    // More keys than the cap would be clipped by addKey anyway; the count stays an int.
    addKey(static_cast<int>(std::min<int64_t>(n, std::max(totalKeys, 0))));
    // The title bar shows the keys beside the purse.
    if (_world) _world->announce(EventBus::PLAYER_GOLD_CHANGED);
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
    if (!Sale::hasBuyerFor(*item, _world)) return nullptr;
    // Units the inventory does not hold are not sold, so a sale never makes items from nothing.
    if (!isCraftFinish && !destroyItem(item, units)) return nullptr;
    auto sale = std::make_shared<Sale>(*item, units, *slot, _world);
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
    if (_world)
        for (const auto& hero : _world->heroList)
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
    writeDailyQuests(r);
    writeParkedRewards(r);
    engine::Json slots = engine::Json::array();
    for (const auto& s : sellList)
        slots.push_back(s ? s->getSaveData() : engine::Json("Empty"));
    r["sellList"] = slots;
    return r;
}

// ---- Daily bounties ----

void Player::readDailyQuests(const engine::Json& r) {
    if (r.is_object() && r.contains("dailyQuestList") && r["dailyQuestList"].is_array()) {
        const auto& slots = r["dailyQuestList"];
        const size_t count = entriesWithin(slots, dailyQuestList.size(), "dailyQuestList");
        for (size_t i = 0; i < count; ++i)
            dailyQuestList[i] = DailyQuest(slots[i]);
    }
    lastDailyQuest = field<int>(r, "lastDailyQuest", 0, LAST_DAY_NUMBER, 0);
    dailySilverValue = field<int>(r, "dailysv", -SILVER_BALANCE_BOUND, SILVER_BALANCE_BOUND, 0);
}

void Player::writeDailyQuests(engine::Json& r) const {
    engine::Json slots = engine::Json::array();
    for (const auto& q : dailyQuestList)
        slots.push_back(q.getSaveData());
    r["dailyQuestList"] = slots;
    r["lastDailyQuest"] = lastDailyQuest;
    r["dailysv"] = dailySilverValue;
}

void Player::checkDailyQuestAvailable(const engine::Json& date) {
    if (!_world || !_world->Game || !_world->Game->tutorialSeen(30) || !DEFAULT::FEATURES.DAILY_QUEST_ENABLED)
        return;
    // The server's answer is outside input: a date whose fields are not whole numbers of a real date
    // is no date at all.
    const auto field = [&](const char* key, int low, int high) -> std::optional<int> {
        const auto v = numberAt(date, key);
        if (!v || *v < low || *v > high || *v != std::trunc(*v)) return std::nullopt;
        return static_cast<int>(*v);
    };
    const auto year = field("year", 1, 9999), yday = field("yday", 1, 366), hour = field("hour", 0, 23);
    if (!year || !yday || !hour) return;
    const int day = drawDay(*year, *yday);
    if (day <= lastDailyQuest) return;
    if (day == lastDailyQuest + 1 && *hour < DEFAULT::dailyQuestHour) return;
    generateQuests();
    lastDailyQuest = day;
    markDirty();
    _world->announce(EventBus::PLAYER_DAILY_ADDED);
}

void Player::generateQuests() {
    std::vector<const DailyQuestRow*> pool;
    const int best = highestHeroLevel();
    for (const auto& row : dailyQuestData())
        if (row.type == "Slay" && row.level <= best) pool.push_back(&row);

    // A board shows at most one Silver bounty, and a kept one counts.
    bool hasSilver = false;
    for (const auto& q : dailyQuestList)
        if (q.reward && q.reward->kind == "Silver") hasSilver = true;

    std::vector<size_t> goldSlots;
    for (size_t i = 0; i < dailyQuestList.size() && !pool.empty(); ++i) {
        if (!dailyQuestList[i].isEmpty()) continue;
        const auto pick = static_cast<size_t>(engine::Random::between(1, double(pool.size())) - 1);
        dailyQuestList[i] = DailyQuest(engine::Json{{"name", pool[pick]->name}});
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(pick));
        const auto& reward = dailyQuestList[i].reward;
        if (reward && reward->kind == "Gold") goldSlots.push_back(i);
    }
    if (goldSlots.empty() || hasSilver) return;
    const auto pick = static_cast<size_t>(engine::Random::between(1, double(goldSlots.size())) - 1);
    // The slot holds its own copy of the reward; the table row stays as it is.
    auto& quest = dailyQuestList[goldSlots[pick]];
    quest.reward = DailyQuestReward{"Silver", generateSilverReward(), ""};
}

int Player::generateSilverReward() {
    int low = MIN_SILVER, high = MAX_SILVER;
    if (dailySilverValue > SILVER_DELTA)
        high = MID_SILVER;
    else if (dailySilverValue < -SILVER_DELTA)
        low = MID_SILVER;
    const int reward = static_cast<int>(engine::Random::between(low, high));
    dailySilverValue += reward - MID_SILVER;
    return reward;
}

DailyQuest* Player::dailyQuest(int id) {
    if (id < 1 || id > DAILY_SLOTS) return nullptr;
    return &dailyQuestList[static_cast<size_t>(id - 1)];
}

void Player::addDailyQuest(const std::string& name) {
    for (auto& q : dailyQuestList)
        if (q.isEmpty()) {
            q = DailyQuest(engine::Json{{"name", name}});
            return;
        }
}

void Player::removeDailyQuest(int id) {
    if (DailyQuest* q = dailyQuest(id)) *q = DailyQuest();
}

void Player::completeDailyQuest(int id) {
    DailyQuest* q = dailyQuest(id);
    if (!q || q->isEmpty()) return;
    // Freed before paying: a Silver payment saves at once, and a save that still held the bounty
    // would let it be claimed again after a restart.
    const auto reward = q->reward;
    removeDailyQuest(id);
    if (reward && reward->kind == "Gold")
        addGold(reward->amount.value_or(0));
    else if (reward && reward->kind == "Silver")
        addSilver(reward->amount.value_or(0));
}

void Player::updateDailyQuestProgress(const std::string& type, const engine::Json& data) {
    for (auto& q : dailyQuestList)
        q.checkProgress(type, data, _world);
}

void Player::checkDailyQuestProgress() {
    for (auto& q : dailyQuestList)
        q.checkProgress(_world);
}

bool Player::isQuestAvailable() const {
    return std::any_of(dailyQuestList.begin(), dailyQuestList.end(),
                       [](const DailyQuest& q) { return !q.isEmpty(); });
}

std::optional<int64_t> Player::getRemainingDailyTime() const {
    if (!_world || !_world->ports.dates) return std::nullopt;
    // The server's own UTC fields, read as UTC, and the device seconds since that answer: a failed
    // request since then moves neither.
    const std::optional<int64_t> serverNow = _world->ports.dates->serverNowUtc(_world->now());
    if (!serverNow) return std::nullopt;
    const int64_t now = *serverNow;

    const engine::DateRecord today = engine::Calendar::utcDate(now);
    const int todayNumber = drawDay(today.year, today.yday);
    engine::DateRecord target = today;
    target.hour = DEFAULT::dailyQuestHour, target.min = 0, target.sec = 0;
    if (today.hour >= DEFAULT::dailyQuestHour && lastDailyQuest == todayNumber) target.day += 1;
    return engine::Calendar::fromUtc(target) - now;
}

// ---- end of daily bounties ----

void resetDefaults(Player& p) {
    if (p.gold < 0) p.gold = 0;
    if (p.totalKeys < Player::DEFAULT_KEY_TOTAL) p.totalKeys = Player::DEFAULT_KEY_TOTAL;
    if (p.invPageTotal < Player::DEFAULT_INVENTORY_SPACE) p.invPageTotal = Player::DEFAULT_INVENTORY_SPACE;
}

} // namespace game
