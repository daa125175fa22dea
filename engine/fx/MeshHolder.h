#pragma once
// Holds a RuntimeMesh for its object, drawn with the object's MeshRenderer: the mesh lives in
// the object's local space. Owned by the component; game code edits it in place.
#include "engine/core/Component.h"
#include "engine/fx/RuntimeMesh.h"

class MeshHolder : public Component {
public:
    RuntimeMesh& mesh() { return _mesh; }
    const RuntimeMesh& mesh() const { return _mesh; }

private:
    RuntimeMesh _mesh;
};
