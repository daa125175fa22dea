/*
 * Turns a JSON theme file into a UiTheme and holds the one theme that the whole process shares.
 * Load opens the file and passes it to Read, which checks each part and reports problems through
 * the reader. Neither makes its result current: that takes a call to SetCurrent. Lookups by name
 * give the caller's fallback when the theme lacks the entry.
 */
#include "engine/render/UiTheme.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/JsonReader.h"
#include "engine/core/EngineScoped.h"

namespace {
UiTheme& Slot() {
    static UiTheme theme;
    // A local static is initialised once, so the callback that puts the defaults back is
    // registered on the first call only.
    static const bool scoped = EngineScoped::ResetAtEngineEnd([] { theme = UiTheme{}; });
    (void)scoped;
    return theme;
}
}  // namespace

float UiTheme::Size(const std::string& name, float fallback) const {
    auto it = sizes.find(name);
    return it == sizes.end() ? fallback : it->second;
}

Color UiTheme::Colour(const std::string& name, const Color& fallback) const {
    auto it = colours.find(name);
    return it == colours.end() ? fallback : it->second;
}

bool UiTheme::IsSystemFont(const std::string& path) {
    // Resolving ".." must come before the folder test: "/usr/share/fonts/../../../tmp/a.ttf"
    // becomes "/tmp/a.ttf" and is refused.
    const std::filesystem::path font = std::filesystem::path(path).lexically_normal();
    const std::string extension = font.extension().string();
    if (!font.is_absolute() || (extension != ".ttf" && extension != ".otf")) return false;
    // The closing slash keeps a sibling such as "/usr/share/fonts-extra/" from matching.
    for (const char* folder : {"/usr/share/fonts/", "/usr/local/share/fonts/"})
        if (font.string().rfind(folder, 0) == 0) return true;
    return false;
}

UiTheme UiTheme::Read(JsonReader& reader) {
    reader.WarnUnknownMembers({"font", "sizes", "colours", "notes"});
    UiTheme theme;
    theme.font = reader.String("font", TextRule::NonEmpty);
    // The font parser is not made for untrusted files: only the system's installed fonts.
    if (!theme.font.empty() && !IsSystemFont(theme.font)) {
        reader.AddError(
            "font", "expected a .ttf or .otf font under /usr/share/fonts or /usr/local/share/fonts, got " +
                        JsonReader::Describe(reader.Member("font").Json()));
        // A refused font costs only the font: the default path takes its place and the sizes and
        // colours are still read.
        theme.font = UiTheme{}.font;
    }
    reader.OptionalMembers("sizes", [&](const std::string& key, JsonReader& value) {
        theme.sizes[key] = value.AsFloat(ValueRange::Above(0.0));
    });
    reader.OptionalMembers(
        "colours", [&](const std::string& key, JsonReader& value) { theme.colours[key] = value.AsColour(); });
    return theme;
}

UiTheme UiTheme::Load(const std::filesystem::path& dataFolder, AssetErrors& errors) {
    AssetDatabase assets(dataFolder);
    AssetHandle handle = assets.ReadJson(kFile, errors);
    if (!handle) return UiTheme{};
    JsonReader reader(handle, errors);
    return Read(reader);
}

const UiTheme& UiTheme::Current() { return Slot(); }
void UiTheme::SetCurrent(UiTheme theme) { Slot() = std::move(theme); }
