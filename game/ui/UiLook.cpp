/*
 * Registers two configuration readers during static initialisation, one for the theme file and one
 * for the style file. Each read step only fills a record of the configuration being loaded; the
 * matching use step hands that record to the engine as its current look.
 */
#include "game/ui/UiLook.h"

#include "engine/assets/JsonReader.h"
#include "engine/render/UiTheme.h"
#include "engine/ui/UiStyle.h"
#include "game/core/ConfigReaders.h"
#include "game/core/GameConfig.h"

namespace {
const bool kThemeRegistered =
    ConfigReaders::Add({.path = UiTheme::kFile, .read = &UiLook::ReadTheme, .use = &UiLook::UseTheme});
const bool kStyleRegistered =
    ConfigReaders::Add({.path = UiStyle::kFile, .read = &UiLook::ReadStyle, .use = &UiLook::UseStyle});
}  // namespace

void UiLook::ReadTheme(JsonReader& root, ConfigTarget& target) {
    target.game.Record<UiTheme>() = UiTheme::Read(root);
}

void UiLook::ReadStyle(JsonReader& root, ConfigTarget& target) {
    target.game.Record<UiStyle>() = UiStyle::Read(root);
}

void UiLook::UseTheme(const GameConfig& loaded, const AssetDatabase&) {
    // A configuration without this record leaves the current theme as it was.
    if (const UiTheme* theme = loaded.FindRecord<UiTheme>()) UiTheme::SetCurrent(*theme);
}

void UiLook::UseStyle(const GameConfig& loaded, const AssetDatabase&) {
    if (const UiStyle* style = loaded.FindRecord<UiStyle>()) UiStyle::SetCurrent(*style);
}
