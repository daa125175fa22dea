/*
 * Resolves names joined by slashes to live objects, then presses or reads them. FindAll does the
 * search and Find takes its first answer, which the path versions of TryPress, IsInteractable and
 * IsVisible hand to their GameObject versions. A press goes through UiSystem as a Down and an Up,
 * and its outcome comes from comparing the object that was clicked with the one expected. The
 * reading methods give an empty optional when the object or its component is not found.
 */
#include "engine/ui/UiQuery.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {
// Empty pieces are dropped, so "/A//B/" gives A and B. The pieces are views into `path` and must
// not outlive its characters.
std::vector<std::string_view> Split(std::string_view path) {
    std::vector<std::string_view> parts;
    size_t begin = 0;
    // For "A/" the second round starts at 2, the size itself, finds an empty piece and moves on to
    // 3, which ends the loop.
    while (begin <= path.size()) {
        size_t end = path.find('/', begin);
        if (end == std::string_view::npos) end = path.size();
        if (end > begin) parts.push_back(path.substr(begin, end - begin));
        begin = end + 1;
    }
    return parts;
}

bool NameMatches(const std::string& name, std::string_view wanted) {
    if (name == wanted) return true;
    constexpr std::string_view kClone = "(Clone)";
    // The length test allows nothing between the name and the suffix: "Tile" matches "Tile(Clone)"
    // (4 + 7 = 11 characters) but not "Tile2(Clone)".
    return name.size() == wanted.size() + kClone.size() && name.starts_with(wanted) && name.ends_with(kClone);
}

// Descendants of `from` named `name`, breadth first (nearest first).
void Descendants(Transform* from, std::string_view name, std::vector<GameObject*>& out) {
    std::vector<Transform*> level(from->children().begin(), from->children().end());
    while (!level.empty()) {
        std::vector<Transform*> next;
        for (Transform* t : level) {
            if (NameMatches(t->gameObject()->name(), name)) out.push_back(t->gameObject());
            // The children of a match are searched too, so a match nested inside another is also
            // found.
            next.insert(next.end(), t->children().begin(), t->children().end());
        }
        level = std::move(next);
    }
}

// The object's own component wins over one below it. Null gives null, so callers can pass the
// result of Find unchecked.
template <class T>
T* OwnOrBelow(GameObject* go) {
    if (!go) return nullptr;
    if (T* t = go->GetComponent<T>()) return t;
    return go->GetComponentInChildren<T>(true);
}
}  // namespace

