#pragma once
#include <functional>
#include <memory>

#include "engine/display/Group.h"

namespace game {

// The cloud save panel over the options. For now it holds its title and a backdrop that closes
// it; the account and backup controls come with the cloud save screens.
class CloudSaveView {
public:
    struct Params {
        engine::Group* parent = nullptr;
        std::function<void()> onClose;
    };
    explicit CloudSaveView(Params params);
    ~CloudSaveView();
    CloudSaveView(const CloudSaveView&) = delete;
    CloudSaveView& operator=(const CloudSaveView&) = delete;

    void show();
    // Takes the panel off the screen and runs onClose, once.
    void removeSelf();

    const engine::GroupPtr& group() const { return _group; }

private:
    Params _params;
    engine::GroupPtr _group;
};

} // namespace game
