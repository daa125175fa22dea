#include "game/characters/CharacterName.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/UiSystem.h"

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

void CharacterName::Draw() const {
    const Vec3 scene = _mainCam->WorldToScreenPoint(transform()->position());
    if (scene.z <= 0.f) return;  // behind the camera
    // The draw list is in the UI's pixels, which the scene may render below.
    const Vec2 p = UiSystem::SceneToUi(Vec2(scene.x, scene.y));
    const UiSystem* uiSystem = UiSystem::Current();
    const float uiWidth = uiSystem ? uiSystem->screenSize().x : static_cast<float>(Screen::width());
    const float scale = uiWidth / kReferenceWidth;
    const float size = kFontSize * scale;
    const UiRect rect{p.x - kBoxWidth * 0.5f * scale, p.y - size, kBoxWidth * scale, size * 1.4f};
    UiDrawList& ui = UiDrawList::Main();
    // A dark halo under the white text keeps it readable over any colour.
    ui.Text(UiRect{rect.x + 2.f * scale, rect.y - 2.f * scale, rect.width, rect.height}, _name, size,
            Color(0.1f, 0.1f, 0.15f, 0.7f), TextAlign::MiddleCenter, false, false);
    ui.Text(rect, _name, size, Colors::white, TextAlign::MiddleCenter);
}
