#include "engine/render/gl/WorldBatcher.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "support/EngineFixture.h"

namespace {
MeshRenderer* Crate(const Vec3& position) {
    GameObject* go = GameObject::Create("Crate");
    go->transform()->SetPosition(position);
    auto* renderer = go->AddComponent<MeshRenderer>();
    ModelPrimitive box;
    box.size = Vec3(1.f);
    renderer->SetPrimitives({box});
    return renderer;
}

// The world positions of the vertices a batch draws: its resident ranges, then its stream.
std::vector<Vec3> Drawn(const WorldBatcher& batcher, const OpaqueBatch& batch) {
    std::vector<Vec3> points;
    for (const ResidentRange& r : batch.residentPlain)
        for (uint32_t i = r.first; i < r.first + r.count; ++i) {
            const LitVertex& v = batcher.resident().vertices.at(batcher.resident().indices.at(i));
            points.emplace_back(v.position[0], v.position[1], v.position[2]);
        }
    for (uint32_t i : batch.plain.indices) {
        const LitVertex& v = batch.plain.vertices.at(i);
        points.emplace_back(v.position[0], v.position[1], v.position[2]);
    }
    return points;
}

Vec3 Centre(const std::vector<Vec3>& points) {
    Vec3 sum(0.f);
    for (const Vec3& p : points) sum += p;
    return points.empty() ? sum : sum / static_cast<float>(points.size());
}
}  // namespace

class WorldBatcherTest : public EngineFixture {
protected:
    // One frame of one camera seeing `renderers`.
    const OpaqueBatch& Frame(const std::vector<MeshRenderer*>& renderers) {
        batcher.BeginFrame();
        batch.Clear();
        for (MeshRenderer* r : renderers) batcher.AppendOpaque(*r, batch);
        batch.MergeRanges();
        return batch;
    }
    void Frames(uint32_t count, const std::vector<MeshRenderer*>& renderers) {
        for (uint32_t i = 0; i < count; ++i) Frame(renderers);
    }

    WorldBatcher batcher;
    OpaqueBatch batch;
};

// The whole life of a prop: streamed while new, resident once it has stood still, streamed again
// the moment it moves (while the rest stays resident), resident again once it settles.
TEST_F(WorldBatcherTest, WhatStandsStillIsUploadedOnceAndWhatMovesIsStreamed) {
    MeshRenderer* still = Crate(Vec3(0.f));
    MeshRenderer* moving = Crate(Vec3(1.f, 0.f, 0.f));  // in the same cell of the layout: its range follows
    const std::vector<MeshRenderer*> both{still, moving};

    const OpaqueBatch& first = Frame(both);
    EXPECT_TRUE(first.residentPlain.empty());
    EXPECT_FALSE(first.plain.indices.empty());
    const size_t streamedIndices = first.plain.indices.size();
    const std::vector<Vec3> streamed = Drawn(batcher, first);

    Frames(WorldBatcher::kSettleFrames + WorldBatcher::kRebuildFrames, both);
    const uint64_t generation = batcher.residentGeneration();
    const OpaqueBatch& settled = Frame(both);
    EXPECT_EQ(batcher.residentRenderers(), 2u);
    EXPECT_TRUE(settled.plain.indices.empty()) << "nothing streamed once all stands still";
    ASSERT_EQ(settled.residentPlain.size(), 1u) << "neighbours in the resident stream join into one range";
    EXPECT_EQ(settled.residentPlain[0].count, streamedIndices);
    EXPECT_EQ(Centre(Drawn(batcher, settled)), Centre(streamed)) << "the same triangles where they were";

    moving->transform()->SetPosition(Vec3(5.f, 0.f, 0.f));
    const OpaqueBatch& moved = Frame(both);
    EXPECT_EQ(batcher.residentGeneration(), generation) << "a change does not re-upload the rest";
    ASSERT_EQ(moved.residentPlain.size(), 1u);
    EXPECT_EQ(moved.residentPlain[0].count, streamedIndices / 2) << "only the still one from its range";
    EXPECT_EQ(moved.plain.indices.size(), streamedIndices / 2);
    EXPECT_NEAR(Centre(Drawn(batcher, moved)).x, 2.5f, 1e-4f) << "the moved one where it is now";

    // Moving every frame, it stays streamed and the resident stream is not rebuilt for it.
    for (uint32_t i = 0; i < 2 * WorldBatcher::kSettleFrames; ++i) {
        moving->transform()->SetPosition(Vec3(5.f + 0.01f * static_cast<float>(i), 0.f, 0.f));
        Frame(both);
    }
    EXPECT_EQ(batcher.residentGeneration(), generation);
    EXPECT_EQ(batcher.residentRenderers(), 1u);

    Frames(WorldBatcher::kSettleFrames + WorldBatcher::kRebuildFrames, both);
    EXPECT_GT(batcher.residentGeneration(), generation);
    EXPECT_EQ(batcher.residentRenderers(), 2u);
    EXPECT_TRUE(Frame(both).plain.indices.empty());
}

