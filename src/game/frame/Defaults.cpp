/*
 * Supplies what a game starts with: music and sound handles, the animation speed table, the
 * customers and the player. The loaders keep handles in app.sounds and register most of them with
 * the audio system by name, so they can be reached either way. The create functions write straight
 * into app.world, and a new game calls them for the customers first and then the player.
 */
#include "game/frame/Defaults.h"

#include "engine/audio/Audio.h"
#include "engine/runtime/Runtime.h"
#include "game/economy/Player.h"
#include "game/frame/GameApp.h"

namespace game {

const DEFAULT::Features DEFAULT::FEATURES{};

// GameObject::updateSpeedMod reads this at position animationSpeed - 1, so speed 2 gives 0.9. The
// number of entries also sets where the speed wraps round.
const std::vector<double>& DEFAULT::animationSpeedMods() {
    static const std::vector<double> mods = {1.2, 0.9, 0.6};
    return mods;
}

// Labels match the modifiers by position, so both lists must keep the same length and order.
const std::vector<std::string>& DEFAULT::animationTexts() {
    static const std::vector<std::string> texts = {"Slow", "Normal", "Fast"};
    return texts;
}

// Music is opened with loadStream, while the short effects in loadSFX use loadSound. Each
// registered name repeats its field's name.
void DEFAULT::loadMusic(GameApp& app) {
    auto& audio = app.runtime().audio();
    auto& s = app.sounds;
    s.backgroundMusic = audio.loadStream("Music/Medieval_Fair.mp3");
    s.battleMusic = audio.loadStream("Music/Grand Battle Loop.wav");
    s.battleIntro = audio.loadStream("Music/Grand Battle Intro.wav");
    s.questMusic = audio.loadStream("Music/Quest Loop.mp3");
    s.battleVictory = audio.loadStream("Music/Battle Victory-16.wav");
    s.battleLost = audio.loadStream("Music/Battle Lost-16.wav");
    audio.registerHandle("backgroundMusic", s.backgroundMusic);
    audio.registerHandle("battleMusic", s.battleMusic);
    audio.registerHandle("battleIntro", s.battleIntro);
    audio.registerHandle("questMusic", s.questMusic);
    audio.registerHandle("battleVictory", s.battleVictory);
    audio.registerHandle("battleLost", s.battleLost);
}

void DEFAULT::loadSFX(GameApp& app) {
    auto& audio = app.runtime().audio();
    auto& s = app.sounds;
    s.backClickSound = audio.loadSound("SFX/sfx_Click_Back.mp3");
    s.defaultClickSound = audio.loadSound("SFX/sfx_Click_Main.mp3");
    s.craftSound = audio.loadSound("SFX/sfx_Craft.mp3");
    s.goldSound = audio.loadSound("SFX/sfx_Gold.mp3");
    s.pickupSound = audio.loadSound("SFX/sfx_Pick_Up.mp3");
    s.destroySound = audio.loadSound("SFX/sfx_Destroy_Item.mp3");
    s.swipeSound = audio.loadSound("SFX/sfx_Swipe.mp3");
    audio.registerHandle("backClickSound", s.backClickSound);
    audio.registerHandle("defaultClickSound", s.defaultClickSound);
    audio.registerHandle("craftSound", s.craftSound);
    audio.registerHandle("goldSound", s.goldSound);
    audio.registerHandle("pickupSound", s.pickupSound);
    audio.registerHandle("destroySound", s.destroySound);
    audio.registerHandle("swipeSound", s.swipeSound);
    audio.setVolume(3, 0.25);
    // This sound is kept under a key in audioData instead of a field of its own, and is not
    // registered by name.
    s.audioData["sfx_Attack"] = audio.loadSound("SFX/sfx_Metal_Impact.mp3");
}

// Ids follow the order of the names, from 1 for the first to 8 for the last. The list is appended
// to, not cleared, so a second call would repeat the ids.
void DEFAULT::createCustomers(GameApp& app) {
    int id = 1;
    for (const char* name : {"Renault", "Boris", "Sophia", "Elzar", "Arthur", "Metzen", "Reeve", "Igrit"}) {
        auto c = std::make_shared<Customer>();
        c->id = id++;
        c->name = name;
        app.world.customerList.push_back(c);
    }
}

void DEFAULT::createPlayer(GameApp& app) {
    engine::Json params;
    // A debug build starts with 50000 gold and firstQuest off, other builds with 2000 and
    // firstQuest on.
    params["gold"] = DEBUG_MODE ? 50000 : 2000;
    app.world.player = std::make_shared<Player>(params);
    app.world.firstQuest = !DEBUG_MODE;
}

} // namespace game
