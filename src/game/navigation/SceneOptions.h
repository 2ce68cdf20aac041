#pragma once
#include <chrono>

namespace game {

// A full screen, or a modal overlay over the full screen on show.
enum class ScreenKind { Scene, Overlay };

// The scene library's effects.
enum class SceneEffect { None, Fade, SlideLeft, SlideRight, ZoomOutIn, ZoomOutInFade, ZoomInOutFade };

// The loaded sounds a change can play.
enum class SceneSound { None, BackClick, DefaultClick, Craft, Gold, Pickup, Destroy, Swipe };

// Whether the scene logger of the crash report records the request. The game logs every request
// but the few a screen makes of the scene manager itself (the shop front's exit question); the
// back action's own changes are never logged.
enum class SceneLog { Logged, Unlogged };

// How a screen is opened.
struct SceneOptions {
    ScreenKind kind = ScreenKind::Scene;
    SceneEffect effect = SceneEffect::Fade;
    std::chrono::milliseconds time{0}; // the whole effect
    SceneSound sound = SceneSound::None;
    SceneLog log = SceneLog::Logged;
};

// The scene library's name of an effect ("" for none).
const char* effectName(SceneEffect effect);
// The name the sound is loaded under ("" for none).
const char* soundName(SceneSound sound);

} // namespace game
