#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/display/Group.h"
#include "engine/display/ImageObject.h"
#include "engine/display/Shapes.h"
#include "engine/scene/Scene.h"
#include "game/legacy/crafting/LegacyMaterial.h"

// Pieces the earlier crafting scenes share.
namespace game::legacy {

// An empty square box with a cream border.
engine::RectPtr frameBox(engine::Group* group, float x, float y, float size);
// The empty square of a material slot or list entry; onEnded runs when a touch ends on it.
engine::RectPtr slotFrame(engine::Group* group, float x, float y, float size, std::function<void()> onEnded);
// The material's picture, the default item picture when it has none.
engine::ImagePtr materialPicture(engine::Group* group, const LegacyMaterial& material, float size);
// A bare opening parameter: under BARE_PARAM, or handed to openScreen as the arguments.
std::optional<int> bareParam(const engine::SceneEvent& e);

} // namespace game::legacy
