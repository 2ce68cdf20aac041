/*
 * Shows earlier attempts at one legendary as cards on a scrolling strip and lets a tap copy an
 * attempt's materials back to the parent screen. show() reads the id and has drawCard() build one
 * card per attempt with its result marks. onCardTouch() tells a tap from a sideways drag: a tap
 * fills _prefill and closes the overlay, and hide() then passes the materials on. The functions in
 * _model may be unset, so each is checked before it is called.
 */
#include "game/legacy/scenes/UniqueInfoOverlay.h"

#include <cmath>

#include "engine/display/Core.h"
#include "engine/display/Display.h"
#include "engine/display/Stage.h"
#include "game/base/UIData.h"
#include "game/legacy/crafting/MaterialReceiver.h"
#include "game/legacy/scenes/SceneParts.h"

namespace game::legacy {

namespace {

constexpr engine::Color GREEN{0.2f, 0.8f, 0.2f, 1};
constexpr engine::Color YELLOW{1, 0.85f, 0.1f, 1};

} // namespace

// Spot holds fractions of the screen, hence the division by W_; drawCard() turns x back with px().
Spot UniqueInfoOverlay::cardSpot(int n) {
    return {(CARD_STEP / 2 + 20 + CARD_STEP * static_cast<float>(n)) / W_, STRIP_TOP + STRIP_H / 2};
}

void UniqueInfoOverlay::show(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    namespace d = engine::display;
    _uniqueID = bareParam(e).value_or(0);
    // Emptied so that closing without a pick passes nothing on.
    _prefill = {};
    shade(0.75f);
    label("Legendary Attempts", TITLE, titleFont, 36, 0, engine::TextAlign::Center);
    _strip = d::newScrollView(
        view().get(),
        {.width = W_, .height = STRIP_H * H_, .scrollWidth = 0, .backgroundColor = std::nullopt});
    _strip->x = 0, _strip->y = STRIP_TOP * H_;
    const auto attempts =
        _model.uniqueList ? _model.uniqueList(_uniqueID) : std::vector<std::vector<std::string>>{};
    for (std::size_t n = 0; n < attempts.size(); ++n)
        drawCard(static_cast<int>(n), attempts[n]);
}

void UniqueInfoOverlay::drawCard(int n, const std::vector<std::string>& attempt) {
    namespace d = engine::display;
    const float cardH = STRIP_H * H_ - 20;
    auto card = d::newGroup(nullptr);
    card->x = cardSpot(n).px(), card->y = STRIP_H * H_ / 2;
    auto back = d::newRoundedRect(card.get(), 0, 0, CARD_W, cardH, 10);
    back->setFillColor({0.2f, 0.12f, 0.06f, 1});
    // The listener sits on a child of the card, so a shared pointer would keep the card alive
    // through itself.
    back->addTouchListener([this, weak = std::weak_ptr<engine::Group>(card), attempt](engine::TouchEvent& t) {
        auto held = weak.lock();
        return held ? onCardTouch(t, held, attempt) : true;
    });
    auto caption =
        d::newText(card.get(), "Attempt " + std::to_string(n + 1), 0, -cardH / 2 + 22, titleFont, 26);
    caption->setFillColor(fontColor);
    attemptIcons(card.get(), attempt, _model, ICON, -20);
    const auto test =
        _model.testLegendary ? _model.testLegendary(attempt, _uniqueID) : LegacyModel::LegendaryTest{};
    // Negative counts are taken as 0. With 2 correct and 1 misplaced there are 3 marks, at -1, 0
    // and 1 times the spacing: two filled green, then one yellow ring.
    const int marks = std::max(0, test.correct) + std::max(0, test.misplaced);
    for (int m = 0; m < marks; ++m) {
        const float x = (static_cast<float>(m) - static_cast<float>(marks - 1) / 2) * (DOT * 2 + 6);
        auto dot = d::newCircle(card.get(), x, cardH / 2 - 24, DOT);
        if (m < test.correct) {
            dot->setFillColor(GREEN);
        } else {
            dot->setFillColor({0, 0, 0, 0});
            dot->setStrokeColor(YELLOW);
            dot->strokeWidth = 2;
        }
    }
    _strip->insertContent(card);
}

bool UniqueInfoOverlay::onCardTouch(engine::TouchEvent& e, const engine::GroupPtr& card,
                                    const std::vector<std::string>& attempt) {
    auto* core = engine::Core::current();
    if (e.phase == "began") {
        _handedToStrip = false;
        card->xScale = card->yScale = PRESSED_SCALE;
        if (core && e.target) core->stage().setFocus(e.target->shared_from_this(), e.id);
    } else if (e.phase == "moved") {
        // Past the threshold the touch becomes a scroll: the card gives up the focus before the
        // strip takes it, and the flag keeps the release from counting as a tap. Only sideways
        // movement is measured.
        if (!_handedToStrip && std::fabs(e.x - e.xStart) > uiData.scrollActiveDistance) {
            _handedToStrip = true;
            card->xScale = card->yScale = 1;
            if (core) core->stage().setFocus(nullptr, e.id);
            _strip->takeFocus(e);
        }
    } else if (e.phase == "ended" || e.phase == "cancelled") {
        card->xScale = card->yScale = 1;
        if (core) core->stage().setFocus(nullptr, e.id);
        if (e.phase == "ended" && !_handedToStrip) {
            // Has to be filled before closeOverlay(), since hide() reads it. Slots beyond the
            // attempt's length, or whose id the model does not know, become empty.
            for (std::size_t i = 0; i < _prefill.size(); ++i)
                _prefill[i] =
                    i < attempt.size() && _model.getMaterial ? _model.getMaterial(attempt[i]) : std::nullopt;
            closeOverlay();
        }
    }
    return true;
}

void UniqueInfoOverlay::hide(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    // Taken at the pick, applied now, filled slots in slot order.
    if (auto* receiver = dynamic_cast<MaterialReceiver*>(e.parent)) {
        for (std::size_t i = 0; i < _prefill.size(); ++i)
            if (_prefill[i]) receiver->addMaterial(static_cast<int>(i) + 1, *_prefill[i]);
    }
    // Cleared so that a later hide cannot apply the same pick twice.
    _prefill = {};
    view()->removeAll();
    _strip.reset();
}

} // namespace game::legacy
