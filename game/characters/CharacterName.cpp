#include "game/characters/CharacterName.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/TextMetrics.h"
#include "engine/ui/UiSystem.h"

namespace {
const Color kPlateColour(0.08f, 0.08f, 0.14f, 0.55f);
}  // namespace

void CharacterName::Awake() { _mainCam = Camera::main(); }

void CharacterName::SetName(const std::string& name) {
    _name = name;
    SetActive(true);
}

void CharacterName::SetActive(bool shown) {
    if (nameText) nameText->SetActive(shown);
}

bool CharacterName::IsShown() const { return nameText && nameText->activeSelf(); }

void CharacterName::LateUpdate() {
    // Looked up again only when it went (Camera::main walks every object).
    if (!_mainCam) _mainCam = Camera::main();
    if (!_mainCam) return;
    // Upright and facing the viewer: look along the line from the camera to the tag.
    const Vec3 away = transform()->position() - _mainCam->transform()->position();
    if (glm::dot(away, away) > 1e-8f) transform()->SetRotation(Quaternion::LookRotation(away));
    if (IsShown() && !_name.empty()) Draw();
}

Rect CharacterName::PlateRect(Vec2 anchor, float textWidth, float uiWidth) {
    const float scale = uiWidth / kReferenceWidth;
    const float width = std::min(textWidth + 2.f * kPadX * scale, kMaxWidth * scale);
    const float height = FontSize(uiWidth) * kPlateHeight;
    return Rect{anchor.x - width * 0.5f, anchor.y + kLift * scale, width, height};
}

void CharacterName::Draw() const {
    const Vec3 scene = _mainCam->WorldToScreenPoint(transform()->position());
    if (scene.z <= 0.f) return;  // behind the camera
    // The draw list is in the UI's pixels, which the scene may render below.
    const Vec2 p = UiSystem::SceneToUi(Vec2(scene.x, scene.y));
    const UiSystem* uiSystem = UiSystem::Current();
    const float uiWidth = uiSystem ? uiSystem->screenSize().x : static_cast<float>(Screen::width());
    const float size = FontSize(uiWidth);
    const Rect plate = PlateRect(p, TextMetrics::Width(_name, size, /*bold=*/false), uiWidth);
    UiDrawList& ui = UiDrawList::Main();
    // A soft dark plate under white text reads over any floor, bright or dark.
    ui.RoundedRect(plate, plate.height * 0.5f, kPlateColour);
    ui.PushClip(plate);
    ui.Text(plate, _name, size, Colors::white, TextAlign::MiddleCenter, false, false);
    ui.PopClip();
}
