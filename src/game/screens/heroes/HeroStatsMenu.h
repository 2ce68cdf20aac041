#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "game/adventure/Hero.h"
#include "game/screens/KitScreen.h"
#include "game/ui/TutorialHand.h"

namespace game {

class RectButton;

class TutorialPanel;

// One hero's sheet: picture, name, class line, eight stats, six equipment slots, "Skills" and, from
// level 10, "Subclass"; arrows and swipes move along the roster.
class HeroStatsMenu : public KitScreen {
public:
    struct Args {
        int id = 1; // the hero's place on the roster, from 1
    };
    static constexpr const char* LABEL = "Hero Stats Menu";
    static constexpr std::array<const char*, 6> SLOT_NAMES{"Weapon", "Head", "Body", "Offhand", "Arm", "Leg"};
    static constexpr bool SUBCLASS_RESET = true;
    static constexpr int SUBCLASS_LEVEL = 10;

    // The sheet kept by the scene library, when it has been made; overlays and popups reach it so.
    static HeroStatsMenu* find();
    // "Mrd" for "Marauder"...; the class itself for an unknown one.
    static std::string abbreviation(const std::string& heroClass);
    // "Marauder (Mrd)", or "Mrd/Clr" with a subclass.
    static std::string classLine(const Hero& hero);
    // A whole value without decimals, any other as it is held.
    static std::string statText(double value);

    HeroStatsMenu();
    void create(const engine::SceneEvent& e) override;
    void show(const engine::SceneEvent& e) override;
    void hide(const engine::SceneEvent& e) override;

    void redrawStats();
    void showButtons();
    void hideButtons();
    void redraw();
    void switchHero(int newID);

    int heroID() const { return _heroID; }
    const HeroPtr& hero() const { return _hero; }
    bool exclaimShown() const { return _exclaim && _exclaim->isVisible; }
    bool subclassShown() const;
    bool skillsShown() const;

private:
    void drawStats();
    void drawInventory();
    void drawPicture();
    void buildControls();
    void openSkills();
    void startTutorial(int row);
    bool exclaimDue() const;

    engine::GroupPtr _controls, _picture, _slots, _stats, _buttons, _swipe, _tutorial;
    std::shared_ptr<RectButton> _skills, _subclass;
    engine::DisplayObjectPtr _exclaim;
    int _heroID = 1;
    HeroPtr _hero;
    std::shared_ptr<TutorialPanel> _panel;
    std::unique_ptr<TutorialHand> _hand;
};

} // namespace game
