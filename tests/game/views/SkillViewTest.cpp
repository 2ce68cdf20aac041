/*
 * Checks the skill icon and the description panel that SkillView builds, from their parts and
 * touch handling to the drawn pixels. Most tests build an Ability or a Passive, pass it to newIcon
 * or newSkillDesc with the fixture's layer as parent, and inspect the children of the returned
 * group. Touches go through the harness into a Touched record, which the action made by recorder
 * fills. The last test draws a row of icons with a panel, reads single pixels back from the
 * captured frame and saves a screenshot.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Display.h"
#include "engine/display/ImageObject.h"
#include "engine/display/TextObject.h"
#include "engine/render/RenderSystem.h"
#include "game/GameFixture.h"
#include "game/adventure/Ability.h"
#include "game/adventure/Passive.h"
#include "game/base/Layout.h"
#include "game/base/UIData.h"
#include "game/content/AssetCatalogue.h"
#include "game/ui/SkillIcon.h"
#include "game/views/SkillView.h"

namespace {

using game::Ability;
using game::Passive;
using game::Skill;
using game::SkillIconGroup;
using game::SkillView;

// Lists the direct text children in drawing order. The pointers are borrowed from the group and
// stay good while it keeps those children.
std::vector<engine::TextObject*> texts(const engine::Group& group) {
    std::vector<engine::TextObject*> out;
    for (const auto& child : group.children())
        if (child->kind() == engine::DisplayObject::Kind::Text)
            out.push_back(static_cast<engine::TextObject*>(child.get()));
    return out;
}

// What one touch on an icon's button handed to its action.
struct Touched {
    // Grows with every call of the action, while the fields below hold what the latest call
    // carried.
    std::vector<std::string> phases;
    // No case uses -1 as an id or a position, so a field the button lacks shows up as a failed
    // comparison.
    int id = -1;
    bool isPassive = false;
    float xReal = -1, yReal = -1;
};

class SkillViewTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        startGame();
        layer = engine::display::newGroup(nullptr);
    }
    // The returned action keeps a reference, so the Touched must live for as long as the icon can
    // still be touched. The getOr defaults stand in for fields the target does not have.
    SkillView::Action recorder(Touched& into) {
        return [&into](engine::TouchEvent& e) {
            into.phases.push_back(e.phase);
            into.id = e.target->getOr<int>("id", -1);
            into.isPassive = e.target->getOr<bool>("isPassive", false);
            into.xReal = e.target->getOr<float>("xReal", -1);
            into.yReal = e.target->getOr<float>("yReal", -1);
            return true;
        };
    }
    engine::GroupPtr layer;
};

TEST_F(SkillViewTest, TheIconsParts) {
    Ability slash("Slash II");
    Passive strength("Strength");
    // The bubble's text is compared with "14" further down, so a changed mana cost stops the test
    // here with a clear cause.
    ASSERT_EQ(slash.mana, 14);
    struct Case {
        const char* what;
        Skill* skill;
        bool withAction;
        bool bubble;
    };
    // The mana bubble depends on the kind of skill and the touch area on the action, so the two
    // expectations vary separately.
    const std::vector<Case> cases = {
        {"an ability with an action", &slash, true, true},
        {"an ability shown only", &slash, false, true},
        {"a passive", &strength, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Touched touched;
        // The isPassive argument is false in all three cases, so the missing bubble on the passive
        // follows from the skill itself and not from this flag.
        auto icon = SkillView::newIcon(*c.skill, 3, 120, 90, false,
                                       c.withAction ? recorder(touched) : nullptr, layer.get());
        ASSERT_TRUE(icon);
        EXPECT_EQ(icon->parent(), layer.get());
        EXPECT_FLOAT_EQ(icon->x, 120);
        EXPECT_FLOAT_EQ(icon->y, 90);

        ASSERT_TRUE(icon->graphic);
        EXPECT_EQ(icon->graphic->parent(), icon.get());
        EXPECT_FLOAT_EQ(icon->graphic->width, 72);
        EXPECT_FLOAT_EQ(icon->graphic->height, 72);
        // The static_cast below is valid only for an image, so a wrong kind has to end the test
        // here.
        ASSERT_EQ(icon->graphic->kind(), engine::DisplayObject::Kind::Image);
        const std::string shown = static_cast<engine::ImageObject*>(icon->graphic.get())->path();
        // Repeats the icon's own choice between the skill's picture and the default, so the check
        // holds whether or not the picture file is present.
        EXPECT_EQ(shown, engine::display::imageExists(c.skill->image) ? c.skill->image
                                                                      : game::SkillIcon::DEFAULT_PICTURE);

        EXPECT_EQ(icon->manaBubble != nullptr, c.bubble);
        EXPECT_EQ(icon->manaText != nullptr, c.bubble);
        if (c.bubble) {
            EXPECT_FLOAT_EQ(icon->manaBubble->radius(), 13);
            EXPECT_FLOAT_EQ(icon->manaBubble->fill.a, 0.7f);
            EXPECT_FLOAT_EQ(icon->manaBubble->fill.r, 0);
            EXPECT_LT(icon->manaBubble->x, 0) << "upper left";
            EXPECT_LT(icon->manaBubble->y, 0) << "upper left";
            EXPECT_EQ(icon->manaText->text(), "14");
            EXPECT_TRUE(icon->manaText->isBitmap());
            EXPECT_EQ(icon->manaText->font(), game::BITMAP_FONT_NUMBERS);
            EXPECT_FLOAT_EQ(icon->manaText->fontSize(), 34);
            // Fill colours run from 0 to 1: 57 / 255 is about 0.2235. One step of a colour byte is
            // about 0.0039, so the tolerance of 1e-4 would catch a value that is off by one.
            EXPECT_NEAR(icon->manaText->fill.r, 57 / 255.f, 1e-4);
            EXPECT_NEAR(icon->manaText->fill.g, 91 / 255.f, 1e-4);
            EXPECT_NEAR(icon->manaText->fill.b, 215 / 255.f, 1e-4);
            // A higher index is drawn later and so lies on top: picture, then bubble, then number.
            EXPECT_GT(icon->indexOf(icon->manaText.get()), icon->indexOf(icon->manaBubble.get()));
            EXPECT_GT(icon->indexOf(icon->manaBubble.get()), icon->indexOf(icon->graphic.get()));
        }

        EXPECT_EQ(icon->touchRect != nullptr, c.withAction);
        if (c.withAction) {
            EXPECT_FLOAT_EQ(icon->touchRect->width, 72);
            EXPECT_FLOAT_EQ(icon->touchRect->height, 72);
            EXPECT_FLOAT_EQ(icon->touchRect->cornerRadius, 12);
            EXPECT_LT(icon->touchRect->fill.a, 0.05f) << "transparent";
            // As the last child it lies above picture and bubble, so neither can take the touch
            // first.
            EXPECT_EQ(icon->indexOf(icon->touchRect.get()), int(icon->numChildren()) - 1) << "on top";
        }
        EXPECT_FALSE(icon->cover);
        // The next case puts its icon at the same place in the same layer, so this one has to go
        // first.
        icon->removeSelf();
    }
}

TEST_F(SkillViewTest, ATouchReachesTheActionWithTheButtonsFields) {
    Ability slash("Slash II");
    Passive strength("Strength");
    struct Case {
        Skill* skill;
        int id;
        bool isPassive;
        float x, y;
    };
    // The two cases differ in every field, so a value that is fixed or mixed up inside the button
    // fails in at least one of them.
    for (const Case& c : {Case{&slash, 2, false, 200, 150}, Case{&strength, 5, true, 420, 260}}) {
        SCOPED_TRACE(c.skill->name);
        Touched touched;
        auto icon = SkillView::newIcon(*c.skill, c.id, c.x, c.y, c.isPassive, recorder(touched), layer.get());
        // Half of 72 is 36, so 30 units off the centre on both axes is near the corner yet inside.
        // The rounding spares it too: the corner's circle is centred at 24, 24 with radius 12, and
        // the point is about 8.5 away from that.
        EXPECT_EQ(harness->tapPoint(c.x + 30, c.y + 30), "") << "the whole 72 units take the touch";
        EXPECT_EQ(touched.phases, (std::vector<std::string>{"began", "ended"}));
        EXPECT_EQ(touched.id, c.id);
        EXPECT_EQ(touched.isPassive, c.isPassive);
        // xReal and yReal give the icon's position, not the touched point, which was 30 units
        // further on both axes.
        EXPECT_FLOAT_EQ(touched.xReal, c.x);
        EXPECT_FLOAT_EQ(touched.yReal, c.y);
        icon->removeSelf();
    }
}

TEST_F(SkillViewTest, DisableBlocksTheTouchAndEnableRestoresIt) {
    Ability slash("Slash II");
    Touched touched;
    auto icon = SkillView::newIcon(slash, 1, 300, 200, false, recorder(touched), layer.get());

    icon->disable();
    icon->disable(); // twice lays one cover
    ASSERT_TRUE(icon->cover);
    EXPECT_TRUE(icon->isDisabled());
    int covers = 0;
    // The touch area is a rectangle as well, so it is left out of the count.
    for (const auto& child : icon->children())
        if (child->kind() == engine::DisplayObject::Kind::Rect && child != icon->touchRect) ++covers;
    EXPECT_EQ(covers, 1);
    EXPECT_FLOAT_EQ(icon->cover->width, 72);
    EXPECT_FLOAT_EQ(icon->cover->height, 72);
    EXPECT_FLOAT_EQ(icon->cover->fill.r, 1);
    EXPECT_FLOAT_EQ(icon->cover->fill.g, 0);
    EXPECT_FLOAT_EQ(icon->cover->fill.a, 0.5f);
    EXPECT_GT(icon->indexOf(icon->cover.get()), icon->indexOf(icon->graphic.get())) << "over the picture";
    // The harness's answer is not compared here; what counts is that the action was never called.
    harness->tapPoint(300, 200);
    EXPECT_TRUE(touched.phases.empty()) << "a disabled icon takes no touch";

    icon->enable();
    EXPECT_FALSE(icon->cover);
    EXPECT_FALSE(icon->isDisabled());
    // An empty cover member alone would not show that the rectangle has left the group, so the
    // children are searched as well.
    for (const auto& child : icon->children())
        EXPECT_TRUE(child == icon->touchRect || child->kind() != engine::DisplayObject::Kind::Rect)
            << "the cover is gone";
    EXPECT_EQ(harness->tapPoint(300, 200), "");
    // The record has been in use since the icon was made, so exactly two phases also show that the
    // earlier blocked tap was not delivered late.
    EXPECT_EQ(touched.phases, (std::vector<std::string>{"began", "ended"}));

    // An icon without a button can still be shaded and cleared.
    auto shown = SkillView::newIcon(slash, 1, 100, 100, false, nullptr, layer.get());
    // There is no touchRect here, so disable and enable must manage without one.
    shown->disable();
    EXPECT_TRUE(shown->cover);
    shown->enable();
    EXPECT_FALSE(shown->cover);
}

TEST_F(SkillViewTest, TheDescriptionPanelShowsNameAndBothLines) {
    Ability slash("Slash II");
    Passive strength("Strength");
    // With an empty text the later comparison of the first line would prove little.
    ASSERT_FALSE(slash.desc1.empty());
    // The passive's lines are taken from its table row, the ability's from the object itself.
    const auto* strengthRow = game::findPassive("Strength");
    ASSERT_NE(strengthRow, nullptr);
    struct Case {
        Skill* skill;
        std::string desc1, desc2;
    };
    for (const Case& c :
         {Case{&slash, slash.desc1, slash.desc2}, Case{&strength, strengthRow->desc1, strengthRow->desc2}}) {
        SCOPED_TRACE(c.skill->name);
        auto panel = SkillView::newSkillDesc(*c.skill, 330, 120, layer.get());
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->parent(), layer.get());
        EXPECT_FLOAT_EQ(panel->x, 330);
        EXPECT_FLOAT_EQ(panel->y, 120);

        // The first child is drawn first, so the background lies behind the texts. The pointer is
        // borrowed from the panel and is not used after removeSelf.
        auto* back = panel->child(0).get();
        ASSERT_EQ(back->kind(), engine::DisplayObject::Kind::Rect);
        EXPECT_FLOAT_EQ(static_cast<engine::RectObject*>(back)->cornerRadius, 12);
        EXPECT_FLOAT_EQ(back->fill.a, 0.9f);
        EXPECT_FLOAT_EQ(back->fill.r, 0);

        // Without this flag a panel that has no image at all would pass, because the checks in the
        // loop would never run.
        bool underline = false;
        for (const auto& child : panel->children())
            if (child->kind() == engine::DisplayObject::Kind::Image) {
                EXPECT_EQ(static_cast<engine::ImageObject*>(child.get())->path(), "UI/Underline.png");
                EXPECT_FLOAT_EQ(child->width, 320);
                EXPECT_FLOAT_EQ(child->height, 12);
                underline = true;
            }
        EXPECT_TRUE(underline);

        const auto lines = texts(*panel);
        // Guards the indexes 0 to 3 used below. The shadow comes before the name, so the name is
        // drawn over it.
        ASSERT_EQ(lines.size(), 4u) << "shadow, name, two lines";
        EXPECT_EQ(lines[0]->text(), c.skill->name);
        EXPECT_FLOAT_EQ(lines[0]->fill.r, 0) << "the shadow is black";
        EXPECT_EQ(lines[1]->text(), c.skill->name);
        for (auto* title : {lines[0], lines[1]}) {
            EXPECT_EQ(title->font(), game::titleFont);
            EXPECT_FLOAT_EQ(title->fontSize(), 45);
        }
        EXPECT_EQ(lines[2]->text(), c.desc1);
        EXPECT_EQ(lines[3]->text(), c.desc2);
        for (auto* line : {lines[2], lines[3]}) {
            EXPECT_EQ(line->font(), game::textFont);
            EXPECT_FLOAT_EQ(line->fontSize(), 16);
            EXPECT_FLOAT_EQ(line->anchorX, 0) << "left-aligned";
            EXPECT_FLOAT_EQ(line->x, lines[2]->x) << "both lines start at one edge";
            // y grows downwards, so a larger y means lower on the screen.
            EXPECT_GT(line->y, lines[1]->y) << "under the name";
        }
        EXPECT_GT(lines[3]->y, lines[2]->y);
        panel->removeSelf();
    }
}

// Every picture the views ask for, in the group and below.
void picturesUnder(const engine::Group& group, std::vector<std::string>& out) {
    for (const auto& child : group.children()) {
        // Groups are entered and not listed themselves, so the paths come out in drawing order,
        // depth first. They are appended to out, which is not cleared.
        if (auto* inner = dynamic_cast<const engine::Group*>(child.get()))
            picturesUnder(*inner, out);
        else if (child->kind() == engine::DisplayObject::Kind::Image)
            out.push_back(static_cast<const engine::ImageObject*>(child.get())->path());
    }
}

// Plain ints, so that differences between channels may go below zero.
struct Rgb {
    int r, g, b;
};
// Red sits in the top byte and alpha in the lowest, which is dropped: 0x261F1AFF gives 38, 31, 26.
Rgb rgbOf(uint32_t rgba) {
    return {int(rgba >> 24), int((rgba >> 16) & 0xff), int((rgba >> 8) & 0xff)};
}

// An icon row and a panel, drawn: every picture comes from the catalogue and loads, and the cover,
// the panel and the backdrop show where they are. The screenshot is for a person to look at.
TEST_F(SkillViewTest, ScreenshotOfIconsAndAPanel) {
    namespace d = engine::display;
    // Added first, so everything else is drawn over it. It is placed by its centre and fills the
    // whole screen.
    auto bg = d::newRect(layer.get(), game::W_ / 2, game::H_ / 2, game::W_, game::H_);
    bg->setFillColor(0.15f, 0.12f, 0.1f);
    Ability slash("Slash II");
    Ability attack("Attack");
    Passive strength("Strength");
    Ability defend("Defend III");
    Touched touched;
    // The returned icons are not kept here; the layer holds them as children. All of them share
    // one record, which this test never reads.
    SkillView::newIcon(slash, 1, 80, 70, false, recorder(touched), layer.get());
    SkillView::newIcon(attack, 2, 170, 70, false, recorder(touched), layer.get());
    SkillView::newIcon(strength, 3, 260, 70, true, recorder(touched), layer.get());
    SkillView::newIcon(slash, 4, 350, 70, false, recorder(touched), layer.get())->disable();
    SkillView::newIcon(defend, 5, 440, 70, false, recorder(touched), layer.get());
    SkillView::newSkillDesc(defend, game::W_ / 2, 240, layer.get());
    // Lets the game run on for a moment, so that the scene has been drawn before the missing
    // images and the pixels are read.
    rt->advance(50);

    std::vector<std::string> pictures;
    picturesUnder(*layer, pictures);
    EXPECT_FALSE(pictures.empty());
    for (const auto& picture : pictures)
        EXPECT_NE(game::findAsset(picture), nullptr) << picture << " is in no catalogue";
    // Being listed in the catalogue does not prove that a picture loads; this list names those
    // that failed to.
    EXPECT_EQ(rt->core().missingImages(), std::vector<std::string>{});

    const auto frame = rt->render().capture(0, 0, game::W_, game::H_);
    ASSERT_TRUE(frame);
    auto at = [&](int x, int y) {
        // Pixels are stored row after row, so the index is y * width + x, with the width taken
        // from the frame itself.
        return rgbOf(frame->rgba[std::size_t(y) * std::size_t(frame->width) + x]);
    };
    // The disabled icon is under its half-red cover; the same place of an enabled one is not.
    const Rgb covered = at(350 - 30, 70 + 30), open = at(80 - 30, 70 + 30);
    // Half-transparent red gives at least 0.5 * 255 = 127.5 for red and leaves at most that much
    // green, whatever the picture below. The difference becomes 127.5 plus half the old one, which
    // beats the old one by 40 as long as that was under 175.
    EXPECT_GE(covered.r, 127);
    EXPECT_LE(covered.g, 128);
    EXPECT_GT(covered.r - covered.g, open.r - open.g + 40);
    // The panel's corner is almost black over the backdrop.
    const Rgb panel = at(int(game::W_ / 2) + 165, 240 - 50);
    // Black at 0.9 lets a tenth through: 38 * 0.1 is about 4, far below 20.
    EXPECT_LT(panel.r, 20);
    EXPECT_LT(panel.g, 20);
    EXPECT_LT(panel.b, 20);
    // The backdrop far from everything keeps its colour.
    const Rgb backdrop = at(600, 345);
    // 0.15, 0.12 and 0.1 times 255 are 38.25, 30.6 and 25.5; the tolerance of 2 takes up the
    // rounding.
    EXPECT_NEAR(backdrop.r, 38, 2);
    EXPECT_NEAR(backdrop.g, 31, 2);
    EXPECT_NEAR(backdrop.b, 26, 2);

    const auto dir = std::filesystem::temp_directory_path() / "bh-skill-view-test";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "skill-icons.png").string();
    // Removes the picture of an earlier run, so a file found there afterwards comes from this one.
    std::filesystem::remove(path);
    ASSERT_TRUE(rt->screenshot(path));
    std::cout << "skill icons: " << path << "\n";
}

} // namespace
