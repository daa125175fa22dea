// The PNG decoder on any bytes.
#include <vector>

#include "engine/render/TextureLibrary.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    const std::vector<uint8_t> bytes(data, data + size);
    std::string why;
    const auto image = TextureLibrary::DecodeImage(bytes, why);
    // Refusing bad bytes is a normal result; refusing them while leaving why empty is what stops
    // the process.
    if (!image && why.empty()) fuzz::Fail("a refused image without a reason");
    return 0;
}
