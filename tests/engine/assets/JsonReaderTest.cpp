/*
 * Checks how JSON text becomes typed values through JsonReader and how mistakes end up as lines of
 * text in AssetErrors. Text first goes through JsonReader::Parse, which gives a document or one
 * line with the position of the syntax error. A JsonReader built over that document reads members
 * by name, and the nested readers handed to callbacks report into the same AssetErrors with a
 * longer pointer. A bad value adds a line and reading goes on, so the tests compare whole lists of
 * lines in reading order. Some tests build the document in code and skip the parser; the last one
 * runs a complete loader over a fixture file.
 */
#include "engine/assets/JsonReader.h"

#include <functional>
#include <optional>

#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"

namespace {

// The values have a gap on purpose of the tests below: 1 and 6 are members, while 3 lies between
// them and has to be refused when a document gives it as a number.
enum class Sound : int32_t { None = -1, Button = 0, OpenPopup = 1, Poof = 6 };

// Matches the exact spelling, case included. An unknown name gives nullopt instead of Sound::None,
// because None is itself a name a document may use.
std::optional<Sound> ParseSound(std::string_view name) {
    if (name == "None") return Sound::None;
    if (name == "Button") return Sound::Button;
    if (name == "OpenPopup") return Sound::OpenPopup;
    if (name == "Poof") return Sound::Poof;
    return std::nullopt;
}

std::string SoundName(Sound sound) {
    switch (sound) {
        case Sound::None:
            return "None";
        case Sound::Button:
            return "Button";
        case Sound::OpenPopup:
            return "OpenPopup";
        case Sound::Poof:
            return "Poof";
    }
    // A value with no member leaves the switch and comes back as its digits: 3 gives "3", a text
    // that ParseSound does not accept.
    return std::to_string(static_cast<int>(sound));
}

// Ties the two directions together for Enum and EnumOr. The first string is the type name that
// appears in messages, as in "expected a TypeSound name or value".
const EnumNames<Sound> kSoundNames{"TypeSound", ParseSound, SoundName};

constexpr const char* kFile = "assets/config/test.json";

// Runs one read function over a text and returns the error lines it caused. The text must parse,
// because a syntax error would be mixed up with the reader's own findings. The document is a local
// that outlives the call to read, so the reader still has its data while the callback runs.
std::vector<std::string> ErrorsOf(const char* text, const std::function<void(JsonReader&)>& read) {
    AssetErrors errors;
    auto document = JsonReader::Parse(text, kFile, errors);
    // ASSERT_TRUE cannot be used in a function that returns a value, hence the EXPECT here and the
    // separate early return, which keeps an empty optional from being dereferenced.
    EXPECT_TRUE(document.has_value()) << errors.Report();
    if (!document) return errors.Errors();
    JsonReader root(*document, kFile, errors);
    read(root);
    return errors.Errors();
}

// One row of the table: a text, the read that should find fault with it, and the lines that read
// must leave, in order. The name only labels a failing row.
struct BadDocument {
    const char* name;
    const char* text;
    std::function<void(JsonReader&)> read;
    std::vector<std::string> expected;  // without the "<file>: " prefix
};

TEST(JsonReaderTest, BadDocumentsGiveOneLineEachWithPointerExpectedAndFound) {
    // The long first half of the colour message is shared; each row adds just the part that says
    // what was found, such as an array of 2 items.
    const std::string colour = "expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a] in [0, 1], got ";
    // Two rows are easy to misread. In a pointer "/" is written ~1 and "~" is written ~0, so the
    // member a/b~c appears as /a~1b~0c and cannot be taken for two levels. Long text is cut after
    // 40 characters and followed by "...", so the word "tail" must not show up in the message.
    const std::vector<BadDocument> cases = {
        {"missing member in an array item",
         R"({"props": [{"name": "Chair"}, {"size": 1}]})",
         [](JsonReader& r) { r.Objects("props", [](JsonReader& p) { p.String("name"); }); },
         {"/props/1: missing member \"name\""}},
        {"string of the wrong type",
         R"({"name": 12})",
         [](JsonReader& r) { r.String("name"); },
         {"/name: expected a string, got 12"}},
        {"required member set to null",
         R"({"name": null})",
         [](JsonReader& r) { r.String("name"); },
         {"/name: expected a string, got null"}},
        {"empty string where a name is needed",
         R"({"name": ""})",
         [](JsonReader& r) { r.String("name", TextRule::NonEmpty); },
         {"/name: expected a non-empty string, got \"\""}},
        {"integer below its minimum",
         R"({"maps": [{"nextMapInterval": 3}, {"nextMapInterval": 0}]})",
         [](JsonReader& r) {
             // The first item has 3 and passes, the second has 0 and fails, so the line must carry
             // index 1. With a single item a reader that ignored the index could pass.
             r.Objects("maps", [](JsonReader& m) { m.Int("nextMapInterval", ValueRange::AtLeast(1)); });
         },
         {"/maps/1/nextMapInterval: expected an integer >= 1, got 0"}},
        {"fraction where an integer is needed",
         R"({"n": 2.5})",
         [](JsonReader& r) { r.Int("n"); },
         {"/n: expected an integer, got 2.5"}},
        {"integer too large for 32 bits",
         R"({"n": 3000000000})",
         [](JsonReader& r) { r.Int("n"); },
         {"/n: expected an integer in [-2147483648, 2147483647], got 3000000000"}},
        {"rate outside [0, 1]",
         R"({"rate": 1.5})",
         [](JsonReader& r) { r.Float("rate", ValueRange::Unit()); },
         {"/rate: expected a number in [0, 1], got 1.5"}},
        {"text where a number is needed",
         R"({"rate": "0.5"})",
         [](JsonReader& r) { r.FloatOr("rate", 0.1f, ValueRange::Unit()); },
         {"/rate: expected a number in [0, 1], got \"0.5\""}},
        {"exclusive minimum",
         R"({"speed": 0})",
         [](JsonReader& r) { r.Float("speed", ValueRange::Above(0)); },
         {"/speed: expected a number > 0, got 0"}},
        {"text where a boolean is needed",
         R"({"useAds": "yes"})",
         [](JsonReader& r) { r.Bool("useAds"); },
         {"/useAds: expected true or false, got \"yes\""}},
        {"vector of the wrong length",
         R"({"spawn": [1, 2]})",
         [](JsonReader& r) { r.Vec3("spawn"); },
         {"/spawn: expected an array of 3 numbers [x, y, z], got an array of 2 items"}},
        {"vector with a bad element",
         R"({"spawn": [1, "a", 3]})",
         [](JsonReader& r) { r.Vec3("spawn"); },
         {"/spawn/1: expected a number, got \"a\""}},
        {"rotation that is not an array",
         R"({"rotation": 90})",
         [](JsonReader& r) { r.Rotation("rotation"); },
         {"/rotation: expected Euler angles in degrees [x, y, z], got 90"}},
        {"colour with too few digits",
         R"({"c": "#12345"})",
         [](JsonReader& r) { r.Colour("c"); },
         {"/c: " + colour + "\"#12345\""}},
        {"colour with a non-hex digit",
         R"({"c": "#GG0000"})",
         [](JsonReader& r) { r.Colour("c"); },
         {"/c: " + colour + "\"#GG0000\""}},
        {"colour without the hash",
         R"({"c": "FF0000"})",
         [](JsonReader& r) { r.Colour("c"); },
         {"/c: " + colour + "\"FF0000\""}},
        {"colour channel above 1",
         R"({"c": [1, 0, 2]})",
         [](JsonReader& r) { r.Colour("c"); },
         {"/c/2: expected a number in [0, 1], got 2"}},
        {"colour with two channels",
         R"({"c": [1, 0]})",
         [](JsonReader& r) { r.Colour("c"); },
         {"/c: " + colour + "an array of 2 items"}},
        {"unknown enum name",
         R"({"sound": "Buttn"})",
         [](JsonReader& r) { r.Enum("sound", kSoundNames); },
         {"/sound: expected a TypeSound name or value, got \"Buttn\""}},
        {"enum value with no member",
         R"({"sound": 3})",
         [](JsonReader& r) { r.Enum("sound", kSoundNames); },
         {"/sound: expected a TypeSound name or value, got 3"}},
        {"object of the wrong type",
         R"({"botConfig": []})",
         [](JsonReader& r) { r.Object("botConfig", [](JsonReader& b) { b.Float("hideSuccessRate"); }); },
         {"/botConfig: expected an object, got an empty array"}},
        {"array item that is not an object",
         R"({"props": [5, {"name": "Lamp"}]})",
         [](JsonReader& r) { r.Objects("props", [](JsonReader& p) { p.String("name"); }); },
         {"/props/0: expected an object, got 5"}},
        {"members read from a non-object: reported once",
         R"([1])",
         [](JsonReader& r) {
             // Both reads meet an array instead of an object, yet only one line is expected: the
             // reader has to remember that it has already reported the wrong type. Otherwise one
             // misplaced bracket would give a line for each member.
             r.String("a");
             r.IntOr("b", 1);
         },
         {"(root): expected an object, got an array of 1 item"}},
        {"member names escaped in the pointer",
         R"({"a/b~c": true})",
         [](JsonReader& r) { r.Int("a/b~c"); },
         {"/a~1b~0c: expected an integer, got true"}},
        {"list items checked one by one",
         R"({"coins": [10, -5, "x"]})",
         [](JsonReader& r) { r.IntList("coins", ValueRange::AtLeast(0)); },
         {"/coins/1: expected an integer >= 0, got -5", "/coins/2: expected an integer >= 0, got \"x\""}},
        {"long text shortened",
         R"({"n": "0123456789012345678901234567890123456789tail"})",
         [](JsonReader& r) { r.Int("n"); },
         {"/n: expected an integer, got \"0123456789012345678901234567890123456789...\""}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> expected;
        for (const auto& line : c.expected) expected.push_back(std::string(kFile) + ": " + line);
        // Whole lists are compared, so an extra line or a different order fails as well as a
        // missing line. EXPECT lets the remaining rows run after a failure.
        EXPECT_EQ(ErrorsOf(c.text, c.read), expected) << c.name;
    }
}

TEST(JsonReaderTest, MalformedJsonGivesFileLineAndColumn) {
    struct Case {
        const char* text;
        const char* position;  // "<line>:<column>"
        const char* reason;    // a fragment of the parser's reason
    };
    const Case cases[] = {
        {"{\n  \"a\": 1,\n  \"b\": }\n", "3:8", "unexpected '}'"}, {"{\"a\": 1,}", "1:9", "unexpected '}'"},
        {"{\n  \"a\": 1\n", "3:1", "unexpected end of input"},     {"", "1:1", "unexpected end of input"},
        {"{\n\t\"a\": tru\n}", "2:10", "invalid literal"},
    };
    for (const auto& c : cases) {
        AssetErrors errors;
        EXPECT_FALSE(JsonReader::Parse(c.text, kFile, errors).has_value()) << c.text;
        // Exactly one line must exist before the next statement takes element 0, so this has to be
        // an ASSERT.
        ASSERT_EQ(errors.Errors().size(), 1u) << c.text;
        const std::string& line = errors.Errors()[0];
        const std::string prefix = std::string(kFile) + ":" + c.position + ": malformed JSON: ";
        EXPECT_EQ(line.substr(0, prefix.size()), prefix) << line;
        // Only a fragment of the reason is looked for, since the rest of the wording belongs to
        // the JSON library.
        EXPECT_NE(line.find(c.reason), std::string::npos) << line;
    }
}

TEST(JsonReaderTest, AMemberWrittenTwiceIsNamedAtItsPointer) {
    // The member "name" occurs in two different objects and must not be reported; "hideTime"
    // occurs twice in one object and must be. The second "price" is the last thing in the text, so
    // its line comes last although the first "price" opens the document.
    const char* text = R"({"price": 1, "maps": [{"name": "a"}, {"name": "b", "hideTime": 3, "hideTime": 30}],
                           "nested": {"x": {"y": 1, "y": 2}}, "price": 2})";
    AssetErrors errors;
    auto document = JsonReader::Parse(text, kFile, errors);
    // A repeated member is an error line but does not stop the parse. A caller therefore has to
    // look at the errors as well as at the returned document.
    ASSERT_TRUE(document.has_value()) << "still a document: the reader goes on";
    EXPECT_EQ(
        errors.Errors(),
        (std::vector<std::string>{
            std::string(kFile) + ": /maps/1/hideTime: member \"hideTime\" is written twice in this object; "
                                 "only the last one would count",
            std::string(kFile) +
                ": /nested/x/y: member \"y\" is written twice in this object; only the last one would count",
            std::string(kFile) + ": /price: member \"price\" is written twice in this object; only the last "
                                 "one would count"}));
}

