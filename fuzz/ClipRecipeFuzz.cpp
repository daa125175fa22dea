// The sound recipe reader on any document; a recipe read without errors is rendered.
#include "engine/assets/JsonReader.h"
#include "engine/audio/ClipRecipeReader.h"
#include "engine/audio/ClipSynth.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    AssetErrors errors;
    AssetHandle document = fuzz::ParseDocument(data, size, "config/sound.json", errors);
    if (!document) return 0;
    JsonReader reader(document, errors);
    if (!reader.Json().is_object()) return 0;
    const ClipRecipe recipe = ClipRecipeReader::Read("fuzz", reader);
    if (errors.Ok()) ClipSynth::RenderSamples(recipe);
    return 0;
}
