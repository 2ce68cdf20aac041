#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/Group.h"
#include "engine/display/ImageObject.h"
#include "engine/display/Shapes.h"
#include "engine/display/TextObject.h"
#include "engine/scene/Scene.h"
#include "game/economy/EquipmentParams.h"
#include "game/legacy/crafting/LegacyMaterial.h"
#include "game/legacy/crafting/MaterialSlots.h"

// Pieces the earlier crafting scenes share.
namespace game::legacy {

struct LegacyModel;

// An empty square box with a cream border.
engine::RectPtr frameBox(engine::Group* group, float x, float y, float size);
// The empty square of a material slot or list entry; onEnded runs when a touch ends on it.
engine::RectPtr slotFrame(engine::Group* group, float x, float y, float size, std::function<void()> onEnded);
// The material's picture, the default item picture when it has none.
engine::ImagePtr materialPicture(engine::Group* group, const LegacyMaterial& material, float size);
// A recorded attempt's four materials as icons, two rows of two about (0, y) of the group.
void attemptIcons(engine::Group* group, const std::vector<std::string>& attempt, const LegacyModel& model,
                  float icon, float y);
// The preview item of the slots: the template with the slots' bonus, rarity and synergy skill.
EquipmentParams previewParams(const MaterialSlots& item);
// The rosters' way out: the whole view zooms towards portrait n (from 1) over 150 ms, to alpha 0.2,
// x = -0.7 W (n - 1), y = -1.5 H and scale 4; `then` runs when the zoom ends.
void zoomTowards(const engine::GroupPtr& view, int n, std::function<void()> then);
// Puts a zoomed view back as it stood.
void unzoom(engine::Group& view);
// A title with a line under it.
void underlinedTitle(engine::Group* group, const std::string& text, float x, float y, float size);
// The back button of the crafter mock-ups, to the crafter hub.
void backToCrafters(engine::Group* group);
// A confirm box as a layer of its own on top of the stage, so it outlives the overlay beneath: a
// backdrop whose release removes it and a panel that swallows touches, centred.
engine::GroupPtr popupBox(float width, float height, const engine::Color& color);
// What removes such a box, if it still stands; it holds no box.
std::function<void()> boxRemover(const engine::GroupPtr& box);
// A title on a dark plate sized to its text.
engine::TextPtr platedTitle(engine::Group* group, const std::string& text, float x, float y, float size);
// A bare opening parameter: under BARE_PARAM, or handed to openScreen as the arguments.
std::optional<int> bareParam(const engine::SceneEvent& e);

} // namespace game::legacy
