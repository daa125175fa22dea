#pragma once
// A single-line text field. A press focuses it (the UI system keeps one focused field and hands
// it the typed text and editing keys from the input layer); Return, a press elsewhere or losing
// focus ends the edit and runs onEndEdit with the text; Escape ends it too, restoring the text
// the edit started with. The text is valid UTF-8 without control characters or line breaks,
// at most characterLimit code points (0: no limit): typed or set text that breaks these rules
// is cleaned, so the text can be stored and shown as it is.
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

enum class UiKey : int32_t {
    Backspace = 0,
    Delete = 1,
    Return = 2,
    Escape = 3,
    Left = 4,
    Right = 5,
    Home = 6,
    End = 7
};

class InputField final : public Selectable {
public:
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    void OnEnable() override;
    void OnDisable() override;

    const std::string& text() const { return _text; }
    void SetText(std::string_view text);  // runs onValueChanged when the text changes
    void SetTextWithoutNotify(std::string_view text);
    int characterLimit() const { return _characterLimit; }
    void SetCharacterLimit(int limit);  // cuts the current text when it is longer
    bool readOnly() const { return _readOnly; }
    void SetReadOnly(bool v) { _readOnly = v; }

    // The label that shows the text (rich text switched off: typed tags show as typed) and the
    // one shown while the text is empty.
    Text* textComponent() const { return _textComponent.get(); }
    void SetTextComponent(Text* t);
    Text* placeholder() const { return _placeholder.get(); }
    void SetPlaceholder(Text* t);

    bool isFocused() const { return _focused; }
    int caretPosition() const { return _caret; }  // in code points
    void ActivateInputField();
    void DeactivateInputField();

    // Typed text (UTF-8), inserted at the caret while focused.
    void InsertText(std::string_view utf8);
    void HandleKey(UiKey key);

    // Valid UTF-8 of `text` without control characters, cut to `limit` code points (0: none).
    static std::string Clean(std::string_view text, int limit);

    uint32_t PointerEvents() const override { return Selectable::PointerEvents() | kPointerClick; }
    void OnPointerClick(PointerEventData& e) override;

private:
    void Assign(std::string text, bool notify);
    void UpdateLabels();
    size_t ByteOffset(int codePoint) const;
    int Length() const;

    std::string _text;
    std::string _textAtFocus;
    int _characterLimit = 0;
    bool _readOnly = false;
    bool _focused = false;
    int _caret = 0;
    Ref<Text> _textComponent;
    Ref<Text> _placeholder;
};
