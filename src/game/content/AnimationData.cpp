/*
 * Says how a battle sprite sheet is cut into frames and which hit pictures battles name. A layout
 * name leads to a sheet row and to named sequences, and a sequence's start is the frame number
 * animFrameRect turns into pixels. The tables are function statics, so pointers into them stay
 * valid after the call.
 */
#include "game/content/AnimationData.h"

#include <set>

#include "game/content/AbilityData.h"
#include "game/content/EnemyData.h"

namespace game {

const std::vector<AnimSheetRow>& animSheetData() {
    // Every battle sheet: a 512 x 512 image of four 256 x 256 frames, two rows of two.
    static const std::vector<AnimSheetRow> rows = {{CHARACTER_ANIM, 256, 256, 4, 512, 512}};
    return rows;
}

const AnimSheetRow* findAnimSheet(const std::string& name) {
    for (const auto& row : animSheetData())
        if (row.name == name) return &row;
    return nullptr;
}

const std::vector<AnimSequenceRow>& animSequenceData(const std::string& layout) {
    static const std::vector<AnimSequenceRow> character = {
        {"Idle", 1, 1}, {"Attack", 2, 1}, {"Recoil", 3, 1}, {"Skill", 4, 1}};
    static const std::vector<AnimSequenceRow> none;
    return layout == CHARACTER_ANIM ? character : none;
}

const AnimSequenceRow* findAnimSequence(const std::string& layout, const std::string& sequence) {
    for (const auto& row : animSequenceData(layout))
        if (row.name == sequence) return &row;
    return nullptr;
}

AnimFrameRect animFrameRect(const AnimSheetRow& sheet, int frame) {
    if (frame < 1 || frame > sheet.numFrames || sheet.width <= 0 || sheet.height <= 0) return {};
    const int perRow = sheet.sheetContentWidth / sheet.width;
    // A sheet narrower than one frame gives 0 per row, which would divide by zero below.
    if (perRow <= 0) return {};
    // Recoil starts at frame 3: index 2 with two frames per row gives x 0, y 256.
    const int index = frame - 1;
    return {index % perRow * sheet.width, index / perRow * sheet.height, sheet.width, sheet.height};
}

std::vector<std::string> battleAnimationNames() {
    std::vector<std::string> out;
    // The set only tests for repeats; the vector keeps the order of first sight, abilities before
    // enemies.
    std::set<std::string> seen;
    auto add = [&](const std::string& name) {
        if (seen.insert(name).second) out.push_back(name);
    };
    for (const auto& row : abilityData()) {
        for (const auto& name : row.targetAnim)
            add(name);
        for (const auto& name : row.selfAnim)
            add(name);
    }
    for (const auto& row : enemyData())
        add(row.attackAnim);
    return out;
}

} // namespace game
