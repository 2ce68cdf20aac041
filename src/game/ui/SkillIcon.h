#pragma once
#include <optional>
#include <string>

#include "engine/display/DisplayObject.h"
#include "engine/display/Group.h"

namespace game {

// The picture of a skill, with its fallbacks.
class SkillIcon {
public:
    static constexpr const char* DEFAULT_PICTURE = "Skills/Default_Skill.png";
    static constexpr const char* DEFAULT_ANIMATION = "Skills/Attack_256.png";

    struct Params {
        std::optional<std::string> image;        // the skill picture
        std::optional<std::string> skillName256; // a large animation picture, when image is absent
        float size = 72;
        engine::Group* parent = nullptr; // not inserted when null
        float x = 0, y = 0;
    };

    // image -> "Skills/Default_Skill.png", or "Skills/" + skillName256 + "_256.png" ->
    // "Skills/Attack_256.png"; a plain size-by-size rectangle when neither loads.
    static engine::DisplayObjectPtr newSkillIcon(const Params& params);
};

} // namespace game
