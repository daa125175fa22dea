/*
 * Keeps the edited string, the caret and the two labels in step. Incoming text passes through
 * Clean, and changes are stored by Assign, which refreshes the labels and then notifies listeners.
 * The caret counts code points while the string is stored as bytes, so edits convert through
 * ByteOffset. Activation saves the text for Escape and registers the field with the UI system;
 * typing and keys have no effect until then, and deactivation reports the final text.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/ui/TextMetrics.h"
#include "engine/ui/UiSystem.h"

// Sections: text rules · focus · editing

// --- text rules ------------------------------------------------------------------------------

std::string InputField::Clean(std::string_view in, int limit) {
    std::string out;
    int count = 0;
    size_t i = 0;
    while (i < in.size() && (limit <= 0 || count < limit)) {
        const auto c = static_cast<unsigned char>(in[i]);
        size_t length = 0;
        uint32_t cp = 0;
        if (c < 0x80)
            length = 1, cp = c;
        else if ((c & 0xE0) == 0xC0)
            length = 2, cp = c & 0x1F;
        else if ((c & 0xF0) == 0xE0)
            length = 3, cp = c & 0x0F;
        else if ((c & 0xF8) == 0xF0)
            length = 4, cp = c & 0x07;
        // The length check comes first so that a sequence cut off at the end of the input is never
        // read past it.
        bool valid = length > 0 && i + length <= in.size();
        for (size_t k = 1; valid && k < length; ++k) {
            const auto cc = static_cast<unsigned char>(in[i + k]);
            if ((cc & 0xC0) != 0x80)
                valid = false;
            else
                cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past Unicode are not valid UTF-8 either.
        static constexpr uint32_t kMinimum[5] = {0, 0, 0x80, 0x800, 0x10000};
        // The minimum is looked up by sequence length: C0 80 decodes to 0, below the 0x80 that two
        // bytes must reach, so it is rejected.
        if (valid && (cp < kMinimum[length] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF))
            valid = false;
        if (!valid) {
            // Only one byte is skipped, so a valid character right after a broken lead byte is
            // still found.
            ++i;  // a stray byte is dropped
            continue;
        }
        const bool control =
            cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0) || cp == 0x2028 || cp == 0x2029;
        // Dropped control characters do not use up the limit.
        if (!control) {
            out.append(in.substr(i, length));
            ++count;
        }
        i += length;
    }
    return out;
}

int InputField::Length() const { return static_cast<int>(TextMetrics::CodePoints(_text)); }

size_t InputField::ByteOffset(int codePoint) const {
    int n = 0;
    for (size_t i = 0; i < _text.size(); ++i) {
        // Continuation bytes are skipped, so the offset returned is the start of a character: in
        // "éa", code point 1 is at byte 2. A position at or past the end gives the byte size.
        if ((static_cast<unsigned char>(_text[i]) & 0xC0) == 0x80) continue;
        if (n == codePoint) return i;
        ++n;
    }
    return _text.size();
}

void InputField::Assign(std::string text, bool notify) {
    // Clamped against the new text before it is stored, so listeners never see a caret beyond the
    // end.
    _caret = std::min(_caret, static_cast<int>(TextMetrics::CodePoints(text)));
    if (text == _text) {
        // Equal text still refreshes the labels but does not notify.
        UpdateLabels();
        return;
    }
    _text = std::move(text);
    UpdateLabels();
    if (notify) onValueChanged.Invoke(_text);
}

// Text set from code puts the caret at its end.
void InputField::SetText(std::string_view text) {
    Assign(Clean(text, _characterLimit), true);
    _caret = Length();
}
void InputField::SetTextWithoutNotify(std::string_view text) {
    Assign(Clean(text, _characterLimit), false);
    _caret = Length();
}

void InputField::SetCharacterLimit(int limit) {
    _characterLimit = std::max(0, limit);
    // Lowering the limit to 4 turns "abcdef" into "abcd", pulls a caret at 6 back to 4 and
    // notifies.
    Assign(Clean(_text, _characterLimit), true);
}

void InputField::SetTextComponent(Text* t) {
    _textComponent = t;
    if (t) t->SetRichText(false);
    UpdateLabels();
}

void InputField::SetPlaceholder(Text* t) {
    _placeholder = t;
    UpdateLabels();
}

void InputField::UpdateLabels() {
    if (Text* t = _textComponent.get()) t->SetText(_text);
    if (Text* p = _placeholder.get()) p->SetEnabled(_text.empty());
}

// --- focus -----------------------------------------------------------------------------------

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabels();
}

void InputField::OnDisable() {
    // Ends the edit before the base class is disabled, so a focused field still runs onEndEdit.
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) ActivateInputField();
}

void InputField::ActivateInputField() {
    // A repeated click while focused must not replace the text saved for Escape or move the caret.
    if (_focused || !IsInteractable()) return;
    _focused = true;
    _textAtFocus = _text;
    _caret = Length();
    if (UiSystem* ui = UiSystem::Current()) ui->SetFocusedField(this);
}

void InputField::DeactivateInputField() {
    if (!_focused) return;
    // Cleared before anything is called, so a nested call returns at once and onEndEdit runs once
    // per edit.
    _focused = false;
    // Focus is released only if this field still holds it; another field may have taken over.
    if (UiSystem* ui = UiSystem::Current(); ui && ui->focusedField() == this) ui->SetFocusedField(nullptr);
    onEndEdit.Invoke(_text);
}

// --- editing ---------------------------------------------------------------------------------

void InputField::InsertText(std::string_view utf8) {
    if (!_focused || _readOnly) return;
    std::string typed = Clean(utf8, 0);
    if (typed.empty()) return;
    if (_characterLimit > 0) {
        // With a limit of 10 and 8 code points present, typing "abcd" inserts "ab".
        const int room = _characterLimit - Length();
        if (room <= 0) return;
        typed = Clean(typed, room);
    }
    const int added = static_cast<int>(TextMetrics::CodePoints(typed));
    std::string next = _text;
    next.insert(ByteOffset(_caret), typed);
    // Moved after the byte offset is taken, but before Assign, so listeners see the caret behind
    // the inserted text.
    _caret += added;
    Assign(std::move(next), true);
}

void InputField::HandleKey(UiKey key) {
    if (!_focused) return;
    switch (key) {
        case UiKey::Return:
            DeactivateInputField();
            return;
        case UiKey::Escape:
            // Restoring first makes onEndEdit receive the original text; onValueChanged runs too
            // if the text had changed.
            Assign(_textAtFocus, true);
            DeactivateInputField();
            return;
        case UiKey::Left:
            _caret = std::max(0, _caret - 1);
            return;
        case UiKey::Right:
            _caret = std::min(Length(), _caret + 1);
            return;
        case UiKey::Home:
            _caret = 0;
            return;
        case UiKey::End:
            _caret = Length();
            return;
        case UiKey::Backspace:
            if (_readOnly || _caret == 0) return;
            {
                std::string next = _text;
                // Both offsets fall on character starts, so a multi-byte character goes whole: in
                // "aé" with the caret at 2, bytes 1 to 3 are erased.
                const size_t from = ByteOffset(_caret - 1), to = ByteOffset(_caret);
                next.erase(from, to - from);
                --_caret;
                Assign(std::move(next), true);
            }
            return;
        case UiKey::Delete:
            if (_readOnly || _caret >= Length()) return;
            {
                std::string next = _text;
                const size_t from = ByteOffset(_caret), to = ByteOffset(_caret + 1);
                next.erase(from, to - from);
                Assign(std::move(next), true);
            }
            return;
    }
}
