/*
 * Checks how an image's fill and sprite reach the draw list. The table test records one image per
 * case and asks the command for its filled part and the sprite coordinates at that part's corners.
 * The fixture test starts one level higher, from Image components: it lays the UI out, builds a
 * draw list from it and reads the commands in the order the images were made.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/UiDrawList.h"
#include "tests/engine/ui/UiFixture.h"

namespace {
struct FillCase {
    const char* name;
    FillMethod method;
    int origin;
    float amount;
    UiRect part;        // the visible part of a 100 x 50 image at (10, 20)
    Vec2 uvMin, uvMax;  // the sprite coordinates at its lower-left and upper-right corners
};
}  // namespace

TEST(UiSpriteTest, AFilledSpriteIsCroppedWhereItsBarEnds) {
    // Origin 1 fills from the far side. A quarter from the right of a rect spanning 10 to 110
    // starts at 110 - 25 = 85, which is 0.75 across the sprite; 0.4 from the top starts at 70 - 20
    // = 50, or 0.6 up.
    const std::vector<FillCase> cases = {
        {"whole", FillMethod::Horizontal, 0, 1.f, {10, 20, 100, 50}, {0, 0}, {1, 1}},
        {"from the left", FillMethod::Horizontal, 0, 0.25f, {10, 20, 25, 50}, {0, 0}, {0.25f, 1}},
        {"from the right", FillMethod::Horizontal, 1, 0.25f, {85, 20, 25, 50}, {0.75f, 0}, {1, 1}},
        {"from the bottom", FillMethod::Vertical, 0, 0.4f, {10, 20, 100, 20}, {0, 0}, {1, 0.4f}},
        {"from the top", FillMethod::Vertical, 1, 0.4f, {10, 50, 100, 20}, {0, 0.6f}, {1, 1}},
        {"empty", FillMethod::Vertical, 0, 0.f, {10, 20, 100, 0}, {0, 0}, {1, 0}},
        {"a dial keeps the rect", FillMethod::Radial360, 0, 0.3f, {10, 20, 100, 50}, {0, 0}, {1, 1}},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        UiDrawList list;
        list.Image(UiRect{10, 20, 100, 50}, Colors::white, c.method, c.amount, c.origin, true, 0.f, "crate");
        const UiDrawCommand& cmd = list.commands().at(0);
        EXPECT_EQ(cmd.sprite, "crate");
        const UiRect part = cmd.FilledRect();
        EXPECT_EQ(part, c.part);
        // The corners are those of the filled part, but the coordinates are measured over the
        // whole image, so a part-filled bar shows a cropped sprite and not a squeezed one.
        const Vec2 uv0 = cmd.SpriteUv(part.min()), uv1 = cmd.SpriteUv(part.max());
        EXPECT_NEAR(uv0.x, c.uvMin.x, 1e-5f);
        EXPECT_NEAR(uv0.y, c.uvMin.y, 1e-5f);
        EXPECT_NEAR(uv1.x, c.uvMax.x, 1e-5f);
        EXPECT_NEAR(uv1.y, c.uvMax.y, 1e-5f);
    }
    UiDrawList list;
    // With no width or height, a position's share of the rect would be 0 / 0, so the result only
    // has to be finite.
    list.Image(UiRect{10, 20, 0, 0}, Colors::white, FillMethod::Horizontal, 1.f);
    const Vec2 uv = list.commands()[0].SpriteUv(Vec2(10, 20));
    EXPECT_TRUE(std::isfinite(uv.x) && std::isfinite(uv.y)) << "an empty rect divides by nothing";
}

using UiSpriteDrawTest = UiFixture;

TEST_F(UiSpriteDrawTest, ImagesNamingASpriteDrawItWhetherSimpleOrFilled) {
    Image* plain = ImageAt("Plain", {0, 0}, {100, 100});
    // The same radius is set with and without a sprite: alone it gives a RoundedRect command,
    // while the icon stays an Image command that carries the radius.
    plain->SetCornerRadius(10.f);
    Image* simple = ImageAt("Icon", {200, 0}, {100, 100});
    simple->SetSprite("coin");
    simple->SetCornerRadius(10.f);
    Image* filled = ImageAt("Gauge", {400, 0}, {100, 100});
    filled->SetSprite("bar");
    filled->SetType(Image::Type::Filled);
    filled->SetFillMethod(Image::FillMethod::Vertical);
    filled->SetFillAmount(0.5f);
    UiDrawList list;
    // No frame is stepped after the images are placed, so the test lays them out itself before
    // building the list.
    ui->LayoutNow();
    ui->BuildDrawList(list);
    const auto& cmds = list.commands();
    ASSERT_EQ(cmds.size(), 3u);
    EXPECT_EQ(cmds[0].kind, UiDrawCommand::Kind::RoundedRect);
    EXPECT_TRUE(cmds[0].sprite.empty());
    EXPECT_EQ(cmds[1].kind, UiDrawCommand::Kind::Image);
    EXPECT_EQ(cmds[1].sprite, "coin");
    EXPECT_EQ(cmds[1].fillAmount, 1.f) << "a simple sprite shows whole";
    EXPECT_GT(cmds[1].cornerRadius, 0.f);
    EXPECT_EQ(cmds[2].sprite, "bar");
    EXPECT_EQ(cmds[2].fillMethod, FillMethod::Vertical);
    EXPECT_FLOAT_EQ(cmds[2].fillAmount, 0.5f);
}