TEST(JsonReaderTest, GoodDocumentReadsEveryKindWithoutErrors) {
    const char* text = R"({
        "name": "House", "useAds": true, "price": 250, "whole": 30.0, "rate": 0.25,
        "size": [2, 3], "spawn": [1, 0, -2],
        "hex": "#FF8000", "hexAlpha": "#00000080", "rgb": [0.5, 0.5, 0.5], "rgba": [1, 1, 1, 0],
        "byName": "Poof", "byValue": 1, "nothing": null,
        "coins": [10, 20, 30], "names": ["Ann", "Bob"],
        "sounds": {"Button": "click.wav", "Poof": "poof.wav"},
        "props": [{"name": "Chair"}, {"name": "Lamp"}]
    })";
    AssetErrors errors;
    auto document = JsonReader::Parse(text, kFile, errors);
    ASSERT_TRUE(document.has_value());
    // All reads below share this reader and one AssetErrors, so the check for no errors at the end
    // covers every one of them.
    JsonReader r(*document, kFile, errors);

    EXPECT_EQ(r.String("name", TextRule::NonEmpty), "House");
    EXPECT_TRUE(r.Bool("useAds"));
    EXPECT_EQ(r.Int("price", ValueRange::AtLeast(0)), 250);
    // 30.0 is written as a fraction but has a whole value, so it counts as an integer; 2.5 in the
    // table above does not.
    EXPECT_EQ(r.Int("whole"), 30);
    EXPECT_FLOAT_EQ(r.Float("rate", ValueRange::Unit()), 0.25f);
    EXPECT_EQ(r.Vec2("size"), glm::vec2(2, 3));
    EXPECT_EQ(r.Vec3("spawn"), glm::vec3(1, 0, -2));
    // Hex pairs are divided by 255: FF gives 1, 80 is 128 and gives 128/255, about 0.502. With six
    // digits the alpha is 1; with eight, the last pair sets it.
    EXPECT_EQ(r.Colour("hex"), glm::vec4(1.f, 128 / 255.f, 0.f, 1.f));
    EXPECT_EQ(r.Colour("hexAlpha"), glm::vec4(0.f, 0.f, 0.f, 128 / 255.f));
    EXPECT_EQ(r.Colour("rgb"), glm::vec4(0.5f, 0.5f, 0.5f, 1.f));
    EXPECT_EQ(r.Colour("rgba"), glm::vec4(1.f, 1.f, 1.f, 0.f));
    EXPECT_EQ(r.Enum("byName", kSoundNames), Sound::Poof);
    // The document holds the number 1, which is the value of OpenPopup, so an enum member may be
    // given by name or by value.
    EXPECT_EQ(r.Enum("byValue", kSoundNames), Sound::OpenPopup);
    EXPECT_EQ(r.IntList("coins"), (std::vector<int32_t>{10, 20, 30}));
    EXPECT_EQ(r.StringList("names", TextRule::NonEmpty), (std::vector<std::string>{"Ann", "Bob"}));

    // Absent and null optional members give their fallbacks.
    EXPECT_EQ(r.IntOr("hideTime", 30, ValueRange::AtLeast(1)), 30);
    EXPECT_EQ(r.StringOr("nothing", "none"), "none");
    EXPECT_EQ(r.EnumOr("missingSound", Sound::Button, kSoundNames), Sound::Button);
    // Null counts as absent here: the call returns false and must not run the callback, which
    // would fail the test.
    EXPECT_FALSE(r.OptionalObject("nothing", [](JsonReader&) { ADD_FAILURE() << "read ran on null"; }));
    EXPECT_TRUE(r.OptionalList<int32_t>("absent", [](JsonReader& i) { return i.AsInt(); }).empty());

    auto sounds = r.Map<std::string>("sounds", [](JsonReader& v) { return v.AsString(); });
    EXPECT_EQ(sounds,
              (std::unordered_map<std::string, std::string>{{"Button", "click.wav"}, {"Poof", "poof.wav"}}));
    std::vector<std::string> props;
    // Pointer() gives the place of the current item, so this shows both the order of the items and
    // the index each nested reader carries.
    r.Objects("props", [&](JsonReader& p) { props.push_back(p.String("name") + "@" + p.Pointer()); });
    EXPECT_EQ(props, (std::vector<std::string>{"Chair@/props/0", "Lamp@/props/1"}));

    EXPECT_TRUE(errors.Ok()) << errors.Report();
    EXPECT_TRUE(errors.Warnings().empty());
}

