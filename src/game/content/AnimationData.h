#pragma once
#include <string>
#include <vector>

namespace game {

// How the frames of a battle sprite sheet are laid out: equal frames, row by row from the top left.
struct AnimSheetRow {
    std::string name;
    int width = 0; // one frame, pixels
    int height = 0;
    int numFrames = 0;
    int sheetContentWidth = 0; // the whole sheet image, pixels
    int sheetContentHeight = 0;
};

// A named run of frames of a sheet, counted from 1.
struct AnimSequenceRow {
    std::string name;
    int start = 1;
    int count = 1;
};

struct AnimFrameRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const AnimFrameRect&) const = default;
};

constexpr const char* CHARACTER_ANIM = "Character_Anim";

// animSheetData: the layouts, by name (one: "Character_Anim").
const std::vector<AnimSheetRow>& animSheetData();
const AnimSheetRow* findAnimSheet(const std::string& name);
// animSequenceData: the sequences of a layout, in order; empty for an unknown layout.
const std::vector<AnimSequenceRow>& animSequenceData(const std::string& layout);
const AnimSequenceRow* findAnimSequence(const std::string& layout, const std::string& sequence);
// The rectangle of frame `frame` (from 1) in the sheet image; all zero outside 1..numFrames.
AnimFrameRect animFrameRect(const AnimSheetRow& sheet, int frame);

// The hit pictures ("Skills/" + name + "_256.png") that the ability table's targetAnim and selfAnim and
// the enemies' attackAnim name, without repeats, in table order.
std::vector<std::string> battleAnimationNames();

} // namespace game
