#pragma once
// The rating request: five stars (five preselected) and a confirm and a cancel button. Four or
// five stars send the player to the game's page in the store; one to three stay in the game with
// a thank-you. Any close, a cancel too, marks the game as rated so the request is not repeated.
#include <array>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/ui/UIPanel.h"

class ZEButton;

class PopupRate : public UIPanel {
public:
    static constexpr UiPanelType kId = UiPanelType::PopupRate;
    static constexpr int kStars = 5;
    static constexpr int kStoreFrom = 4;  // stars from which the store page opens
    static constexpr float kThanksSeconds = 3.f;
    static constexpr const char* kStoreHost = "https://play.google.com";
    static constexpr const char* kStorePath = "/store/apps/details";

    std::array<Ref<Image>, kStars> imgStar;
    std::string sprStarOn = "star";
    std::string sprStarOff = "star_off";
    Ref<ZEButton> rateButton, cancelButton;

    static void Show();
    static Ref<PopupRate> Instance() { return _instance; }
    static PopupRate* Build(GameObject& root);

    // The store page of `packageName`; absent when it is not a package id (dot-separated names
    // of letters, digits and underscores, each starting with a letter), so a bad build setting
    // can never open some other address.
    static std::optional<std::string> StorePageAddress(const std::string& packageName);

    UiPanelType GetId() const override { return kId; }
    void OnAppear() override;  // base appear, then five stars
    void OnDisappear() override;
    void Close() override;  // base close, then rated

    void SetStar(int starCount);
    int starCount() const { return _starCount; }
    void OnConfirmRate();
    void OnCancelRate();

private:
    void OpenStorePage();

    static inline Ref<PopupRate> _instance;
    int _starCount = kStars;
};
