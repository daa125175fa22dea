#pragma once
// Field readers the configuration records share: enumeration members, addresses inside the data
// folder and image names, each checked the way the game will use it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/EnumNames.h"
#include "engine/assets/JsonReader.h"

class AssetDatabase;

namespace ConfigFields {

std::string Quoted(std::string_view text);

// Reads an enumeration member; absent when it is missing or not a member (already reported).
template <class E>
std::optional<E> Enum(JsonReader& reader, std::string_view member, const EnumNames<E>& names) {
    const size_t before = reader.Errors().Errors().size();
    const E value = reader.Enum(member, names);
    if (reader.Errors().Errors().size() != before) return std::nullopt;
    return value;
}

// An address inside the data folder, checked the way the asset database will take it.
std::string Address(JsonReader& reader, std::string_view member);

// An address that must name an existing file (`what` says which kind, as in "no model file ..."):
// named here, at the entry that refers to it, not only by the load that later misses it.
std::string ExistingAddress(JsonReader& reader, std::string_view member, const AssetDatabase& database,
                            std::string_view what);

// An image name (an icon, a map preview): a texture under textures/, as a recipe or a PNG. A name
// that could not be a file is an error at its member; the name is added to `named` for
// WarnMissingImages.
std::string ImageName(JsonReader& reader, std::string_view member, std::vector<std::string>& named);

// One warning for a file whose images are not there yet: the screens show nothing for them.
void WarnMissingImages(JsonReader& root, const AssetDatabase& database,
                       const std::vector<std::string>& named);

// True when `member` is present and holds an array (a list check makes sense only then).
bool HasArray(JsonReader& reader, std::string_view member);

}  // namespace ConfigFields
