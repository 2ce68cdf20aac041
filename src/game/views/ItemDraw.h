#pragma once
#include <memory>

#include "engine/display/Group.h"
#include "engine/display/TextObject.h"
#include "game/economy/Consumable.h"
#include "game/economy/IAPItem.h"
#include "game/economy/Item.h"
#include "game/economy/Material.h"
#include "game/economy/Recipe.h"
#include "game/economy/Scroll.h"
#include "game/views/ItemIconGroup.h"
#include "game/views/TouchHandler.h"

namespace game {

class Crafter;

// How items are drawn: their 80-unit icons and their info cards. Each is inserted into `group` (the
// stage when null) and returned; the caller keeps it, the item keeps nothing.

// The icon of the item's kind. With `onEvent` every touch goes to it; `id` is carried by the touch
// button (the sale slot number on the shop). isRecipe and useTemp are read by stacks only: a
// material's isRecipe shows "held/tempAmnt" and counts from tempAmnt, useTemp shows tempAmnt alone
// (and wins); a consumable's isRecipe shows "held/amount", held being the units of that name in the
// running game's item list. A crafter tool's icon tints its rounded touch area yellow while pressed.
ItemIconGroupPtr newIcon(const ItemPtr& item, float x, float y, engine::Group* group,
                         TouchHandler onEvent = nullptr, int id = 0, float scale = 1, bool isRecipe = false,
                         bool useTemp = false);

// The info card of the item's kind, scaled by scale: a reward's small card with its amount, a
// material's with its bonus line, a consumable's with its descriptions, a scroll's large card (never
// scaled), a tool's with its description. isCustomer adds a stack's units beside the picture. An
// equipment's own cards are EquipmentCard's.
engine::GroupPtr newCard(Item& item, float x, float y, engine::Group* group, float scale = 1,
                         bool isCustomer = false);
// The small card of a scroll on the chest, results and parked-reward screens, scaled by scale.
engine::GroupPtr newSmallScrollCard(Scroll& scroll, float x, float y, engine::Group* group, float scale = 1);
// The template card of the crafting menu. The card's touch area carries `name` and hands touches
// to onEvent; with hasRecipes the "Recipe" button's area carries `type` (both the template name)
// and hands touches to onEvent2.
engine::GroupPtr newRecipeCard(Recipe& recipe, float x, float y, engine::Group* group, TouchHandler onEvent,
                               TouchHandler onEvent2, bool hasRecipes, const Crafter* crafter);

// The amount shown on a material's icon: adds amnt to the number it counts from and shows it, or
// with isRecipe "held/count". Display only: neither amount nor tempAmnt changes.
void updateAmountText(ItemIconGroup& icon, const Material& material, double amnt, bool isRecipe = false);
// A consumable's icon shows the stack's amount again, in the form it was built with.
void showAmount(ItemIconGroup& icon, const Consumable& consumable);

// Shrinks a name text in steps of 2 from 34 down to 24 until it is at most 220 units wide.
void adjustNameSize(engine::TextObject& textObject);

} // namespace game
