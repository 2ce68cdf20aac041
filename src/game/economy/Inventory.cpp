/*
 * Holds the player's belongings and moves them in and out of the save record. The constructor
 * reads the page counts, the parked quest rewards and the lists, passing over entries that cannot
 * be rebuilt, and then derives scrollsFound from the crafters; writeLists and writeParkedRewards
 * produce the matching parts of the record. In play, stacks are merged by name when items come in,
 * and most removals go by list position. The listID of a piece of equipment mirrors its index, so
 * an erase from that list has to be followed by renumbering. Scroll draws combine scrollsFound
 * with itemList to weigh known recipes apart from new ones.
 */
#include "game/economy/Inventory.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <type_traits>
#include <utility>

#include "engine/system/Console.h"
#include "game/base/GlobalLoggers.h"
#include "game/base/RecordFields.h"
#include "game/base/Switches.h"
#include "game/base/Utilities.h"
#include "game/content/ScrollPools.h"
#include "game/world/World.h"

namespace game {

namespace {

// A loaded entry that cannot be rebuilt: the rest of the save still loads.
void warnSkipped(const std::string& list, const std::string& why) {
    const std::string text = "Skipped an entry of " + list + ": " + why;
    globalLoggers().warnLogger.logEvent(text);
    engine::Console::warn(text);
}

std::string textField(const engine::Json& record, const char* key) {
    if (!record.is_object()) return "";
    auto it = record.find(key);
    return it != record.end() && it->is_string() ? it->get<std::string>() : "";
}

// Whole units and pages; a value far outside any stack is held at a bound.
int intField(const engine::Json& record, const char* key, int fallback) {
    return wholeAt<int>(record, key, -1000000000, 1000000000).value_or(fallback);
}

// The first entries of a saved list, at most bound of them (entriesWithin warns of the rest).
struct Entries {
    // These are iterators into the list and not copies, so the list must outlive the range and
    // stay unchanged during the loop.
    engine::Json::const_iterator first, last;
    engine::Json::const_iterator begin() const { return first; }
    engine::Json::const_iterator end() const { return last; }
};
Entries boundedEntries(const engine::Json& list, std::size_t bound, const char* name) {
    const auto count = static_cast<std::ptrdiff_t>(entriesWithin(list, bound, name));
    return {list.begin(), list.begin() + count};
}

const engine::Json* arrayField(const engine::Json& record, const char* key) {
    if (!record.is_object()) return nullptr;
    auto it = record.find(key);
    return it != record.end() && it->is_array() ? &*it : nullptr;
}

// Whatever is neither Material nor Consumable is called a scroll, so a further item class needs
// its own branch for its warnings to name it correctly.
template <class T> const char* kindName() {
    if constexpr (std::is_same_v<T, Material>)
        return "material";
    else if constexpr (std::is_same_v<T, Consumable>)
        return "consumable";
    else
        return "scroll";
}

// Builds one saved entry; null (after the warning) when its record is not usable.
template <class T> std::shared_ptr<T> rebuild(const engine::Json& entry, const std::string& list) {
    if (!entry.is_object()) {
        warnSkipped(list, "not a record");
        return nullptr;
    }
    const std::string name = textField(entry, "name");
    // The name is checked before construction, so an entry the tables do not know ends in a
    // warning that names it.
    if (!T::exists(name)) {
        warnSkipped(list, std::string("unknown ") + kindName<T>() + " \"" + name + "\"");
        return nullptr;
    }
    // An exception from the constructor costs this one entry; the loops that call rebuild carry on
    // with the next.
    try {
        return std::make_shared<T>(entry);
    } catch (const std::exception& e) {
        warnSkipped(list, e.what());
        return nullptr;
    }
}

// A stack read from a save must hold something; a stack saved empty or negative is dropped.
template <class T> bool hasUnits(const std::shared_ptr<T>& stack, const std::string& list) {
    if (stack->amount >= 1) return true;
    warnSkipped(list, "empty stack of \"" + stack->name + "\"");
    return false;
}

// Adding never shrinks a stack that already stands above the cap.
int cappedSum(int current, int added, int cap) {
    // The wider type keeps two large ints from overflowing. With a cap of 99, 95 plus 10 gives 99,
    // while a stack already at 120 stays at 120.
    const long long sum = static_cast<long long>(current) + added;
    if (sum <= cap) return static_cast<int>(sum);
    return std::max(current, cap);
}

bool crafterKnowsRecipe(const Crafter& crafter, const std::string& recipe) {
    // The scroll row supplies the subType that the crafter is asked with; a recipe without a row
    // counts as not known.
    const ScrollRow* row = findScroll(recipe);
    return row && crafter.isRecipeKnown(row->subType, recipe);
}

} // namespace

Inventory::Inventory(const engine::Json& record, World* world) {
    _world = world;
    pageSize = PAGE_SIZE;
    // Read before invPages, whose upper bound depends on it.
    invPageTotal = wholeAt<int>(record, "invPageTotal", 0, PAGE_BOUND).value_or(DEFAULT_INVENTORY_SPACE);
    // No more pages than the start-up shows: a total below 7 is raised to 7 then.
    invPages = wholeAt<int>(record, "invPages", 0, std::max(invPageTotal, DEFAULT_INVENTORY_SPACE))
                   .value_or(START_PAGES);
    // Derived and not read from the record; addInvPage has to repeat the same product whenever the
    // page count changes.
    inventorySize = pageSize * invPages;
    readParkedRewards(record);
    readLists(record);
    // Without a world the crafter list is empty, yet each pool still gets its entry in
    // scrollsFound, so isRecipeKnown answers false for it and not null.
    buildScrollsFound(_world ? _world->crafterList : std::vector<CrafterPtr>{});
}

Inventory::~Inventory() = default;

void Inventory::readParkedRewards(const engine::Json& record) {
    const engine::Json* rewards = arrayField(record, "tempQuestRewards");
    // The member stays unset here, which differs from an empty list: writeParkedRewards then
    // writes nothing, and addTempQuestRewards is free to park a new set.
    if (!rewards) return;
    const std::string list = "tempQuestRewards";
    std::vector<ItemPtr> parked;
    const std::size_t count = entriesWithin(*rewards, LIST_BOUND, list);
    for (std::size_t i = 0; i < count; ++i) {
        const engine::Json& entry = (*rewards)[i];
        const std::string kind = textField(entry, "type");
        ItemPtr item;
        // These two are built as plain Item and go without the table lookup that rebuild makes.
        if (kind == "Gold" || kind == "Key") {
            item = std::make_shared<Item>(entry);
        } else if (kind == "Material") {
            item = rebuild<Material>(entry, list);
        } else if (kind == "Scroll") {
            item = rebuild<Scroll>(entry, list);
        } else if (kind == "Consumable") {
            item = rebuild<Consumable>(entry, list);
        } else {
            warnSkipped(list, "unknown kind \"" + kind + "\"");
        }
        // Skipped entries leave no hole.
        if (item) parked.push_back(std::move(item));
    }
    // Set even when every entry was skipped, so an empty set still counts as parked.
    tempQuestRewards = std::move(parked);
    // The region belongs to the parked rewards and is not read when the record has none.
    const std::string region = textField(record, "tempQuestRegion");
    if (!region.empty()) tempQuestRegion = region;
}

void Inventory::readLists(const engine::Json& record) {
    if (const engine::Json* saved = arrayField(record, "equipmentList")) {
        for (const auto& entry : boundedEntries(*saved, LIST_BOUND, "equipmentList")) {
            // fromRecord answers null for a template or formula the tables lack; the catch covers
            // whatever its construction throws, so one bad piece does not cost the others.
            try {
                if (auto item = Equipment::fromRecord(entry)) equipmentList.push_back(std::move(item));
            } catch (const std::exception& e) {
                warnSkipped("equipmentList", e.what());
            }
        }
        // Skipped entries shift the positions, so the numbers are given once the list is complete.
        renumberEquipment();
    }
    if (const engine::Json* saved = arrayField(record, "materialList")) {
        for (const auto& entry : boundedEntries(*saved, LIST_BOUND, "materialList"))
            if (auto stack = rebuild<Material>(entry, "materialList");
                stack && hasUnits(stack, "materialList"))
                materialList.push_back(std::move(stack));
    }
    if (const engine::Json* saved = arrayField(record, "itemList")) {
        for (const auto& entry : boundedEntries(*saved, LIST_BOUND, "itemList")) {
            // An entry of any other type is tried as a scroll. Scrolls need no unit check, as each
            // counts as one piece.
            if (textField(entry, "type") == "Consumable") {
                if (auto stack = rebuild<Consumable>(entry, "itemList"); stack && hasUnits(stack, "itemList"))
                    itemList.push_back(std::move(stack));
            } else if (auto scroll = rebuild<Scroll>(entry, "itemList")) {
                itemList.push_back(std::move(scroll));
            }
        }
    }
    if (const engine::Json* saved = arrayField(record, "backpackList")) {
        // The backpack is bounded by its own number of stacks and not by LIST_BOUND.
        for (const auto& entry : boundedEntries(*saved, BACKPACK_STACKS, "backpackList"))
            if (auto stack = rebuild<Consumable>(entry, "backpackList");
                stack && hasUnits(stack, "backpackList"))
                backpackList.push_back(std::move(stack));
    }

    const engine::Json* resources = nullptr;
    if (record.is_object()) {
        auto it = record.find("resourceList");
        if (it != record.end() && it->is_object()) resources = &*it;
    }
    // The starting resources drive this loop, not the record. A name missing from the save begins
    // with START_RESOURCE_AMOUNT, an entry without an amount counts as 0, a negative amount is
    // raised to 0, and saved names outside the starting set are not read.
    for (const auto& name : DEFAULT::startingResources()) {
        int units = START_RESOURCE_AMOUNT;
        if (resources) {
            auto it = resources->find(name);
            if (it != resources->end()) units = std::max(0, intField(*it, "amount", 0));
        }
        addResourceStack(name, units);
    }
    // Never saved: every build of the player starts with the same crystals.
    addResourceStack(CRYSTAL, CRYSTAL_AMOUNT);
}

void Inventory::addResourceStack(const std::string& name, int units) {
    // A name without a material row gets no stack, and getResourceAmount then reports 0 for it.
    if (Material::exists(name)) {
        resourceList[name] = std::make_shared<Material>(name, units);
    } else {
        warnSkipped("resourceList", "unknown material \"" + name + "\"");
    }
}

void Inventory::buildScrollsFound(const std::vector<CrafterPtr>& crafters) {
    // Starting from nothing makes a repeated call reflect just the crafters passed in.
    scrollsFound.clear();
    for (const auto& pool : scrollRewardData()) {
        // The lookup creates the entry even when no crafter knows a recipe of the pool;
        // isRecipeKnown tells existing pools from missing ones by it.
        auto& known = scrollsFound[pool.name];
        for (const auto& crafter : crafters) {
            if (!crafter) continue;
            // A recipe known to two crafters is listed twice, which does not disturb the searches,
            // since they ask only whether it occurs.
            for (const auto& recipe : pool.recipes)
                if (crafterKnowsRecipe(*crafter, recipe)) known.push_back(recipe);
        }
    }
}

void Inventory::writeLists(engine::Json& r) const {
    engine::Json equipment = engine::Json::array();
    for (const auto& item : equipmentList)
        equipment.push_back(item->getSaveData());
    r["equipmentList"] = std::move(equipment);
    engine::Json materials = engine::Json::array();
    for (const auto& stack : materialList)
        materials.push_back(stack->getSaveData());
    r["materialList"] = std::move(materials);
    engine::Json items = engine::Json::array();
    for (const auto& item : itemList)
        items.push_back(item->getSaveData());
    r["itemList"] = std::move(items);
    engine::Json backpack = engine::Json::array();
    for (const auto& stack : backpackList)
        backpack.push_back(stack->getSaveData());
    r["backpackList"] = std::move(backpack);
    engine::Json resources = engine::Json::object();
    // The save holds the starting resources, in their order.
    for (const auto& name : DEFAULT::startingResources()) {
        auto it = resourceList.find(name);
        if (it != resourceList.end() && it->second) {
            resources[name] = it->second->getSaveData();
        } else {
            // The zero is written out because a missing name would come back with
            // START_RESOURCE_AMOUNT on the next load.
            resources[name] = {{"name", name}, {"amount", 0}, {"type", "Material"}};
        }
    }
    r["resourceList"] = std::move(resources);
}

void Inventory::writeParkedRewards(engine::Json& r) const {
    // With nothing parked neither key is written, and a region on its own is not saved.
    if (!tempQuestRewards) return;
    if (tempQuestRegion) r["tempQuestRegion"] = *tempQuestRegion;
    engine::Json rewards = engine::Json::array();
    for (const auto& item : *tempQuestRewards)
        if (item) rewards.push_back(item->getSaveData());
    r["tempQuestRewards"] = std::move(rewards);
}

// Counts entries and not units: three material stacks of 50 take three places. Resources and the
// backpack do not take part.
int Inventory::getInventoryTotal() const {
    return static_cast<int>(materialList.size() + equipmentList.size() + itemList.size());
}

void Inventory::addInvPage() {
    ++invPages;
    inventorySize = pageSize * invPages;
}

void Inventory::addItemToInventory(const ItemPtr& item) {
    if (_world) _world->markDirty();
    if (!item) return;
    // The type text picks the list and the cast supplies the matching class. Gold, Key and other
    // types fit no branch, so they add nothing here.
    if (item->type == "Material") {
        if (auto material = std::dynamic_pointer_cast<Material>(item)) addMaterial(*material);
    } else if (item->type == "Equipment") {
        if (auto equipment = std::dynamic_pointer_cast<Equipment>(item)) addEquipment(equipment);
    } else if (item->type == "Scroll" || item->type == "Consumable") {
        addItem(item);
    }
}

// The incoming object is not stored: its amount goes to the stack of the same name, or its name
// and amount go into a new stack. True means it was merged.
bool Inventory::addMaterial(const Material& material) {
    for (auto& stack : materialList) {
        if (stack->name == material.name) {
            stack->amount = cappedSum(stack->amount, material.amount, MATERIAL_CAP);
            return true;
        }
    }
    materialList.push_back(std::make_shared<Material>(material.name, material.amount));
    if (_world) _world->markDirty();
    return false;
}

void Inventory::addEquipment(const EquipmentPtr& item) {
    if (!item) return;
    equipmentList.push_back(item);
    // The list shares the piece with the caller, so the new position shows in the caller's object
    // as well.
    item->listID = static_cast<int>(equipmentList.size() - 1);
    if (_world) _world->markDirty();
}

// True means merged into an existing stack. False covers a new entry as well as a refusal, so it
// must not be taken as a sign of failure.
bool Inventory::addItem(const ItemPtr& item) {
    if (!item) return false;
    // Scrolls do not merge; two of the same name take two entries.
    if (item->type == "Scroll") {
        itemList.push_back(item);
        return false;
    }
    auto consumable = std::dynamic_pointer_cast<Consumable>(item);
    if (!consumable) {
        // Only scrolls and consumables belong here; anything else would be saved as a broken scroll.
        globalLoggers().warnLogger.logEvent("addItem refused a \"" + item->type + "\"");
        return false;
    }
    for (auto& entry : itemList) {
        if (auto stack = std::dynamic_pointer_cast<Consumable>(entry);
            stack && stack->name == consumable->name) {
            stack->amount += consumable->amount;
            return true;
        }
    }
    // The caller's own object becomes the stack, so later merges change the amount seen through
    // that pointer.
    itemList.push_back(consumable);
    return false;
}

void Inventory::removeItem(std::size_t id) {
    if (id < itemList.size()) itemList.erase(itemList.begin() + static_cast<std::ptrdiff_t>(id));
    if (_world) _world->markDirty();
}

void Inventory::removeEquipment(std::size_t itemID) {
    if (itemID < equipmentList.size()) {
        equipmentList.erase(equipmentList.begin() + static_cast<std::ptrdiff_t>(itemID));
        // Erasing index 1 of four pieces moves those at 2 and 3 to 1 and 2, and their listID has
        // to follow.
        renumberEquipment();
    }
    if (_world) _world->markDirty();
}

void Inventory::removeMaterial(std::size_t matID, int amount) {
    if (matID >= materialList.size()) return;
    auto& stack = materialList[matID];
    stack->amount -= amount;
    // The erase comes last because it ends the life of the stack reference. An amount above what
    // is held simply removes the stack.
    if (stack->amount <= 0) materialList.erase(materialList.begin() + static_cast<std::ptrdiff_t>(matID));
}

// The checks come before the changes, so false means that nothing was touched. Without sellAmnt
// the whole entry goes. With it a stack of 10 keeps 6 after 4 are taken, is erased after 10, and
// is left alone for 0 or 11.
bool Inventory::destroyItem(const std::string& list, std::size_t listID, std::optional<int> sellAmnt) {
    // Takes the units from a stack and tells whether it is used up; the amount was checked.
    auto usedUp = [&](int& units) {
        if (!sellAmnt) return true;
        units -= *sellAmnt;
        return units <= 0;
    };
    auto fits = [&](int units) { return !sellAmnt || (*sellAmnt >= 1 && *sellAmnt <= units); };
    if (list == "equipmentList") {
        if (listID >= equipmentList.size()) return false;
        equipmentList.erase(equipmentList.begin() + static_cast<std::ptrdiff_t>(listID));
        renumberEquipment();
    } else if (list == "materialList") {
        if (listID >= materialList.size() || !fits(materialList[listID]->amount)) return false;
        if (usedUp(materialList[listID]->amount))
            materialList.erase(materialList.begin() + static_cast<std::ptrdiff_t>(listID));
    } else if (list == "itemList") {
        if (listID >= itemList.size()) return false;
        // A scroll fails this cast and is removed whole, whatever sellAmnt says, just as a piece
        // of equipment is.
        auto stack = std::dynamic_pointer_cast<Consumable>(itemList[listID]);
        if (stack && !fits(stack->amount)) return false;
        if (!stack || usedUp(stack->amount))
            itemList.erase(itemList.begin() + static_cast<std::ptrdiff_t>(listID));
    } else {
        return false;
    }
    if (_world) _world->markDirty();
    return true;
}

// Finds the entry by pointer and not by name, so the caller must pass the very object the list
// holds; an equal copy is not found. Backpack and resources are not searched. The position found
// goes to the overload above, which does the checking and removing.
bool Inventory::destroyItem(const ItemPtr& item, std::optional<int> sellAmnt) {
    auto position = [&](const auto& entries) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].get() == item.get()) return i;
        return std::nullopt;
    };
    if (!item) return false;
    if (auto at = position(equipmentList)) return destroyItem("equipmentList", *at, sellAmnt);
    if (auto at = position(materialList)) return destroyItem("materialList", *at, sellAmnt);
    if (auto at = position(itemList)) return destroyItem("itemList", *at, sellAmnt);
    return false;
}

