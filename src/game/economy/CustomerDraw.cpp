// The drawing operation of Customer: the portrait of the customer screen.
#include "engine/display/Display.h"
#include "game/base/UIData.h"
#include "game/economy/Customer.h"

namespace game {

engine::GroupPtr Customer::newGraphic(float x, float y, engine::Group* displayGroup, TouchHandler,
                                      TouchHandler, float) {
    namespace d = engine::display;
    auto group = std::make_shared<engine::Group>();
    group->x = x, group->y = y;
    // Without a picture the group stays empty, yet it is still kept in graphic and returned.
    if (auto portrait =
            d::newImageRect(group.get(), "Customers/" + name + "_1024.png", PORTRAIT_SIZE, PORTRAIT_SIZE))
        portrait->x = -0.07f * W_;
    // With a null displayGroup the new group has no parent, so the caller has to insert it before
    // it can show.
    if (displayGroup) displayGroup->insert(group);
    graphic = group;
    return group;
}

} // namespace game
