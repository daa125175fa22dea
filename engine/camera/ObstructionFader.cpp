/*
 * Fades renderers that block the view of the target and remembers the alpha each had. ManualUpdate
 * clears the blocking flags, sets them again from a fresh sphere sweep, moves each alpha one step
 * towards its goal and forgets the entries that are back to normal. An entry thus lives from the
 * first block to the end of its fade back.
 */
#include "engine/camera/ObstructionFader.h"

#include <algorithm>

#include "engine/camera/CameraSystem.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"

void ObstructionFader::OnEnable() {
    if (CameraSystem* system = CameraSystem::Current()) system->AddFader(this);
}

void ObstructionFader::OnDisable() {
    if (CameraSystem* system = CameraSystem::Current()) system->RemoveFader(this);
    // No further steps come once the fader is unregistered, so the alphas must be put back here.
    RestoreAll();
}

bool ObstructionFader::IsFaded(const MeshRenderer* renderer) const {
    return std::any_of(_faded.begin(), _faded.end(), [&](const Faded& f) { return f.renderer == renderer; });
}

std::vector<MeshRenderer*> ObstructionFader::FindBlockers() const {
    std::vector<MeshRenderer*> blockers;
    GameObject* target = _target.get();
    if (!target) return blockers;
    const Vec3 from = transform()->position();
    const Vec3 to = target->transform()->position() + targetOffset;
    const Vec3 line = to - from;
    const float distance = glm::length(line);
    if (distance < 1e-4f) return blockers;
    const Transform* targetRoot = target->transform();
    for (const RaycastHit& hit :
         Physics::SphereCastAll(from, radius, line / distance, distance, layerMask, false)) {
        Collider* c = hit.collider.get();
        if (!c || c->transform()->IsChildOf(targetRoot)) continue;
        GameObject* owner = c->gameObject();
        std::vector<MeshRenderer*> found = owner->GetComponentsInChildren<MeshRenderer>();
        if (found.empty() && owner->transform()->parent())
            found = owner->transform()->parent()->gameObject()->GetComponentsInChildren<MeshRenderer>();
        // The parent's hierarchy may contain the target, hence a second check here; several
        // colliders can also lead to the same renderer.
        for (MeshRenderer* r : found)
            if (!r->transform()->IsChildOf(targetRoot) &&
                std::find(blockers.begin(), blockers.end(), r) == blockers.end())
                blockers.push_back(r);
    }
    return blockers;
}

void ObstructionFader::ManualUpdate(float deltaTime) {
    for (Faded& f : _faded) f.blocking = false;
    for (MeshRenderer* r : FindBlockers()) {
        auto it = std::find_if(_faded.begin(), _faded.end(), [&](const Faded& f) { return f.renderer == r; });
        if (it == _faded.end()) {
            // The original alpha is read only on first entry. A renderer hit again while fading
            // back keeps its entry, or a half-faded value would become its original.
            _faded.push_back(Faded{r, r->alpha(), true});
        } else {
            it->blocking = true;
        }
    }
    // At a fadeTime of 0.25 alpha moves 4 per second, so going from 1 to 0.25 takes about 0.19 s.
    const float step = fadeTime > 0.f ? deltaTime / fadeTime : 1.f;
    for (Faded& f : _faded) {
        MeshRenderer* r = f.renderer.get();
        if (!r) continue;
        // The min keeps fading from making anything more solid: a renderer that began at 0.1 stays
        // there when fadedAlpha is 0.25.
        const float goal = f.blocking ? std::min(fadedAlpha, f.originalAlpha) : f.originalAlpha;
        const float next = Mathf::MoveTowards(r->alpha(), goal, step);
        if (next != r->alpha()) r->SetAlpha(next);
    }
    // Forget renderers that are back where they started, or gone.
    std::erase_if(_faded, [](const Faded& f) {
        const MeshRenderer* r = f.renderer.get();
        // The exact comparison relies on MoveTowards ending precisely on its goal.
        return !r || (!f.blocking && r->alpha() == f.originalAlpha);
    });
}

void ObstructionFader::RestoreAll() {
    for (Faded& f : _faded)
        if (MeshRenderer* r = f.renderer.get()) r->SetAlpha(f.originalAlpha);
    _faded.clear();
}