void Inventory::addResource(const Material& resource) {
    auto it = resourceList.find(resource.name);
    // The set of resources is fixed when the inventory is built, so an unknown name is logged and
    // gets no stack.
    if (it != resourceList.end() && it->second) {
        it->second->amount = cappedSum(it->second->amount, resource.amount, RESOURCE_CAP);
    } else {
        globalLoggers().warnLogger.logEvent("\"" + resource.name + "\" is no resource");
    }
    if (_world) _world->markDirty();
}

void Inventory::removeResource(const std::string& name, int amount) {
    auto it = resourceList.find(name);
    if (it == resourceList.end() || !it->second) return;
    // Taking more than is held leaves 0. The entry stays in the map, unlike a material stack,
    // which is erased once it is used up.
    it->second->amount = std::max(0, it->second->amount - amount);
}

void Inventory::addItemToBackpack(const std::string& name, int amount) {
    for (auto& stack : backpackList) {
        if (stack->name == name) {
            stack->amount += amount;
            return;
        }
    }
    // The table is consulted just for a new stack, since names already in the backpack passed this
    // check here or while loading.
    if (!Consumable::exists(name)) {
        globalLoggers().warnLogger.logEvent("No consumable \"" + name + "\" for the backpack");
        return;
    }
    backpackList.push_back(std::make_shared<Consumable>(name, amount));
}

