#pragma once
// One participant's row on the result screens: the character's name, a background that marks the
// player (or, for a bot, whether it is still free) and a status badge.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ZEBehaviour.h"

class CharacterStatus : public ZEBehaviour {
public:
    // A picture of the flat look: a tint and, for a badge, its caption.
    struct Picture {
        Color colour = Colors::white;
        std::string caption;
    };

    static constexpr const char* kTemplateName = "CharacterStatus";
    static constexpr Vec2 kRowSize{860.f, 84.f};  // canvas units

    Ref<Text> nameText;
    Ref<Image> bg;
    Picture bgAlive, bgDead, bgPlayer;
    Ref<Image> status;        // the badge
    Ref<Text> statusCaption;  // the badge's caption
    Picture iconAlive, iconDead;

    void Init(const std::string& characterName, bool isAlive, bool isPlayer);

    // A row of the result screens' list, 860 x 84 canvas units.
    static CharacterStatus* Build(GameObject& root);

private:
    void Paint(Image* image, const Picture& picture);
};
