#pragma once
// The settings: sound, music and vibration switches. Each press flips its setting, saves the
// record and raises OnUpdateSetting at once (the audio player re-applies the volumes), so
// nothing waits for the popup to close. Each switch shows one of a pair of objects: its "on"
// or its "off" face.
#include "engine/core/Ref.h"
#include "game/ui/UIPanel.h"

class ZEButton;

class PopupSetting : public UIPanel {
public:
    static constexpr UiPanelType kId = UiPanelType::PopupSetting;

    Ref<GameObject> soundOn, soundOff, musicOn, musicOff, vibrateOn, vibrateOff;
    Ref<ZEButton> soundButton, musicButton, vibrateButton, closeButton;

    static void Show();
    static Ref<PopupSetting> Instance() { return _instance; }
    static PopupSetting* Build(GameObject& root);

    UiPanelType GetId() const override { return kId; }
    void OnDisappear() override;
    void Init();  // shows each switch as the saved settings have it

    void SwitchSound();  // volume 0 when it was above 0, else 1
    void SwitchMusic();
    void SwitchVibrate();

private:
    // Save, tell the listeners, click: what every switch does after changing its setting.
    void Apply();

    static inline Ref<PopupSetting> _instance;
};
