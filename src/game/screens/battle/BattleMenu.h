#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/Sound.h"
#include "engine/time/Timers.h"
#include "game/adventure/Combat.h"
#include "game/screens/KitScreen.h"
#include "game/screens/battle/BattleViews.h"

namespace game {

class AutoButton;
class BattleText;
class FloorText;
class ImageBlur;
class QuestMap;
class RectButton;
struct Sounds;

// The screen of every battle of a running quest: the combatants, the turn loop, the player's
// target taps and long presses, the aftermath of each playback and the three endings.
class BattleMenu : public KitScreen {
public:
    struct Args {
        // The run, when the move that opened the battle already lost it (it is then no longer the
        // current quest).
        std::shared_ptr<QuestMap> quest;
    };
    static constexpr const char* LABEL = "Battle Menu";
    static constexpr double FIRST_WAIT = 1000;
    static constexpr double TURN_WAIT = 300;
    static constexpr double LONG_PRESS = 250;
    static constexpr int AUTO_ROW = 14;

    // False while a press may still end as a target choice, true once a long press opened a stat
    // panel. The command overlay clears it when a press on an ability begins.
    static bool infoCheck;

    BattleMenu();
    void create(const engine::SceneEvent& e) override;
    void show(const engine::SceneEvent& e) override;
    void hide(const engine::SceneEvent& e) override;
    void destroy(const engine::SceneEvent& e) override;

    // The AI plays the current turn; its record is played back.
    void aiAction();
    // The overlays hand the views back as they begin to hide.
    void resetCharacters(const std::string& sceneName);
    bool characterPressed(engine::TouchEvent& e);
    void characterSelected(int id);

    // Where each result line of a list stands, in fractions of the height from the figure's base
    // point; none for the defence words the playback has shown.
    static std::vector<std::optional<float>> resultRows(const std::vector<CombatTextEntry>& list);
    // What the actor's statuses do at the start of its turn, in the order they are drawn.
    static std::vector<CombatTextEntry> tickTexts(const Combatant& actor);

    const BattleViews& views() const { return _views; }
    const std::shared_ptr<Combat>& combat() const { return _combat; }
    const std::shared_ptr<QuestMap>& quest() const { return _quest; }
    std::optional<int> tutorialID() const { return _tutorialID; }
    bool hasAutoButton() const { return _autoButton != nullptr; }

private:
    std::shared_ptr<Combat> _combat;
    std::shared_ptr<QuestMap> _quest;
    BattleViews _views;
    int _heroNum = 0, _enemyNum = 0;
    std::optional<ActionRecord> _action;
    double _extraTime = 0;
    double _speed = 0.9;
    std::optional<int> _tutorialID;
    std::vector<int> _fadeInChars;
    engine::RectPtr _touchCancel;
    std::shared_ptr<BattleText> _questText;
    std::shared_ptr<FloorText> _floorText;
    std::shared_ptr<ImageBlur> _background;
    std::shared_ptr<AutoButton> _autoButton;
    std::shared_ptr<RectButton> _returnButton;
    engine::TimerHandle _infoTimer;
    // Reset at every showing and at destruction: a timer of an earlier showing does nothing.
    std::shared_ptr<int> _showing;

    engine::GroupPtr _backgroundLayer, _battleLayer, _buffLayer, _bannerLayer, _statLayer, _resultLayer,
        _blockerLayer, _autoLayer;

    void later(double ms, std::function<void()> fn);
    Combatant* combatant(int id) const;

    void preUpdate();
    void updateBattleMenu();
    void startTurn();
    void openCommand();
    void gotoOverlay(const ActionRecord& action);
    void showCharacterInfo(int id);
    void restoreStatLayer();
    void putBlocker();
    void removeBlocker();
    void layersToFront();

    // The aftermath.
    void characterFadeIn();
    void postVisualUpdate();
    void checkDeath();
    void preVisualUpdate();
    void resultText(const CombatTextEntry& entry, float x, float y);

    // The endings.
    void stageClearText();
    void questCompleteText();
    void questLostText();
    void onReturn();
    void clearGraphics(bool isEnd);
    void cleanUp();
    void disableCharacters();
    void stopBattleMusicTimer();
    // The pending battle loop cleared, channel 1 stopped, then the jingle of the ending, once.
    void endingMusic(engine::SoundHandle Sounds::*jingle);
};

} // namespace game
