#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/display/Shapes.h"
#include "game/ui/ButtonBase.h"

namespace game {

// A dark chip naming a stat, for sorting lists by it. Every phase goes to the function; the touch
// area carries `stat` and `setActive` (a std::function<void()> that toggles the yellow highlight),
// which the owner calls from its function. It starts inactive.
class SortChip : public ButtonBase {
public:
    static constexpr float RADIUS = 12;

    static std::shared_ptr<SortChip> create(float x, float y, engine::Group* group, const std::string& stat,
                                            TouchFunction fn);

    void setActive();
    bool isActive() const { return _active; }

    engine::RectPtr plate;
    engine::RectPtr highlight;

private:
    SortChip() = default;
    bool _active = false;
};

} // namespace game
