// Textures: generated recipes (exact, repeatable, seamless), icon shapes (filled, soft-edged,
// transparent round about), PNG files, and the errors a designer sees for a bad recipe, a bad image
// or a model naming a texture that is not there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/JsonReader.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/TextureLibrary.h"
#include "engine/render/TextureRecipe.h"
#include "support/TempFolder.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace fs = std::filesystem;

namespace {

// A data folder of its own for each test, holding only what the test writes.
class DataFolder {
public:
    DataFolder() {
        _folder = _temp.path();
        // An ofstream creates no directories, so both subfolders must exist before the first
        // Write. A test that needs a deeper one, such as textures/floor, makes it itself.
        fs::create_directories(_folder / "textures");
        fs::create_directories(_folder / "models");
    }
    const fs::path& path() const { return _folder; }
    // The path is relative to the data folder and an existing file is replaced. The stream is a
    // temporary, so the file is flushed and closed when the statement ends and a library can read
    // it at once.
    void Write(const std::string& file, const std::string& text) const {
        std::ofstream(_folder / file, std::ios::binary) << text;
    }
    void WriteBytes(const std::string& file, const std::vector<uint8_t>& bytes) const {
        std::ofstream(_folder / file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

private:
    TempFolder _temp{"texture-test"};
    fs::path _folder;
};

// Takes a recipe through both stages, parsing the text and then reading its members, with one
// AssetErrors collecting the messages of both. It is for recipes that must be valid: any error
// fails the calling test and prints the report. The file name only labels the messages.
TextureRecipe Recipe(const std::string& json) {
    AssetErrors errors;
    auto doc = JsonReader::Parse(json, "textures/t.json", errors);
    EXPECT_TRUE(doc) << errors.Report();
    JsonReader reader(*doc, "textures/t.json", errors);
    TextureRecipe recipe = TextureRecipe::Read(reader);
    EXPECT_TRUE(errors.Ok()) << errors.Report();
    return recipe;
}

// Mean colour difference between columns x0 and x1 (wrapping), over every row.
float ColumnDifference(const TextureImage& image, int x0, int x1) {
    float sum = 0.f;
    for (int y = 0; y < image.height; ++y) {
        // Alpha is left out of the sum, so the result runs from 0 for equal columns to 3 for black
        // beside white; a pure red column beside a pure blue one gives 2.
        const Color d = glm::abs(image.Texel(x0, y) - image.Texel(x1, y));
        sum += d.x + d.y + d.z;
    }
    return sum / static_cast<float>(image.height);
}

std::vector<uint8_t> Png(int width, int height, const std::vector<uint8_t>& rgba) {
    int length = 0;
    // The fourth argument is the stride: rows are packed, four bytes to a texel, so rgba must hold
    // width * height * 4 bytes.
    unsigned char* data = stbi_write_png_to_mem(rgba.data(), width * 4, width, height, 4, &length);
    std::vector<uint8_t> bytes(data, data + length);
    // The writer allocated the buffer with its own allocator, so it is released with the matching
    // macro, and only after the bytes have been copied out.
    STBIW_FREE(data);
    return bytes;
}

}  // namespace

TEST(TextureRecipeTest, EveryPatternIsRepeatableAndRepeatsWithoutASeam) {
    for (const char* pattern : {"checker", "stripes", "planks", "grain", "tiles", "noise"}) {
        SCOPED_TRACE(pattern);
        const TextureRecipe recipe =
            Recipe(std::string(R"({"pattern": ")") + pattern +
                   R"(", "colours": ["#f0e0c0", "#604020"], "scale": 4, "seed": 9})");
        // Two separate runs, so that state carried over from one Generate to the next would show
        // as a difference.
        const TextureImage a = recipe.Generate(64), b = recipe.Generate(64);
        ASSERT_EQ(a.width, 64);
        ASSERT_EQ(a.rgba.size(), 64u * 64u * 4u);
        EXPECT_EQ(a.rgba, b.rgba) << "the same recipe gives the same texels";
        // Where the texture meets its next repeat (column 63 beside column 0) it changes no more
        // than it does anywhere inside; the same down the rows.
        float inside = 0.f;
        // The loop stops at the pair 62 and 63, leaving the wrapping pair out; otherwise the seam
        // would be measured against itself and could never fail.
        for (int x = 0; x + 1 < 64; ++x) inside = std::max(inside, ColumnDifference(a, x, x + 1));
        EXPECT_LE(ColumnDifference(a, 63, 0), inside + 1e-4f);
        TextureImage turned = a;
        // Swaps rows and columns, so the rows of the original become columns and ColumnDifference
        // can measure the seam between the bottom and the top edge as well.
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) turned.SetTexel(x, y, a.Texel(y, x));
        float insideRows = 0.f;
        for (int x = 0; x + 1 < 64; ++x)
            insideRows = std::max(insideRows, ColumnDifference(turned, x, x + 1));
        EXPECT_LE(ColumnDifference(turned, 63, 0), insideRows + 1e-4f);
    }
}

