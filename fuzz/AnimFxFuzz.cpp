// The animation graph and particle preset readers on any document; a graph read without errors
// is walked as an animator would look its states and parameters up.
#include "engine/anim/AnimatorController.h"
#include "engine/assets/JsonReader.h"
#include "engine/fx/ParticlePreset.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    AssetErrors errors;
    AssetHandle document = fuzz::ParseDocument(data, size, "anim/fuzz.json", errors);
    if (!document) return 0;
    JsonReader graphReader(document, errors);
    const AnimatorController graph = AnimatorController::Read(graphReader);
    if (errors.Ok()) {
        for (const auto& state : graph.states()) (void)graph.FindState(state.name);
        (void)graph.FindParameter(0);
    }
    AssetErrors fxErrors;
    JsonReader fxReader(document, fxErrors);
    if (fxReader.Json().is_object()) (void)ParticlePreset::Read(fxReader, "fuzz");
    return 0;
}
