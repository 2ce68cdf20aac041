#pragma once
#include <string>
#include <vector>

namespace game {

// What a name in the catalogue is, which decides how the placeholder generator draws or sounds it.
enum class AssetKind {
    Panel,           // plates, overlays, bars, boards: a framed rectangle
    Frame,           // outlines laid over or under other pictures: transparent inside
    Icon,            // a glyph or initials on a disc
    Mark,            // a white glyph on nothing, for pictures the game tints
    Button,          // a button face
    ButtonPressed,   // the pressed face of a button: darker, offset
    RarityFrame,     // the square frame behind an item picture, coloured by rarity
    Card,            // an item or recipe card background, coloured by rarity
    Background,      // a full-screen backdrop with a soft vertical gradient
    Portrait,        // a framed picture of a character
    PortraitPressed, // the pressed form of a framed portrait button
    Character,       // a figure on a transparent ground
    Item,            // a picture of an item, material or object: initials on a square
    SpriteSheet,     // a grid of numbered frames
    Effect,          // a soft glow: flashes, sparkles, lights, hit pictures
    Sound,           // a short effect; its label names the synthesized voice
    Music,           // a looped tune or a jingle; its label names the tune
};

struct AssetEntry {
    std::string path; // exactly as the game asks for it, relative to the resource folder
    AssetKind kind;
    std::string label; // text drawn on the placeholder (may be empty); voice or tune of a sound
    int width;         // pixels; 0 for sounds
    int height;
    int frames = 1; // sprite sheets: frame count, numbered row-major from 1
    int frameWidth = 0;
    int frameHeight = 0;
    int rarity = 0; // RarityFrame and Card: the rarity whose colour they take

    bool operator==(const AssetEntry&) const = default;
};

// Families of pictures named after the rows of content tables.
enum class ContentFamily {
    Equipment,   // "Equipment/<slot>/<family>/<name>.png"; folder = "<slot>/<family>"
    Material,    // "Materials/<itemType>/<name>.png"; folder = the item type
    Consumable,  // "Items/<name>.png"
    Scroll,      // "Scrolls/Scroll_<name>.png"; name = the scroll's template (subType)
    CrafterItem, // "Equipment/IAP Items/<name>.png"
    SilverOffer, // "IAPs/<name>.png" (natural size) and "IAPs/<name>_Overlay.png"
    Customer,    // "Customers/<name>.png" and the portrait "Customers/<name>_1024.png"
    Enemy, // "Enemies/<name>.png"; with folder = the enemy type, also "Enemies/<type>s/<name>_Sheet.png"
    BattleAnimation, // "Skills/<name>_256.png"
    SkillFamily,     // "Skills/Icons/<name>_128.png"
    Status,          // "Skills/<name>_64.png"
};

const char* assetKindName(AssetKind kind);
bool isAudioKind(AssetKind kind);

// The file that holds the entry under the resource folder: sounds named ".mp3" are written and read
// as WAV data under the same name ending in ".wav"; everything else keeps its path.
std::string assetFilePath(const AssetEntry& entry);

// Every picture and sound the game asks for, without duplicates.
const std::vector<AssetEntry>& assetCatalogue();
// The entry with exactly this path (case-sensitive), or nullptr.
const AssetEntry* findAsset(const std::string& path);

// Appends the pictures of one content-table row. The catalogue calls this for every table row with
// pictures, so they are generated with the rest.
void addContentImages(std::vector<AssetEntry>& list, ContentFamily family, const std::string& name,
                      const std::string& folder = "");

} // namespace game
