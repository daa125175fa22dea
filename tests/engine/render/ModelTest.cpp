/*
 * Checks how model JSON becomes parts, colours and bounds, how a variant changes its base model,
 * and which error a bad document earns. Inline documents go through ReadDoc, which parses them and
 * calls ModelLibrary::Read with a loader that knows a single base address, then returns the model
 * beside its errors. The last test loads the shipped assets through a real ModelLibrary instead.
 */
#include "engine/render/Model.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/assets/JsonReader.h"
#include "engine/render/ModelLibrary.h"

namespace {

// A label for error messages; ReadDoc parses text from memory under this name, and the errors must
// begin with it.
constexpr const char* kFile = "models/test.json";

// Serves both as a document read directly and as the base that variants name.
const char* kBase = R"({
  "slots": { "shirt": "#ff0000", "skin": "#f0c0a0" },
  "primitives": [ { "shape": "box", "size": [0.4, 0.2, 0.3], "colour": "#336699" } ],
  "parts": [
    { "name": "Torso", "position": [0, 1, 0], "primitives": [
      { "shape": "capsule", "size": [0.4, 0.6, 0.3], "colour": "@shirt" } ] },
    { "name": "Head", "parent": "Torso", "position": [0, 0.5, 0], "primitives": [
      { "shape": "sphere", "size": [0.4, 0.4, 0.4], "colour": "@skin" },
      { "shape": "sphere", "size": [0.42, 0.3, 0.4], "colour": "#553322", "name": "hair" } ] }
  ]
})";

// The model is null when the document is refused; the errors are then the only result.
struct Read {
    std::shared_ptr<const Model> model;
    std::vector<std::string> errors;
};

// Text that does not parse skips the reading step, leaving a null model and the parser's errors.
Read ReadDoc(const char* text) {
    AssetErrors errors;
    Read out;
    auto doc = JsonReader::Parse(text, kFile, errors);
    if (doc) {
        JsonReader reader(*doc, kFile, errors);
        out.model =
            ModelLibrary::Read(reader, [](const std::string& address) -> std::shared_ptr<const Model> {
                // Any other address counts as not loadable, which is what the "models/nothing"
                // case relies on.
                if (address != "models/base") return nullptr;
                // The base gets its own error list, so the errors returned belong to the outer
                // document.
                AssetErrors baseErrors;
                auto baseDoc = JsonReader::Parse(kBase, "models/base.json", baseErrors);
                JsonReader baseReader(*baseDoc, "models/base.json", baseErrors);
                return std::make_shared<Model>(Model::Read(baseReader));
            });
    }
    out.errors = errors.Errors();
    return out;
}

}  // namespace

TEST(ModelTest, ReadsPartsInOrderWithSlotsAndRestBounds) {
    const Read r = ReadDoc(kBase);
    ASSERT_TRUE(r.model) << (r.errors.empty() ? "" : r.errors[0]);
    const Model& m = *r.model;
    // The document lists two parts; the root, holding the top-level primitives, comes first as
    // part 0, so Torso is 1 and Head is 2.
    ASSERT_EQ(m.parts().size(), 3u);
    EXPECT_EQ(m.FindPart("Head"), 2);
    EXPECT_EQ(m.ColourOf(m.parts()[1].primitives[0]), Colors::FromHex(0xff0000));
    // The head sits at 1 + 0.5 m; its sphere reaches 0.2 m above that.
    EXPECT_NEAR(m.RestBounds().max.y, 1.7f, 1e-4f);
    // The lowest point is the root's box: 0.2 m tall and centred on 0, it reaches down to -0.1,
    // while the torso ends at 1 - 0.3 = 0.7.
    EXPECT_NEAR(m.RestBounds().min.y, -0.1f, 1e-4f);
}

TEST(ModelTest, VariantsRecolourAddAccessoriesHideAndScale) {
    const Read r = ReadDoc(R"({ "model": "models/base", "scale": 2, "slots": { "shirt": "#00ff00" },
        "hide": ["hair"],
        "accessories": [ { "part": "Head", "primitives": [ { "shape": "cone", "size": [0.2, 0.3, 0.2], "offset": [0, 0.4, 0] } ] } ] })");
    ASSERT_TRUE(r.model) << (r.errors.empty() ? "" : r.errors[0]);
    const Model& m = *r.model;
    EXPECT_EQ(m.ColourOf(m.parts()[1].primitives[0]), Colors::FromHex(0x00ff00));
    ASSERT_EQ(m.parts()[2].primitives.size(), 2u);  // hair gone, the cone added
    // Accessories go after the part's own primitives: the unnamed sphere stays at 0 and the cone
    // takes 1.
    EXPECT_EQ(m.parts()[2].primitives[1].shape, PrimitiveShape::Cone);
    // A single number scales all three axes.
    EXPECT_EQ(m.scale(), Vec3(2.f));
}

