/*
 * Declares the region menu as one screen with two modes, told apart by _isTraining. Overlays above
 * it use the public calls to refresh portraits, locks and the provisions count, while the private
 * ones carry a region choice through to the confirm overlay.
 */
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/time/Timers.h"
#include "game/content/QuestData.h"
#include "game/navigation/ScreenArgs.h"
#include "game/screens/KitScreen.h"
#include "game/ui/TutorialHand.h"

namespace game {

class ConfirmButton;
class RectButton;
class SlideCarousel;

class TutorialPanel;

// The choice of a quest region for the team, or of a training region for one hero.
class QuestMenu : public KitScreen {
public:
    using Args = QuestMenuArgs;
    static constexpr const char* LABEL = "Quest Menu";

    QuestMenu();
    ~QuestMenu() override;
    void show(const engine::SceneEvent& e) override;
    void hide(const engine::SceneEvent& e) override;

    // What the overlays above call.
    void hideTitle();
    void showTitle();
    void drawHeroes();
    // Recomputes the stored level and returns nothing; heroLevel() reads the result.
    void getHeroLevel();
    void checkQuestLevel();
    void enableProvisionButton();
    void updateProvText();

    int heroLevel() const { return _heroLevel; }
    int questNum() const { return _questNum; }
    const std::vector<int>& team() const { return _team; }

private:
    void buildTeam();
    void regionChanged(int slide);
    void putRegion(int region, bool crossFade);
    void select();
    void openConfirm(std::optional<FindRecord> matFind, std::optional<int> tutorialID, bool withNumber);
    void openProvisions();
    void startTutorial();
    void tutorialStep(int row);
    void endRow18Hand();

    bool _isTraining = false;
    int _heroID = 0;
    // Ids of the current team's heroes without those in training, in team order.
    std::vector<int> _team;
    int _heroLevel = 0;
    int _questNum = 1;
    // Tier 1 record of _questNum, not owned here; null when the region has none.
    const QuestRow* _quest = nullptr;
    std::optional<int> _tutorialID;
    // Overlay request set during "will" and run after "did"; empty when nothing is waiting.
    std::function<void()> _pending;

    engine::GroupPtr _layer;
    engine::GroupPtr _heroPanel;
    engine::GroupPtr _tutorialLayer;
    engine::DisplayObjectPtr _background;
    engine::TextPtr _title, _titleShadow, _trainingText, _provText;
    engine::RectPtr _underline;
    std::shared_ptr<SlideCarousel> _carousel;
    std::shared_ptr<ConfirmButton> _select;
    std::shared_ptr<RectButton> _items;
    std::shared_ptr<TutorialPanel> _panel;
    std::unique_ptr<TutorialHand> _hand;
    engine::TimerHandle _pendingTimer;
};

} // namespace game
