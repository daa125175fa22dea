#pragma once
// How designer JSON names the game's enumerations: by member name only ("Skin3", "Button"), so a
// file reads the same whatever the numbering.
#include <string>
#include <string_view>

#include "engine/assets/EnumNames.h"
#include "game/core/EnumTraits.h"

template <NamedEnum E>
EnumNames<E> GameEnumNames(std::string typeName) {
    return EnumNames<E>{std::move(typeName), [](std::string_view name) { return Parse<E>(name); }, {}};
}
