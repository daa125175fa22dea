#include "game/characters/CharacterName.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

void CharacterName::Awake() {
    if (Camera* cam = Camera::main()) _mainCam = cam->transform();
}

void CharacterName::SetName(const std::string& name) {
    _name = name;
    SetActive(true);
}

void CharacterName::SetActive(bool shown) {
    if (nameText) nameText->SetActive(shown);
}

bool CharacterName::IsShown() const { return nameText && nameText->activeSelf(); }

void CharacterName::LateUpdate() {
    if (!_mainCam) {
        if (Camera* cam = Camera::main()) _mainCam = cam->transform();
        if (!_mainCam) return;
    }
    // Upright and facing the viewer: look along the line from the camera to the tag.
    const Vec3 away = transform()->position() - _mainCam->position();
    if (glm::dot(away, away) > 1e-8f) transform()->SetRotation(Quaternion::LookRotation(away));
}
