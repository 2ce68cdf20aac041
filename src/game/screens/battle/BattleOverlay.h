#pragma once
#include <memory>
#include <vector>

#include "engine/time/Timers.h"
#include "game/adventure/Combat.h"
#include "game/screens/KitScreen.h"
#include "game/views/BattleGraphic.h"

namespace game {

class BattleMenu;
class BattleOverlayText;
class CombatModal;

// Plays back one resolved action: the band, the captions, the actor and its targets on stage, the
// move and recoil frames, the hit with its sound, images and shake, the result texts, the return.
class BattleOverlay : public KitScreen {
public:
    struct Args {
        ActionRecord action;
        std::vector<BattleGraphicPtr> characterArray;
    };
    static constexpr float STAGE_SCALE = 1.5f;
    static constexpr double ACTION_DELAY = 0.5;
    static constexpr float STAGE_Y = 0.8f;

    BattleOverlay();
    void create(const engine::SceneEvent& e) override;
    void show(const engine::SceneEvent& e) override;
    void hide(const engine::SceneEvent& e) override;
    void destroy(const engine::SceneEvent& e) override;

    // The x of each figure on stage, actor first (the actor may also be the first target).
    const std::vector<float>& slots() const { return _slots; }
    // The figures in stage order.
    const std::vector<BattleGraphicPtr>& stage() const { return _stage; }

private:
    Args _args;
    BattleMenu* _menu = nullptr;
    double _m = 0.9;
    std::string _kind;
    std::vector<std::string> _targetAnim, _selfAnim;
    int _focusLv = 0;
    BattleGraphicPtr _attacker;
    std::vector<BattleGraphicPtr> _defenders; // stage order
    std::vector<BattleGraphicPtr> _stage;     // actor, then targets that are not the actor
    std::vector<float> _slots;
    bool _attackerIsDefender = false;
    float _attackFlip = 1;
    bool _isActive = false;
    int _shakeListener = 0;
    std::shared_ptr<CombatModal> _modal;
    std::shared_ptr<BattleOverlayText> _captions;
    engine::GroupPtr _backgroundLayer, _figureLayer, _effectLayer;
    std::vector<engine::TimerHandle> _timers;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);

    void at(double ms, std::function<void()> fn, bool whileActive = true);
    void react();
    void hit();
    void resultLines(const std::vector<CombatTextEntry>& lines, float x, bool isActor, int targetCount);
    void hitImage(const std::string& name, float x);
    std::string strikeImage(const std::string& entry) const;
    void stopShake();
    void settleStage();
    void outro();
};

} // namespace game