// A changed look (a colour, a fade) counts as a change as much as a move does; a renderer that
// stops leaves the resident stream at its next rebuild.
TEST_F(WorldBatcherTest, ALookChangeOrAStoppedRendererLeavesTheResidentStream) {
    MeshRenderer* a = Crate(Vec3(0.f));
    MeshRenderer* b = Crate(Vec3(20.f, 0.f, 0.f));
    Frames(WorldBatcher::kSettleFrames + WorldBatcher::kRebuildFrames + 1, {a, b});
    ASSERT_EQ(batcher.residentRenderers(), 2u);
    const size_t residentVertices = batcher.resident().vertices.size();

    a->SetTint(Color(1.f, 0.f, 0.f, 1.f));
    const OpaqueBatch& tinted = Frame({a, b});
    ASSERT_EQ(tinted.plain.vertices.size(), residentVertices / 2);
    EXPECT_EQ(tinted.plain.vertices[0].colour[1], 0) << "drawn with its new colour, not its resident one";

    batcher.Forget(b);
    EXPECT_EQ(batcher.residentRenderers(), 0u);
    Frames(WorldBatcher::kSettleFrames + WorldBatcher::kRebuildFrames, {a});
    EXPECT_EQ(batcher.residentRenderers(), 1u);
    EXPECT_EQ(batcher.resident().vertices.size(), residentVertices / 2) << "b's vertices are gone";
}

// The renderer draws the ranges in the order it gave them (nearest first): joining touching
// neighbours must never reorder them, nor join ranges that only touch out of order.
TEST(OpaqueBatchTest, JoiningTouchingRangesKeepsTheirOrder) {
    struct Case {
        const char* what;
        std::vector<ResidentRange> given, drawn;
    };
    const Case cases[] = {
        {"touching in order", {{0, 6}, {6, 6}, {12, 3}}, {{0, 15}}},
        {"touching the wrong way round", {{6, 6}, {0, 6}}, {{6, 6}, {0, 6}}},
        {"a gap between", {{0, 6}, {9, 3}}, {{0, 6}, {9, 3}}},
        {"far first, then a touching pair", {{30, 6}, {0, 6}, {6, 6}}, {{30, 6}, {0, 12}}},
    };
    for (const Case& c : cases) {
        OpaqueBatch batch;
        batch.residentPlain = c.given;
        batch.residentTextured = c.given;
        batch.MergeRanges();
        for (const auto* ranges : {&batch.residentPlain, &batch.residentTextured}) {
            ASSERT_EQ(ranges->size(), c.drawn.size()) << c.what;
            for (size_t i = 0; i < c.drawn.size(); ++i) {
                EXPECT_EQ((*ranges)[i].first, c.drawn[i].first) << c.what;
                EXPECT_EQ((*ranges)[i].count, c.drawn[i].count) << c.what;
            }
        }
    }
}
