/*
 * Flattens the active tree under a root into one list of layout nodes, parents ahead of their
 * children, and reuses that list for both axes. Walked backwards it lets each group total its
 * children's sizes first; walked forwards it hands sizes down. The list holds plain pointers and
 * lives for one call.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"

namespace {
struct Node {
    LayoutGroup* group;
    ContentSizeFitter* fitter;
};

// Pre-order list of the active objects that take part in layout.
void Collect(Transform* t, std::vector<Node>& out) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy()) return;
    auto* group = go->GetComponent<LayoutGroup>();
    auto* fitter = go->GetComponent<ContentSizeFitter>();
    if (group && !group->enabled()) group = nullptr;
    // A disabled component counts as absent, but the walk still goes on into the children.
    if (fitter && !fitter->enabled()) fitter = nullptr;
    if (group || fitter) out.push_back({group, fitter});
    for (Transform* child : t->children()) Collect(child, out);
}
}  // namespace

void LayoutRebuilder::Rebuild(RectTransform* root) {
    if (!root) return;
    std::vector<Node> nodes;
    Collect(root->transform(), nodes);
    if (nodes.empty()) return;
    for (int axis = 0; axis < 2; ++axis) {
        // Reverse pre-order visits every child before its parent.
        for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
            if (it->group) it->group->CalculateLayoutInput(axis);
        for (Node& n : nodes) {
            // The fitter goes first so that the group on the same object divides the size just
            // set, not the old one.
            if (n.fitter) n.fitter->SetLayout(axis);
            if (n.group) n.group->SetLayout(axis);
        }
    }
}
