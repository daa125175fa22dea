#pragma once
// Paper confetti raining over a panel: small coloured strips that fall from above the top edge,
// drifting sideways and flipping (their width beats), and are gone below the bottom edge. Pointers
// pass through. Real time.
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ZEBehaviour.h"

class UiConfetti : public ZEBehaviour {
public:
    static constexpr float kMinFallSeconds = 2.6f, kMaxFallSeconds = 4.4f;

    std::vector<Color> colours;

    // `count` strips, their starts spread over `spreadSeconds`.
    void Burst(int count, float spreadSeconds = 0.8f);
    void Clear();  // every strip gone at once
    int Pieces() const;

    // A layer stretched over `parent`.
    static UiConfetti* Build(Transform* parent);

private:
    void Drop(float delay);
};
