/*
 * Reads single members of configuration records and checks their text against the data folder's
 * path rules and, where asked, against the files on disk. Problems are added to the reader instead
 * of being thrown, and the text is returned even when it was refused, so callers judge success by
 * the errors and not by the result. Images differ: ImageName only gathers usable names, and
 * WarnMissingImages later looks for them all at once and gives a warning, not an error.
 */
#include "game/core/ConfigFields.h"

#include <filesystem>

#include "engine/assets/AssetDatabase.h"

namespace ConfigFields {

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string Address(JsonReader& reader, std::string_view member) {
    std::string address = reader.String(member, TextRule::NonEmpty);
    if (!address.empty())
        if (std::string problem = AssetDatabase::CheckRelativePath(address); !problem.empty())
            reader.AddError(member, "address " + Quoted(address) + " refused: " + problem);
    return address;
}

std::string ExistingAddress(JsonReader& reader, std::string_view member, const AssetDatabase& database,
                            std::string_view what) {
    std::string address = Address(reader, member);
    // The path rule is tested again because Address returns refused text too; without this a
    // refused address would get a second error about a missing file, and the disk would be
    // searched with it.
    if (!address.empty() && AssetDatabase::CheckRelativePath(address).empty()) {
        const std::string file = AssetDatabase::FileOfAddress(address);
        // With an error code the check does not throw; a path that cannot be examined counts as
        // missing.
        std::error_code error;
        if (!std::filesystem::is_regular_file(database.DataFolder() / file, error))
            reader.AddError(member, "no " + std::string(what) + " file " + database.DisplayPath(file));
    }
    return address;
}

std::string ImageName(JsonReader& reader, std::string_view member, std::vector<std::string>& named) {
    std::string name = reader.StringOr(member, "");
    // The image is optional: an absent or empty name adds neither an error nor an entry to
    // `named`.
    if (name.empty()) return name;
    if (std::string problem = AssetDatabase::CheckRelativePath(name); !problem.empty()) {
        reader.AddError(member, "image name " + Quoted(name) + " refused: " + problem);
    } else {
        // Repeats are kept, so a missing image named by two entries counts twice in the warning.
        named.push_back(name);
    }
    return name;
}

void WarnMissingImages(JsonReader& root, const AssetDatabase& database,
                       const std::vector<std::string>& named) {
    std::vector<std::string> missing;
    for (const std::string& name : named) {
        std::error_code error;
        // The extension is appended to the whole name, so "icons/star" is looked for as
        // textures/icons/star.json, then as textures/icons/star.png.
        const std::filesystem::path base = database.DataFolder() / "textures" / name;
        if (!std::filesystem::is_regular_file(base.string() + ".json", error) &&
            !std::filesystem::is_regular_file(base.string() + ".png", error))
            missing.push_back(name);
    }
    if (missing.empty()) return;
    std::string shown;
    // At most three names are shown: five missing ones a to e give a count of 5 and "a, b, c,
    // ...".
    for (size_t i = 0; i < missing.size() && i < 3; ++i) shown += (i ? ", " : "") + missing[i];
    if (missing.size() > 3) shown += ", ...";
    root.AddWarning(std::to_string(missing.size()) + " image(s) named here are not under textures/ (" +
                    shown + "); the screens show nothing for them");
}

// Has comes first so that Member is asked only for a member that is present.
bool HasArray(JsonReader& reader, std::string_view member) {
    return reader.Has(member) && reader.Member(member).Json().is_array();
}

}  // namespace ConfigFields
