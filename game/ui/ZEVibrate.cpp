#include "game/ui/ZEVibrate.h"

#include "engine/core/Engine.h"
#include "game/ui/PlayerSettings.h"

RumbleRequest ZEVibrate::Pattern(ZeHapticTypes type) {
    // low motor, high motor, seconds: impacts are short, the high motor reads as "sharp", the
    // low one as "heavy"; notifications last longer.
    switch (type) {
        case ZeHapticTypes::Selection:
            return {0.f, 0.25f, 0.02f};
        case ZeHapticTypes::Success:
            return {0.3f, 0.6f, 0.12f};
        case ZeHapticTypes::Warning:
            return {0.5f, 0.5f, 0.15f};
        case ZeHapticTypes::Failure:
            return {0.8f, 0.4f, 0.25f};
        case ZeHapticTypes::LightImpact:
            return {0.1f, 0.35f, 0.04f};
        case ZeHapticTypes::MediumImpact:
            return {0.4f, 0.6f, 0.07f};
        case ZeHapticTypes::HeavyImpact:
            return {0.85f, 0.9f, 0.12f};
        case ZeHapticTypes::RigidImpact:
            return {0.15f, 0.9f, 0.035f};
        case ZeHapticTypes::SoftImpact:
            return {0.35f, 0.1f, 0.06f};
        case ZeHapticTypes::None:
            break;
    }
    return {};
}

void ZEVibrate::Haptic(ZeHapticTypes type) {
    const SettingData* settings = PlayerSettings::Current();
    if (!settings || !settings->haptic) return;
    const RumbleRequest rumble = Pattern(type);
    if (rumble.seconds <= 0.f) return;
    // Asked of the input system directly: the Input facade warns when there is none, and a
    // missing pad is the ordinary case here.
    InputSystem* input = Engine::Exists() ? Engine::Get().GetSystem<InputSystem>() : nullptr;
    if (!input || !input->gamepadConnected()) return;
    input->Rumble(rumble.low, rumble.high, rumble.seconds);
}
