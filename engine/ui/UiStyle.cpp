/*
 * Fills a style from JSON and holds the one style shared by the whole process. Load opens the file
 * and passes it to Read, which lays the members it finds over a default-built UiStyle. Neither
 * touches the shared style: a caller has to hand the result to SetCurrent before Current answers
 * it.
 */
#include "engine/ui/UiStyle.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/JsonReader.h"
#include "engine/core/EngineScoped.h"

namespace {
UiStyle& Slot() {
    static UiStyle style;
    // Runs once, on the first call of Slot, and registers the return to the built-in defaults for
    // the engine's end. The lambda needs no capture because style is static.
    static const bool scoped = EngineScoped::ResetAtEngineEnd([] { style = UiStyle{}; });
    (void)scoped;
    return style;
}
}  // namespace

ColorBlock UiStyle::ButtonColors() const {
    ColorBlock c;
    c.normal = button.normal;
    c.highlighted = button.highlighted;
    c.pressed = button.pressed;
    c.disabled = button.disabled;
    c.fadeDuration = button.fadeDuration;
    return c;
}

UiStyle UiStyle::Read(JsonReader& reader) {
    // These names have to match the members read below; notes is accepted here but not read.
    reader.WarnUnknownMembers({"button", "panel", "cornerRadius", "fontSizes", "notes"});
    // Each member's present value is passed as its own fallback, so a style file may hold only
    // what it changes.
    UiStyle s;
    reader.OptionalObject("button", [&](JsonReader& b) {
        b.WarnUnknownMembers({"normal", "highlighted", "pressed", "disabled", "label", "fadeDuration"});
        s.button.normal = b.ColourOr("normal", s.button.normal);
        s.button.highlighted = b.ColourOr("highlighted", s.button.highlighted);
        s.button.pressed = b.ColourOr("pressed", s.button.pressed);
        s.button.disabled = b.ColourOr("disabled", s.button.disabled);
        s.button.label = b.ColourOr("label", s.button.label);
        s.button.fadeDuration =
            b.FloatOr("fadeDuration", s.button.fadeDuration, ValueRange::Between(0.0, 5.0));
    });
    reader.OptionalObject("panel", [&](JsonReader& p) {
        p.WarnUnknownMembers({"background", "card", "overlay", "text"});
        s.panel.background = p.ColourOr("background", s.panel.background);
        s.panel.card = p.ColourOr("card", s.panel.card);
        s.panel.overlay = p.ColourOr("overlay", s.panel.overlay);
        s.panel.text = p.ColourOr("text", s.panel.text);
    });
    s.cornerRadius = reader.FloatOr("cornerRadius", s.cornerRadius, ValueRange::AtLeast(0.0));
    reader.OptionalObject("fontSizes", [&](JsonReader& f) {
        f.WarnUnknownMembers({"small", "body", "button", "title", "huge"});
        const ValueRange size = ValueRange::Between(1.0, 1000.0);
        s.fontSize.small = f.IntOr("small", s.fontSize.small, size);
        s.fontSize.body = f.IntOr("body", s.fontSize.body, size);
        s.fontSize.button = f.IntOr("button", s.fontSize.button, size);
        s.fontSize.title = f.IntOr("title", s.fontSize.title, size);
        s.fontSize.huge = f.IntOr("huge", s.fontSize.huge, size);
    });
    return s;
}

UiStyle UiStyle::Load(const std::filesystem::path& dataFolder, AssetErrors& errors) {
    AssetDatabase assets(dataFolder);
    AssetHandle handle = assets.ReadJson(kFile, errors);
    if (!handle) return UiStyle{};
    JsonReader reader(handle, errors);
    return Read(reader);
}

const UiStyle& UiStyle::Current() { return Slot(); }
// Assigns in place, so a reference taken from Current earlier shows the new values too.
void UiStyle::SetCurrent(UiStyle style) { Slot() = std::move(style); }
