#pragma once
// One hider's icon on the hunter play screen: the hider still hidden, or found (the dead
// picture with a tick over it).
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ZEBehaviour.h"

class HiderStatus : public ZEBehaviour {
public:
    // A picture the icon can show: the sprite of the UI atlas, the colour it is drawn in and the
    // mark drawn on it.
    struct Picture {
        std::string sprite;
        Color color = Colors::white;
        std::string mark;
    };
    static constexpr float kSize = 120.f;  // canvas units, square

    Ref<Image> icon;
    Ref<Text> iconMark;  // the picture's mark, on the icon
    Picture alive, dead;
    Ref<GameObject> tick;  // the found mark

    bool IsDead() const { return _isDead; }
    void SetStatus(bool isDead);

    // An icon of kSize under `parent`, showing a hider still hidden.
    static HiderStatus* Build(Transform* parent, std::string name);

private:
    bool _isDead = false;
};
