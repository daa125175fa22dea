/*
 * Builds a flat fan in the object's local xz plane and gives the renderer a matching primitive.
 * Start picks the host object, finds or adds its holder and renderer, and makes the first build;
 * LateUpdate then compares the settings with those of the last build and rebuilds on a difference.
 * BuildMesh also works before Start: it finds or adds a holder on its own object and, with no
 * renderer yet, fills the mesh alone.
 */
#include "game/characters/FOVMeshCreator.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/fx/MeshHolder.h"
#include "engine/render/MeshRenderer.h"

namespace {
constexpr float kDegToRad = 0.017453292f;
}

void FOVMeshCreator::Start() {
    GameObject* host = gameObject();
    // An object that already draws a model keeps it: the fan then goes on a child of its own.
    if (MeshRenderer* existing = GetComponent<MeshRenderer>(); existing && !existing->primitives().empty())
        host = GameObject::Create("FOV", transform());
    MeshHolder* holder = host->GetComponent<MeshHolder>();
    if (!holder) holder = host->AddComponent<MeshHolder>();
    MeshRenderer* renderer = host->GetComponent<MeshRenderer>();
    if (!renderer) renderer = host->AddComponent<MeshRenderer>();
    _myMesh = holder;
    _renderer = renderer;
    BuildMesh();
}

void FOVMeshCreator::LateUpdate() {
    // A change of `mat` alone starts no rebuild; the new colour goes in with the next one.
    if (_built && (angle != _builtAngle || radius != _builtRadius || segments != _builtSegments)) BuildMesh();
}

const RuntimeMesh* FOVMeshCreator::mesh() const { return _myMesh ? &_myMesh->mesh() : nullptr; }

void FOVMeshCreator::BuildMesh() {
    if (!_myMesh) {
        MeshHolder* holder = GetComponent<MeshHolder>();
        _myMesh = holder ? holder : gameObject()->AddComponent<MeshHolder>();
    }
    RuntimeMesh& myMesh = _myMesh->mesh();
    myMesh.Clear();
    _builtAngle = angle;
    _builtRadius = radius;
    _builtSegments = segments;
    _built = true;

    // One whole count for the arrays, the loop and the step, so no triangle reaches past the
    // vertices however `segments` is written (10.5 builds 10).
    const int count = segments >= 1.f ? static_cast<int>(std::floor(segments)) : 0;
    // Degrees run from local x towards z, so forward is 90. Angle 45 with 10 segments starts at 45
    // and steps by 9 to end at 135.
    _actualAngle = 90.f - angle;
    _segmentAngle = count > 0 ? 2.f * angle / static_cast<float>(count) : 0.f;
    const size_t n = static_cast<size_t>(count) * 3;
    _verts.assign(n, Vec3(0.f));
    _normals.assign(n, Vec3(0.f, 1.f, 0.f));
    _triangles.assign(n, 0);
    _uvs.assign(n, Vec2(0.f));

    for (int t = 0; t < count; ++t) {
        const float theta = _actualAngle + static_cast<float>(t) * _segmentAngle;
        const float a = theta * kDegToRad;
        const float b = (theta + _segmentAngle) * kDegToRad;
        _verts[3 * t + 1] = Vec3(radius * std::cos(a), 0.f, radius * std::sin(a));
        _verts[3 * t + 2] = Vec3(radius * std::cos(b), 0.f, radius * std::sin(b));
        _triangles[3 * t] = 0;
        // Centre, far edge, near edge: in this order the triangle faces up, like the normals.
        _triangles[3 * t + 1] = 3 * t + 2;
        _triangles[3 * t + 2] = 3 * t + 1;
    }
    for (size_t i = 0; i < n; ++i) _uvs[i] = Vec2(_verts[i].x, _verts[i].z);

    myMesh.SetVertices(_verts);
    myMesh.SetNormals(_normals);
    myMesh.SetTriangles(_triangles);
    myMesh.SetUVs(_uvs);

    if (MeshRenderer* renderer = _renderer.get()) {
        std::vector<ModelPrimitive> drawn;
        if (count > 0 && angle > 0.f && radius > 0.f) {
            ModelPrimitive fan;
            fan.shape = PrimitiveShape::Fan;
            fan.size = Vec3(radius, 0.f, radius);
            fan.angle = 2.f * angle;
            fan.colour = mat;
            fan.name = "FOV";
            drawn.push_back(fan);
        }
        // An empty list is passed on too, so a fan shrunk to nothing stops being drawn.
        renderer->SetPrimitives(std::move(drawn));
    }
}
