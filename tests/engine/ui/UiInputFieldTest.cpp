/*
 * Drives one text field through focus, typing and closing, and checks its stored text, label,
 * placeholder and end-edit callback. SetUp attaches a listener that appends the final text to
 * ended, so a test can tell how often an edit closed and with what. Most tests call the UI system
 * directly with Tap, HandleTextInput and HandleKey. The last one pushes events onto the input
 * queue and steps the engine, which covers the route from the input layer to the field.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputEvents.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/InputField.h"
#include "tests/engine/ui/UiFixture.h"

class UiInputFieldTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The box spans x 100 to 700 and y 1500 to 1620, so a tap at (400, 1560) hits its centre
        // and one at (900, 300) misses it.
        Image* box = ImageAt("NameInput", {100, 1500}, {600, 120});
        field = box->gameObject()->AddComponent<InputField>();
        label = UiFactory::CreateText("Text", box->transform(), "");
        placeholder = UiFactory::CreateText("Placeholder", box->transform(), "Your name");
        field->SetTextComponent(label);
        field->SetPlaceholder(placeholder);
        field->SetCharacterLimit(12);
        field->onEndEdit.AddListener([this](const std::string& t) { ended.push_back(t); });
    }
    InputField* field = nullptr;
    Text* label = nullptr;
    Text* placeholder = nullptr;
    std::vector<std::string> ended;
};

TEST_F(UiInputFieldTest, PressFocusesTypingEditsAndReturnEnds) {
    EXPECT_TRUE(placeholder->enabled());
    Tap({400, 1560});
    ASSERT_TRUE(field->isFocused());
    EXPECT_EQ(ui->focusedField(), field);
    ui->HandleTextInput("Tom");
    ui->HandleKey(UiKey::Backspace);
    ui->HandleTextInput("ny <b>");
    EXPECT_EQ(field->text(), "Tony <b>");
    EXPECT_EQ(label->visibleText(), "Tony <b>") << "typed markup shows as typed";
    EXPECT_FALSE(placeholder->enabled());
    ui->HandleKey(UiKey::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"Tony <b>"});
    // Return has closed the edit, so no field has focus and this text must go nowhere.
    ui->HandleTextInput("ignored");
    EXPECT_EQ(field->text(), "Tony <b>");
}

TEST_F(UiInputFieldTest, PressElsewhereEndsTheEditAndEscapeRestores) {
    field->SetText("Ann");
    Tap({400, 1560});
    ui->HandleTextInput("abel");
    Tap({900, 300});  // on nothing
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"Annabel"});
    Tap({400, 1560});
    ui->HandleTextInput("xyz");
    // Escape drops what was typed since this edit began: "Annabelxyz" goes back to "Annabel", not
    // to the earlier "Ann".
    ui->HandleKey(UiKey::Escape);
    EXPECT_EQ(field->text(), "Annabel");
    EXPECT_EQ(ended.back(), "Annabel");
}

TEST_F(UiInputFieldTest, TextStaysWithinTheLimitAndValidUtf8) {
    struct Case {
        const char* what;
        std::string set;
        std::string expected;
    };
    // The limit of 12 counts code points, not bytes: the first name has 16 and keeps 12, although
    // Ë, ï and ç take two bytes each. The byte strings are split because a following "b" or "c"
    // would be read as part of the hex escape.
    const Case cases[] = {
        {"cut to the limit in code points", "Ëlodïe-Françoise", "Ëlodïe-Franç"},
        {"line breaks and controls removed", "Bob\n\tby\x7f", "Bobby"},
        {"broken UTF-8 bytes dropped", std::string("Zo\xC3") + "\xA9" + "\xFF" + "e\xE2\x82", "Zoée"},
        {"overlong and surrogate forms dropped",
         "a\xC0\xAF"
         "b\xED\xA0\x80"
         "c",
         "abc"},
    };
    for (const Case& c : cases) {
        field->SetText(c.set);
        EXPECT_EQ(field->text(), c.expected) << c.what;
    }
    Tap({400, 1560});
    field->SetText("12345678901");
    ui->HandleTextInput("€€€");  // one more fits
    EXPECT_EQ(field->text(), "12345678901€");
    // Home then Delete removes the "1"; End then Backspace removes the whole euro sign, which is
    // three bytes but one code point.
    ui->HandleKey(UiKey::Home);
    ui->HandleKey(UiKey::Delete);
    ui->HandleKey(UiKey::End);
    ui->HandleKey(UiKey::Backspace);
    EXPECT_EQ(field->text(), "2345678901");
}

TEST_F(UiInputFieldTest, TypedTextAndKeysComeFromTheInputLayerOnce) {
    // Added after the UI system, the input system's frame reaches the UI one frame late.
    engine->AddSystem(std::make_unique<InputSystem>());
    Tap({400, 1560});
    InputEvent typed;
    typed.kind = InputEvent::Kind::TextInput;
    typed.text = "Kim";
    InputEvents::Push(typed);
    // Three steps cover the frame of delay. Text delivered twice would read "KimKim".
    Step(3);
    EXPECT_EQ(field->text(), "Kim");
    InputEvent enter;
    enter.kind = InputEvent::Kind::KeyDown;
    enter.key = KeyCode::Return;
    InputEvents::Push(enter);
    Step(3);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"Kim"});
}
