/*
 * Carries a crafting job from its parameters to the finished item, reaching recipes, player and
 * clock through the model. startCrafting() takes the materials, settles the grade and sets the
 * times; generateItem() then makes the product and works out expGain, which endCraft() pays to the
 * crafter before freeing it. Called without generateItem(), endCraft() would pay the initial 0.
 * Neither of the two compares the clock with endTime, so that is left to the caller.
 */
#include "game/legacy/items/Craft.h"

#include <cmath>

#include "engine/system/Error.h"
#include "engine/system/Random.h"
#include "game/base/RecordFields.h"
#include "game/legacy/helpers/LegacyMath.h"

namespace game::legacy {

namespace {

const engine::Json& entryAt(const engine::Json& list, std::size_t i) {
    // The result is a reference, so the fallback is static and outlives the call. Its null leads
    // the callers to their own defaults.
    static const engine::Json none;
    return list.is_array() && i < list.size() ? list[i] : none;
}

} // namespace

Craft::Craft(const LegacyModel& model, const engine::Json& params)
    : game::Item(textAt(params, "itemType"), params), _model(model) {
    if (!model.hasOldModel()) throw engine::Error("A legacy craft needs the earlier item model");
    itemID = wholeAt(params, "id", 0);
    itemType = textAt(params, "itemType");
    const std::int64_t now = model.now();
    // row() looks up by itemType and itemID, so both have to be set before this.
    const engine::Json itemRow = row();

    crafterID = wholeAt(params, "crafterID", wholeAt(itemRow, "crafterID", 0));
    crafter = model.crafterArray(crafterID);
    if (!crafter)
        throw engine::Error("A legacy craft names crafter " + std::to_string(crafterID) +
                            ", who is not there");
    crafterLevel = wholeAt(params, "crafterLevel", crafter->level);
    if (params.is_object()) {
        crafterType = params.value("crafterType", engine::Json());
        numberOfMaterials = params.value("numberOfMaterials", engine::Json());
        materialID = params.value("materialID", engine::Json());
        materialAmount = params.value("materialAmount", model.materialAmount);
    } else {
        materialAmount = model.materialAmount;
    }

    startTime = timeAt(params, "startTime", now).value_or(now);
    // runTime wins over craftTime, the key that returnSaveData() writes; with neither usable the
    // job takes 1.
    craftTime = wholeAt<std::int64_t>(params, "runTime", 0, CENTURY_SECONDS)
                    .value_or(wholeAt<std::int64_t>(params, "craftTime", 0, CENTURY_SECONDS).value_or(1));
    endTime = startTime + craftTime;
    amount = wholeAt(params, "itemCount", wholeAt(params, "amount", 1));
    grade = wholeAt(params, "grade", 1);
    if (params.is_object() && params.contains("matGradeLevel") && params["matGradeLevel"].is_array()) {
        for (const auto& g : params["matGradeLevel"])
            matGradeLevel.push_back(wholeOf<int>(g, MIN_GRADE, MAX_GRADE).value_or(MIN_GRADE));
    }
    // A job started at 100 with a craftTime of 60 is running at 159 and over at 160.
    isRunning = now < endTime;
    if (isEquipment()) itemSlot = wholeAt(params, "itemSlot", model.equipmentItemSlot(itemID));
    // Building the object already marks the crafter: 1 while the time runs, 2 once it is up.
    // endCraft() puts it back to 0.
    crafter->craftStatus = isRunning ? 1 : 2;
}

engine::Json Craft::row() const {
    const engine::Json found = _model.itemData(itemType, itemID);
    // A recipe that is not found becomes an empty object, so callers can look up keys and fall
    // back to defaults.
    return found.is_object() ? found : engine::Json::object();
}

std::optional<double> Craft::materialGradeOf(const std::vector<int>& grades) {
    if (grades.empty()) return std::nullopt;
    double sum = 0;
    for (int g : grades)
        sum += g;
    const double n = static_cast<double>(grades.size());
    // Grades 2 and 3 give (2 * 0.25 + 5) / 2 = 2.75.
    return (n * MATERIAL_GRADE_BONUS + sum) / n;
}

int Craft::jobGrade(double startGrade, std::optional<double> materialGrade) {
    // Without materials the earlier code divided by zero; the start grade alone stands in.
    const double unrounded = materialGrade ? (startGrade + *materialGrade) / 2 : startGrade;
    // Start grade 4 with material grade 2.75 gives 3.375, so 3. The clamp matters for start grades
    // outside the range: 0 without materials becomes 1.
    return static_cast<int>(math::clamp(MIN_GRADE, math::round(unrounded), MAX_GRADE));
}

void Craft::startCrafting() {
    isRunning = true;
    crafter->craftStatus = 1;
    const double startGrade = _model.itemStartGrade(crafterLevel, _model.itemLevel(*this));
    // This refills matGradeLevel, which the next line averages, and the resulting grade sets the
    // speed further down, so the order must stay.
    removeMaterials();
    matGrade = materialGradeOf(matGradeLevel);
    grade = jobGrade(startGrade, matGrade);

    const engine::Json itemRow = row();
    startTime = _model.now();
    if (_model.IS_DEBUG && _model.DEBUG_INSTA_CRAFT) {
        craftTime = 1;
    } else {
        const double runTime = numberAt(itemRow, "runTime").value_or(0);
        // Rounded down for one unit before multiplying: a runTime of 15 at speed 0.5 is 7, so
        // three units take 21, not 22.
        craftTime = static_cast<std::int64_t>(std::floor(runTime * _model.craftGradeSpeed(grade))) * amount;
    }
    endTime = startTime + craftTime;
    _model.setNotification("Crafting", craftTime);
    _model.analytics("Craft",
                     engine::Json{{"crafter", crafterID},
                                  {"item", itemID},
                                  {"amount", amount},
                                  {"crafterLevel", crafterLevel},
                                  {"grade", grade},
                                  {"matGrade", matGrade ? engine::Json(*matGrade) : engine::Json()}});
}

void Craft::removeMaterials() {
    const engine::Json itemRow = row();
    // As one branch is a temporary, the conditional yields a copy, which the const reference keeps
    // alive until the method ends.
    const engine::Json& ids = itemRow.contains("materialID") ? itemRow["materialID"] : engine::Json();
    const engine::Json& amounts =
        itemRow.contains("materialAmount") ? itemRow["materialAmount"] : engine::Json();
    const engine::Json& kinds = itemRow.contains("materialType") ? itemRow["materialType"] : engine::Json();
    // Grades from the parameters or an earlier start must not count towards this one.
    matGradeLevel.clear();
    // The id list alone sets how many materials are taken; a missing kind counts as "material" and
    // a missing amount as 0.
    const std::size_t count = ids.is_array() ? ids.size() : 0;
    for (std::size_t i = 0; i < count; ++i) {
        const engine::Json& kindEntry = entryAt(kinds, i);
        const std::string kind = kindEntry.is_string() ? kindEntry.get<std::string>() : "material";
        const int id = wholeOf<int>(entryAt(ids, i), 0, std::numeric_limits<int>::max()).value_or(0);
        const int each = wholeOf<int>(entryAt(amounts, i), 0, std::numeric_limits<int>::max()).value_or(0);
        // A recipe amount of 3 for a job of 2 asks for 6 units. The value returned is kept as this
        // material's grade.
        matGradeLevel.push_back(_model.currentPlayer->removeItemForCrafting(kind, id, each * amount));
    }
}

void Craft::generateItem() {
    if (isEquipment()) {
        // The stats are settled before the item goes into the inventory.
        _model.determineStats(*this, crafterLevel);
        _model.currentPlayer->addItemToInventory(*this);
        if (itemSlot == 1)
            ++_model.currentPlayer->totalWeaponCrafted;
        else
            ++_model.currentPlayer->totalArmorCrafted;
    }
    // Set for other item types too: 12 per unit and an amount of 3 give 36.
    expGain = numberAt(row(), "experience").value_or(0) * amount;
}

void Craft::endCraft() {
    _model.addExperience(*crafter, expGain);
    crafter->isCrafting = false;
    crafter->craftStatus = 0;
}

engine::Json Craft::returnSaveData() const {
    engine::Json record = isEquipment() ? _model.returnStatData(*this) : engine::Json::object();
    if (!record.is_object()) record = engine::Json::object();
    // Written after the stat data, so the job's value wins where both use a key. The constructor
    // works out endTime and isRunning again from startTime and craftTime.
    record["id"] = itemID;
    record["itemType"] = itemType;
    record["amount"] = amount;
    record["startTime"] = startTime;
    record["craftTime"] = craftTime;
    record["grade"] = grade;
    return record;
}

int CreateRandomStat(const std::array<int, 3>& r) {
    // With 30, 5, 10, a first draw of 30 goes on to draw from 5 to 10, while 31 gives 0.
    if (engine::Random::between(0, 100) > r[0]) return 0;
    return static_cast<int>(engine::Random::between(r[1], r[2]));
}

} // namespace game::legacy
