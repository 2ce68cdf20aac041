/*
 * Translates the option enums into the strings that SceneManager passes on: effect names for the
 * scene request and sound names for the audio lookup. Neither switch has a default, which lets a
 * compiler warn when a new enumerator has no case; the final return covers a value outside the
 * enum.
 */
#include "game/navigation/SceneOptions.h"

namespace game {

// The result points to a string literal, so it stays valid for the whole run.
const char* effectName(SceneEffect effect) {
    switch (effect) {
    case SceneEffect::None:
        return "";
    case SceneEffect::Fade:
        return "fade";
    case SceneEffect::SlideLeft:
        return "slideLeft";
    case SceneEffect::SlideRight:
        return "slideRight";
    case SceneEffect::ZoomOutIn:
        return "zoomOutIn";
    case SceneEffect::ZoomOutInFade:
        return "zoomOutInFade";
    case SceneEffect::ZoomInOutFade:
        return "zoomInOutFade";
    }
    return "";
}

const char* soundName(SceneSound sound) {
    switch (sound) {
    case SceneSound::None:
        return "";
    case SceneSound::BackClick:
        return "backClickSound";
    case SceneSound::DefaultClick:
        return "defaultClickSound";
    case SceneSound::Craft:
        return "craftSound";
    case SceneSound::Gold:
        return "goldSound";
    case SceneSound::Pickup:
        return "pickupSound";
    case SceneSound::Destroy:
        return "destroySound";
    case SceneSound::Swipe:
        return "swipeSound";
    }
    return "";
}

} // namespace game