// Uses up one unit. When the last one goes, the stacks behind it move down a place, so positions
// remembered from before no longer hold.
void Inventory::removeBackpackItem(std::size_t itemID) {
    if (itemID >= backpackList.size()) return;
    auto& stack = backpackList[itemID];
    stack->amount -= 1;
    if (stack->amount <= 0) backpackList.erase(backpackList.begin() + static_cast<std::ptrdiff_t>(itemID));
}

void Inventory::addWorkReward(const ItemPtr& reward) {
    if (!reward) return;
    if (reward->type == "Material") {
        if (auto material = std::dynamic_pointer_cast<Material>(reward)) addMaterial(*material);
    } else {
        // addItem takes scrolls and consumables and refuses other kinds with a log entry,
        // equipment included.
        addItem(reward);
    }
}

bool Inventory::addTempQuestRewards(const std::vector<ItemPtr>& rewards) {
    // One set at a time: a second is refused, even if the first is empty, so that it cannot
    // overwrite rewards still waiting.
    if (tempQuestRewards) {
        globalLoggers().warnLogger.logEvent("Quest rewards are already parked");
        return false;
    }
    // The vector is copied but its items are shared with the caller.
    tempQuestRewards = rewards;
    return true;
}

int Inventory::unitsOf(const Item& item) {
    if (const auto* material = dynamic_cast<const Material*>(&item)) return material->amount;
    if (const auto* consumable = dynamic_cast<const Consumable*>(&item)) return consumable->amount;
    // Single pieces count as one; gold, keys and other kinds count as 0.
    return item.type == "Equipment" || item.type == "Scroll" ? 1 : 0;
}

