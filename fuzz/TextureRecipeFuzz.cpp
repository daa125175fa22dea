// The texture recipe reader on any document; a recipe read without errors is generated.
#include "engine/assets/JsonReader.h"
#include "engine/render/TextureRecipe.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    AssetErrors errors;
    AssetHandle document = fuzz::ParseDocument(data, size, "textures/fuzz.json", errors);
    if (!document) return 0;
    JsonReader reader(document, errors);
    const TextureRecipe recipe = TextureRecipe::Read(reader);
    // Small: the pattern code is the same at any size, and a full texture would slow every input.
    if (errors.Ok()) recipe.Generate(32);
    return 0;
}
