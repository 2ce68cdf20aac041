#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/TextObject.h"
#include "game/legacy/LegacyModel.h"
#include "game/legacy/crafting/MaterialReceiver.h"
#include "game/screens/KitScreen.h"

namespace game::legacy {

// The earlier material picker: the player's materials for a slot, ten a page, one chosen and
// handed to the scene beneath when the picker closes after "Add".
class AddMaterialOverlay : public KitScreen {
public:
    struct Args {
        std::string itemType;
        int itemSlot = 1;
        SlotRecords materials;
    };
    static constexpr int PER_PAGE = 10;
    static constexpr int PER_ROW = 5;
    static constexpr float FRAME = 60;
    static constexpr float ICON = 50;
    static constexpr float CARD_ICON = 100;
    static constexpr float GRID_STEP = 72;
    static constexpr Spot GRID_FIRST{0.4f, 0.33f};
    static constexpr Spot CARD_AT{0.2f, 0.4f};
    static constexpr Spot CONFIRM_AT{0.2f, 0.75f};
    static constexpr Spot CENTRE{0.5f, 0.5f};
    static constexpr Extent PANEL{0.82f, 0.8f};
    static constexpr engine::Color GREY{0.5f, 0.5f, 0.5f, 1};
    static constexpr engine::Color RED{1, 0, 0, 1};

    explicit AddMaterialOverlay(LegacyModel model) : _model(std::move(model)) {}
    void show(const engine::SceneEvent& e) override;
    void hide(const engine::SceneEvent& e) override;

    // What a player sees of the state, for the tests.
    int currPage() const { return _currPage; }
    int pageCount() const;
    // The highest slot holding a material of that list entry's name, if any.
    std::optional<int> markOf(std::size_t index) const { return _marks.at(index); }

private:
    void draw();
    void drawGrid();
    void select(std::size_t index);
    void turn(int by);

    LegacyModel _model;
    Args _args;
    std::vector<LegacyMaterial> _materialList;
    std::vector<std::optional<int>> _marks;
    int _currPage = 1;
    std::optional<std::size_t> _itemSelected;
    bool _isAdded = false;
    engine::GroupPtr _grid;
    engine::GroupPtr _selection;
    engine::TextPtr _confirmLabel;
};

} // namespace game::legacy
