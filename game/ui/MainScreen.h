#pragma once
// The lobby between matches, shown while the level's match waits in its first state: the level
// number, the player's editable name, the map progress, the money, the hunter-outfit button,
// the shop (with a badge while an outfit is affordable), the settings and the reward buttons.
// Play starts the match of the level's mode. Level 3 asks for a rating when none was given, and
// a screen left untouched for the remote idle interval shows the "IdleInter" interstitial.
//
// Objects (UiQuery paths):
//   MainScreen/Play                     starts the match
//   MainScreen/Shop                     opens the shop (closes this screen); MainScreen/ShopNotif its badge
//   MainScreen/Setting                  opens the settings over this screen
//   MainScreen/SwapHunter               opens the hunter selection (MainScreen/SwapHunter/Icon: equipped)
//   MainScreen/NameInput                the player's name
//   MainScreen/LevelLabel               "Level N"
//   MainScreen/Money                    the coin counter
//   MainScreen/LevelProgress            the map progress bar
//   MainScreen/DailyRewardButton/Button, MainScreen/LuckyWheelButton/Button,
//   MainScreen/OnlineRewardButton/Button   the reward buttons
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/ui/UIPanel.h"

class LevelProgress;
class MoneyTween;
class SwapHunterButton;
class ZEButton;

class MainScreen : public UIPanel {
public:
    static constexpr UiPanelType kId = UiPanelType::MainScreen;
    static constexpr const char* kLevelFormat = "Level {0}";
    static constexpr int kNameLimit = 16;  // characters of the player's name
    static constexpr int kRateLevel = 3;

    Ref<Text> levelLabel;
    Ref<InputField> nameInput;
    Ref<LevelProgress> levelProgress;
    Ref<SwapHunterButton> swapHunterButton;
    Ref<GameObject> shopNotif;
    Ref<MoneyTween> money;
    Ref<ZEButton> playButton, shopButton, settingButton;

    static void Show();
    static Ref<MainScreen> Instance() { return _instance; }
    static MainScreen* Build(GameObject& root);

    UiPanelType GetId() const override { return kId; }
    void OnDisappear() override;
    void RegisterEvent() override;
    void UnregisterEvent() override;
    void Init();
    void Update() override;  // the idle clock

    void StartGame();
    void ShowSetting();
    void OpenShop();
    void OnInputChange();

    float idleTime() const { return _idleTime; }  // seconds untouched
    static std::string LevelText(int level);

private:
    void UpdateShopNotif(bool);

    float _idleTime = 0.f;

    static inline Ref<MainScreen> _instance;
};
