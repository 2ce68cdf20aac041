#pragma once
#include <memory>
#include <string>

#include "engine/display/Group.h"
#include "engine/scene/Params.h"

namespace engine {

class Scene;

struct SceneEvent {
    std::string phase; // "will" or "did" for show and hide
    const Params* params = nullptr;
    Scene* parent = nullptr; // the scene under an overlay
};

// A screen. Full scenes are kept while hidden; overlays are made afresh at every opening.
class Scene {
public:
    virtual ~Scene() = default;

    const std::string& name() const { return _name; }
    const GroupPtr& view() const { return _view; }
    bool isOverlay() const { return _isOverlay; }
    Scene* parent() const { return _parent; } // the scene an overlay sits on

    virtual void create(const SceneEvent&) {}
    virtual void show(const SceneEvent&) {}
    virtual void hide(const SceneEvent&) {}
    virtual void destroy(const SceneEvent&) {}

private:
    friend class SceneLibrary;
    std::string _name;
    GroupPtr _view;
    bool _isOverlay = false;
    Scene* _parent = nullptr;
};

} // namespace engine
