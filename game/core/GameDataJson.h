#pragma once
// The saved record's JSON text, written byte for byte the same way every time:
//   {"setting":{...},"user":{...}} with no spaces; members under their field names in declaration
//   order, the user's three properties last as "KeyCount", "CurrentSkin", "CurrentHunterSkin";
//   floats always with a decimal point (1.0); enumeration values as integers; map keys as member
//   names, in the map's order; dates in round-trip text (DateTime); strings as UTF-8.
//
// Reading starts from a default record: members present replace defaults, missing ones keep
// them, unknown ones are ignored; the key count and the equipped outfits go through their
// setters (clamped, and dispatching their events). A member of the wrong kind keeps its default
// and is reported; text that is not a JSON object cannot be read at all.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/GameData.h"

class GameDataJson {
public:
    struct ReadResult {
        std::optional<GameData> data;       // absent: the text is not a record at all
        std::vector<std::string> problems;  // "<JSON pointer>: <what was wrong>", in reading order
    };

    static std::string Write(const GameData& data);
    static ReadResult Read(std::string_view text);
};
