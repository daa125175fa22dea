#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/UiDrawList.h"
#include "engine/render/gl/UiGeometry.h"

namespace {
using Kind = UiGeometry::Kind;

// Every sprite name loads, as layer 1.
float AnySprite(const std::string&) { return 1.f; }

void Sprite(UiDrawList& list, const UiRect& r) {
    list.Image(r, Colors::white, FillMethod::Horizontal, 1.f, 0, true, 0.f, "coin");
}

// The batches' kinds in drawing order.
std::vector<Kind> Kinds(const UiGeometry& geometry) {
    std::vector<Kind> kinds;
    for (const UiGeometry::Batch& b : geometry.batches()) kinds.push_back(b.kind);
    return kinds;
}

// The batch holding the triangles of the quad whose first vertex lies at `corner`.
size_t BatchOf(const UiGeometry& geometry, Vec2 corner) {
    for (size_t b = 0; b < geometry.batches().size(); ++b) {
        const UiGeometry::Batch& batch = geometry.batches()[b];
        for (uint32_t i = batch.firstIndex; i < batch.firstIndex + batch.indexCount; ++i) {
            const UiVertex& v = geometry.vertices()[geometry.indices()[i]];
            if (v.position[0] == corner.x && v.position[1] == corner.y) return b;
        }
    }
    return SIZE_MAX;
}
}  // namespace

TEST(UiGeometryTest, KindsBatchTogetherWhereNothingBetweenThemOverlaps) {
    // A row of icons on plates, side by side: two calls however long the row.
    UiDrawList list;
    for (int i = 0; i < 6; ++i) {
        const float x = 100.f * static_cast<float>(i);
        list.Rect({x, 0, 90, 90}, Colors::white);
        Sprite(list, {x + 10, 10, 70, 70});
    }
    UiGeometry geometry;
    geometry.Build(list, nullptr, &AnySprite);
    EXPECT_EQ(Kinds(geometry), (std::vector<Kind>{Kind::Shape, Kind::Sprite}));
    // Each plate is drawn before the icon on it.
    EXPECT_LT(BatchOf(geometry, {500, 0}), BatchOf(geometry, {510, 10}));
}

TEST(UiGeometryTest, WhatLiesOverAnotherKindStaysOverIt) {
    // A panel, an icon on it, a dim overlay over both, then a plate on the overlay: the overlay
    // must not join the panel's batch under the icon, nor the plate the panel's.
    UiDrawList list;
    list.Rect({0, 0, 200, 200}, Colors::white);         // panel
    Sprite(list, {50, 50, 50, 50});                     // icon
    list.Rect({0, 0, 400, 400}, Color(0, 0, 0, 0.5f));  // overlay
    list.Rect({300, 300, 20, 20}, Colors::white);       // plate, clear of the icon
    UiGeometry geometry;
    geometry.Build(list, nullptr, &AnySprite);
    EXPECT_EQ(Kinds(geometry), (std::vector<Kind>{Kind::Shape, Kind::Sprite, Kind::Shape}));
    EXPECT_EQ(BatchOf(geometry, {0, 0}), 0u);
    EXPECT_EQ(BatchOf(geometry, {50, 50}), 1u);
    EXPECT_EQ(BatchOf(geometry, {300, 300}), 2u);
}

TEST(UiGeometryTest, AClipRectOrAMissingSpriteDecidesTheBatch) {
    UiDrawList list;
    list.Rect({0, 0, 10, 10}, Colors::white);
    list.PushClip({100, 0, 50, 50});
    list.Rect({100, 0, 10, 10}, Colors::white);
    list.PopClip();
    // A sprite that cannot be loaded draws its plain colour, with the shapes.
    list.Image({200, 0, 10, 10}, Colors::white, FillMethod::Horizontal, 1.f, 0, true, 0.f, "missing");
    UiGeometry geometry;
    geometry.Build(list, nullptr, [](const std::string&) { return 0.f; });
    ASSERT_EQ(geometry.batches().size(), 2u);
    EXPECT_FALSE(geometry.batches()[0].clipped);
    EXPECT_TRUE(geometry.batches()[1].clipped);
    EXPECT_EQ(BatchOf(geometry, {200, 0}), 0u);
    EXPECT_EQ(BatchOf(geometry, {100, 0}), 1u);
}

