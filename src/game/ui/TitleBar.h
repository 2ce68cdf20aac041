#pragma once
#include <memory>
#include <string>

#include "engine/display/Group.h"
#include "engine/display/TextObject.h"

namespace game {

// The bar across the top: caption, gold, keys and Silver.
class TitleBar {
public:
    explicit TitleBar(engine::Group& parent, const std::string& caption);
    void changeText(const std::string& caption);
    void updateGold();
    void updateKeys() { updateGold(); }
    void showTitle();
    void hideTitle();
    void showResources();
    void hideResources();
    const engine::GroupPtr& group() const { return _group; }
    std::string caption() const { return _caption->text(); }

private:
    engine::GroupPtr _group;
    engine::TextPtr _caption, _gold, _keys, _silver;
};

} // namespace game