void Inventory::countItems(const std::string& why, const std::vector<ItemPtr>& items) const {
    for (const auto& item : items)
        if (item) countItems(why, *item, unitsOf(*item));
}

void Inventory::countItems(const std::string& why, const Item& item, int units) const {
    if (_world) _world->countItems(why, item.name, units);
}

// A miss is also printed to the console; doesMaterialExist answers the plain question without that
// output.
std::optional<std::size_t> Inventory::findMaterialID(const std::string& name) const {
    for (std::size_t i = 0; i < materialList.size(); ++i)
        if (materialList[i]->name == name) return i;
    engine::Console::print("COULDN'T FIND");
    return std::nullopt;
}

// Gives the first match, as several scrolls of one name may stand in the list. The position holds
// only until the list next loses an entry.
std::optional<std::size_t> Inventory::findItemID(const std::string& name) const {
    for (std::size_t i = 0; i < itemList.size(); ++i)
        if (itemList[i]->name == name) return i;
    engine::Console::print("COULDN'T FIND");
    return std::nullopt;
}

int Inventory::getAmount(const std::string& name) const {
    // Stops at the first stack of the name, relying on addMaterial to merge later units into it.
    for (const auto& stack : materialList)
        if (stack->name == name) return stack->amount;
    return 0;
}