TEST(TextureRecipeTest, PatternsShowTheirColoursWhereTheyShould) {
    // Checker: 4 squares a side of 16 texels, the first square the first colour.
    const TextureImage checker =
        Recipe(R"({"pattern": "checker", "colours": ["#ff0000", "#0000ff"], "scale": 4, "tile": 2.5})")
            .Generate(64);
    // With 64 / 4 = 16 texels to a square, x = 16 is the first texel of the second square. One
    // step across changes the colour, and a step across and down changes it back.
    EXPECT_EQ(checker.Texel(0, 0), Color(1.f, 0.f, 0.f, 1.f));
    EXPECT_EQ(checker.Texel(16, 0), Color(0.f, 0.f, 1.f, 1.f));
    EXPECT_EQ(checker.Texel(16, 16), Color(1.f, 0.f, 0.f, 1.f));
    EXPECT_EQ(checker.tileMetres, 2.5f);
    // Tiles: grout (the second colour) on the edge of every tile.
    const TextureImage tiles =
        Recipe(R"({"pattern": "tiles", "colours": ["#ffffff", "#000000"], "scale": 2, "line": 0.1})")
            .Generate(64);
    // Scale 2 makes tiles of 64 / 2 = 32 texels, so columns 0 and 32 are the first of each tile.
    // Row 10 lies away from the tiles' upper and lower edges, so the grout found here belongs to
    // the vertical lines.
    EXPECT_EQ(tiles.Texel(0, 10), Color(0.f, 0.f, 0.f, 1.f));
    EXPECT_EQ(tiles.Texel(32, 10), Color(0.f, 0.f, 0.f, 1.f));
    // The middle of the first tile. The bound allows a tile to be up to 0.15 darker than its pure
    // white, where the grout has to match exactly.
    EXPECT_GT(tiles.Texel(16, 16).x, 0.85f);
    // Noise depends on its seed, and only on it.
    const std::string noise =
        R"({"pattern": "noise", "colours": ["#ffffff", "#000000"], "scale": 4, "seed": )";
    // The text is left open after "seed", so each call completes it with a number and the closing
    // brace. Everything but the seed is the same in both recipes.
    EXPECT_NE(Recipe(noise + "1}").Generate(32).rgba, Recipe(noise + "2}").Generate(32).rgba);
    EXPECT_EQ(Recipe(noise + "2}").Generate(32).rgba, Recipe(noise + "2}").Generate(32).rgba);
}

TEST(TextureRecipeTest, IconsAreFilledInsideAndTransparentRoundAbout) {
    // The same two colours as in the recipes below: the first is the fill, the second the rim.
    const Color gold = Colors::FromHex(0xffc000), brown = Colors::FromHex(0x804000);
    const struct {
        const char* json;
        int filledX, filledY;  // a texel just inside the edge, opaque
        int clearX, clearY;    // a texel outside the shape though inside its square
    } cases[] = {
        {R"({"pattern": "disc", "colours": ["#ffc000", "#804000"]})", 4, 32, 8, 8},
        {R"({"pattern": "star", "colours": ["#ffc000", "#804000"]})", 32, 9, 12, 12},
        {R"({"pattern": "rounded_rect", "colours": ["#ffc000", "#804000"], "corner": 0.25})", 4, 32, 4, 4},
    };
    // At 64 texels the centre is at 32. The disc's clear texel (8, 8) has its middle 23.5 texels
    // from the centre on both axes, about 33.2 along the diagonal, so even a disc of the largest
    // radius, 32, does not reach it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const TextureRecipe recipe = Recipe(c.json);
        const TextureImage image = recipe.Generate(64);
        EXPECT_EQ(image.rgba, recipe.Generate(64).rgba) << "the same recipe gives the same texels";
        EXPECT_EQ(image.tileMetres, 0.f) << "an icon is stretched once, never tiled";
        EXPECT_EQ(image.Texel(32, 32), gold) << "no rim: the fill reaches the edge";
        EXPECT_EQ(image.Texel(c.filledX, c.filledY).w, 1.f);
        EXPECT_EQ(image.Texel(c.clearX, c.clearY).w, 0.f);
        for (const auto& [x, y] : {std::pair{0, 0}, {63, 0}, {0, 63}, {63, 63}})
            EXPECT_EQ(image.Texel(x, y).w, 0.f);
        // From the centre out to the right the edge fades over a texel or two, never a hard step.
        int partial = 0;
        // Walks row 32 from the centre to the right. Alpha may only fall or stay level on the way,
        // so a hole or a second edge fails as well as a wrong fade.
        for (int x = 32; x + 1 < 64; ++x) {
            EXPECT_LE(image.Texel(x + 1, 32).w, image.Texel(x, 32).w) << x;
            // The condition adds 1 for each texel that is neither clear nor opaque, which gives
            // the width of the fade in texels.
            partial += image.Texel(x, 32).w > 0.f && image.Texel(x, 32).w < 1.f;
        }
        EXPECT_GE(partial, 1);
        EXPECT_LE(partial, 2);
    }
    // A rim takes the outer part of the radius in the second colour; the highlight lightens only
    // the upper left of the fill.
    const TextureImage coin =
        Recipe(
            R"({"pattern": "disc", "colours": ["#ffc000", "#804000"], "rim": 0.2, "highlight": "#ffffff"})")
            .Generate(64);
    // Even at the largest radius of 32 texels a rim of 0.2 begins 25.6 from the centre. The middle
    // of texel 58 is 26.5 out, so it lies in the rim.
    EXPECT_EQ(coin.Texel(58, 32), brown);
    // Gold has no blue, so a high blue value here can only come from the white highlight. The
    // texel is up and to the left of the centre, the unlit one below is down and to the right.
    EXPECT_GT(coin.Texel(23, 22).z, 0.9f) << "lit";
    EXPECT_EQ(coin.Texel(42, 42), gold) << "unlit";
    // Compared without alpha, which is 0 out here; the colour stored under a clear texel still
    // matters when neighbours are blended.
    EXPECT_EQ(Vec3(coin.Texel(0, 0)), Vec3(brown))
        << "outside carries the rim's colour, so filtering fades to it";
}

// Around a circle between the star's inner and outer radius, the alpha crosses one half twice for
// every point; turning it half a point's spacing moves a point away from straight up.
TEST(TextureRecipeTest, AStarShowsItsPointsTurnedByItsRotation) {
    for (int points : {3, 5, 8}) {
        SCOPED_TRACE(points);
        const TextureImage star = Recipe(R"({"pattern": "star", "colours": ["#ffff00", "#ff8000"], "rim": 0.1,
                                              "inner": 0.4, "points": )" +
                                         std::to_string(points) + "}")
                                      .Generate(128);
        // 0.7 is midway between the inner ratio 0.4 and the tips at 1, and 64 is half the image's
        // side, which gives a circle of 40.32 texels.
        const float radius = 0.7f * 0.9f * 64.f;
        int crossings = 0;
        bool previous = false;
        // Half-degree steps move about 0.35 texel along this circle, fine enough not to jump over
        // a point. Sample 720 falls on sample 0 again, so the circle is closed and a change
        // between the last and the first direction is counted too.
        for (int i = 0; i <= 720; ++i) {
            const float a = static_cast<float>(i) * 2.f * Mathf::PI / 720.f;
            // The angle starts straight up and grows clockwise: row 0 is the top of the image, so
            // going up means subtracting from y.
            const bool in = star.Texel(static_cast<int>(64.f + radius * std::sin(a)),
                                       static_cast<int>(64.f - radius * std::cos(a)))
                                .w > 0.5f;
            // The first sample only sets the starting state. It lies inside the upright point, so
            // comparing it with the initial false would add a crossing that is not there.
            if (i > 0 && in != previous) ++crossings;
            previous = in;
        }
        EXPECT_EQ(crossings, 2 * points);
    }
    // Five points stand 360 / 5 = 72 degrees apart, so 36 degrees puts a gap where a point was.
    // Texel (32, 6) is near the top of the middle column, too far out to be covered between two
    // points.
    const std::string five = R"({"pattern": "star", "colours": ["#ffff00", "#ff8000"], "rotation": )";
    EXPECT_EQ(Recipe(five + "0}").Generate(64).Texel(32, 6).w, 1.f) << "a point straight up";
    EXPECT_EQ(Recipe(five + "36}").Generate(64).Texel(32, 6).w, 0.f) << "the gap between two points";
}

// Each of these members is valid for some other pattern, so the check has to depend on the pattern
// read. The recipe still loads: an unneeded member is a warning and leaves Ok() true.
TEST(TextureRecipeTest, MembersOfAnotherKindAreFlagged) {
    const struct {
        const char* json;
        const char* member;
    } cases[] = {
        {R"({"pattern": "disc", "colours": ["#ffffff", "#000000"], "points": 5})", "\"points\""},
        {R"({"pattern": "star", "colours": ["#ffffff", "#000000"], "scale": 4})", "\"scale\""},
        {R"({"pattern": "checker", "colours": ["#ffffff", "#000000"], "scale": 4, "rim": 0.1})", "\"rim\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        AssetErrors errors;
        auto doc = JsonReader::Parse(c.json, "textures/t.json", errors);
        ASSERT_TRUE(doc);
        JsonReader reader(*doc, "textures/t.json", errors);
        // Called for the messages it leaves in errors; the recipe itself is not needed.
        TextureRecipe::Read(reader);
        EXPECT_TRUE(errors.Ok()) << errors.Report();
        ASSERT_EQ(errors.Warnings().size(), 1u) << errors.Report();
        EXPECT_NE(errors.Warnings()[0].find(std::string("unknown member ") + c.member), std::string::npos)
            << errors.Report();
    }
}

TEST(TextureLibraryTest, BadTexturesAreReportedWithTheirFileAndPointer) {
    const struct {
        const char* file;  // written under textures/
        const char* content;
        const char* expected;  // a fragment of the only error
    } cases[] = {
        {"bad.json", R"({"pattern": "zigzag", "colours": ["#ffffff", "#000000"], "scale": 2})",
         "textures/bad.json: /pattern: expected a texture pattern"},
        {"bad.json", R"({"pattern": "checker", "colours": ["#ffffff", "#000000"], "scale": 3})",
         "textures/bad.json: /scale: expected an even number of squares"},
        {"bad.json", R"({"pattern": "tiles", "colours": ["#ffffff"], "scale": 2})",
         "textures/bad.json: /colours: expected two colours, got 1"},
        {"bad.json", R"({"pattern": "tiles", "colours": ["#ffffff", "#000000"], "scale": 100})",
         "textures/bad.json: /scale: expected an integer in [1, 64]"},
        {"bad.json", R"({"pattern": "tiles", "colours": ["#ffffff", "#000000"], "scale": 2, "tile": -1})",
         "textures/bad.json: /tile: expected a number >= 0"},
        {"bad.json", R"({"pattern": "tiles", "colours": ["#ffffff", "oak"], "scale": 2})",
         "textures/bad.json: /colours/1: expected a colour"},
        {"bad.json", R"({"pattern": "noise", "colours": ["#ffffff", "#000000"]})",
         "textures/bad.json: (root): missing member \"scale\""},
        {"bad.json", R"({"pattern": "noise", )", "textures/bad.json:1:"},
        {"bad.json", R"({"pattern": "disc", "colours": ["#ffffff", "#000000"], "rim": 0.8})",
         "textures/bad.json: /rim: expected a number in [0, 0.5]"},
        {"bad.json", R"({"pattern": "disc", "colours": ["#ffffff", "#000000"], "size": 0})",
         "textures/bad.json: /size: expected a number in (0, 1]"},
        {"bad.json", R"({"pattern": "disc", "colours": ["#ffffff", "#000000"], "highlight": "shiny"})",
         "textures/bad.json: /highlight: expected a colour"},
        {"bad.json", R"({"pattern": "star", "colours": ["#ffffff"]})",
         "textures/bad.json: /colours: expected two colours (the fill, then the rim), got 1"},
        {"bad.json", R"({"pattern": "star", "colours": ["#ffffff", "#000000"], "points": 2})",
         "textures/bad.json: /points: expected an integer in [3, 16]"},
        {"bad.json", R"({"pattern": "star", "colours": ["#ffffff", "#000000"], "inner": 1})",
         "textures/bad.json: /inner: expected a number in [0.1, 0.95]"},
        {"bad.json", R"({"pattern": "rounded_rect", "colours": ["#ffffff", "#000000"], "corner": 2})",
         "textures/bad.json: /corner: expected a number in [0, 1]"},
        {"bad.png", "not an image at all", "textures/bad.png: cannot be read as a PNG image"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        // Every row gets a fresh folder and library because all of them load the name "bad". A
        // bad.json left from an earlier row would make the bad.png row fail as ambiguous instead
        // of unreadable.
        DataFolder data;
        data.Write(std::string("textures/") + c.file, c.content);
        TextureLibrary library(data.path());
        AssetErrors errors;
        EXPECT_FALSE(library.Load("bad", errors));
        // Has to stop the test, since the first error is indexed next. Exactly one is expected: a
        // single mistake must not set off further messages.
        ASSERT_EQ(errors.Errors().size(), 1u) << errors.Report();
        const std::string& line = errors.Errors()[0];
        EXPECT_NE(line.find(c.expected), std::string::npos) << line;
        // rfind with position 0 can only match at the very start, so this asks whether the line
        // begins with the data folder's path.
        EXPECT_EQ(line.rfind(data.path().generic_string(), 0), 0u)
            << "names the file in the data folder: " << line;
    }
}

TEST(TextureLibraryTest, MissingAmbiguousAndOutsideNamesAreRefused) {
    DataFolder data;
    const std::string recipe = R"({"pattern": "noise", "colours": ["#ffffff", "#000000"], "scale": 2})";
    data.Write("textures/both.json", recipe);
    // Not a PNG, but that must not matter: the expected message is about the two files sharing a
    // name, not about decoding one of them.
    data.Write("textures/both.png", "x");
    // A valid recipe one level above textures/, so "../outside" names a file that does exist and
    // is turned down for its name alone.
    data.Write("outside.json", recipe);
    TextureLibrary library(data.path());
    const struct {
        const char* name;
        const char* expected;
    } cases[] = {
        {"oak", "no such texture: expected oak.json (a recipe) or oak.png"},
        {"both", "both both.json and both.png exist"},
        {"../outside", "refused as a texture name"},
        {"/etc/passwd", "refused as a texture name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AssetErrors errors;
        EXPECT_FALSE(library.Load(c.name, errors));
        ASSERT_EQ(errors.Errors().size(), 1u) << errors.Report();
        EXPECT_NE(errors.Errors()[0].find(c.expected), std::string::npos) << errors.Errors()[0];
    }
}

TEST(TextureLibraryTest, PngTexturesLoadTheirTexelsTopRowFirst) {
    DataFolder data;
    // 2 x 2: red, green on the top row; blue, half-transparent white below.
    const std::vector<uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
    const std::vector<uint8_t> png = Png(2, 2, rgba);
    // Texture names may contain folders: the file textures/floor/sign.png is loaded as
    // "floor/sign".
    fs::create_directories(data.path() / "textures/floor");
    data.WriteBytes("textures/floor/sign.png", png);
    TextureLibrary library(data.path());
    AssetErrors errors;
    auto texture = library.Load("floor/sign", errors);
    ASSERT_TRUE(texture) << errors.Report();
    EXPECT_EQ(texture->width, 2);
    EXPECT_EQ(texture->height, 2);
    // Byte for byte, so the order of rows and channels is checked together with alpha: the last
    // texel stays 255, 255, 255, 128, its colour not multiplied by its alpha.
    EXPECT_EQ(texture->rgba, rgba);
    // A PNG has no "tile" member to set this, so it gets one metre per repeat.
    EXPECT_EQ(texture->tileMetres, 1.f);
    EXPECT_EQ(library.Load("floor/sign", errors), texture) << "kept once loaded";

    std::string why;
    EXPECT_FALSE(TextureLibrary::DecodeImage({}, why));
}

// A file cut short says where; an IDAT chunk without data (legal, and undefined behaviour inside
// the decoder) holds nothing and is passed over.
TEST(TextureLibraryTest, BrokenPngFilesSayWhyAndEmptyDataChunksAreHarmless) {
    const std::vector<uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
    const std::vector<uint8_t> png = Png(2, 2, rgba);
    // Returns the first bytes of the valid file; the count must not exceed its size.
    const auto cut = [&](size_t bytes) { return std::vector<uint8_t>(png.begin(), png.begin() + bytes); };
    struct Case {
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    // The signature takes 8 bytes and the IHDR chunk 25 (length 4, type 4, data 13, CRC 4), so
    // IDAT starts at byte 33. A cut at 50 leaves 17 bytes, enough to read the chunk's name and
    // length but not its data; a cut at 40 leaves 7, less than a chunk's header. The last 12 bytes
    // are IEND, which has no data.
    const Case cases[] = {
        {cut(50), "the file is cut short: its IDAT chunk at byte 33 needs"},
        {cut(40), "the file is cut short: 7 stray bytes at byte 33 are no whole chunk"},
        {cut(png.size() - 12), "without an IEND chunk"},
        {{'G', 'I', 'F', '8'}, "it does not start with the PNG signature"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(TextureLibrary::DecodeImage(c.bytes, why)) << c.reason;
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }

    // An empty IDAT chunk before the real one: length 0, "IDAT", and its CRC.
    std::vector<uint8_t> withEmpty(png.begin(), png.begin() + 33);
    const uint8_t empty[] = {0, 0, 0, 0, 'I', 'D', 'A', 'T', 0x35, 0xAF, 0x06, 0x1E};
    withEmpty.insert(withEmpty.end(), std::begin(empty), std::end(empty));
    // Continues at byte 33, where the first copy stopped, so every original chunk stays whole. The
    // empty chunk goes directly before the real IDAT because IDAT chunks have to follow one
    // another.
    withEmpty.insert(withEmpty.end(), png.begin() + 33, png.end());
    std::string why;
    const auto image = TextureLibrary::DecodeImage(withEmpty, why);
    ASSERT_TRUE(image) << why;
    // The same texels as in the plain file: the extra chunk changes nothing.
    EXPECT_EQ(image->rgba, rgba);
}

TEST(TextureLibraryTest, AModelNamingATextureThatDoesNotLoadFailsWhereItNamesIt) {
    DataFolder data;
    data.Write("textures/planks.json",
               R"({"pattern": "planks", "colours": ["#ffffff", "#886644"], "scale": 4})");
    data.Write(
        "models/good.json",
        R"({"primitives": [{"shape": "box", "size": [1, 1, 1], "texture": "planks", "textureTile": 0.5}]})");
    data.Write("models/bad.json", R"({"primitives": [{"shape": "box", "size": [1, 1, 1]},
                                                     {"shape": "box", "size": [1, 1, 1], "texture": "oak"}]})");
    ModelLibrary library(data.path());
    AssetErrors errors;
    auto good = library.Load("models/good", errors);
    ASSERT_TRUE(good) << errors.Report();
    // The primitive keeps the texture's name, which is looked up in the model library's own
    // texture library below.
    EXPECT_EQ(good->parts()[0].primitives[0].texture, "planks");
    EXPECT_EQ(good->parts()[0].primitives[0].textureTile, 0.5f);
    EXPECT_TRUE(library.textures().Load("planks", errors));

    EXPECT_FALSE(library.Load("models/bad", errors));
    // Both loads share errors, so a count of two also shows that the good model added none. The
    // texture's own failure comes first, then the model's, whose pointer /primitives/1 counts from
    // 0 and so means the second box.
    ASSERT_EQ(errors.Errors().size(), 2u) << errors.Report();
    EXPECT_NE(errors.Errors()[0].find("textures/oak: no such texture"), std::string::npos) << errors.Report();
    EXPECT_NE(
        errors.Errors()[1].find("models/bad.json: /primitives/1/texture: expected a texture that loads"),
        std::string::npos)
        << errors.Report();
}

// Shipped textures that no model names yet (floors are map data) are checked here.
TEST(TextureLibraryTest, EveryShippedTextureLoads) {
    TextureLibrary library(fs::path(HS_SOURCE_DIR) / "assets");
    // The names come from the folder, so a new texture is covered without touching this test. The
    // fixed names checked next keep an empty or shortened list from passing unnoticed.
    const std::vector<std::string> names = library.List();
    for (const char* expected : {"planks", "tiles", "checker", "wood", "crate", "staves", "coin", "star"})
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
    for (const std::string& name : names) {
        AssetErrors errors;
        EXPECT_TRUE(library.Load(name, errors)) << errors.Report();
        // Stricter than loading alone: a member that a recipe's pattern does not know is only a
        // warning, yet it fails here.
        EXPECT_TRUE(errors.Warnings().empty()) << errors.Report();
    }
}

// A portrait paints its model: a tall red block with a yellow cap, lit, outlined and centred on a
// transparent ground, its longer side as tall as the recipe says.
TEST(TextureLibraryTest, APortraitPaintsItsModelLitOutlinedAndCentred) {
    DataFolder data;
    // The body spans y from -0.8 to 0.8 and the cap from 0.8 to 1.0, so the model is 1.8 tall and
    // 0.5 wide and its height is the side that "size" governs.
    data.Write("models/block.json", R"({"primitives": [
        {"shape": "box", "size": [0.5, 1.6, 0.5], "colour": "#dd2222"},
        {"shape": "box", "size": [0.5, 0.2, 0.5], "offset": [0, 0.9, 0], "colour": "#ffdd00"}]})");
    data.Write("textures/block_icon.json",
               R"({"pattern": "portrait", "model": "models/block", "size": 0.8, "outline": "#000000"})");
    TextureLibrary library(data.path());
    AssetErrors errors;
    auto image = library.Load("block_icon", errors);
    ASSERT_TRUE(image) << errors.Report();
    ASSERT_EQ(image->width, TextureRecipe::kSize);
    EXPECT_EQ(image->tileMetres, 0.f) << "an icon stretches once over its rectangle";
    const int side = image->width, mid = side / 2;
    for (int corner : {0, side - 1}) {
        EXPECT_EQ(image->Texel(corner, 0).w, 0.f);
        EXPECT_EQ(image->Texel(0, corner).w, 0.f);
    }
    // The block's body is red at the centre and its cap yellow above it.
    const Color body = image->Texel(mid, mid);
    EXPECT_EQ(body.w, 1.f);
    // Unlit, #dd2222 has red 187 / 255 = 0.73 above green. The margin of 0.3 leaves room for
    // shading while still ruling out yellow and grey.
    EXPECT_GT(body.x, body.y + 0.3f);
    // Starting values outside the image, so the first covered row of the middle column replaces
    // both.
    int top = side, bottom = -1;
    for (int y = 0; y < side; ++y)
        if (image->Texel(mid, y).w > 0.5f) {
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    // Both end rows are covered, hence the + 1: rows 10 to 19 are 10 rows high.
    const float height = static_cast<float>(bottom - top + 1) / static_cast<float>(side);
    EXPECT_NEAR(height, 0.8f, 0.04f) << "the longer side spans the recipe's size, outline included";
    EXPECT_NEAR(static_cast<float>(top + bottom) * 0.5f, static_cast<float>(mid), 3.f) << "centred";
    // Twelve texels below the top edge is past the outline and inside the cap. Green tells the two
    // boxes apart: 0xdd is 0.87 in the cap, 0x22 only 0.13 in the body.
    const Color cap = image->Texel(mid, top + 12);
    EXPECT_GT(cap.y, 0.5f) << "the cap is yellow";
    // The outline: dark texels at the silhouette's edge, before the colour starts.
    EXPECT_LT(glm::length(Vec3(image->Texel(mid, top))), 0.2f);
    // Lit from one side: the two faces turned to the viewer show two shades of red.
    float darkest = 1.f, brightest = 0.f;
    for (int x = 0; x < side; ++x) {
        const Color c = image->Texel(x, mid);
        // Leaves out the clear ground, the soft edge and the black outline, so only fully covered
        // red texels are compared.
        if (c.w < 1.f || c.x < c.y + 0.3f) continue;
        darkest = std::min(darkest, c.x);
        brightest = std::max(brightest, c.x);
    }
    // If no texel passed the filter, the starting values would give 0 - 1 = -1 and the check would
    // fail, so it cannot pass on an empty row.
    EXPECT_GT(brightest - darkest, 0.08f);
    EXPECT_EQ(library.Load("block_icon", errors), image) << "painted once and kept";
}

TEST(TextureLibraryTest, APortraitOfAModelThatCannotBePaintedIsRefusedNamingIt) {
    DataFolder data;
    data.Write("textures/lost.json", R"({"pattern": "portrait", "model": "models/nowhere"})");
    data.Write("textures/unnamed.json", R"({"pattern": "portrait"})");
    // A model whose own texture is its portrait would paint itself for ever.
    data.Write("textures/mirror.json", R"({"pattern": "portrait", "model": "models/mirror"})");
    // Closes the circle: the texture mirror paints the model mirror, whose box names the texture
    // mirror again. The load must end with an error instead of recursing.
    data.Write("models/mirror.json", R"({"primitives": [{"shape": "box", "texture": "mirror"}]})");
    const struct {
        const char* name;
        const char* says;
    } cases[] = {
        {"lost", "textures/lost.json: its model models/nowhere cannot be loaded"},
        {"unnamed", "textures/unnamed.json: (root): missing member \"model\""},
        {"mirror", "a model's texture cannot be a portrait"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new library for each row, so nothing kept from one failed load can affect the next.
        TextureLibrary library(data.path());
        AssetErrors errors;
        EXPECT_FALSE(library.Load(c.name, errors));
        // Searches the whole report, as a failure may pass through texture and model and leave
        // more than one message; only the telling one is required.
        EXPECT_NE(errors.Report().find(c.says), std::string::npos) << errors.Report();
    }
}
