// The model reader on any document; a variant's base is the shipped humanoid.
#include "engine/assets/JsonReader.h"
#include "engine/render/ModelLibrary.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    // Static, so the lambda below can use it without a capture, and loaded models are not set up
    // again per input.
    static ModelLibrary shipped(fuzz::DataFolder());
    static const std::shared_ptr<const Model> humanoid = [] {
        AssetErrors errors;
        auto model = shipped.Load("models/characters/humanoid", errors);
        if (!model) fuzz::Fail("the shipped humanoid does not load: " + errors.Report());
        return model;
    }();
    AssetErrors errors;
    AssetHandle document = fuzz::ParseDocument(data, size, "models/fuzz.json", errors);
    if (!document) return 0;
    JsonReader reader(document, errors);
    // Whatever base name the document gives, it gets the same humanoid, so variants are read past
    // the lookup of their base.
    ModelLibrary::Read(reader, [](const std::string&) { return humanoid; });
    return 0;
}