int Inventory::getResourceAmount(const std::string& name) const {
    auto it = resourceList.find(name);
    return it != resourceList.end() && it->second ? it->second->amount : 0;
}

bool Inventory::doesMaterialExist(const std::string& name) const {
    return std::any_of(materialList.begin(), materialList.end(),
                       [&](const auto& s) { return s->name == name; });
}

bool Inventory::doesItemExist(const std::string& name) const {
    return std::any_of(itemList.begin(), itemList.end(), [&](const auto& s) { return s->name == name; });
}

// Counts the rewards that call for a new entry: a scroll does so regardless of what is held, a
// material or consumable only when no stack of its name exists. Equipment is not counted, and with
// isWork the first reward is passed over.
int Inventory::getNumOfNewRewards(const std::vector<ItemPtr>& rewards, bool isWork) const {
    int count = 0;
    for (std::size_t i = isWork ? 1 : 0; i < rewards.size(); ++i) {
        const auto& reward = rewards[i];
        if (!reward) continue;
        if (reward->type == "Material" && !doesMaterialExist(reward->name)) {
            ++count;
        } else if (reward->type == "Scroll") {
            ++count;
        } else if (reward->type == "Consumable" && !doesItemExist(reward->name)) {
            ++count;
        }
    }
    return count;
}

