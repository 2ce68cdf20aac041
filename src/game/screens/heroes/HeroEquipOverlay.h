#pragma once
#include <memory>
#include <vector>

#include "engine/display/ScrollView.h"
#include "game/screens/KitScreen.h"
#include "game/screens/heroes/HeroEquipArgs.h"

namespace game {

// Changes what a hero wears in one place: the worn item, a strip of the inventory's items that fit
// the place and the class, the picked one and the difference; "Equip" swaps them.
class HeroEquipOverlay : public KitScreen {
public:
    using Args = HeroEquipOverlayArgs;
    static constexpr float CARD_SCALE = 0.9f;
    // The worn and the picked card stand this far either side of the middle (of the width), so the
    // arrow between them, at its size here, covers the lines of neither.
    static constexpr float CARD_OFFSET = 0.26f;
    static constexpr float ARROW_WIDTH = 45, ARROW_HEIGHT = 40;
    static constexpr float ICON_STEP = 0.135f; // of the width

    struct Candidate {
        EquipmentPtr item;
        std::size_t invID = 0; // its place in the inventory at opening
    };
    // The inventory's items of that kind the class may wear, in list order; the level is no filter.
    static std::vector<Candidate> candidates(const Hero& hero, const std::string& slotType);

    void show(const engine::SceneEvent& e) override;
    void hide(const engine::SceneEvent& e) override;

    const std::vector<Candidate>& candidateList() const { return _candidates; }
    std::shared_ptr<engine::ScrollView> strip() const { return _strip; }

private:
    void pick(std::size_t index);
    void equip();

    Args _args;
    EquipmentPtr _item;
    std::vector<Candidate> _candidates;
    std::optional<std::size_t> _picked;
    engine::GroupPtr _cards, _newCard, _bar, _arrow;
    std::shared_ptr<engine::ScrollView> _strip;
    engine::DisplayObjectPtr _selector;
    std::vector<engine::DisplayObjectPtr> _icons;
};

// An item's card for an equip screen: scaled to 0.9 in a group, over a rectangle that swallows touches.
engine::GroupPtr equipCard(Equipment& item, float x, float y, engine::Group* into);

} // namespace game