namespace {
// Signed distance from a rounded rect's outline, pixels (negative inside); with no radius, from
// the nearer edge's line (a sharp corner's fringe reaches out along both edges).
float RoundedRectDistance(const UiRect& r, float radius, Vec2 p) {
    const Vec2 half(r.width * 0.5f, r.height * 0.5f), centre(r.x + half.x, r.y + half.y);
    const Vec2 q = glm::abs(p - centre) - half + Vec2(radius);
    if (radius <= 0.f) return std::max(q.x, q.y);
    return glm::length(glm::max(q, Vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - radius;
}

struct ShapeVertices {
    std::vector<Vec2> opaque, clear;  // by the alpha they carry: the shape's, or none
};
ShapeVertices SplitByAlpha(const UiGeometry& geometry) {
    ShapeVertices split;
    for (const UiVertex& v : geometry.vertices()) {
        EXPECT_TRUE(std::isfinite(v.position[0]) && std::isfinite(v.position[1]));
        (v.colour[3] == 0 ? split.clear : split.opaque).emplace_back(v.position[0], v.position[1]);
    }
    return split;
}
}  // namespace

// Edges smooth themselves over one pixel: the shape's colour half a pixel inside its outline,
// nothing half a pixel outside, so each pixel the edge crosses gets about its share of coverage.
TEST(UiGeometryTest, ShapesFadeOutOverAPixelAcrossTheirOutline) {
    struct Case {
        const char* name;
        UiRect rect;
        float radius;
    };
    const Case cases[] = {
        {"a button", {10.f, 20.f, 200.f, 80.f}, 24.f},
        {"a disc", {0.f, 0.f, 300.f, 300.f}, 150.f},
        {"a pill, where the corners meet", {5.f, 5.f, 120.f, 40.f}, 20.f},
        {"a tiny dot", {50.f, 60.f, 6.f, 6.f}, 3.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiDrawList list;
        list.RoundedRect(c.rect, c.radius, Colors::white);
        UiGeometry geometry;
        geometry.Build(list, nullptr);
        const ShapeVertices v = SplitByAlpha(geometry);
        ASSERT_FALSE(v.opaque.empty());
        ASSERT_EQ(v.opaque.size(), v.clear.size());
        for (const Vec2& p : v.opaque) EXPECT_NEAR(RoundedRectDistance(c.rect, c.radius, p), -0.5f, 0.2f);
        for (const Vec2& p : v.clear) EXPECT_NEAR(RoundedRectDistance(c.rect, c.radius, p), 0.5f, 0.2f);
    }
}

// Rects lie on whole pixels, so those side by side meet without a seam whatever their layout,
// and a rounded one off the grid keeps its pixel-sharp straight sides.
TEST(UiGeometryTest, RectsSnapToWholePixelsAndNeighboursShareTheirEdge) {
    UiDrawList list;
    list.Rect({0.f, 0.3f, 10.4f, 20.f}, Colors::white);
    list.Rect({10.4f, 0.3f, 9.7f, 20.f}, Colors::black);
    list.RoundedRect({30.5f, 0.3f, 40.f, 20.f}, 6.f, Colors::white);
    UiGeometry geometry;
    geometry.Build(list, nullptr);
    const auto& v = geometry.vertices();
    ASSERT_GE(v.size(), 8u);
    EXPECT_EQ(v[1].position[0], 10.f) << "the first ends where the second begins";
    EXPECT_EQ(v[4].position[0], 10.f);
    EXPECT_EQ(v[0].position[1], 0.f);
    float top = -1e9f;
    for (size_t i = 8; i < v.size(); ++i)
        if (v[i].colour[3] > 0) top = std::max(top, v[i].position[1]);
    EXPECT_FLOAT_EQ(top, 19.5f) << "full colour up to half a pixel inside the snapped top edge";
}

// A whole dial is a disc with no seam from its centre; a part of one is a pie whose straight
// sides fade out too.
TEST(UiGeometryTest, ARadialFillIsSmoothedAndAWholeTurnHasNoSeam) {
    const UiRect rect{100, 100, 200, 200};
    const Vec2 centre(200, 200);
    for (const float amount : {1.f, 0.3f, 0.75f}) {
        SCOPED_TRACE(amount);
        UiDrawList list;
        list.Image(rect, Colors::white, FillMethod::Radial360, amount);
        UiGeometry geometry;
        geometry.Build(list, nullptr);
        const ShapeVertices v = SplitByAlpha(geometry);
        ASSERT_EQ(v.opaque.size(), v.clear.size());
        float nearest = 1e9f;
        for (const Vec2& p : v.opaque) nearest = std::min(nearest, glm::length(p - centre));
        if (amount == 1.f) {
            EXPECT_GT(nearest, 99.f) << "no vertex at the centre: nothing to draw a seam along";
            for (const Vec2& p : v.clear) EXPECT_NEAR(glm::length(p - centre), 100.5f, 0.2f);
        } else {
            EXPECT_LT(nearest, 2.f) << "the pie's point, just inside the centre";
        }
    }
}
