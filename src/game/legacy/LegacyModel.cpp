#include "game/legacy/LegacyModel.h"

namespace game::legacy {

bool LegacyModel::hasOldModel() const {
    return now && itemData && equipmentItemSlot && itemStartGrade && craftGradeSpeed && crafterArray &&
           currentPlayer && currentPlayer->removeItemForCrafting && currentPlayer->addItemToInventory &&
           analytics && setNotification && addExperience && determineStats && returnStatData && itemLevel;
}

} // namespace game::legacy
