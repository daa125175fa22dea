#pragma once
// The pieces the panel templates are built from, in the game's flat look (UiStyle): the panel
// root, the dimmed backdrop, a rounded card with a shade, labels, push buttons with a press
// animation, a progress bar, and the slide animation of a popup. Positions and sizes are
// canvas units (1080 wide); a piece is centred in its parent unless said otherwise.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/PanelAnim.h"

class UIPanel;
class VirtualJoystick;
class ZEButton;

class PanelBuilder {
public:
    struct Palette {
        static inline const Color accent = Colors::FromHex(0xffc93c);
        static inline const Color accentText = Colors::FromHex(0x5a3a00);
        static inline const Color shade = Colors::FromHex(0x1d1f45);
        static inline const Color track = Colors::FromHex(0x191a3a);
        static inline const Color fill = Colors::FromHex(0x5ad1ff);
        static inline const Color muted = Colors::FromHex(0xb8bbe0);
        static inline const Color grey = Colors::FromHex(0x8a8fb8);
        static inline const Color greyShade = Colors::FromHex(0x5d6189);
        static inline const Color green = Colors::FromHex(0x4cc46a);
        static inline const Color greenShade = Colors::FromHex(0x2f8f48);
    };

    // Stretches the template's root over its layer and gives it an alpha group.
    static constexpr float kMoveStickSize = 320.f;  // canvas units, the movement stick's diameter
    static constexpr float kLookAreaLeft = 0.66f;   // the camera stick's area starts here across the screen

    // Fills the parent.
    static void Stretch(RectTransform* rt);
    // A rectangle of `size` anchored at one point of the parent, offset by `position`.
    static RectTransform* Anchored(const char* name, Transform* parent, Vec2 anchor, Vec2 size,
                                   Vec2 position);
    // The play screens' movement stick ("Joystick"): a drag area over the whole screen whose knob
    // appears where the finger goes down.
    static VirtualJoystick* MoveStick(Transform* parent);
    // The play screens' camera stick ("LookJoystick", axes HorizontalRot and VerticalRot): a drag
    // area down the right side of the screen, over the movement stick's, so a finger that goes
    // down there turns the camera instead of walking. Nothing of it shows: the view turning is
    // what the finger sees.
    static VirtualJoystick* LookStick(Transform* parent);
    static RectTransform* Root(GameObject& root);
    // A full-panel backdrop in the style's overlay colour; it keeps pointers off what lies below.
    static Image* Backdrop(Transform* parent);
    // A rounded card with a shade under its lower edge; the card's rectangle is what slides.
    static RectTransform* Card(Transform* parent, Vec2 size, Vec2 position = Vec2(0.f));
    // A ribbon across the top of a card with a title on it.
    static Text* TitleRibbon(RectTransform* card, std::string title);
    static Text* Label(const char* name, Transform* parent, std::string text, int fontSize, Vec2 size,
                       Vec2 position, TextAnchor alignment = TextAnchor::MiddleCenter);
    // A push button: a face over a darker shade, a label, a press that shrinks it and the
    // button sound on release.
    static ZEButton* Button(const char* name, Transform* parent, std::string label, Vec2 size, Vec2 position,
                            const Color& face, const Color& shade);
    // A rounded track with a fill; answers the fill image (a horizontal Filled image).
    static Image* FillBar(const char* name, Transform* parent, Vec2 size, Vec2 position);
    // The popup slide used by the game's popups: in from the top, out towards the bottom, with
    // the panel's alpha group fading, on real time.
    static PanelAnim* PopupSlide(UIPanel& panel, RectTransform* card, AnimInType in = AnimInType::FromTop,
                                 AnimOutType out = AnimOutType::ToBot);
};
