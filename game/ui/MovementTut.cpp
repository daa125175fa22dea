#include "game/ui/MovementTut.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTweens.h"
#include "engine/ui/VirtualJoystick.h"
#include "game/ui/PrimaryPointer.h"

namespace {
// The joystick's drag area covers the play area: a touch there is a touch on the play area.
bool OnPlayArea(Vec2 screen) {
    UiSystem* ui = UiSystem::Current();
    if (!ui) return true;
    GameObject* hit = ui->Raycast(screen);
    if (!hit) return true;
    GameObject* handler = UiSystem::HandlerOf(hit, kPointerDown);
    return handler && handler->GetComponent<VirtualJoystick>();
}
}  // namespace

void MovementTut::Update() {
    const auto down = PrimaryPointer::WentDown();
    if (!down || !OnPlayArea(*down)) return;
    Ref<GameObject> object(gameObject());
    if (canvasGroup)
        UiTweens::Alpha(canvasGroup.get(), 0.f, kFadeSeconds).OnComplete([object] {
            if (object) object->SetActive(false);
        });
    else
        object->SetActive(false);
    SetEnabled(false);
}
