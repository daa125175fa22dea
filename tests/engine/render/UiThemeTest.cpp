// The UI theme's font: the font parser is not made for untrusted files, so the theme may name
// only an installed system font.
#include "engine/render/UiTheme.h"

#include <gtest/gtest.h>

#include "engine/assets/AssetErrors.h"
#include "engine/assets/JsonReader.h"

namespace {

TEST(UiThemeTest, TheFontMustBeAnInstalledSystemFont) {
    struct Case {
        const char* font;
        bool accepted;
    };
    const Case cases[] = {
        {"/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf", true},
        {"/usr/local/share/fonts/Display.otf", true},
        {"/home/someone/Downloads/font.ttf", false},
        {"/usr/share/fonts/../../../etc/passwd.ttf", false},
        {"/usr/share/fonts/truetype/readme.txt", false},
        {"fonts/Comfortaa-Bold.ttf", false},
    };
    for (const Case& c : cases) {
        AssetErrors errors;
        const nlohmann::json document = {{"font", c.font}};
        JsonReader reader(document, "ui/theme.json", errors);
        const UiTheme theme = UiTheme::Read(reader);
        EXPECT_EQ(errors.Ok(), c.accepted) << c.font << "\n" << errors.Report();
        EXPECT_EQ(theme.font, c.accepted ? std::string(c.font) : UiTheme{}.font) << c.font;
    }
}

}  // namespace
