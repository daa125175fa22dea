#pragma once
// The flat look the game's screens are built with: button and panel colours, the corner
// radius and the default font sizes (canvas units). Read from assets/ui/style.json; the font
// itself and the renderer's named colours live in the render theme (assets/ui/theme.json).
#include <filesystem>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/ui/Selectable.h"

class AssetErrors;
class JsonReader;

struct UiStyle {
    static constexpr std::string_view kFile = "ui/style.json";  // in the data folder

    struct Buttons {
        Color normal = Colors::FromHex(0x4cc46a);
        Color highlighted = Colors::FromHex(0x5bd67a);
        Color pressed = Colors::FromHex(0x2f8f48);
        Color disabled = Colors::FromHex(0x8a8fa3);
        Color label = Colors::white;
        float fadeDuration = 0.1f;  // seconds
    } button;
    struct Panels {
        Color background = Colors::FromHex(0x2b2d5c);
        Color card = Colors::FromHex(0x3a3d78);
        Color overlay = Colors::FromHex(0x000000, 0.6f);
        Color text = Colors::white;
    } panel;
    float cornerRadius = 32.f;
    struct FontSizes {
        int small = 40;
        int body = 52;
        int button = 56;
        int title = 84;
        int huge = 120;
    } fontSize;

    // A button's tint colours: the button's own image is drawn white and tinted, so the tint
    // is the colour itself.
    ColorBlock ButtonColors() const;

    static UiStyle Read(JsonReader& reader);
    // Reads `dataFolder`/ui/style.json; on failure records why and answers the defaults.
    static UiStyle Load(const std::filesystem::path& dataFolder, AssetErrors& errors);
    static const UiStyle& Current();
    static void SetCurrent(UiStyle style);
};
