#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/Group.h"
#include "engine/display/ImageObject.h"
#include "engine/display/Shapes.h"
#include "engine/display/TextObject.h"
#include "game/content/RecipeData.h"
#include "game/economy/Item.h"
#include "game/views/TouchHandler.h"

namespace game {

class Equipment;

// The two cards of an equipment item: the info card every single-item screen shows, with the hooks
// the crafting screens update it through while a recipe is composed, and the small known-recipe
// card of the recipe list. The caller keeps the card; the item keeps nothing.
class EquipmentCard : public engine::Group {
public:
    static constexpr float WIDTH = 330;
    static constexpr float HEIGHT = 180;
    static constexpr float KNOWN_WIDTH = 190;
    static constexpr float KNOWN_HEIGHT = 170;
    static constexpr float KNOWN_BUTTON_WIDTH = 180;
    static constexpr int BONUS_LIMIT = 4;
    static constexpr int KNOWN_BONUS_LIMIT = 3;
    static constexpr std::size_t KNOWN_NAME_LENGTH = 6;
    static constexpr float NAME_SIZE = 34;
    static constexpr float SUFFIX_NAME_SIZE = 32;

    // The base-stat line. notRecipe gives the normal form: one more blank between entries, and a
    // weapon's crit when it has one; the recipe form has neither.
    static std::string compileBaseStats(const Equipment& item, bool notRecipe = false);
    // 'name' +level of an item skill; the passive flag is not shown. None gives '' +1.
    static std::string compileItemSkill(const std::optional<ItemSkill>& skill);
    // "Mrd", "Stk", "Shm", "Clr", "Drk", "All"; the class itself for any other.
    static std::string classLabel(const std::string& heroClass);

    // The 330 by 180 info card at (x, y), inserted into displayGroup (the stage when null). With onEvent an
    // invisible button over the card hands it every touch; without it the card takes none. `id` is not used.
    // The card is never scaled.
    static std::shared_ptr<EquipmentCard> newGraphic(Equipment& item, float x, float y,
                                                     engine::Group* displayGroup,
                                                     TouchHandler onEvent = nullptr, int id = 0,
                                                     bool notRecipe = true);
    // The 190 by 170 known-recipe card; its button carries the item's name, subType and id.
    static std::shared_ptr<EquipmentCard> knownRecipeCard(Equipment& item, float x, float y,
                                                          engine::Group* displayGroup,
                                                          TouchHandler onEvent = nullptr, int id = 0);

    // ---- Hooks of the info card ----
    // The bonus line from the stats; the skill line from the skill (empty without), after the
    // entries that did not fit the bonus line.
    void updateBonusStats(const StatTable& stats, const std::optional<ItemSkill>& skill = std::nullopt);
    // The base-stat line and the level text again from the item as it is now.
    void updateBaseStats(bool notRecipe = false);
    // The name and its shadow, fitted again from the card's name size.
    void updateName(const std::string& nameText);
    // A new rarity frame and picture over the icon's place, and the background of that rarity.
    void updateImage(const std::string& image, int rarity = 1);

    // The pieces, for the hooks and for a look from the screens.
    engine::ImagePtr background;
    engine::TextPtr qualityText;
    engine::TextPtr nameShadow;
    engine::TextPtr nameText;
    engine::TextPtr suffixShadow;
    engine::TextPtr suffixText;
    engine::TextPtr levelText;
    std::vector<engine::TextPtr> classTexts;
    engine::TextPtr baseStatText;
    engine::TextPtr bonusStatText;
    engine::TextPtr skillText;
    engine::RectPtr button;
    // What updateImage drew last; null before.
    engine::ImagePtr imageFrame;
    engine::ImagePtr imagePicture;

private:
    explicit EquipmentCard(std::weak_ptr<Item> item) : _item(std::move(item)) {}
    std::shared_ptr<Equipment> item() const;
    void setBonusAndSkill(const StatTable& stats, const std::optional<ItemSkill>& skill);

    std::weak_ptr<Item> _item;
    bool _isKnownCard = false;
    float _nameSize = NAME_SIZE;
    float _iconX = 0, _iconY = 0;
    std::string _backgroundPrefix;
    float _backgroundWidth = WIDTH, _backgroundHeight = HEIGHT;
    float _backgroundX = 0, _backgroundY = 0;
};

using EquipmentCardPtr = std::shared_ptr<EquipmentCard>;

} // namespace game
