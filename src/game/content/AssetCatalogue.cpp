/*
 * Builds one list of the pictures and sounds the game names by path, with kind, label and pixel
 * size, and finds entries in it. The first call of assetCatalogue runs buildCatalogue, which
 * passes a growing list through the add functions: some spell their paths out, others form them
 * from content-table rows through addContentImages. withoutRepeats then drops identical entries.
 * The list does not change after that, so the pointers findAsset returns stay valid. The path is
 * the key throughout, and assetFilePath turns it into the file name to use.
 */
#include "game/content/AssetCatalogue.h"

#include "game/content/AbilityData.h"
#include "game/content/AnimationData.h"
#include "game/content/ConsumableData.h"
#include "game/content/CrafterToolData.h"
#include "game/content/CustomerData.h"
#include "game/content/EnemyData.h"
#include "game/content/EquipmentData.h"
#include "game/content/IAPData.h"
#include "game/content/MaterialData.h"
#include "game/content/PassiveData.h"
#include "game/content/RecipeData.h"
#include "game/content/ScrollData.h"
#include "game/content/StatusData.h"

#include <set>
#include <string_view>
#include <unordered_map>

namespace game {

namespace {

using Entries = std::vector<AssetEntry>;

// Sizes are pixels, about twice the size the screens draw a picture at (content units).
// Plain arrays, so a table that builds the catalogue while it starts up finds them ready.

constexpr const char* HERO_CLASSES[] = {"Marauder", "Stalker", "Shaman", "Dark Knight", "Cleric"};
// The strings of these arrays go letter for letter into paths and labels, so rewording one also
// renames its pictures: "Blacksmithing" yields "Crafters/Blacksmithing_512.png".
constexpr const char* CRAFTER_SPECIALTIES[] = {"Blacksmithing", "Woodworking", "Armorsmithing",
                                               "Leatherworking", "Clothworking"};
constexpr const char* QUEST_REGIONS[] = {"Kuftal Cave",     "Redoro Raredo", "Dunmor Lowlands",
                                         "Aldur Highlands", "Duskfell Den",  "Ironden Fortress",
                                         "Bohyada Temple"};
constexpr const char* TIERS[] = {"Easy", "Normal", "Hard", "Very Hard", "Legendary"};
// The three craft resources, in the order of the work regions Kuftal, Tuvale, Dunmor.
constexpr const char* CRAFT_RESOURCES[] = {"Iron Ore", "Ashe Log", "Thick Hide"};
// Recipes reach rarity 6; a quality level and a suffix each add one more.
constexpr int MAX_RARITY = 8;
// Focus levels of a combatant, 0 up to 3.
constexpr int MAX_FOCUS = 3;

// Backdrops take both measures, 1334 by 750. The overlay panels take the full width but set their
// own height, for example 390 for a region's overlay.
constexpr int SCREEN_W = 1334;
constexpr int SCREEN_H = 750;

// The braces fill the entry by position: path, kind, label, width, height. The frame and rarity
// fields keep their defaults here, so sheet and rarityFamily, which need them, build their entries
// themselves.
void add(Entries& list, std::string path, AssetKind kind, int w, int h, std::string label = "") {
    list.push_back({std::move(path), kind, std::move(label), w, h});
}

// Lists the two faces of a button as separate entries, since each has its own path. Both get the
// same size and label, so the pressed face fits exactly where the normal one was.
void button(Entries& list, std::string path, std::string pressed, int w, int h, const std::string& label) {
    add(list, std::move(path), AssetKind::Button, w, h, label);
    add(list, std::move(pressed), AssetKind::ButtonPressed, w, h, label);
}

// Pairs two faces as button does, but under the portrait kinds, so code that goes by kind can tell
// a framed figure from a plain button.
void portraitButton(Entries& list, std::string path, std::string pressed, int w, int h,
                    const std::string& label) {
    add(list, std::move(path), AssetKind::Portrait, w, h, label);
    add(list, std::move(pressed), AssetKind::PortraitPressed, w, h, label);
}

// prefix + rarity + ".png" for every rarity.
void rarityFamily(Entries& list, const std::string& prefix, AssetKind kind, int w, int h) {
    // Both ends count, so one call adds eight entries: the prefix "UI/Item Icon_" gives "UI/Item
    // Icon_1.png" up to "UI/Item Icon_8.png". The number is kept twice, as text in the label and
    // as an integer in the rarity field.
    for (int r = 1; r <= MAX_RARITY; ++r) {
        AssetEntry e{prefix + std::to_string(r) + ".png", kind, std::to_string(r), w, h};
        e.rarity = r;
        list.push_back(std::move(e));
    }
}

void sheet(Entries& list, std::string path, int frameW, int frameH, int columns, int rows,
           std::string label) {
    // The image size is derived from the frames, so the two cannot disagree: 200 by 200 frames in
    // 2 columns and 1 row make a 400 by 200 image with 2 frames. There is no room for gaps or
    // margins between frames.
    AssetEntry e{std::move(path), AssetKind::SpriteSheet, std::move(label), frameW * columns, frameH * rows};
    e.frames = columns * rows;
    e.frameWidth = frameW;
    e.frameHeight = frameH;
    list.push_back(std::move(e));
}

// Combatant sheets: four 256 by 256 frames (Idle, Attack, Recoil, Skill) on a 512 by 512 sheet.
void combatantSheet(Entries& list, std::string path, std::string label) {
    // These numbers repeat the Character_Anim row of animSheetData, from which animFrameRect works
    // out where a frame lies. Change both together, or the rectangles no longer match the picture.
    sheet(list, std::move(path), 256, 256, 2, 2, std::move(label));
}

// Title bar, side tabs, the shared buttons of the interface kit and their icons.
void addInterfaceKit(Entries& list) {
    button(list, "UI/Cog.png", "UI/Cog_Over.png", 84, 84, "\u2699");
    button(list, "UI/money bag.png", "UI/money bag_Over.png", 84, 84, "$");
    add(list, "UI/Coin.png", AssetKind::Icon, 80, 80, "G");
    add(list, "UI/Key_Icon.png", AssetKind::Icon, 80, 80, "K");
    add(list, "UI/Silver_Coin.png", AssetKind::Icon, 80, 80, "S");
    add(list, "IAPs/Silver_Coin.png", AssetKind::Icon, 64, 64, "S");
    add(list, "UI/New Exclaim Tab.png", AssetKind::Panel, 112, 294, "!");

    // Buttons listed through add rather than button have no ButtonPressed entry beside them.
    add(list, "UI/Back_Button.png", AssetKind::Button, 130, 130, "\u2190");
    add(list, "UI/Forward_Button.png", AssetKind::Button, 130, 130, "\u2192");
    // The game writes its own labels on these faces.
    add(list, "UI/UI rectangle.png", AssetKind::Button, 256, 90);
    add(list, "UI/UI rectangle_Confirm.png", AssetKind::Button, 256, 90);
    add(list, "UI/UI rectangle_Cancel.png", AssetKind::Button, 256, 90);
    add(list, "UI/UI rectangle G.png", AssetKind::Button, 256, 90);
    add(list, "UI/UI rectangle_Small.png", AssetKind::Button, 176, 90);
    add(list, "UI/UI rectangle_Small_Selector.png", AssetKind::Frame, 176, 90);
    add(list, "UI/UI rectangle 2-1.png", AssetKind::Button, 200, 100);
    add(list, "UI/Confirm_Button.png", AssetKind::Button, 176, 176);
    add(list, "UI/Repeat_Button.png", AssetKind::Button, 176, 176, "\u21bb");
    add(list, "UI/Exit_Button.png", AssetKind::Button, 140, 140, "\u2715");
    add(list, "UI/Question Button.png", AssetKind::Button, 120, 120, "?");
    add(list, "UI/Circle_Arrow_2.png", AssetKind::Button, 96, 96, "\u21bb");
    // The first half of each pair completes the path and the second is the label: "Up" gives
    // "UI/Arrow_Button_Up.png" with an upward arrow.
    const std::vector<std::pair<std::string, std::string>> arrows = {
        {"Up", "\u2191"}, {"Down", "\u2193"}, {"Left", "\u2190"}, {"Right", "\u2192"}};
    for (const auto& [direction, glyph] : arrows)
        add(list, "UI/Arrow_Button_" + direction + ".png", AssetKind::Button, 120, 106, glyph);
    button(list, "UI/Crafting_Sort_Button.png", "UI/Crafting_Sort_Button_Over.png", 96, 96, "Sort");
    button(list, "UI/Discord_Button.png", "UI/Discord_Button_Over.png", 96, 96, "Chat");
    button(list, "UI/Reddit_Button.png", "UI/Reddit_Button_Over.png", 96, 96, "Forum");
    button(list, "UI/Twitter_Button.png", "UI/Twitter_Button_Over.png", 96, 96, "Social");

    add(list, "UI/Underline.png", AssetKind::Panel, 640, 24);
    add(list, "UI/Exclaim.png", AssetKind::Icon, 120, 120, "!");
    sheet(list, "UI/Tutorial Hand_Sheet.png", 200, 200, 2, 1, "Hand"); // frames "Up" and "Down"
    // No words on it: the tutorial panel shows it mirrored.
    add(list, "UI/brannock_white.png", AssetKind::Character, 630, 630, "");
    add(list, "UI/brannock_white_over.png", AssetKind::Character, 630, 630, "Shopkeeper lit");
}

// Overlay panels, bars, frames and item slots.
void addPanelsAndFrames(Entries& list) {
    add(list, "UI/UI Overlay.png", AssetKind::Panel, SCREEN_W, 390, "Overlay");
    add(list, "UI/UI Overlay 2.png", AssetKind::Panel, SCREEN_W, 416, "Overlay 2");
    add(list, "UI/UI Overlay 3.png", AssetKind::Panel, SCREEN_W, 420, "Overlay 3");
    add(list, "UI/UI Overlay 4.png", AssetKind::Panel, SCREEN_W, 360, "Overlay 4");

    add(list, "UI/Exp_Background.png", AssetKind::Panel, 460, 88);
    add(list, "UI/Exp_Fill.png", AssetKind::Panel, 460, 88);
    add(list, "UI/Exp_Border.png", AssetKind::Frame, 460, 88);
    add(list, "UI/Fill_Anim_Flash.png", AssetKind::Effect, 100, 70);

    add(list, "UI/Empty Frame.png", AssetKind::Frame, 172, 172);
    add(list, "UI/Icons/Empty Frame.png", AssetKind::Frame, 144, 144);
    add(list, "UI/Black_Frame.png", AssetKind::Frame, 160, 160);
    add(list, "UI/Black_Item_Frame.png", AssetKind::Frame, 160, 160);
    add(list, "UI/Item Border Thick.png", AssetKind::Frame, 160, 160);
    add(list, "UI/Selector_Thick.png", AssetKind::Frame, 160, 160);
    add(list, "UI/Skill_Highlight_128.png", AssetKind::Frame, 144, 144);
    add(list, "UI/Daily Quest Frame.png", AssetKind::Frame, 300, 298);
    add(list, "IAPs/IAP_Frame.png", AssetKind::Frame, 300, 300);
    add(list, "Scrolls/Scroll_Stroke_G.png", AssetKind::Frame, 180, 180);
    add(list, "UI/Locked Icon.png", AssetKind::Icon, 96, 96, "Lock");
    add(list, "Materials/Lock.png", AssetKind::Icon, 160, 160, "Lock");
    add(list, "UI/Material Star.png", AssetKind::Mark, 43, 41, "\u2605");

    // Four families of eight rarities make 32 entries. Raising MAX_RARITY lengthens all four at
    // once, so each then needs a picture for the new number.
    rarityFamily(list, "UI/Item Icon_", AssetKind::RarityFrame, 160, 160);
    rarityFamily(list, "UI/Item_Info_Bg_", AssetKind::Card, 660, 360);
    rarityFamily(list, "UI/Item_Info_Bg_Small_", AssetKind::Card, 660, 360);
    rarityFamily(list, "UI/Recipe_Info_Bg_", AssetKind::Card, 380, 360);
}

// Item pictures the interface names itself, and the fallbacks for missing ones.
void addFixedItems(Entries& list) {
    add(list, "Equipment/Default_Item.png", AssetKind::Item, 160, 160, "?");
    add(list, "UI/Coin_Item.png", AssetKind::Item, 160, 160, "Gold");
    add(list, "UI/Key_Item.png", AssetKind::Item, 160, 160, "Key");
    // Taking each array element as a std::string is what lets + join it to the literals; two plain
    // C strings cannot be added. "Iron Ore" gives "Materials/Iron Ore_c.png" at 128 pixels and
    // "UI/Iron Ore_320.png" at 280, so the number in a path is not the size.
    for (const std::string resource : CRAFT_RESOURCES) {
        add(list, "Materials/" + resource + "_c.png", AssetKind::Item, 128, 128, resource);
        add(list, "UI/" + resource + "_320.png", AssetKind::Item, 280, 280, resource);
    }
    add(list, "Materials/Enhancing Crystal_c.png", AssetKind::Item, 128, 128, "Enhancing Crystal");
    // This is "Materials/Resource/Enhancing Crystal.png", a different picture from the "_c" one
    // above. If the material table has the same row, its entry comes out identical and
    // withoutRepeats drops the second one.
    addContentImages(list, ContentFamily::Material, "Enhancing Crystal", "Resource");
    add(list, "Materials/Effect 2.png", AssetKind::Effect, 160, 160);
    add(list, "UI/Chest_Test.png", AssetKind::Item, 350, 350, "Chest");
}

// The shop front, the hubs and their backdrops.
void addShopAndHubs(Entries& list) {
    add(list, "Backgrounds/brannock bg NEW.png", AssetKind::Background, SCREEN_W, SCREEN_H, "Shop");
    add(list, "Backgrounds/crafter bg copy_2.png", AssetKind::Background, SCREEN_W, SCREEN_H, "Crafters");
    add(list, "Backgrounds/hero bg copy_2.png", AssetKind::Background, SCREEN_W, SCREEN_H, "Heroes");
    add(list, "UI/Yellow_Light.png", AssetKind::Effect, 300, 300);
    add(list, "UI/Quest Board.png", AssetKind::Item, 360, 360, "Quests");
    add(list, "UI/Meld Board.png", AssetKind::Item, 360, 360, "Meld");
    add(list, "UI/Haggle Bar.png", AssetKind::Panel, 664, 58);
    add(list, "UI/Haggle Button.png", AssetKind::Button, 64, 64);

    // Status buttons of the crafter, worker and hero widgets; the game writes the label.
    add(list, "UI/Character_Button.png", AssetKind::Button, 184, 94);
    add(list, "UI/Character_Button_Select.png", AssetKind::Button, 184, 94);
    add(list, "UI/Character_Button_Ready.png", AssetKind::Button, 184, 94);
    add(list, "UI/Character_Button_Ready Red.png", AssetKind::Button, 184, 94);
    add(list, "UI/Framed_New_Crafter.png", AssetKind::Portrait, 212, 512, "Hire");
    add(list, "UI/Framed_New_Hero.png", AssetKind::Portrait, 212, 512, "Hire");
}

void addCrafters(Entries& list) {
    add(list, "Crafters/Crafter.png", AssetKind::Character, 256, 256, "Crafter");
    add(list, "Crafters/Crafter_512.png", AssetKind::Character, 512, 512, "Worker");
    portraitButton(list, "Crafters/Crafter_Frame.png", "Crafters/Crafter_Frame_over.png", 212, 512, "Worker");
    add(list, "Crafters/Crafter_Quest_Frame.png", AssetKind::Portrait, 700, 700, "Worker");
    // Each specialty adds five pictures: the two portrait faces, the 512 figure, the crafting
    // frame and the framed icon. A new specialty in the array therefore needs all five.
    for (const std::string specialty : CRAFTER_SPECIALTIES) {
        // A crafter's pressed portrait ends in "_Framed_Over" (capital O), unlike the others.
        portraitButton(list, "Crafters/" + specialty + "_Framed.png",
                       "Crafters/" + specialty + "_Framed_Over.png", 212, 512, specialty);
        add(list, "Crafters/" + specialty + "_512.png", AssetKind::Character, 512, 512, specialty);
        add(list, "Crafters/" + specialty + "_Crafting_Frame.png", AssetKind::Portrait, 700, 700, specialty);
        add(list, "UI/Icons/UI_" + specialty + "_Framed.png", AssetKind::Icon, 200, 200, specialty);
    }
}

void addHeroes(Entries& list) {
    // Each class adds seven entries, the last a combatant sheet, because heroes also stand in
    // battle. The class name follows "Framed_" here, while a crafter's specialty comes before
    // "_Framed", so the two loops cannot share one path pattern.
    for (const std::string cls : HERO_CLASSES) {
        portraitButton(list, "Heroes/Framed_" + cls + ".png", "Heroes/Framed_" + cls + "_over.png", 212, 512,
                       cls);
        add(list, "Heroes/" + cls + "_512.png", AssetKind::Character, 512, 512, cls);
        add(list, "Heroes/" + cls + "_Quest_Frame.png", AssetKind::Portrait, 400, 400, cls);
        add(list, "UI/Portrait_" + cls + ".png", AssetKind::Portrait, 176, 176, cls);
        add(list, "UI/Icons/UI_" + cls + "_Framed.png", AssetKind::Icon, 200, 200, cls);
        combatantSheet(list, "Heroes/Sheets/" + cls + "_256.png", cls);
    }
    add(list, "Heroes/Tutorial Hero.png", AssetKind::Character, 256, 256, "Tutorial");
}

// Region backdrops, carousel slides and panels, tier icons and the boss of every tier.
void addQuests(Entries& list) {
    // Each region adds three pictures: "Kuftal Cave" gives "Backgrounds/Kuftal Cave bg
    // narrow.png", "Backgrounds/Kuftal Cave_icon.png" and "UI/UI Overlay_Kuftal Cave.png".
    for (const std::string region : QUEST_REGIONS) {
        add(list, "Backgrounds/" + region + " bg narrow.png", AssetKind::Background, SCREEN_W, SCREEN_H,
            region);
        add(list, "Backgrounds/" + region + "_icon.png", AssetKind::Item, 480, 480, region);
        add(list, "UI/UI Overlay_" + region + ".png", AssetKind::Panel, SCREEN_W, 390, region);
    }
    for (const std::string tier : TIERS)
        add(list, "UI/Difficulty_" + tier + ".png", AssetKind::Icon, 144, 144, tier);
    const std::vector<std::string> bosses = {
        "Forest Spider", "Serket",      "Noxian",        "Arachne",        "Cave Bat",     "Helinsk",
        "Sanguir",       "Vampyr",      "Tuvale Viper",  "Basamus",        "Hydrus",       "Naga",
        "Wild Boar",     "Hogger",      "Barrus",        "Barroth",        "Carrion Crow", "Cornix",
        "Kutkh",         "Valravn",     "Timber Wolf",   "Amarok",         "Skol",         "Fenrir",
        "Sparrow Hawk",  "Roc",         "Garuda",        "Coronis",        "Brown Bear",   "Akura",
        "Kuma",          "Umbra",       "Ursa Footman",  "Bardok",         "Chief Ungur",  "Warlord Callisto",
        "Corvik Priest", "Herald Ibis", "Prophet Zirix", "Highpriest Anzu"};
    // No folder is passed, so only the still picture is listed, such as "Enemies/Naga.png". The
    // sheet comes from the enemy table's pass in addContentTableImages, which knows the type that
    // names its folder. That pass repeats the still picture with the same values, and the repeat
    // is dropped.
    for (const auto& boss : bosses)
        addContentImages(list, ContentFamily::Enemy, boss);

    add(list, "UI/UI_hero_circle_2.png", AssetKind::Icon, 90, 90, "You");
    add(list, "UI/Map_Icon_Normal.png", AssetKind::Icon, 76, 76, "\u2022");
    add(list, "UI/Map_Icon_Elite.png", AssetKind::Icon, 76, 76, "E");
    add(list, "UI/Map_Icon_Chest.png", AssetKind::Icon, 76, 76, "C");
    add(list, "UI/Map_Icon_Boss.png", AssetKind::Icon, 90, 90, "B");
    add(list, "UI/Map_Icon_Player.png", AssetKind::Icon, 90, 90, "P");
}

void addBattle(Entries& list) {
    // Focus 0 has a backdrop too, so the range is inclusive at both ends and gives four pictures,
    // "BraveryOverlay_0" to "BraveryOverlay_3".
    for (int focus = 0; focus <= MAX_FOCUS; ++focus)
        add(list, "Backgrounds/BraveryOverlay_" + std::to_string(focus) + ".png", AssetKind::Background,
            SCREEN_W, SCREEN_H, "Focus " + std::to_string(focus));
    add(list, "UI/UI Battle Rect R.png", AssetKind::Button, 200, 76);
    add(list, "UI/UI Battle Rect Y.png", AssetKind::Button, 200, 76);
    add(list, "UI/UI Battle Rect G.png", AssetKind::Button, 200, 76);
    add(list, "UI/Battle Selector.png", AssetKind::Frame, 200, 76);
    add(list, "UI/Turn Meter.png", AssetKind::Panel, 72, 14);
    add(list, "UI/Platform.png", AssetKind::Effect, 256, 256); // a soft light under the figure
    add(list, "UI/Arrow_White.png", AssetKind::Mark, 64, 64, "\u25bc");
    // Buff arrows are tinted by the stat's colour, so they are white.
    const std::vector<std::pair<std::string, std::string>> buffArrows = {
        {"1_Up", "\u2191"}, {"2_Up", "\u2191\u2191"}, {"1_Down", "\u2193"}, {"2_Down", "\u2193\u2193"}};
    // The suffix holds both the strength and the direction, and the glyph is doubled for strength
    // 2: "2_Down" gives "UI/Arrow_2_Down.png" with two downward arrows.
    for (const auto& [suffix, glyph] : buffArrows)
        add(list, "UI/Arrow_" + suffix + ".png", AssetKind::Mark, 120, 120, glyph);

    // The twelve statuses that show an icon over a fighter.
    for (const char* status : {"Taunt", "Silence", "Stun", "Defend", "Block", "Protect", "Mend", "Refresh",
                               "Bleed", "Enchant Weapon", "Enchant Armor", "Dread Spikes"})
        addContentImages(list, ContentFamily::Status, status);
    // The heroes' own strikes, and the target picture of an item used in battle.
    for (const char* anim : {"Attack", "Stab", "Bash", "Heal"})
        addContentImages(list, ContentFamily::BattleAnimation, anim);
    add(list, "Skills/Default_Skill.png", AssetKind::Icon, 144, 144, "Skill");
}

// Modules no live screen reaches still name these pictures.
void addLegacy(Entries& list) {
    add(list, "Heroes/Crafter.png", AssetKind::Character, 512, 512, "Crafter");
    add(list, "Heroes/dark knight_512.png", AssetKind::Character, 512, 512, "dark knight");
    add(list, "UI/mask_2.png", AssetKind::Effect, 256, 256);
    add(list, "UI/Room.png", AssetKind::Panel, 128, 128, "Room");
    add(list, "UI/Player.png", AssetKind::Icon, 64, 64, "P");
    // The literals are plain C strings, so the path is started as a std::string before anything is
    // joined to it.
    for (const char* name : {"Dagger", "Sword", "Axe", "Platemail"})
        add(list, std::string("Equipment/") + name + ".png", AssetKind::Item, 160, 160, name);
    for (const char* name :
         {"Iron_Dagger", "Iron_Sword", "Iron_Axe", "Iron_Helm", "Iron_Platemail", "Iron_Gauntlets",
          "Iron_Greaves", "Hempen_Hood", "Hempen_Tunic", "Hempen_Gloves", "Hempen_Boots", "Hempen_Hat",
          "Hempen_Robe", "Hempen_Mitts", "Hempen_Crakows", "Ashe_Wand", "Ashe_Club", "Ashe_Stave"}) {
        std::string label = name;
        // Only the label gets the space; the path keeps its underscore, as in "Iron_Dagger.png"
        // labelled "Iron Dagger". Each name in the list must contain an underscore: without one,
        // find returns npos and the index falls outside the string.
        label[label.find('_')] = ' ';
        add(list, std::string(name) + ".png", AssetKind::Item, 160, 160, label);
    }
    add(list, "Weapon/WhiteFlame.png", AssetKind::Item, 160, 160, "White Flame");
    add(list, "Weapon/Redeemer.png", AssetKind::Item, 160, 160, "Redeemer");
    add(list, "Armor/GoldTower.png", AssetKind::Item, 160, 160, "Gold Tower");
}

void addSounds(Entries& list) {
    // Labels name the generator's voices and tunes.
    const std::vector<std::pair<std::string, std::string>> music = {
        {"Music/Medieval_Fair.mp3", "fair"},
        {"Music/Grand Battle Loop.wav", "battle"},
        {"Music/Grand Battle Intro.wav", "battle intro"},
        {"Music/Quest Loop.mp3", "quest"},
        {"Music/Battle Victory-16.wav", "victory"},
        {"Music/Battle Lost-16.wav", "defeat"}};
    // Audio has no picture size, so width and height are 0. Code that measures or draws entries
    // has to sort these out with isAudioKind first.
    for (const auto& [path, tune] : music)
        add(list, path, AssetKind::Music, 0, 0, tune);
    const std::vector<std::pair<std::string, std::string>> effects = {
        {"SFX/sfx_Click_Back.mp3", "click low"}, {"SFX/sfx_Click_Main.mp3", "click"},
        {"SFX/sfx_Craft.mp3", "clank"},          {"SFX/sfx_Gold.mp3", "coin"},
        {"SFX/sfx_Pick_Up.mp3", "pickup"},       {"SFX/sfx_Destroy_Item.mp3", "crunch"},
        {"SFX/sfx_Swipe.mp3", "swipe"},          {"SFX/sfx_Metal_Impact.mp3", "impact"}};
    for (const auto& [path, voice] : effects)
        add(list, path, AssetKind::Sound, 0, 0, voice);
}

// A free-form craft named by a prefix and its template ("Ashe Buckler" of no material, "Spider Sword"
// mostly of a spider's drop) looks for the picture of that name in the template's folder. A gathered
// material's prefix shows the template's own picture, and the resources never go into a craft.
void addGenericNames(Entries& list) {
    // Many materials can share one itemType. The set keeps each family once, so the loop below
    // does not add the same name for every material of that family. It is also sorted, which makes
    // the order of the entries independent of the order of the table's rows.
    std::set<std::string> families;
    for (const auto& row : materialData())
        if (!isGatheredFamily(row.itemType) && row.itemType != "Resource") families.insert(row.itemType);
    for (const auto& row : equipmentData()) {
        const std::string folder = row.itemType + "/" + row.subType;
        // Not every template has a generic prefix; those without one add only the family names
        // below.
        if (auto prefix = templateGenericPrefix(row.name))
            addContentImages(list, ContentFamily::Equipment, *prefix + " " + row.name, folder);
        // Every template is crossed with every remaining family, so 3 families and 10 templates
        // would add 30 entries. One new material family therefore asks for a picture per template.
        for (const auto& family : families)
            addContentImages(list, ContentFamily::Equipment, family + " " + row.name, folder);
    }
}

// ---- Pictures named after content-table rows ----
// A new table whose rows have pictures adds its rows here.
void addContentTableImages(Entries& list) {
    // Rows are turned into paths only by addContentImages, so a path pattern is written in one
    // place. Tables that share a picture may both list it here, as long as kind, size and label
    // agree.
    for (const auto& row : materialData())
        addContentImages(list, ContentFamily::Material, row.name, row.itemType);
    // Templates, then recipes, under the slot and family of their template: a recipe item falls back
    // to its template's picture.
    for (const auto& row : equipmentData())
        addContentImages(list, ContentFamily::Equipment, row.name, row.itemType + "/" + row.subType);
    // A recipe's subType names its template, which supplies the folder, so recipe and template
    // pictures lie side by side. A recipe whose template is not found adds nothing, because no
    // folder can be formed for it.
    for (const auto& row : recipeData())
        if (const EquipmentRow* tmpl = findEquipment(row.subType))
            addContentImages(list, ContentFamily::Equipment, row.name, tmpl->itemType + "/" + tmpl->subType);
    addGenericNames(list);
    for (const auto& row : consumableData())
        addContentImages(list, ContentFamily::Consumable, row.name);
    // One scroll picture per template a scroll teaches.
    for (const auto& row : scrollData())
        addContentImages(list, ContentFamily::Scroll, row.subType);
    for (const auto& row : crafterItemsData())
        addContentImages(list, ContentFamily::CrafterItem, row.name);
    for (const auto& row : customerData())
        addContentImages(list, ContentFamily::Customer, row.name);
    for (const auto& row : IAPData())
        addContentImages(list, ContentFamily::SilverOffer, row.name);
    for (const auto& name : abilityFamilies())
        addContentImages(list, ContentFamily::SkillFamily, name);
    for (const auto& name : passiveFamilies())
        addContentImages(list, ContentFamily::SkillFamily, name);
    for (const auto& name : battleAnimationNames())
        addContentImages(list, ContentFamily::BattleAnimation, name);
    // Statuses without a graphic are passed over, so the catalogue asks for no icon for them.
    for (const auto& row : statusData())
        if (row.graphic) addContentImages(list, ContentFamily::Status, row.name);
    // The row named "Average" gets no pictures. For the others the type picks the sheet's folder:
    // a type "Beast" would give "Enemies/Beasts/", followed by the name and "_Sheet.png".
    for (const auto& row : enemyData())
        if (row.name != "Average") addContentImages(list, ContentFamily::Enemy, row.name, row.type);
}

// Drops repeats of an identical entry (two families may name the same picture). Repeats that differ
// stay, so the catalogue's test reports them.
Entries withoutRepeats(Entries list) {
    Entries out;
    out.reserve(list.size());
    // Maps each path to the position in out of the first entry kept for it.
    std::unordered_map<std::string, size_t> first;
    for (auto& e : list) {
        auto it = first.find(e.path);
        // The comparison is with the first entry of that path only. Given A, then a differing B,
        // then B again under one path, all three stay, since B never equals A.
        if (it != first.end() && out[it->second] == e) continue;
        // The position is noted before the push, when out.size() is still the index the entry is
        // about to get. The path is also copied into the map before e is moved from and loses it.
        if (it == first.end()) first.emplace(e.path, out.size());
        out.push_back(std::move(e));
    }
    return out;
}

Entries buildCatalogue() {
    // The order of the calls is the order of the catalogue. It also settles ties: when two entries
    // share a path but differ, findAsset returns the earlier one, so an entry spelled out by hand
    // wins over one made from a table.
    Entries list;
    addInterfaceKit(list);
    addPanelsAndFrames(list);
    addFixedItems(list);
    addShopAndHubs(list);
    addCrafters(list);
    addHeroes(list);
    addQuests(list);
    addBattle(list);
    addLegacy(list);
    addContentTableImages(list);
    addSounds(list);
    return withoutRepeats(std::move(list));
}

} // namespace

const char* assetKindName(AssetKind kind) {
    // The switch has no default, so compilers that warn about unhandled enumerators can point out
    // a new kind without a name. The "?" after it is reached only by a value that matches no case.
    switch (kind) {
    case AssetKind::Panel:
        return "Panel";
    case AssetKind::Frame:
        return "Frame";
    case AssetKind::Icon:
        return "Icon";
    case AssetKind::Mark:
        return "Mark";
    case AssetKind::Button:
        return "Button";
    case AssetKind::ButtonPressed:
        return "ButtonPressed";
    case AssetKind::RarityFrame:
        return "RarityFrame";
    case AssetKind::Card:
        return "Card";
    case AssetKind::Background:
        return "Background";
    case AssetKind::Portrait:
        return "Portrait";
    case AssetKind::PortraitPressed:
        return "PortraitPressed";
    case AssetKind::Character:
        return "Character";
    case AssetKind::Item:
        return "Item";
    case AssetKind::SpriteSheet:
        return "SpriteSheet";
    case AssetKind::Effect:
        return "Effect";
    case AssetKind::Sound:
        return "Sound";
    case AssetKind::Music:
        return "Music";
    }
    return "?";
}

bool isAudioKind(AssetKind kind) {
    return kind == AssetKind::Sound || kind == AssetKind::Music;
}

std::string assetFilePath(const AssetEntry& entry) {
    static constexpr std::string_view MP3 = ".mp3";
    // Only audio paths ending in ".mp3" change: "SFX/sfx_Craft.mp3" becomes "SFX/sfx_Craft.wav",
    // while "Music/Grand Battle Loop.wav" comes back as it is. The size test leaves a path that is
    // nothing but the extension alone. The match is by case, so ".MP3" would not be replaced.
    if (isAudioKind(entry.kind) && entry.path.size() > MP3.size() && entry.path.ends_with(MP3))
        return entry.path.substr(0, entry.path.size() - MP3.size()) + ".wav";
    return entry.path;
}

const std::vector<AssetEntry>& assetCatalogue() {
    // Built once, on the first call, and the language makes other threads wait for it. No table
    // read by buildCatalogue may call this function while its own static is being set up: the
    // build would come back to that unfinished table, which is undefined behaviour.
    static const Entries catalogue = buildCatalogue();
    return catalogue;
}

const AssetEntry* findAsset(const std::string& path) {
    // The index is also built once and points into the catalogue's static vector, so it relies on
    // that vector never growing or moving. emplace ignores a path it already holds, which keeps
    // the first of several differing entries.
    static const std::unordered_map<std::string, const AssetEntry*> index = [] {
        std::unordered_map<std::string, const AssetEntry*> m;
        for (const auto& e : assetCatalogue())
            m.emplace(e.path, &e);
        return m;
    }();
    // The match is exact, case included: "Heroes/Dark Knight_512.png" and "Heroes/dark
    // knight_512.png" are two entries. Ask with the catalogue's path, not with the result of
    // assetFilePath, or a sound listed as ".mp3" is not found.
    auto it = index.find(path);
    return it == index.end() ? nullptr : it->second;
}

void addContentImages(Entries& list, ContentFamily family, const std::string& name,
                      const std::string& folder) {
    // The one place that knows which paths and sizes belong to a content row. It only appends and
    // checks neither for repeats nor for empty names. Equipment and Material need a folder, Enemy
    // uses one if given, and the other families ignore it.
    switch (family) {
    case ContentFamily::Equipment:
        add(list, "Equipment/" + folder + "/" + name + ".png", AssetKind::Item, 160, 160, name);
        break;
    case ContentFamily::Material:
        add(list, "Materials/" + folder + "/" + name + ".png", AssetKind::Item, 160, 160, name);
        break;
    case ContentFamily::Consumable:
        add(list, "Items/" + name + ".png", AssetKind::Item, 160, 160, name);
        break;
    case ContentFamily::Scroll:
        add(list, "Scrolls/Scroll_" + name + ".png", AssetKind::Item, 160, 160, name + " Scroll");
        break;
    case ContentFamily::CrafterItem:
        add(list, "Equipment/IAP Items/" + name + ".png", AssetKind::Item, 160, 160, name);
        break;
    case ContentFamily::SilverOffer:
        // The shop tile draws this one at its natural size inside a 150-unit frame, below the name.
        add(list, "IAPs/" + name + ".png", AssetKind::Item, 58, 58, name);
        // An offer takes two pictures, so a new row in that table needs both the small one and its
        // larger overlay.
        add(list, "IAPs/" + name + "_Overlay.png", AssetKind::Item, 240, 240, name);
        break;
    case ContentFamily::Customer:
        add(list, "Customers/" + name + ".png", AssetKind::Character, 256, 256, name);
        // The suffix is part of the name and not the size: "_1024" is listed at 600 by 600, as
        // "_128" and "_64" further down are at 144 and 128.
        add(list, "Customers/" + name + "_1024.png", AssetKind::Portrait, 600, 600, name);
        break;
    case ContentFamily::Enemy:
        add(list, "Enemies/" + name + ".png", AssetKind::Character, 256, 256, name);
        // An "s" is added to the folder, so callers pass the type in the singular. An empty folder
        // means the caller wants the still picture alone.
        if (!folder.empty()) combatantSheet(list, "Enemies/" + folder + "s/" + name + "_Sheet.png", name);
        break;
    case ContentFamily::BattleAnimation:
        add(list, "Skills/" + name + "_256.png", AssetKind::Effect, 256, 256, name);
        break;
    case ContentFamily::SkillFamily:
        add(list, "Skills/Icons/" + name + "_128.png", AssetKind::Icon, 144, 144, name);
        break;
    case ContentFamily::Status:
        add(list, "Skills/" + name + "_64.png", AssetKind::Icon, 128, 128, name);
        break;
    }
}

} // namespace game
