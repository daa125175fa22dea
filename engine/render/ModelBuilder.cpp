/*
 * Builds the object tree in one pass over the model's parts, giving each object a renderer fed by
 * Resolved. The first part lands on the root, or on a scaled holder below it. The root gets a
 * renderer either way, since that one carries the blob shadow and is what the caller receives.
 */
#include "engine/render/ModelBuilder.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace {
// Works on a copy, so the shared model keeps its slots. Clearing the slot after baking in its
// colour leaves nothing to look up later.
std::vector<ModelPrimitive> Resolved(const Model& model, const ModelPart& part) {
    std::vector<ModelPrimitive> out = part.primitives;
    for (ModelPrimitive& p : out) {
        p.colour = model.ColourOf(p);
        p.slot.clear();
    }
    return out;
}
}  // namespace

MeshRenderer* ModelBuilder::Build(GameObject& root, const Model& model, const ModelBuildOptions& options) {
    const int layer = options.layer >= 0 ? options.layer : root.layer();
    // The model's scale lives on a holder so that the root's own scale stays the caller's.
    GameObject* holder = &root;
    if (model.scale() != Vec3(1.f)) {
        holder = GameObject::Create("Model", root.transform());
        holder->SetLayer(layer);
        holder->transform()->SetLocalScale(model.scale());
    }
    MeshRenderer* rootRenderer = root.GetComponent<MeshRenderer>();
    if (!rootRenderer) rootRenderer = root.AddComponent<MeshRenderer>();
    const auto& parts = model.parts();
    std::vector<GameObject*> objects(parts.size(), nullptr);
    objects[0] = holder;
    if (holder == &root) {
        rootRenderer->SetPrimitives(Resolved(model, parts[0]));
    } else {
        holder->AddComponent<MeshRenderer>()->SetPrimitives(Resolved(model, parts[0]));
    }
    for (size_t i = 1; i < parts.size(); ++i) {
        // A parent that isn't found (negative index) falls back to part 0. Parents must come
        // before their children in the list, because objects[parent] is still null until its own
        // turn.
        const int parent = std::max(0, model.FindPart(parts[i].parent));
        GameObject* go = GameObject::Create(parts[i].name, objects[static_cast<size_t>(parent)]->transform());
        go->SetLayer(layer);
        go->transform()->SetLocalPosition(parts[i].position);
        go->transform()->SetLocalEulerAngles(parts[i].rotation);
        if (!parts[i].primitives.empty())
            go->AddComponent<MeshRenderer>()->SetPrimitives(Resolved(model, parts[i]));
        objects[i] = go;
    }
    if (options.blobShadow) {
        // A 2 by 0.5 footprint gives 0.25 * 2.5 * 0.9, a radius of about 0.56.
        const Bounds b = model.RestBounds();
        const Vec3 size = b.Size();
        // Long things (a bench, a barrier) get a disc of their average footprint, not their length.
        rootRenderer->SetBlobShadowRadius(b.empty ? 0.f : 0.25f * (size.x + size.z) * 0.9f);
    }
    return rootRenderer;
}