// The fallback stands in for a missing or null member without a word, but a value of the wrong
// type is still reported. The caller gets 30 in both cases and can tell them apart only by the
// errors.
TEST(JsonReaderTest, OptionalMemberWithAWrongValueIsAnErrorAndKeepsTheFallback) {
    AssetErrors errors;
    const nlohmann::json document = {{"hideTime", "long"}};
    JsonReader r(document, kFile, errors);
    EXPECT_EQ(r.IntOr("hideTime", 30), 30);
    EXPECT_EQ(errors.Errors(), (std::vector<std::string>{std::string(kFile) +
                                                         ": /hideTime: expected an integer, got \"long\""}));
}

// Order is checked by turning vectors, not by comparing quaternions. Take euler (90, 90, 0) on
// forward (0, 0, 1): x first gives (0, -1, 0), and the turn about y leaves that alone. With y
// first the result would be (1, 0, 0), so the third row fails if the order is swapped. The fourth
// row does the same for z and x: x first would end at (0, 1, 0).
TEST(JsonReaderTest, RotationAppliesZThenXThenYInDegrees) {
    struct Case {
        glm::vec3 euler;
        glm::vec3 input;
        glm::vec3 expected;
    };
    const Case cases[] = {
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},    // yaw right turns forward to +x
        {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},   // pitch down turns forward to -y
        {{90, 90, 0}, {0, 0, 1}, {0, -1, 0}},  // x before y: forward goes down, then yaw leaves it
        {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},   // z before x: right goes up, then pitch tips it forward
    };
    for (const auto& c : cases) {
        AssetErrors errors;
        const nlohmann::json document = {{"rotation", {c.euler.x, c.euler.y, c.euler.z}}};
        JsonReader r(document, kFile, errors);
        const glm::vec3 turned = r.Rotation("rotation") * c.input;
        // The sine and cosine of 90 degrees are not exact in floating point, so each component
        // gets a small tolerance.
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(turned[i], c.expected[i], 1e-5f)
                << "euler " << c.euler.x << "," << c.euler.y << "," << c.euler.z;
    }
}

