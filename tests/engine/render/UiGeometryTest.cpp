#include <gtest/gtest.h>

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
