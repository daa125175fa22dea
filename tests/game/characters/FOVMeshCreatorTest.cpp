// The field-of-view fan: its vertex and triangle layout, and when it is built.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/fx/MeshHolder.h"
#include "engine/render/MeshRenderer.h"
#include "game/characters/FOVMeshCreator.h"
#include "support/EngineFixture.h"

namespace {

class FOVMeshCreatorTest : public EngineFixture {
protected:
    // The shape is set after the component is added, which is early enough because the mesh is
    // built on the first stepped frame. `angle` is half the spread: the fan reaches that far to
    // either side of 90 degrees.
    FOVMeshCreator* Fan(float angle, float radius, float segments) {
        GameObject* go = GameObject::Create("Vision");
        auto* fan = go->AddComponent<FOVMeshCreator>();
        fan->angle = angle;
        fan->radius = radius;
        fan->segments = segments;
        return fan;
    }
    // Degrees from local x towards local z.
    static float AngleOf(const Vec3& v) { return std::atan2(v.z, v.x) * Mathf::Rad2Deg; }
};

TEST_F(FOVMeshCreatorTest, A45DegreeTenSegmentFanHas30VerticesAndTenNineDegreeTriangles) {
    FOVMeshCreator* fan = Fan(45.f, 6.f, 10.f);
    Step();  // the first frame adds the holder and renderer, then builds
    const RuntimeMesh* mesh = fan->mesh();
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->vertexCount(), 30u);
    ASSERT_EQ(mesh->triangles().size(), 30u);
    EXPECT_EQ(mesh->TriangleCount(), 10u);
    EXPECT_FLOAT_EQ(fan->actualAngle(), 45.f);
    // The full spread of 2 x 45 = 90 degrees shared by 10 segments gives 9 each.
    EXPECT_FLOAT_EQ(fan->segmentAngle(), 9.f);
    const auto& v = mesh->vertices();
    for (int t = 0; t < 10; ++t) {
        EXPECT_EQ(v[3 * t], Vec3(0.f)) << t;
        // Triangle t starts at 90 - 45 = 45 degrees plus t segments. For t = 3 the near edge lies
        // at 72 and the far one at 81, where triangle 4 begins with vertices of its own.
        EXPECT_NEAR(AngleOf(v[3 * t + 1]), 45.f + 9.f * t, 1e-3f) << t;
        EXPECT_NEAR(AngleOf(v[3 * t + 2]), 54.f + 9.f * t, 1e-3f) << t;
        EXPECT_NEAR(glm::length(v[3 * t + 1]), 6.f, 1e-4f);
        EXPECT_FLOAT_EQ(v[3 * t + 1].y, 0.f);
        // Every triangle names vertex 0 as its centre, then the far edge before the near one.
        EXPECT_EQ(mesh->triangles()[3 * t], 0);
        // For t = 2 the indices are 0, 8, 7. Swapping the last two would turn the triangle's face
        // the other way.
        EXPECT_EQ(mesh->triangles()[3 * t + 1], 3 * t + 2);
        EXPECT_EQ(mesh->triangles()[3 * t + 2], 3 * t + 1);
    }
    EXPECT_NEAR(AngleOf(v[29]), 135.f, 1e-3f) << "the fan ends at 90 + angle";
    for (size_t i = 0; i < 30; ++i) {
        EXPECT_EQ(mesh->normals()[i], Vec3(0.f, 1.f, 0.f));
        // The texture coordinates are the local x and z in plain units, so with radius 6 they run
        // beyond the 0 to 1 range.
        EXPECT_EQ(mesh->uv()[i], Vec2(v[i].x, v[i].z));
    }
    // The renderer draws the same sector.
    MeshRenderer* renderer = fan->GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_EQ(renderer->primitives().size(), 1u);
    EXPECT_EQ(renderer->primitives()[0].shape, PrimitiveShape::Fan);
    // The primitive takes the whole spread, 2 x 45, not the half angle stored on the fan.
    EXPECT_FLOAT_EQ(renderer->primitives()[0].angle, 90.f);
    EXPECT_FLOAT_EQ(renderer->primitives()[0].size.x, 6.f);
    EXPECT_EQ(renderer->primitives()[0].colour, fan->mat);
}

TEST_F(FOVMeshCreatorTest, ChangingTheShapeRebuildsAndOddSegmentCountsStayInsideTheVertices) {
    FOVMeshCreator* fan = Fan(30.f, 4.f, 10.f);
    Step();
    ASSERT_EQ(fan->mesh()->vertexCount(), 30u);
    struct Case {
        float segments;
        size_t vertices;
    };
    LogCapture log;
    // Fractions are cut off: 10.5 segments build 10 triangles, hence 30 vertices, and 0.5 builds
    // none. A negative count gives an empty mesh as well, not an error.
    for (const Case& c : {Case{4.f, 12u}, Case{10.5f, 30u}, Case{1.f, 3u}, Case{0.5f, 0u}, Case{-3.f, 0u}}) {
        fan->segments = c.segments;
        Step();
        EXPECT_EQ(fan->mesh()->vertexCount(), c.vertices) << c.segments;
        EXPECT_EQ(fan->mesh()->triangles().size(), c.vertices) << c.segments;
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << "every list fitted the vertices";
    fan->segments = 6.f;
    fan->angle = 60.f;
    Step();
    // Six segments make 18 vertices, so 17 is the last, on the closing edge at 90 + 60 = 150
    // degrees.
    EXPECT_NEAR(AngleOf(fan->mesh()->vertices()[17]), 150.f, 1e-3f);
}

TEST_F(FOVMeshCreatorTest, UsesTheHolderAndRendererAlreadyOnTheObject) {
    GameObject* go = GameObject::Create("Vision");
    MeshHolder* holder = go->AddComponent<MeshHolder>();
    // This renderer has no primitives, so the fan may take it over; the next test gives it a model
    // first and the fan must go elsewhere.
    go->AddComponent<MeshRenderer>();
    go->AddComponent<FOVMeshCreator>();
    Step();
    EXPECT_EQ(go->GetComponents<MeshHolder>().size(), 1u);
    EXPECT_EQ(go->GetComponents<MeshRenderer>().size(), 1u);
    // Read through the holder added by the test, which shows that the fan was built into it. The
    // shape is left at its defaults, and 30 vertices mean 10 segments.
    EXPECT_EQ(holder->mesh().vertexCount(), 30u);
}

TEST_F(FOVMeshCreatorTest, AnObjectThatDrawsAModelKeepsItAndTheFanGoesOnAChild) {
    GameObject* go = GameObject::Create("Hunter");
    ModelPrimitive body;
    body.shape = PrimitiveShape::Capsule;
    body.name = "body";
    go->AddComponent<MeshRenderer>()->SetPrimitives({body});
    auto* fan = go->AddComponent<FOVMeshCreator>();
    Step();
    ASSERT_EQ(go->GetComponent<MeshRenderer>()->primitives().size(), 1u);
    EXPECT_EQ(go->GetComponent<MeshRenderer>()->primitives()[0].name, "body");
    ASSERT_EQ(go->transform()->childCount(), 1);
    GameObject* child = go->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(child->name(), "FOV");
    ASSERT_TRUE(child->GetComponent<MeshRenderer>());
    EXPECT_EQ(child->GetComponent<MeshRenderer>()->primitives()[0].name, "FOV");
    // mesh() still hands out the fan's mesh even though it is drawn from the child object.
    ASSERT_TRUE(fan->mesh());
    EXPECT_EQ(fan->mesh()->vertexCount(), 30u);
}

}  // namespace
