/*
 * Fills a room scene with one component that redraws a whole reward panel through the main draw
 * list each frame, keeping no widgets or state between frames. Positions are screen pixels with y
 * growing upwards, and everything hangs off one box centred on the screen. Calls run back to
 * front: shadows and backings come before the faces, fills and text that cover them, so reordering
 * them changes what is visible. The animated parts depend on the engine clock alone.
 */
#include "app/sandbox/UiSandbox.h"

#include <cmath>

#include "app/sandbox/SandboxKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/render/UiDrawList.h"
#include "engine/render/UiTheme.h"

namespace {
// Draws the panel each frame; sizes are given for a 1080 x 2340 screen and scaled to the real one.
class UiSandboxPanel : public Component {
public:
    void LateUpdate() override {
        const UiTheme& theme = UiTheme::Current();
        // Width alone sets the scale; height only moves the box's centre. A 720-pixel-wide screen
        // gives s = 0.667, so the box that is 900 wide at 1080 becomes 600.
        const float s = static_cast<float>(Screen::width()) / 1080.f;
        const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
        UiDrawList& ui = UiDrawList::Main();
        const Color panel = theme.Colour("panel", Colors::FromHex(0x2b2d5c));
        const Color text = theme.Colour("text", Colors::white);
        const Color accent = theme.Colour("accent", Colors::FromHex(0xffc93c));
        const Color button = theme.Colour("button", Colors::FromHex(0x4cc46a));
        const Color buttonShade = theme.Colour("buttonShade", Colors::FromHex(0x2f8f48));
        const Color fillBack = theme.Colour("fillBack", Colors::FromHex(0x191a3a));
        const Color fill = theme.Colour("fill", Colors::FromHex(0x5ad1ff));

        ui.Rect(UiRect{0.f, 0.f, w, h}, Color(0.f, 0.f, 0.f, 0.35f));
        // The 90 margin is taken off both sides, hence w - 180, and 780 is half of 1560, which
        // centres the box. At 1080 x 2340 it starts at (90, 390) and its top edge is at 1950.
        const UiRect box{90.f * s, h * 0.5f - 780.f * s, w - 180.f * s, 1560.f * s};
        // The same shape 14 lower, drawn first so that only a strip shows below the panel.
        ui.RoundedRect(UiRect{box.x, box.y - 14.f * s, box.width, box.height}, 60.f * s,
                       Color(0.f, 0.f, 0.f, 0.3f));
        ui.RoundedRect(box, 60.f * s, panel);
        const float top = box.y + box.height;
        ui.RoundedRect(UiRect{box.x + 40.f * s, top - 200.f * s, box.width - 80.f * s, 150.f * s}, 45.f * s,
                       accent);
        ui.Text(UiRect{box.x, top - 200.f * s, box.width, 150.f * s}, "DAILY REWARD",
                theme.Size("title", 84.f) * s, Colors::FromHex(0x5a3a00));
        ui.Text(UiRect{box.x + 70.f * s, top - 560.f * s, box.width - 140.f * s, 320.f * s},
                "Come back tomorrow for <color=#ffc93c>500 coins</color> and a <color=#5ad1ff>new "
                "outfit</color>! "
                "Hiders who stay still look like <color=#ff7a7a>props</color>.",
                theme.Size("body", 52.f) * s, text, TextAlign::MiddleCenter, true);

        // A fill bar that loops, and a radial countdown.
        const float t = std::fmod(Time::time() * 0.25f, 1.f);
        // t climbs from 0 to 1 every 4 seconds, so the bar grows from 35 % towards 95 % and then
        // jumps back; t = 0.5 gives 0.65.
        const float amount = 0.35f + 0.6f * t;
        const UiRect bar{box.x + 90.f * s, top - 720.f * s, box.width - 180.f * s, 70.f * s};
        ui.RoundedRect(bar, 35.f * s, fillBack);
        // The fill is inset by 8 on each side, and its radius is 35 - 8 = 27 so that its corners
        // stay concentric with the backing's.
        ui.Image(UiRect{bar.x + 8.f * s, bar.y + 8.f * s, bar.width - 16.f * s, bar.height - 16.f * s}, fill,
                 FillMethod::Horizontal, amount, 0, true, 27.f * s);
        // Adding 0.5 before the cast rounds to the nearest percent, where the cast alone would cut
        // the fraction off.
        ui.Text(bar, std::to_string(static_cast<int>(amount * 100.f + 0.5f)) + "%",
                theme.Size("small", 40.f) * s, text);
        const UiRect ring{box.x + box.width * 0.5f - 110.f * s, top - 990.f * s, 220.f * s, 220.f * s};
        ui.Image(ring, fillBack, FillMethod::Radial360, 1.f);
        // Runs against the bar: the dial is full at t = 0 and empties as t nears 1.
        ui.Image(UiRect{ring.x + 12.f * s, ring.y + 12.f * s, ring.width - 24.f * s, ring.height - 24.f * s},
                 accent, FillMethod::Radial360, 1.f - t);
        // The cast cuts downwards, so t = 0.5 shows 15 and the last stretch shows 0. The 30 counts
        // pass in one 4-second loop, so they are not seconds.
        ui.Text(ring, std::to_string(static_cast<int>((1.f - t) * 30.f)), theme.Size("title", 84.f) * s,
                Colors::FromHex(0x2b2d5c));
        // Sprites either side of the dial: a whole one with rounded corners, and one filling upwards.
        const float icon = 200.f * s;
        // 320 is the icon's 200 plus a gap of 120, the same gap as on the right. The 10 centres a
        // 200-high icon on the 220-high dial.
        const UiRect left{ring.x - 320.f * s, ring.y + 10.f * s, icon, icon};
        ui.Image(left, Colors::white, FillMethod::Horizontal, 1.f, 0, true, 40.f * s, "crate");
        const UiRect right{ring.x + ring.width + 120.f * s, ring.y + 10.f * s, icon, icon};
        ui.RoundedRect(right, 40.f * s, fillBack);
        ui.Image(right, fill, FillMethod::Vertical, amount, 0, true, 40.f * s, "checker");
        // Icons in the gaps beside the dial: their transparent ground should show the panel
        // between the star's points and round the coin's rim.
        const float badge = 100.f * s;
        // The 100-wide badge sits in the 120 gap with 10 to spare on each side; 60 centres it on
        // the dial's height.
        ui.Image(UiRect{left.x + icon + 10.f * s, ring.y + 60.f * s, badge, badge}, Colors::white,
                 FillMethod::Horizontal, 1.f, 0, true, 0.f, "coin");
        ui.Image(UiRect{ring.x + ring.width + 10.f * s, ring.y + 60.f * s, badge, badge}, Colors::white,
                 FillMethod::Horizontal, 1.f, 0, true, 0.f, "star");

        // Two buttons, each a shade under a face.
        const float bw = (box.width - 240.f * s) * 0.5f, bh = 170.f * s;
        const float by = box.y + 110.f * s;
        const char* labels[2] = {"NO, THANKS", "CLAIM x2"};
        const Color faces[2] = {Colors::FromHex(0x8a8fb8), button};
        const Color shades[2] = {Colors::FromHex(0x5d6189), buttonShade};
        for (int i = 0; i < 2; ++i) {
            // Three gaps of 80 make up the 240 taken off in bw: with a box of 900 each button is
            // 330 wide, and 80 + 330 + 80 + 330 + 80 = 900.
            const float bx = box.x + 80.f * s + static_cast<float>(i) * (bw + 80.f * s);
            ui.RoundedRect(UiRect{bx, by - 14.f * s, bw, bh}, 50.f * s, shades[i]);
            ui.RoundedRect(UiRect{bx, by, bw, bh}, 50.f * s, faces[i]);
            ui.Text(UiRect{bx, by, bw, bh}, labels[i], theme.Size("button", 56.f) * 0.85f * s, text);
        }
        // A clipped, scrolled list to show the clip rect.
        const UiRect list{box.x + 90.f * s, box.y + 320.f * s, box.width - 180.f * s, 200.f * s};
        ui.RoundedRect(list, 24.f * s, fillBack);
        // Must be matched by the PopClip after the rows, or later drawing would be cut to this
        // list too.
        ui.PushClip(list);
        const char* names[] = {
            "1. Ruby   <color=#ffc93c>12 400</color>", "2. Tavi   <color=#ffc93c>11 950</color>",
            "3. You    <color=#5ad1ff>9 800</color>", "4. Mika   <color=#ffc93c>9 100</color>"};
        // Four rows of 80 cannot fit in 200, and the 20 scrolls them up. Measured from the list's
        // bottom, the rows start at 140, 60, -20 and -100: the first loses 20 at its top, the
        // third 20 at its bottom, and the fourth falls wholly outside.
        for (int i = 0; i < 4; ++i)
            ui.Text(UiRect{list.x + 40.f * s,
                           list.y + list.height - (static_cast<float>(i) + 1.f) * 80.f * s + 20.f * s,
                           list.width - 80.f * s, 80.f * s},
                    names[i], theme.Size("small", 40.f) * s, text, TextAlign::MiddleLeft);
        ui.PopClip();
    }
};
}  // namespace

bool UiSandbox::Build(const SandboxOptions& options) {
    SandboxKit kit(options);
    // The panel's first layer only dims the screen, so this room stays visible behind it.
    kit.RoomBehindPanel();
    GameObject::Create("UI Panel")->AddComponent<UiSandboxPanel>();
    return kit.ok();
}
