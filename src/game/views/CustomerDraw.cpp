// The drawing of Customer: the portrait of the customer screen.
#include "engine/display/Display.h"
#include "game/base/UIData.h"
#include "game/views/CharacterDraw.h"

namespace game {

engine::GroupPtr newGraphic(const Customer& customer, float x, float y, engine::Group* displayGroup) {
    namespace d = engine::display;
    auto group = std::make_shared<engine::Group>();
    group->x = x, group->y = y;
    if (auto portrait = d::newImageRect(group.get(), "Customers/" + customer.name + "_1024.png",
                                        Customer::PORTRAIT_SIZE, Customer::PORTRAIT_SIZE))
        portrait->x = -0.07f * W_;
    if (displayGroup) displayGroup->insert(group);
    return group;
}

} // namespace game
