#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/display/DisplayObject.h"

namespace engine {

// A picture cut into a fixed grid of frames, numbered row-major from 1.
struct ImageSheet {
    std::string path;
    int frameWidth = 0, frameHeight = 0;
    int numFrames = 0;
    int sheetWidth = 0, sheetHeight = 0; // the picture's size in pixels; 0 = read from the file
    int columns() const { return frameWidth > 0 && sheetWidth > 0 ? sheetWidth / frameWidth : 1; }
};
using ImageSheetPtr = std::shared_ptr<ImageSheet>;

struct SpriteSequence {
    std::string name;
    int start = 1;
    int count = 1;
    double time = 0;   // ms for the whole sequence; 0 = one frame per frame event
    int loopCount = 0; // 0 = forever
};

class SpriteObject : public DisplayObject {
public:
    SpriteObject(ImageSheetPtr sheet, std::vector<SpriteSequence> sequences);

    const ImageSheetPtr& sheet() const { return _sheet; }
    void setSequence(const std::string& name);
    void setFrame(int indexInSequence); // 1-based within the sequence
    void play();
    void pause();
    bool isPlaying() const { return _playing; }
    const std::string& sequence() const { return _sequence.name; }
    int frame() const { return _frameInSequence; }     // 1-based within the sequence
    int sheetFrame() const { return _sequence.start + _frameInSequence - 1; }
    void update(double nowMs); // called each frame by the engine
    std::function<void(const std::string& phase)> onSprite; // "began", "next", "loop", "ended"

private:
    double frameMs() const;
    ImageSheetPtr _sheet;
    std::vector<SpriteSequence> _sequences;
    SpriteSequence _sequence;
    int _frameInSequence = 1;
    bool _playing = false;
    double _startMs = -1;
    int _loopsDone = 0;
};

using SpritePtr = std::shared_ptr<SpriteObject>;

} // namespace engine