TEST(ModelTest, BadModelsAreRefusedWithOneLineEach) {
    // Each document holds one fault, so a second message would be a mere consequence of the first
    // and fails the test.
    const struct {
        const char* text;
        const char* expected;  // a fragment of the only error
    } cases[] = {
        {R"({"primitives": [{"shape": "pyramid", "size": [1, 1, 1]}]})",
         "/primitives/0/shape: expected a primitive shape"},
        {R"({"primitives": [{"shape": "box", "size": [1, -1, 1]}]})",
         "/primitives/0/size: expected every size above 0"},
        {R"({"primitives": [{"shape": "box"}]})", "/primitives/0: missing member \"size\""},
        {R"({"primitives": [{"shape": "box", "size": [1, 1, 1], "colour": "@shirt"}]})", "slot \"shirt\""},
        {R"({"primitives": [{"shape": "box", "size": [1, 1, 1], "alpha": 2}]})", "/primitives/0/alpha"},
        {R"({"primitives": [{"shape": "box", "size": [1, 1, 1], "texture": "../planks"}]})",
         "/primitives/0/texture: expected a texture name inside textures/"},
        {R"({"primitives": [{"shape": "box", "size": [1, 1, 1], "texture": "planks", "textureTile": -1}]})",
         "/primitives/0/textureTile: expected a number >= 0"},
        {R"({"parts": [{"name": "Head", "parent": "Torso"}]})",
         "/parts/0/parent: expected the name of a part listed before"},
        {R"({"parts": [{"name": "Arm"}, {"name": "Arm"}]})", "/parts/1/name: expected a part name used once"},
        {R"({"model": "models/base", "hide": ["hat"]})",
         "/hide: expected names of primitives of the base model"},
        {R"({"model": "models/base", "accessories": [{"part": "Tail", "primitives": []}]})",
         "/accessories/0/part"},
        {R"({"model": "models/nothing"})", "/model: expected the address of a loadable model"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Read r = ReadDoc(c.text);
        EXPECT_FALSE(r.model);
        // An assertion, as the checks after it read the first error and need it to exist.
        ASSERT_EQ(r.errors.size(), 1u) << (r.errors.empty() ? "" : r.errors[0]);
        EXPECT_NE(r.errors[0].find(c.expected), std::string::npos) << r.errors[0];
        // Searching backwards from position 0 can match only at the very start, so this is a test
        // for a prefix.
        EXPECT_EQ(r.errors[0].rfind(kFile, 0), 0u) << "names the file";
    }
}

// The shipped art: every model and outfit loads, and the catalogue is complete.
TEST(ModelTest, EveryShippedModelLoads) {
    ModelLibrary library(std::filesystem::path(HS_SOURCE_DIR) / "assets");
    const auto props = library.List("models/props");
    const auto hiders = library.List("models/outfits/hider");
    const auto hunters = library.List("models/outfits/hunter");
    // Props may grow in number freely, but the outfit counts are exact: adding or removing an
    // outfit means changing them here.
    EXPECT_GE(props.size(), 24u);
    EXPECT_EQ(hiders.size(), 28u);
    EXPECT_EQ(hunters.size(), 8u);
    std::vector<std::string> all = props;
    all.insert(all.end(), hiders.begin(), hiders.end());
    all.insert(all.end(), hunters.begin(), hunters.end());
    for (const std::string& address : all) {
        AssetErrors errors;
        auto model = library.Load(address, errors);
        EXPECT_TRUE(model) << errors.Report();
        // For shipped art a warning is a failure too, even if the model loads.
        EXPECT_TRUE(errors.Warnings().empty()) << errors.Report();
        // Goes on to the next address, so one broken model does not hide the state of the others,
        // and a null model is not read below.
        if (!model) continue;
        const Bounds b = model->RestBounds();
        // Standing on the floor, of furniture or person size.
        EXPECT_NEAR(b.min.y, 0.f, 0.03f) << address;
        EXPECT_GT(b.max.y, 0.3f) << address;
        EXPECT_LT(b.max.y, 2.6f) << address;
    }
    AssetErrors errors;
    auto humanoid = library.Load("models/characters/humanoid", errors);
    ASSERT_TRUE(humanoid) << errors.Report();
    // Index 0 is the root, so a part found by name has to be at 1 or above.
    for (const char* part :
         {"Head", "Torso", "ArmL", "ArmR", "HandL", "HandR", "LegL", "LegR", "FootL", "FootR"})
        EXPECT_GE(humanoid->FindPart(part), 1) << part;
}
