#pragma once
// Turns a Model into scene objects: the root part's primitives on `root` itself, every other part
// a child object of its parent part, named after it (so "Hips/Torso/Head" can be found and posed).
#include <string>

#include "engine/render/Model.h"

class GameObject;
class MeshRenderer;

struct ModelBuildOptions {
    bool blobShadow = true;  // a blob shadow on the root, sized from the model's footprint
    int layer = -1;          // -1: the root's layer for every new part
};

class ModelBuilder {
public:
    // Returns the root's renderer (added when missing).
    static MeshRenderer* Build(GameObject& root, const Model& model, const ModelBuildOptions& options = {});
};
