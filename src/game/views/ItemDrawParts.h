#pragma once
// The pieces the item views share; for the views' own files.
#include <memory>
#include <string>

#include "engine/display/DisplayObject.h"
#include "engine/display/Group.h"
#include "game/economy/Consumable.h"
#include "game/economy/IAPItem.h"
#include "game/economy/Item.h"
#include "game/economy/Material.h"
#include "game/economy/Scroll.h"
#include "game/views/ItemIconGroup.h"
#include "game/views/TouchHandler.h"

namespace game::itemdraw {

// Into `group`, or onto the stage when there is none.
void insertInto(engine::Group* group, const engine::DisplayObjectPtr& obj);
// An empty icon group at (x, y) carrying the item's name.
ItemIconGroupPtr newIconGroup(const ItemPtr& item, float x, float y);
// The item's picture in its frame, at icon size.
void newIconPicture(Item& item, ItemIconGroup& iconGroup);
// The default touch, the name and id on the touch button, the scale; then inserted.
void finishIcon(Item& item, const ItemIconGroupPtr& iconGroup, engine::Group* group, TouchHandler onEvent,
                int id, float scale);
// Where the picture sits on the info cards.
float cardIconX();
float cardIconY();
// The picture of the item on an info card.
void newCardPicture(Item& item, engine::Group& card);
// The small info card, with the background of the item's rarity and its picture.
engine::GroupPtr newSmallCard(Item& item, float x, float y);
// The name with its shadow; `fit` shrinks it to the name width limit.
void newCardTitle(const Item& item, engine::Group& card, float nameX, float nameY, bool fit = true);
// A stack's units beside the picture on an info card.
void newCardStackAmount(engine::Group& card, int amount);
// A line of text under the name.
void newCardLine(engine::Group& card, const std::string& text, float x, float y);

// The icons and cards of each kind.
ItemIconGroupPtr newRewardIcon(const ItemPtr& item, float x, float y, engine::Group* group,
                               TouchHandler onEvent, int id, float scale);
engine::GroupPtr newRewardCard(Item& item, float x, float y, engine::Group* group, float scale);
ItemIconGroupPtr newMaterialIcon(const std::shared_ptr<Material>& material, float x, float y,
                                 engine::Group* group, TouchHandler onEvent, int id, float scale,
                                 bool isRecipe, bool useTemp);
engine::GroupPtr newMaterialCard(Material& material, float x, float y, engine::Group* group, float scale,
                                 bool isCustomer);
ItemIconGroupPtr newConsumableIcon(const std::shared_ptr<Consumable>& consumable, float x, float y,
                                   engine::Group* group, TouchHandler onEvent, int id, float scale,
                                   bool isRecipe);
engine::GroupPtr newConsumableCard(Consumable& consumable, float x, float y, engine::Group* group,
                                   float scale, bool isCustomer);
engine::GroupPtr newScrollCard(Scroll& scroll, float x, float y, engine::Group* group);
ItemIconGroupPtr newToolIcon(const std::shared_ptr<IAPItem>& tool, float x, float y, engine::Group* group,
                             TouchHandler onEvent, int id, float scale);
engine::GroupPtr newToolCard(IAPItem& tool, float x, float y, engine::Group* group, float scale);

} // namespace game::itemdraw
