#pragma once
// A texture generated from a few numbers instead of shipped as an image (assets/textures/*.json):
//
//   { "pattern": "planks", "colours": ["#f4ece0", "#a08a70"], "scale": 6, "tile": 1.2,
//     "line": 0.06, "seed": 3 }
//
//   pattern  checker | stripes | planks | grain | tiles | noise
//   colours  two colours: the main one first, then the lines, gaps, grout or dark grain
//   scale    how many motifs span the texture: squares (even, so the checker repeats cleanly),
//            stripe pairs, boards, grain rings, tiles, or noise cells; a whole number in [1, 64]
//   tile     metres one repeat of the texture covers on a surface; 0 stretches it once over each
//            face (default 1)
//   line     fraction of a motif the second colour takes: the stripe, the gap between boards, the
//            grout (defaults 0.5, 0.05, 0.06); ignored by checker, grain and noise
//   joints   planks only: board ends in each row across the texture, staggered from row to row;
//            0 runs every board unbroken (default 2)
//   seed     varies the boards, tiles and noise (default 1)
//
// Every pattern repeats without a seam at the texture's edges. Generating is pure: the same recipe
// gives the same texels every time (~2 ms for 256 x 256).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/TextureImage.h"

class JsonReader;

enum class TexturePattern : int32_t { Checker = 0, Stripes = 1, Planks = 2, Grain = 3, Tiles = 4, Noise = 5 };
std::string ToString(TexturePattern pattern);
std::optional<TexturePattern> ParseTexturePattern(std::string_view name);

struct TextureRecipe {
    static constexpr int kSize = 256;  // texels a side of a generated texture

    TexturePattern pattern = TexturePattern::Checker;
    Color colourA{1.f};
    Color colourB{0.8f, 0.8f, 0.8f, 1.f};
    int scale = 4;
    float tileMetres = 1.f;
    float line = -1.f;  // < 0: the pattern's default
    int joints = 2;
    uint32_t seed = 1;

    // Problems go to the reader's errors (file and JSON pointer) and reading goes on.
    static TextureRecipe Read(JsonReader& reader);
    TextureImage Generate(int size = kSize) const;
};
