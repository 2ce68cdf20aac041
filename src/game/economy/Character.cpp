/*
 * Fills a person's basic fields from a JSON record, keeping the default where a value is absent or
 * of the wrong type, and builds the portrait's image paths from type and class.
 */
#include "game/economy/Character.h"

namespace game {

Character::Character(const engine::Json& params) {
    if (!params.is_object()) return;
    if (params.contains("id") && params["id"].is_number_integer()) id = params["id"].get<int>();
    if (params.contains("name") && params["name"].is_string()) name = params["name"].get<std::string>();
    if (params.contains("image") && params["image"].is_string()) image = params["image"].get<std::string>();
}

std::pair<std::string, std::string> Character::portraitImages() const {
    if (type == "Hero")
        return {"Heroes/Framed_" + className + ".png", "Heroes/Framed_" + className + "_over.png"};
    if (type == "Crafter")
        return {"Crafters/" + className + "_Framed.png", "Crafters/" + className + "_Framed_Over.png"};
    if (type == "Worker") return {"Crafters/Crafter_Frame.png", "Crafters/Crafter_Frame_over.png"};
    // Any other type, including the empty default, has no portrait art.
    return {"", ""};
}

} // namespace game
