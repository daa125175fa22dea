#pragma once
// The pieces the reward popups share, in the panels' flat look: the coin, gift, key and chest
// icons drawn from rounded rectangles, the close button in a card's corner, the red badge of a
// main-screen button, and the round main-screen button itself. Sizes are canvas units.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/PanelBuilder.h"
#include "game/ui/ZEButton.h"

class UIPanel;
class ZEButton;

class RewardWidgets {
public:
    struct Colours {
        static inline const Color gift = Colors::FromHex(0xff5a7a);
        static inline const Color giftShade = Colors::FromHex(0xc23a5a);
        static inline const Color ribbon = Colors::FromHex(0xffd84a);
        static inline const Color wood = Colors::FromHex(0xb86b2e);
        static inline const Color woodShade = Colors::FromHex(0x7d4419);
        static inline const Color metal = Colors::FromHex(0xffc93c);
        static inline const Color badge = Colors::FromHex(0xff3b4e);
        static inline const Color slotA = Colors::FromHex(0x4a4e9a);
        static inline const Color slotB = Colors::FromHex(0x5d62b8);
        static inline const Color done = Colors::FromHex(0x4cc46a);
    };

    // Each icon is an object of `size` (square) at `position` in `parent`; pointers pass through.
    static GameObject* CoinIcon(Transform* parent, float size, Vec2 position = Vec2(0.f));
    static GameObject* GiftIcon(Transform* parent, float size, Vec2 position = Vec2(0.f));
    static GameObject* KeyIcon(Transform* parent, float size, Vec2 position = Vec2(0.f));
    static GameObject* ChestIcon(Transform* parent, float size, Vec2 position = Vec2(0.f));

    // A round "X" button in the card's top-right corner that closes the panel.
    static ZEButton* CloseButton(RectTransform* card, UIPanel& panel);
    // A red dot with "!" at the top-right of `parent`; starts hidden.
    static GameObject* Badge(Transform* parent, float size = 56.f);
    // A round main-screen button: a disc face with an icon, a caption plate below it.
    struct RoundButton {
        ZEButton* button = nullptr;
        Transform* face = nullptr;  // the icon goes here
        Text* caption = nullptr;
        GameObject* badge = nullptr;
    };
    static RoundButton MakeRoundButton(GameObject& root, const Color& face, const Color& shade);
    // A round button's countdown to its next reward: the time left on its caption, or
    // `readyText` and the badge once `secondsLeft` is below zero.
    static void ShowCountdown(Text* caption, GameObject* badge, int secondsLeft, const char* readyText);

    // A plain image piece: a rounded rectangle of `colour` (radius in canvas units).
    static Image* Piece(const char* name, Transform* parent, Vec2 size, Vec2 position, const Color& colour,
                        float radius = 0.f);

    // The last step of a reward popup with two claims: claimButton runs Claim(), claimAdsButton
    // ClaimAds(), and `card` slides as in every popup.
    template <class P>
    static void FinishClaimPopup(P& panel, RectTransform* card) {
        Ref<P> self(&panel);
        panel.claimButton->onClick.AddListener(&panel, [self] {
            if (self) self->Claim();
        });
        panel.claimAdsButton->onClick.AddListener(&panel, [self] {
            if (self) self->ClaimAds();
        });
        PanelBuilder::PopupSlide(panel, card);
    }
};
