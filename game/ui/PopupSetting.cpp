/*
 * Lets the player switch sound, music and vibration on and off. Show opens the panel and Init
 * paints the switches from the game manager's record. A press then runs the matching Switch
 * method, which changes that same record, swaps the faces and ends in Apply to save and announce
 * it. Build assembles three identical rows with the helpers above it and wires their buttons.
 */
#include "game/ui/PopupSetting.h"

#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"
#include "game/core/CoreEvents.h"
#include "game/core/Database.h"
#include "game/core/GameManager.h"
#include "game/ui/AudioAssistant.h"
#include "game/ui/PanelBuilder.h"
#include "game/ui/PanelShow.h"
#include "game/ui/ZEButton.h"
#include "game/ui/ZEVibrate.h"

namespace {
// The two faces always get opposite states, so a switch never shows both. Either reference may be
// empty and is then skipped.
void ShowPair(const Ref<GameObject>& on, const Ref<GameObject>& off, bool isOn) {
    if (on) on->SetActive(isOn);
    if (off) off->SetActive(!isOn);
}
// Any volume above zero counts as on: 0.3 becomes 0, and the next flip gives 1, not 0.3, because
// the earlier level is not kept.
float Flipped(float volume) { return volume > 0.f ? 0.f : 1.f; }
}  // namespace

void PopupSetting::Show() {
    auto* panel = PanelShow::Open(_instance);
    if (!panel) return;
    panel->OnAppear();
    panel->Init();
}

void PopupSetting::OnDisappear() {
    UIPanel::OnDisappear();
    _instance.Reset();
}

// Only paints: nothing is saved or dispatched, so opening the popup does not look like a change of
// settings. Without a game manager the faces stay as they are.
void PopupSetting::Init() {
    GameManager* gm = Gm();
    if (!gm) return;
    const SettingData& setting = gm->data.setting;
    ShowPair(vibrateOn, vibrateOff, setting.haptic);
    ShowPair(soundOn, soundOff, setting.soundVolume > 0.f);
    ShowPair(musicOn, musicOff, setting.musicVolume > 0.f);
}

void PopupSetting::SwitchSound() {
    GameManager* gm = Gm();
    if (!gm) return;
    // A reference into the live record, so the assignment below changes the very data that Apply
    // saves.
    float& volume = gm->data.setting.soundVolume;
    volume = Flipped(volume);
    ShowPair(soundOn, soundOff, volume > 0.f);
    Apply();
}

void PopupSetting::SwitchMusic() {
    GameManager* gm = Gm();
    if (!gm) return;
    float& volume = gm->data.setting.musicVolume;
    volume = Flipped(volume);
    ShowPair(musicOn, musicOff, volume > 0.f);
    Apply();
}

// The flag is flipped before the haptic call, so that call is made under the new setting.
void PopupSetting::SwitchVibrate() {
    GameManager* gm = Gm();
    if (!gm) return;
    bool& haptic = gm->data.setting.haptic;
    haptic = !haptic;
    // Felt only when vibration has just been switched on.
    ZEVibrate::Haptic(ZeHapticTypes::RigidImpact);
    ShowPair(vibrateOn, vibrateOff, haptic);
    Apply();
}

// Runs after the setting has changed, so both the save and the listeners see the new value. The
// click comes last, once OnUpdateSetting has been raised and the audio side has had its chance to
// take the new volume.
void PopupSetting::Apply() {
    if (GameManager* gm = Gm()) Database::SaveData(gm->data);
    if (auto* ev = CoreEvents::Instance()) ev->OnUpdateSetting.Dispatch();
    AudioAssistant::Shot(TypeSound::Button);
}

// --- template ---------------------------------------------------------------------------