// Sums units where getInventoryTotal counts entries: stacks of 3 and 2 give 5.
int Inventory::getBackpackTotal() const {
    int total = 0;
    for (const auto& stack : backpackList)
        total += stack->amount;
    return total;
}

bool Inventory::canAnyoneEquip(const Equipment& item) const {
    if (!_world) return false;
    for (const auto& hero : _world->heroList)
        if (hero && hero->checkItemEquip(item)) return true;
    return false;
}

// Has three answers: null for an item that is not a scroll, true as soon as one crafter can learn
// it, and false when none can or there is no world.
std::optional<bool> Inventory::canAnyoneLearn(const Item& item) const {
    const auto* scroll = dynamic_cast<const Scroll*>(&item);
    if (item.type != "Scroll" || !scroll) return std::nullopt;
    if (!_world) return false;
    for (const auto& crafter : _world->crafterList)
        if (crafter && crafter->canLearnScroll(*scroll)) return true;
    return false;
}

std::optional<bool> Inventory::isRecipeKnown(const std::string& poolKey, const std::string& name) const {
    auto it = scrollsFound.find(poolKey);
    // Null says that the pool does not exist, false that it exists but the recipe is not among its
    // known ones.
    if (it == scrollsFound.end()) return std::nullopt;
    return std::find(it->second.begin(), it->second.end(), name) != it->second.end();
}