TEST(JsonReaderTest, UnknownMembersAreWarningsNotErrors) {
    AssetErrors errors;
    const nlohmann::json document = {{"hideTime", 30}, {"huntTmie", 60}};
    JsonReader r(document, kFile, errors);
    // The list passed in decides what is known, not the reads made before. "huntTime" is listed
    // but absent, and that gives no warning; only a member that is present and not listed does.
    r.WarnUnknownMembers({"hideTime", "huntTime"});
    EXPECT_TRUE(errors.Ok());
    EXPECT_EQ(errors.Warnings(),
              (std::vector<std::string>{std::string(kFile) + ": (root): unknown member \"huntTmie\""}));
}

// A loader shaped like the game's configuration loader, run over a fixture with many mistakes:
// every one is listed, in reading order, with the loader's own cross-field finding among them.
TEST(JsonReaderTest, OneFileWithManyMistakesListsThemAll) {
    AssetDatabase database(HS_TEST_DIR "/fixtures/assets/data");
    AssetErrors errors;
    AssetHandle asset = database.ReadJson("config/bad_game.json", errors);
    ASSERT_TRUE(asset) << errors.Report();

    // No file name is passed here: the lines take their prefix from the asset, whose File() is
    // compared with the display path further down.
    JsonReader root(asset, errors);
    root.Int("maxOfflineRemindMinute", ValueRange::AtLeast(0));
    root.Float("hunterIgnoreSusRate", ValueRange::Unit());
    std::vector<std::string> mapRefs;
    root.Objects("mapConfigs", [&](JsonReader& map) {
        const std::string ref = map.String("mapRef", TextRule::NonEmpty);
        map.String("mapName", TextRule::NonEmpty);
        map.Int("nextMapInterval", ValueRange::AtLeast(1));
        map.IntOr("hideTime", 30, ValueRange::AtLeast(1));
        map.IntOr("huntTime", 60, ValueRange::AtLeast(1));
        // An item without a mapRef has already got its own line, so an empty ref is not compared
        // with earlier ones. The check comes after the item's reads, which is why the huntTime
        // line of item 2 precedes its mapRef line.
        for (size_t i = 0; i < mapRefs.size(); ++i)
            if (!ref.empty() && mapRefs[i] == ref)
                map.AddError("mapRef", "already used by /mapConfigs/" + std::to_string(i));
        // Empty refs are stored too. That keeps the position in mapRefs equal to the index in
        // mapConfigs, which the message above prints as the pointer of the earlier item.
        mapRefs.push_back(ref);
    });
    root.ColourOr("tint", glm::vec4(1.f));
    root.Members("sounds", [](const std::string& key, JsonReader& clip) {
        // AddError without a member name points at the value the reader stands on, here /sounds/
        // followed by the key. The value is still checked afterwards, so a wrong key does not hide
        // an empty clip name.
        if (!ParseSound(key)) clip.AddError("not a TypeSound name");
        clip.AsString(TextRule::NonEmpty);
    });
    // "hideTime" is listed although no read above asks for it at the root; the misspelt "hideTmie"
    // is then the single name left over, and it goes to the warnings, not among the errors.
    root.WarnUnknownMembers(
        {"maxOfflineRemindMinute", "hunterIgnoreSusRate", "mapConfigs", "tint", "sounds", "hideTime"});

    const std::string file = database.DisplayPath("config/bad_game.json");
    EXPECT_EQ(asset.File(), file);
    const std::vector<std::string> expected = {
        file + ": /maxOfflineRemindMinute: expected an integer >= 0, got \"720\"",
        file + ": /hunterIgnoreSusRate: expected a number in [0, 1], got 1.5",
        file + ": /mapConfigs/1: missing member \"mapRef\"",
        file + ": /mapConfigs/1/mapName: expected a non-empty string, got \"\"",
        file + ": /mapConfigs/1/nextMapInterval: expected an integer >= 1, got 0",
        file + ": /mapConfigs/2/huntTime: expected an integer >= 1, got -1",
        file + ": /mapConfigs/2/mapRef: already used by /mapConfigs/0",
        file +
            ": /tint: expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a] in [0, 1], got \"#12345\"",
        file + ": /sounds/Buttn: not a TypeSound name",
    };
    EXPECT_EQ(errors.Errors(), expected);
    EXPECT_EQ(errors.Warnings(), (std::vector<std::string>{file + ": (root): unknown member \"hideTmie\""}));
}

}  // namespace