GameObject* UiQuery::Find(std::string_view path) {
    const auto all = FindAll(path);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> UiQuery::FindAll(std::string_view path) {
    const auto parts = Split(path);
    if (parts.empty() || !Engine::Exists()) return {};
    std::vector<GameObject*> matches;
    for (const auto& owned : Engine::Get().objects()) {
        GameObject* go = owned.get();
        // The RectTransform is asked only of the first name; later names match descendants with or
        // without one.
        if (!go || go->IsPendingDestroy() || !go->GetComponent<RectTransform>()) continue;
        if (NameMatches(go->name(), parts[0])) matches.push_back(go);
    }
    for (size_t i = 1; i < parts.size(); ++i) {
        std::vector<GameObject*> next;
        for (GameObject* go : matches) Descendants(go->transform(), parts[i], next);
        matches = std::move(next);
    }
    // Activity is sorted out only here, so a path may lead through inactive objects. Two passes
    // keep the order inside each group: an inactive X followed by active Y and Z becomes Y, Z, X.
    std::vector<GameObject*> found;
    for (GameObject* go : matches)
        if (go->activeInHierarchy() && !go->IsPendingDestroy()) found.push_back(go);
    for (GameObject* go : matches)
        if (!go->activeInHierarchy() && !go->IsPendingDestroy()) found.push_back(go);
    return found;
}

const char* UiQuery::ToString(PressOutcome outcome) {
    switch (outcome) {
        case PressOutcome::Clicked:
            return "clicked";
        case PressOutcome::NoUiSystem:
            return "the engine has no UiSystem";
        case PressOutcome::NotFound:
            return "no such control";
        case PressOutcome::Inactive:
            return "the control is not active";
        case PressOutcome::Covered:
            return "the control is covered";
        case PressOutcome::NotClickable:
            return "the control takes no clicks";
        case PressOutcome::NotInteractable:
            return "the control is not interactable";
    }
    return "?";
}

UiQuery::PressOutcome UiQuery::TryPress(std::string_view path) {
    if (!UiSystem::Current()) return PressOutcome::NoUiSystem;
    return TryPress(Find(path));
}

bool UiQuery::IsInteractable(std::string_view path) { return IsInteractable(Find(path)); }

bool UiQuery::IsInteractable(GameObject* go) {
    if (!go || !go->activeInHierarchy()) return false;
    // The object taking the clicks need not be `go` itself, and its Selectables are the ones that
    // count. If it has none, the answer is true.
    GameObject* handler = UiSystem::HandlerOf(go, kPointerClick);
    if (!handler) return false;
    for (Selectable* s : handler->GetComponents<Selectable>())
        if (!s->IsInteractable()) return false;
    return true;
}

UiQuery::PressOutcome UiQuery::TryPress(GameObject* go) {
    UiSystem* ui = UiSystem::Current();
    if (!ui) return PressOutcome::NoUiSystem;
    if (!go) return PressOutcome::NotFound;
    if (!go->activeInHierarchy()) return PressOutcome::Inactive;
    GameObject* handler = UiSystem::HandlerOf(go, kPointerClick);
    if (!handler) return PressOutcome::NotClickable;
    // Read before the press: the click may switch the control off.
    bool interactable = true;
    for (Selectable* s : handler->GetComponents<Selectable>())
        interactable = interactable && s->IsInteractable();
    // The rectangles must be up to date before the centre is read, or the press could land where
    // the control used to be.
    ui->LayoutNow();
    // This is the centre of `go`, not of its handler, so a child is pressed where the child lies.
    const Vec2 at = RectTransform::Of(go)->ScreenRect().center();
    ui->HandlePointer(UiSystem::kQueryPointer, PointerPhase::Down, at);
    const auto result = ui->HandlePointer(UiSystem::kQueryPointer, PointerPhase::Up, at);
    // A click that ended elsewhere or nowhere counts as Covered, and this is tested first, so a
    // control that is also not interactable still reports Covered.
    if (result.clicked != handler) return PressOutcome::Covered;
    return interactable ? PressOutcome::Clicked : PressOutcome::NotInteractable;
}

bool UiQuery::Press(std::string_view path) {
    const PressOutcome outcome = TryPress(path);
    if (outcome == PressOutcome::Clicked) return true;
    std::string message = "UiQuery::Press(\"" + std::string(path) + "\"): " + ToString(outcome);
    if (outcome == PressOutcome::Covered) {
        // The press may have changed the UI, so the control is looked up and hit-tested again. The
        // name added is that of the object on top now, and is left out if nothing is hit.
        if (GameObject* go = Find(path); go && UiSystem::Current()) {
            const Vec2 at = RectTransform::Of(go)->ScreenRect().center();
            if (GameObject* top = UiSystem::Current()->Raycast(at)) message += " by '" + top->name() + "'";
        }
    }
    Log::Warning(message);
    return false;
}

std::optional<std::string> UiQuery::TextOf(std::string_view path) {
    if (Text* t = OwnOrBelow<Text>(Find(path))) return t->text();
    return std::nullopt;
}

std::optional<std::string> UiQuery::VisibleTextOf(std::string_view path) {
    if (Text* t = OwnOrBelow<Text>(Find(path))) return t->visibleText();
    return std::nullopt;
}

std::optional<float> UiQuery::FillOf(std::string_view path) {
    if (Image* i = OwnOrBelow<Image>(Find(path))) return i->fillAmount();
    return std::nullopt;
}

bool UiQuery::IsVisible(std::string_view path) { return IsVisible(Find(path)); }

// Walks from the object itself up to the root: one disabled canvas on the way hides it, and with
// no canvas at all it is not visible. Being off screen or covered by something else plays no part
// here.
bool UiQuery::IsVisible(const GameObject* go) {
    if (!go || !go->activeInHierarchy()) return false;
    bool underCanvas = false;
    for (const Transform* t = go->transform(); t; t = t->parent()) {
        if (const auto* c = t->gameObject()->GetComponent<Canvas>()) {
            if (!c->enabled()) return false;
            underCanvas = true;
        }
    }
    return underCanvas && CanvasGroup::AlphaAt(go) > 0.f;
}
