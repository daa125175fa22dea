#pragma once
// The look of the UI that the renderer needs before any screen exists: the font file (read at
// run time from the system, never copied into the data), text sizes and a few named colours.
// Read from assets/ui/theme.json.
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Math.h"

class AssetErrors;
class JsonReader;

struct UiTheme {
    static constexpr std::string_view kFile = "ui/theme.json";  // in the data folder

    std::string font = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";
    std::unordered_map<std::string, float> sizes;    // pixels: "small", "body", "title", ...
    std::unordered_map<std::string, Color> colours;  // "panel", "text", "accent", ...

    // An installed system font: an absolute .ttf or .otf path under /usr/share/fonts or
    // /usr/local/share/fonts (after resolving "..").
    static bool IsSystemFont(const std::string& path);

    float Size(const std::string& name, float fallback) const;
    Color Colour(const std::string& name, const Color& fallback) const;

    static UiTheme Read(JsonReader& reader);
    // Reads `dataFolder`/ui/theme.json; on failure records why and answers the defaults.
    static UiTheme Load(const std::filesystem::path& dataFolder, AssetErrors& errors);

    // The theme in use; the renderer reads its font when it first draws text.
    static const UiTheme& Current();
    static void SetCurrent(UiTheme theme);
};
