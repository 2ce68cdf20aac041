#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/content/MaterialData.h"

// The argument structs of the screens that widgets and views open, and of stand-ins that take
// arguments. A screen's struct belongs beside its class (ConfirmOverlay::Args), but the widgets and
// views sit below the screens' layer, so the structs they hand over sit here where they can reach
// them; each is named after its screen, and its screen reads it with screenArgs<...>(event).

namespace game {

class CrafterStatus;
class Equipment;
class HeroStatus;
class QuestMap;
class Training;
class Work;
class WorkerStatus;

// The crafting screen of one crafter.
struct CraftingMenuArgs {
    int id = 0; // the crafter's
};

// A finished craft, from the crafter's status widget.
struct CraftFinishOverlayArgs {
    std::shared_ptr<Equipment> item;
    int id = 0; // the crafter's
    std::shared_ptr<CrafterStatus> statusGroup;
    bool noAnimation = false; // the hub's reopening: the bars at their targets, no flash
};

// The quest list; from a hero's status widget it picks a training for that hero.
struct QuestMenuArgs {
    int heroID = 0;
    bool isTraining = false;
    // A training: the confirm opens at once on the hero's last ground; a quest: on the last quest.
    bool repeatQuest = false;
    // A quest to open the confirm on (a material's find, or the enemy of a daily bounty's "Find").
    std::optional<FindRecord> matFind{};
};

// A finished training, from the hero's status widget.
struct TrainingFinishOverlayArgs {
    int heroID = 0;
    std::shared_ptr<Training> training;
    std::shared_ptr<HeroStatus> statusGroup;
};

// The work regions for one worker. A material's find record or a repeat goes straight on to the
// job confirmation, on the find's job or on the worker's last region and tier.
struct WorkerQuestMenuArgs {
    int id = 0; // the worker's
    std::optional<FindRecord> matFind = std::nullopt;
    bool repeatQuest = false;
};

// A finished job, from the worker's status widget.
struct WorkFinishOverlayArgs {
    std::shared_ptr<Work> work;
    int id = 0; // the worker's
    std::shared_ptr<WorkerStatus> statusGroup;
};

// A running sale's slot (1 to 5).
struct CancelSaleOverlayArgs {
    int slotID = 0;
};

// A sold slot and its buyer (0 for none).
struct CustomerOverlayArgs {
    int customerID = 0;
    int slotID = 0;
};

// An item of equipment to hand to a hero; cameFrom names the screen it came from ("Inventory").

// The finished quest, at start-up.
struct QuestFinishMenuArgs {
    std::shared_ptr<QuestMap> quest;
};

} // namespace game
