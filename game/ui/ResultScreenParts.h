#pragma once
// What the victory and lose screens share: the participant rows, the "Win {0} more" text, the
// pieces of their portrait layout (bands pinned to the top and bottom edges, the title, the list
// card, the map-progress bar with its caption, the dim behind the bar, the ad mark, invisible
// markers), their fade in and out, the pop of the button that shows late, and the real-time
// waits they schedule. Sizes are canvas units, 1080 wide.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class CharacterStatus;
class IProp;
class LevelProgress;
class Object;
class UIPanel;
class ZEButton;

class ResultScreenParts {
public:
    enum class Edge : int32_t { Top, Bottom };

    // Clears the container (at once, not at the end of the frame), then one row for the player
    // when given and one per bot in order, each from the character's name tag and whether it is
    // still free.
    static void Fill(RectTransform* container, const Template<CharacterStatus>* rowTemplate, IProp* player,
                     const std::vector<IProp*>& bots);
    // Sizes the card around `container` to `rows` rows, keeping its top edge.
    static void FitCard(RectTransform* container, int rows);
    // The template both screens make their participant rows from.
    static const Template<CharacterStatus>* RowTemplate();
    // "Win {0} more times to unlock next map!" ("1 more time" for the last one)
    static std::string WinMoreText(int wins);

    static Image* Backdrop(Transform* parent, const Color& colour);
    // A full-width band of zero height pinned to an edge: children placed from that edge.
    static RectTransform* Band(const char* name, Transform* parent, Edge edge);
    static Text* Title(Transform* parent, std::string text, const Color& colour, Vec2 position);
    // A new text for a Title and its shade, which would otherwise still show the old one.
    static void SetTitle(Text* title, const std::string& text);
    // A card holding a top-to-bottom list; answers the list's container.
    static RectTransform* List(Transform* parent, Vec2 position, Vec2 size = Vec2(920.f, 600.f));
    // The map-progress bar and the caption under it, mid-screen.
    struct Progress {
        LevelProgress* bar;
        Text* description;
    };
    static Progress ProgressBlock(Transform* parent);
    // A full-screen dim as an alpha group, inactive; pointers pass through it.
    static CanvasGroup* Fade(Transform* parent);
    // The ad mark in the top-left corner of a button.
    static GameObject* AdMark(Transform* button);
    // An empty point (a rectangle of no size).
    static RectTransform* Marker(const char* name, Transform* parent, Vec2 position);

    // The screen fades in and out as a whole, on real time (it opens while the match is frozen).
    static void FadeInOut(UIPanel& screen);
    // The late button's appear animation: it grows from half size with a small overshoot.
    static void PopIn(ZEButton* button);
    // Runs `call` after `seconds` of real time, as a delayed call targeted at `owner` (so
    // Tweens::Kill(owner) cancels it).
    static void Later(Object* owner, float seconds, std::function<void()> call);
};
