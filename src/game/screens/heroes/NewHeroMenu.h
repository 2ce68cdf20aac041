#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "game/screens/KitScreen.h"
#include "game/ui/TutorialHand.h"

namespace game {

class SlideCarousel;
class TitleBar;

// Hiring, first step: the five classes in a carousel, "Select" opens the hire dialog.
class NewHeroMenu : public KitScreen {
public:
    static constexpr const char* LABEL = "New Hero Menu";
    static constexpr std::array<const char*, 5> HERO_NAMES{"Marauder", "Stalker", "Shaman", "Dark Knight",
                                                           "Cleric"};
    // The two lines under each class name, in carousel order.
    static const std::array<std::array<const char*, 2>, 5>& heroDesc();

    void create(const engine::SceneEvent& e) override;
    void show(const engine::SceneEvent& e) override;
    void hide(const engine::SceneEvent& e) override;

    int currHero() const { return _currHero; }
    bool hintShown() const { return _hand != nullptr; }

private:
    void writePanel();
    void stopHint();

    engine::GroupPtr _content;
    std::shared_ptr<TitleBar> _title;
    std::shared_ptr<SlideCarousel> _carousel;
    engine::TextPtr _name, _line1, _line2;
    std::unique_ptr<TutorialHand> _hand;
    std::optional<int> _tutorialID;
    int _currHero = 1;
};

} // namespace game
