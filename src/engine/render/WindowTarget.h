#pragma once
#include "engine/render/RenderTarget.h"

struct SDL_Window;

namespace engine {

// The game's desktop window: resizable, accelerated with vsync when the machine has it,
// software otherwise. Throws std::runtime_error when no window can be opened.
class WindowTarget : public RenderTarget {
public:
    static constexpr const char* TITLE = "Brannock Heroes";
    static constexpr int PREFERRED_WIDTH = 1334;
    static constexpr int PREFERRED_HEIGHT = 750;

    WindowTarget();
    ~WindowTarget() override;

    SDL_Renderer* renderer() const override { return _renderer; }
    bool isHeadless() const override { return false; }
    void windowSize(int& w, int& h) const override;

    SDL_Window* window() const { return _window; }
    bool isAccelerated() const { return _accelerated; }

    // The largest window of the content's shape, up to the preferred size, that fits in the given area.
    static void initialSize(int usableWidth, int usableHeight, int& w, int& h);

private:
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    bool _accelerated = false;
};

} // namespace engine
