#pragma once
// A flat fan on the ground showing a character's field of view: `angle` degrees to each side of
// the object's forward axis, `radius` metres long, made of `segments` triangles. The first frame
// adds a MeshHolder and a MeshRenderer (coloured `mat`) to the object and builds the fan; it is
// built again whenever angle, radius or segments change. An object whose renderer already draws
// a model keeps it, and the fan is put on a child object "FOV".
//
// The mesh keeps three vertices per triangle, all fan centres at the origin, but every triangle
// names vertex 0 as its centre. Until the renderer draws MeshHolder meshes, the MeshRenderer is
// also given one matching fan primitive, so the drawn fan has the same sector.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class MeshHolder;
class MeshRenderer;
class RuntimeMesh;

class FOVMeshCreator : public Component {
public:
    float angle = 45.f;               // degrees, half the opening
    float radius = 5.f;               // metres
    float segments = 10.f;            // triangles; the whole part is used, and below 1 gives an empty fan
    Color mat{1.f, 1.f, 1.f, 0.35f};  // the colour the fan is drawn in

    // Rebuilds the fan from angle, radius and segments.
    void BuildMesh();

    const RuntimeMesh* mesh() const;                      // null before the first frame
    float actualAngle() const { return _actualAngle; }    // degrees from local x: the fan's start
    float segmentAngle() const { return _segmentAngle; }  // degrees per triangle

    void Start() override;
    void LateUpdate() override;

private:
    Ref<MeshHolder> _myMesh;
    Ref<MeshRenderer> _renderer;
    std::vector<Vec3> _verts;
    std::vector<Vec3> _normals;
    std::vector<int32_t> _triangles;
    std::vector<Vec2> _uvs;
    float _actualAngle = 0.f;
    float _segmentAngle = 0.f;
    // What the current mesh was built from.
    float _builtAngle = 0.f, _builtRadius = 0.f, _builtSegments = 0.f;
    bool _built = false;
};
