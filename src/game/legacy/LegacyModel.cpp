/*
 * Fills a LegacyModel from the running game and tells whether a model also carries the earlier
 * item model. The functions set by live() capture nothing and look up the world or player at each
 * call, so a copied model still answers with the current state. Crafter questions go through
 * crafterAt, which turns a place in the list into a crafter.
 */
#include "game/legacy/LegacyModel.h"

#include "game/economy/Crafter.h"
#include "game/economy/Material.h"
#include "game/economy/Player.h"
#include "game/navigation/Shell.h"

namespace game::legacy {

// The order matters: currentPlayer is tested before its two calls are read through it. A model
// from live() answers false, because itemData and the pieces after it stay empty there.
bool LegacyModel::hasOldModel() const {
    return now && itemData && equipmentItemSlot && itemStartGrade && craftGradeSpeed && crafterArray &&
           currentPlayer && currentPlayer->removeItemForCrafting && currentPlayer->addItemToInventory &&
           analytics && setNotification && addExperience && determineStats && returnStatData && itemLevel;
}

namespace {

// Ids count from 1, so id 3 reads index 2; 0, negative ids and ids past the end give null. The
// list keeps ownership, so use the pointer at once and don't store it.
game::Crafter* crafterAt(int crafterID) {
    auto& list = game::world().crafterList;
    if (crafterID < 1 || crafterID > static_cast<int>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(crafterID - 1)].get();
}

} // namespace

LegacyModel LegacyModel::live() {
    LegacyModel model;
    model.now = [] { return game::world().now(); };
    model.getMaterialWithSlot = [](const std::string&) {
        std::vector<LegacyMaterial> materials;
        for (const auto& stack : game::player().materialList)
            if (stack) materials.push_back(LegacyMaterial::fromStack(*stack));
        return materials;
    };
    model.uniqueList = [](int) { return std::vector<std::vector<std::string>>{}; };
    model.testLegendary = [](const std::vector<std::string>&, int) { return LegendaryTest{}; };
    // With several stacks of one name, the first in the list answers.
    model.getMaterial = [](const std::string& id) -> std::optional<LegacyMaterial> {
        for (const auto& stack : game::player().materialList)
            if (stack && stack->name == id) return LegacyMaterial::fromStack(*stack);
        return std::nullopt;
    };
    model.crafterName = [](int crafterID) -> std::optional<std::string> {
        if (auto* crafter = crafterAt(crafterID)) return crafter->name;
        return std::nullopt;
    };
    model.unlockedCraft = [](int crafterID) {
        auto* crafter = crafterAt(crafterID);
        return crafter ? crafter->templates : std::vector<std::string>{};
    };
    // An empty recipe contains no material, so the four-slot unique test in MaterialSlots leaves
    // the bonus alone.
    model.getUniqueRecipe = [](int) { return std::vector<std::string>{}; };
    // A crafter holding a craft would lose it to a second one.
    model.canCraft = [](int crafterID) {
        auto* crafter = crafterAt(crafterID);
        return crafter && !crafter->hasCraft;
    };
    // Tests hasCraft again itself, so a call made without canCraft, or for an unknown crafter,
    // does nothing.
    model.startCraft = [](int crafterID, CraftSpec& request) {
        if (auto* crafter = crafterAt(crafterID); crafter && !crafter->hasCraft) crafter->startCraft(request);
    };
    // The live crafter has one specialty, at its crafter level.
    model.specialtyLevel = [](const Crafter& crafter, const std::string& specialty) {
        return crafter.className == specialty ? crafter.level : 0;
    };
    model.selectMastery = [](Crafter& crafter, const std::string& specialty) {
        crafter.mastery = specialty;
        game::world().markDirty();
    };
    return model;
}

} // namespace game::legacy
