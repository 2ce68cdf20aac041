#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/Display.h"

namespace engine {
namespace {

class TextFieldTest : public ::testing::Test {
protected:
    Core core{std::make_shared<VirtualClock>()};
    std::vector<std::string> log;

    TextFieldPtr makeField(const std::string& name, float y) {
        auto f = display::newTextField(nullptr, 200, y, 200, 30);
        f->onUserInput = [this, name](const UserInputEvent& e) {
            log.push_back(name + ":" + e.phase + ":" + e.text);
        };
        return f;
    }
    void tap(float x, float y) {
        static int id = 0;
        ++id;
        core.stage().touchBegan(id, x, y, 0);
        core.stage().touchEnded(id, x, y, 0);
    }
};

TEST_F(TextFieldTest, TouchGivesTheKeyboardFocus) {
    auto f = makeField("name", 100);
    EXPECT_FALSE(f->hasFocus());
    tap(200, 100);
    EXPECT_TRUE(f->hasFocus());
    EXPECT_EQ(core.stage().keyboardFocus(), f);
    tap(200, 100); // already focused: no second "began"
    EXPECT_EQ(log, (std::vector<std::string>{"name:began:"}));
}

TEST_F(TextFieldTest, EditingAndSubmitting) {
    auto f = makeField("name", 100);
    tap(200, 100);
    f->insertText("Ab");
    f->insertText("é");
    f->backspace();
    f->submit();
    EXPECT_EQ(f->text, "Ab");
    EXPECT_EQ(log, (std::vector<std::string>{"name:began:", "name:editing:Ab", "name:editing:Abé",
                                             "name:editing:Ab", "name:submitted:Ab"}));
}

TEST_F(TextFieldTest, BackspaceOnEmptyDoesNothing) {
    auto f = makeField("name", 100);
    f->backspace();
    EXPECT_TRUE(log.empty());
    f->insertText("日本");
    f->backspace();
    EXPECT_EQ(f->text, "日");
    f->backspace();
    EXPECT_EQ(f->text, "");
}

TEST_F(TextFieldTest, AnotherFieldTakingFocusEndsTheFirst) {
    auto first = makeField("first", 100);
    auto second = makeField("second", 200);
    tap(200, 100);
    first->insertText("x");
    tap(200, 200);
    EXPECT_FALSE(first->hasFocus());
    EXPECT_TRUE(second->hasFocus());
    EXPECT_EQ(
        log, (std::vector<std::string>{"first:began:", "first:editing:x", "first:ended:x", "second:began:"}));
    core.stage().setKeyboardFocus(nullptr);
    EXPECT_FALSE(second->hasFocus());
    EXPECT_EQ(log.back(), "second:ended:");
}

TEST_F(TextFieldTest, ShownTextTable) {
    struct Case {
        TextField::Mode mode;
        const char* text;
        const char* shown;
    };
    const Case cases[] = {
        {TextField::Mode::Text, "", "Your name"},        {TextField::Mode::Text, "Bram", "Bram"},
        {TextField::Mode::Email, "a@b.c", "a@b.c"},      {TextField::Mode::Password, "", "Your name"},
        {TextField::Mode::Password, "secret", "******"}, {TextField::Mode::Password, "pässwörd", "********"},
        {TextField::Mode::Password, "日本語", "***"},    {TextField::Mode::Password, "a😀b", "***"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TextField f(100, 20);
        f.placeholder = "Your name";
        f.mode = c.mode;
        f.text = c.text;
        EXPECT_EQ(f.displayText(), c.shown);
        EXPECT_EQ(f.shownText(), c.shown);
    }
}

} // namespace
} // namespace engine
