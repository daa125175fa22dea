// The saved-record reader on any text: it never crashes, and whatever it accepts as a record
// writes back to a text that reads back clean and writes the same again.
#include <string>

#include "fuzz/FuzzSupport.h"
#include "game/core/GameDataJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    const GameDataJson::ReadResult first = GameDataJson::Read(fuzz::Text(data, size));
    if (!first.data) return 0;
    const std::string written = GameDataJson::Write(*first.data);
    const GameDataJson::ReadResult second = GameDataJson::Read(written);
    if (!second.data) fuzz::Fail("a written record does not read back: " + written);
    if (!second.problems.empty())
        fuzz::Fail("a written record reads back with problems: " + second.problems[0]);
    if (GameDataJson::Write(*second.data) != written)
        fuzz::Fail("a record does not write back the same: " + written);
    return 0;
}