namespace {
constexpr Vec2 kSwitchSize(280.f, 120.f);
constexpr float kRowGap = 190.f;

// One face of a switch: a rounded pill with its word, filling the switch.
GameObject* SwitchFace(const char* name, Transform* parent, const char* word, const Color& colour,
                       TextAnchor knobSide) {
    const UiStyle& style = UiStyle::Current();
    Image* face = UiFactory::CreateImage(name, parent, colour);
    RectTransform* rt = face->rectTransform();
    // Anchors from 0 to 1 with a zero size delta stretch the face over its whole parent, so only
    // the row sets the switch's size.
    rt->SetAnchors(Vec2(0.f), Vec2(1.f));
    rt->SetSizeDelta(Vec2(0.f));
    face->SetCornerRadius(kSwitchSize.y * 0.5f);
    // Faces and knobs ignore the pointer, leaving presses to the row's own hit image.
    face->SetRaycastTarget(false);
    // The knob sits at the end the switch points to, the word at the other.
    const bool knobRight = knobSide == TextAnchor::MiddleRight;
    Image* knob = UiFactory::CreateImage("Knob", rt->transform(), Colors::white);
    // The knob is 96 across and sits 80 from the centre, so its outer edge is at 128 of 140. That
    // leaves 12 units at the end, the same as above and below.
    knob->rectTransform()->SetSizeDelta(Vec2(kSwitchSize.y - 24.f));
    knob->rectTransform()->SetAnchoredPosition(
        Vec2((knobRight ? 1.f : -1.f) * (kSwitchSize.x - kSwitchSize.y) * 0.5f, 0.f));
    knob->SetCornerRadius((kSwitchSize.y - 24.f) * 0.5f);
    knob->SetRaycastTarget(false);
    // The word's box is 160 wide and shifted 48 away from the knob, so it ends at 32 from the
    // centre, exactly where the knob begins.
    Text* label = PanelBuilder::Label("Label", rt->transform(), word, style.fontSize.small,
                                      Vec2(kSwitchSize.x - kSwitchSize.y, kSwitchSize.y),
                                      Vec2((knobRight ? -1.f : 1.f) * kSwitchSize.y * 0.4f, 0.f));
    label->SetBold(true);
    return face->gameObject();
}

// Plain pointers that only carry a row's parts back to Build, which stores them in the panel's
// Refs.
struct SwitchRow {
    ZEButton* button;
    GameObject* on;
    GameObject* off;
};

SwitchRow Row(Transform* card, const char* name, const char* title, float y) {
    const UiStyle& style = UiStyle::Current();
    using P = PanelBuilder::Palette;
    PanelBuilder::Label("Title", card, title, style.fontSize.body, Vec2(400.f, kSwitchSize.y),
                        Vec2(-170.f, y), TextAnchor::MiddleLeft)
        ->SetBold(true);
    RectTransform* rt = UiFactory::CreateRect(name, card);
    rt->SetSizeDelta(kSwitchSize);
    rt->SetAnchoredPosition(Vec2(230.f, y));
    // An image with zero alpha draws nothing visible but gives the button a target covering the
    // full switch, whichever face is active.
    Image* hit = rt->gameObject()->AddComponent<Image>();
    hit->SetColor(Colors::FromHex(0x000000, 0.f));
    SwitchRow row{};
    // Both faces are made here; which one is active is settled later by ShowPair.
    row.on = SwitchFace("On", rt->transform(), "ON", P::green, TextAnchor::MiddleRight);
    row.off = SwitchFace("Off", rt->transform(), "OFF", P::greyShade, TextAnchor::MiddleLeft);
    row.button = rt->gameObject()->AddComponent<ZEButton>();
    row.button->SetTargetGraphic(hit);
    return row;
}
}  // namespace

PopupSetting* PopupSetting::Build(GameObject& root) {
    using P = PanelBuilder::Palette;
    auto* panel = root.AddComponent<PopupSetting>();
    panel->root = PanelBuilder::Root(root);
    PanelBuilder::Backdrop(root.transform());
    RectTransform* card = PanelBuilder::Card(root.transform(), Vec2(860.f, 1000.f));
    Transform* c = card->transform();
    PanelBuilder::TitleRibbon(card, "SETTINGS");

    // Rows are centred at y 170, -20 and -210; with switches 120 high, a gap of 190 leaves 70
    // units between them.
    const SwitchRow sound = Row(c, "Sound", "SOUND", 170.f);
    const SwitchRow music = Row(c, "Music", "MUSIC", 170.f - kRowGap);
    const SwitchRow vibrate = Row(c, "Vibrate", "VIBRATION", 170.f - 2.f * kRowGap);
    panel->soundButton = sound.button;
    panel->soundOn = sound.on;
    panel->soundOff = sound.off;
    panel->musicButton = music.button;
    panel->musicOn = music.on;
    panel->musicOff = music.off;
    panel->vibrateButton = vibrate.button;
    panel->vibrateOn = vibrate.on;
    panel->vibrateOff = vibrate.off;
    panel->closeButton = PanelBuilder::Button("Close", c, "OK", Vec2(420.f, 150.f), Vec2(0.f, -380.f),
                                              P::green, P::greenShade);

    Ref<PopupSetting> self(panel);
    sound.button->onClick.AddListener(panel, [self] {
        if (self) self->SwitchSound();
    });
    music.button->onClick.AddListener(panel, [self] {
        if (self) self->SwitchMusic();
    });
    vibrate.button->onClick.AddListener(panel, [self] {
        if (self) self->SwitchVibrate();
    });
    panel->closeButton->onClick.AddListener(panel, [self] {
        if (self) self->Close();
    });
    PanelBuilder::PopupSlide(*panel, card);
    return panel;
}
