// The replay reader on any text: it never crashes, and whatever it accepts writes back to a text
// that reads back and writes the same again.
#include <string>

#include "app/ReplayFile.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    std::string error;
    const auto first = ReplayFile::Parse(fuzz::Text(data, size), error);
    if (!first) {
        if (error.empty()) fuzz::Fail("a refused replay gives no reason");
        if (error.find('\n') != std::string::npos) fuzz::Fail("a refusal is more than one line: " + error);
        return 0;
    }
    const std::string written = first->ToJson();
    const auto second = ReplayFile::Parse(written, error);
    if (!second) fuzz::Fail("a written replay does not read back: " + error);
    if (second->ToJson() != written) fuzz::Fail("a replay does not write back the same");
    return 0;
}
