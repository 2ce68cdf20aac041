#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "game/content/MaterialData.h"
#include "game/content/QuestData.h"
#include "game/screens/KitScreen.h"
#include "game/ui/TutorialHand.h"

namespace game {

class ConfirmButton;
class QuestMenu;
class RectButton;

// The tier (and zone) of the chosen region, its price, and "Go": a quest starts, or a training.
class QuestConfirmOverlay : public KitScreen {
public:
    struct Args {
        const QuestRow* quest = nullptr; // the region's tier-1 record
        std::vector<int> currentTeam{};
        bool isTraining = false;
        int heroID = 0;
        std::optional<int> questNum{}; // none from the first quest's tutorial
        std::optional<int> tutorialID{};
        std::optional<FindRecord> matFind{};
    };
    // Keys paid by tier, in quest mode only.
    static constexpr int KEY_PRICE[QUEST_TIERS] = {0, 1, 2, 2, 2};
    static constexpr const char* TIER_NAMES[QUEST_TIERS] = {"Easy", "Normal", "Hard", "Very Hard",
                                                            "Legendary"};

    ~QuestConfirmOverlay() override;
    void show(const engine::SceneEvent& e) override;
    void hide(const engine::SceneEvent& e) override;

    int tier() const { return _tier; }
    int zone() const { return _zone; }

private:
    void selectTier(int tier);
    void switchZone(bool selectAgain);
    bool withinReach() const;
    void go();

    Args _args;
    std::string _region;
    int _regionNum = 1;
    int _zone = 1;
    int _tier = 1;
    int _teamLevel = 1;
    const QuestRow* _record = nullptr;
    bool _gone = false;

    engine::GroupPtr _info;
    engine::TextPtr _title, _difficulty, _cost, _keyText;
    engine::ImagePtr _coin, _key, _boss;
    engine::RectPtr _selector;
    std::vector<engine::ImagePtr> _tiers;
    std::shared_ptr<ConfirmButton> _go;
    std::shared_ptr<RectButton> _zoneButton;
    std::unique_ptr<TutorialHand> _hand;
};

} // namespace game
