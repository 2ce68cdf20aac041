#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/Group.h"
#include "engine/display/ImageObject.h"
#include "engine/display/TextObject.h"
#include "game/content/MaterialData.h"
#include "game/screens/KitScreen.h"

namespace game {

class ButtonBase;
class PictureButton;
class Worker;
struct WorkRegion;
struct WorkRow;

// The five jobs of a work region by tier; "Go" hands the chosen one to the worker. A tier the
// worker's skill is too low for is shown locked and cannot be started.
class WorkConfirmOverlay : public KitScreen {
public:
    struct Args {
        std::shared_ptr<Worker> worker;
        std::string region;
        int questNum = 1; // the region's slide on the region choice
        std::optional<FindRecord> matFind;
    };
    static constexpr std::array<const char*, 5> TIER_NAMES{"Easy", "Normal", "Hard", "Very Hard",
                                                           "Legendary"};
    static constexpr float LOCKED_TINT = 0.6f;

    void show(const engine::SceneEvent& e) override;
    void hide(const engine::SceneEvent& e) override;

    int questTier() const { return _questTier; }

private:
    void changeDifficulty(int tier);
    void go();
    bool unlocked(int tier) const;

    Args _args;
    const WorkRegion* _region = nullptr;
    int _questTier = 1;
    engine::GroupPtr _content;
    engine::TextPtr _title, _titleShadow, _time;
    engine::DisplayObjectPtr _titleBox, _picture, _selector;
    std::vector<std::shared_ptr<PictureButton>> _tiers;
    std::shared_ptr<ButtonBase> _go;
};

} // namespace game
