#pragma once
#include <memory>
#include <string>

#include "engine/display/Shapes.h"
#include "game/ui/ButtonBase.h"

namespace game {

// A row of the options screen: a dark caption plate on the left and, at (x, y), a small button
// with its own text. Every phase of the button goes to the function; changeText relabels the button.
class OptionsRow : public ButtonBase {
public:
    static std::shared_ptr<OptionsRow> create(float x, float y, engine::Group* group, TouchFunction fn,
                                              const std::string& caption, const std::string& buttonText);

    engine::RectPtr plate;
    engine::TextPtr caption;

private:
    OptionsRow() = default;
};

} // namespace game