// Goes through all pools, for a caller that has no pool key.
bool Inventory::searchForRecipe(const std::string& name) const {
    for (const auto& [pool, names] : scrollsFound)
        if (std::find(names.begin(), names.end(), name) != names.end()) return true;
    return false;
}

// Scrolls carry the name of their recipe, so a name match in itemList is enough.
bool Inventory::isRecipeInInventory(const std::string& name) const {
    return doesItemExist(name);
}

// Gives one weight per recipe in the order of the pool, so an index drawn from the weights is also
// an index into the pool's recipes. Changing that order or leaving a recipe out would make
// drawScrollReward return the wrong scroll. A missing pool gives an empty list.
std::vector<double> Inventory::scrollDropWeights(const std::string& poolKey) const {
    std::vector<double> weights;
    const ScrollRewardPool* pool = findScrollRewardPool(poolKey);
    if (!pool) return weights;
    for (const auto& recipe : pool->recipes) {
        // A scroll that is held but not yet learned counts as known too.
        const bool known = isRecipeKnown(poolKey, recipe).value_or(false) || isRecipeInInventory(recipe);
        weights.push_back(known ? KNOWN_SCROLL_WEIGHT : NEW_SCROLL_WEIGHT);
    }
    return weights;
}

// Only creates the scroll; adding it to the inventory is left to the caller.
ScrollPtr Inventory::drawScrollReward(const std::string& poolKey) const {
    const ScrollRewardPool* pool = findScrollRewardPool(poolKey);
    if (!pool) {
        globalLoggers().warnLogger.logEvent("No scroll reward pool \"" + poolKey + "\"");
        return nullptr;
    }
    const auto drawn = weightedRandom(scrollDropWeights(poolKey));
    // When nothing is drawn the result is null, as for a missing pool, but without a log entry.
    if (!drawn) return nullptr;
    return std::make_shared<Scroll>(pool->recipes[*drawn]);
}

// Restores the rule that listID equals the index; needed after each erase from equipmentList,
// while addEquipment can number its new last piece directly.
void Inventory::renumberEquipment() {
    for (std::size_t i = 0; i < equipmentList.size(); ++i)
        equipmentList[i]->listID = static_cast<int>(i);
}

} // namespace game
