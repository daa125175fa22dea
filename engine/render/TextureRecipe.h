#pragma once
// A texture generated from a few numbers instead of shipped as an image (assets/textures/*.json):
//
//   { "pattern": "planks", "colours": ["#f4ece0", "#a08a70"], "scale": 6, "tile": 1.2,
//     "line": 0.06, "seed": 3 }
//
//   pattern  checker | stripes | planks | grain | tiles | noise, which tile a surface, or
//            disc | star | rounded_rect | portrait, icons for the UI (below)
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
// Every tiling pattern repeats without a seam at the texture's edges.
//
// An icon is one shape centred on a transparent texture, its edges smoothed over about a texel and
// a half so it stays clean when the UI scales it:
//
//   { "pattern": "star", "colours": ["#ffd84a", "#f08a1c"], "rim": 0.1, "points": 5, "inner": 0.45 }
//
//   colours    the fill, then the rim
//   size       the shape's half-width as a fraction of half the texture, in (0, 1] (default 0.9)
//   rim        the rim's width as a fraction of the shape's half-width, in [0, 0.5] (default 0: none)
//   highlight  disc only: a colour laid softly over the upper left of the fill, its alpha how
//              strongly (default none)
//   points     star only: its points, in [3, 16] (default 5)
//   inner      star only: the radius between points over the radius at a point, in [0.1, 0.95]
//              (default 0.5)
//   rotation   star only: degrees clockwise from one point straight up (default 0)
//   corner     rounded_rect only: the corners' radius as a fraction of the half-width, in [0, 1]
//              (default 0.25)
//
// A portrait is a picture of a model (ModelPortrait.h), the icon of a prop:
//
//   { "pattern": "portrait", "model": "models/props/bathtub", "yaw": 30, "pitch": 20,
//     "outline": "#1d1838" }
//
//   model    the model's address (required)
//   yaw      degrees it is turned about its up axis to show its side, in [-180, 180] (default 30)
//   pitch    degrees it is seen from above, in [-90, 90] (default 20)
//   size     the share of the picture its longer side spans, in (0, 1] (default 0.84)
//   outline  the colour round its silhouette; an alpha of 0 draws none (default #1d1838)
// Generate() cannot load a model: TextureLibrary paints portraits, and Generate() answers a
// transparent texture for one.
//
// Generating is pure: the same recipe gives the same texels every time (~2 ms for 256 x 256).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/ModelPortrait.h"
#include "engine/render/TextureImage.h"

class JsonReader;

enum class TexturePattern : int32_t {
    Checker = 0,
    Stripes = 1,
    Planks = 2,
    Grain = 3,
    Tiles = 4,
    Noise = 5,
    Disc = 6,
    Star = 7,
    RoundedRect = 8,
    Portrait = 9,
};
std::string ToString(TexturePattern pattern);
std::optional<TexturePattern> ParseTexturePattern(std::string_view name);
bool IsIconPattern(TexturePattern pattern);  // one shape on a transparent ground, not a repeating surface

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
    // Icons only; see above.
    float size = 0.9f;
    float rim = 0.f;
    std::optional<Color> highlight;
    int points = 5;
    float inner = 0.5f;
    float rotationDegrees = 0.f;
    float corner = 0.25f;
    // Portraits only.
    std::string model;
    PortraitStyle portrait;

    // Problems go to the reader's errors (file and JSON pointer) and reading goes on.
    static TextureRecipe Read(JsonReader& reader);
    TextureImage Generate(int pixels = kSize) const;
};
