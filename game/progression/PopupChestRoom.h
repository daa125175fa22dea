#pragma once
// The chest room, opened with three keys: nine closed chests, eight with coins drawn from the
// pool and one gift; each opened chest spends a key. When the keys run out the chests left show
// what they held, greyed, and a button offers three more keys for a rewarded ad.
#include <vector>

#include "engine/core/Ref.h"
#include "game/progression/ChestItem.h"
#include "game/ui/UIPanel.h"

class ZEButton;

class PopupChestRoom : public UIPanel {
public:
    static constexpr int kChests = 9;
    static constexpr int kKeysFromButton = 3;
    static constexpr const char* kGetKeyPlacement = "GetChestRoomKeys";  // rewarded ad of the get-key button

    std::vector<Ref<ChestItem>> chestItems;
    std::vector<Ref<GameObject>> keys;  // the key icons inside the room
    Ref<GameObject> keyContainer;       // starts inactive
    Ref<ZEButton> getKeyButton;

    // Opens the room when three keys are held (true); otherwise nothing (false).
    static bool Show();
    static Ref<PopupChestRoom> Instance() { return _instance; }
    static PopupChestRoom* Build(GameObject& root);

    UiPanelType GetId() const override { return UiPanelType::PopupChestRoom; }
    void OnAppear() override;
    void OnDisappear() override;

    void UpdateKey();
    void GetKey();  // three more keys (at most three held), and the peeked chests close again
    void GetKeyAds();

    int giftIndex() const { return _giftIndex; }

private:
    void OnChestOpened(int coins);

    static inline Ref<PopupChestRoom> _instance;
    int _giftIndex = 0;
};
