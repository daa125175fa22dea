/*
 * Lays the outfits out as two blocks of rows, hiders at the back and hunters in front, each figure
 * with a name label. Both lists are sorted first, and their sizes give the row counts, from which
 * the floor, the positions and the camera framing are worked out. A running z marks the back edge
 * of the current block and moves towards -z, so the depth sum and the steps taken must agree.
 */
#include "app/sandbox/OutfitsSandbox.h"

#include <algorithm>

#include "app/sandbox/SandboxKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {
constexpr int kColumns = 5;
constexpr float kSpacingX = 1.25f, kSpacingZ = 2.1f;

// Default first, then Skin1, Skin2, ... in number order (not "Skin10" before "Skin2").
std::vector<std::string> InOutfitOrder(std::vector<std::string> addresses) {
    // "Skin10" gives 10 and "Skin2" gives 2, so they compare as numbers; a name without the prefix
    // gives -1 and sorts to the front.
    auto number = [](const std::string& address) {
        const std::string name = SandboxKit::ShortName(address);
        return name.starts_with("Skin") ? std::atoi(name.c_str() + 4) : -1;
    };
    std::stable_sort(addresses.begin(), addresses.end(),
                     [&](const std::string& a, const std::string& b) { return number(a) < number(b); });
    return addresses;
}
}  // namespace

bool OutfitsSandbox::Build(const SandboxOptions& options) {
    SandboxKit kit(options);
    const std::vector<std::string> hiders = InOutfitOrder(kit.library().List("models/outfits/hider"));
    const std::vector<std::string> hunters = InOutfitOrder(kit.library().List("models/outfits/hunter"));
    if (hiders.empty() && hunters.empty()) {
        Log::Error("outfits sandbox: no outfits in " + (options.dataFolder / "models/outfits").string());
        return false;
    }
    // Rounds up so that a part-filled row counts: 11 hiders in 5 columns give (11 + 4) / 5 = 3
    // rows.
    const int hiderRows = (static_cast<int>(hiders.size()) + kColumns - 1) / kColumns;
    const int hunterColumns = 4;
    const int hunterRows = (static_cast<int>(hunters.size()) + hunterColumns - 1) / hunterColumns;
    const float hunterSpacingZ = kSpacingZ * 1.15f;
    const float depth =
        static_cast<float>(hiderRows) * kSpacingZ + static_cast<float>(hunterRows) * hunterSpacingZ + 0.6f;
    float z = depth * 0.5f;
    kit.Floor(Vec3(0.f, 0.f, 0.f), Vec2(kColumns * kSpacingX + 1.f, depth + 1.5f), Colors::FromHex(0xd9e6c8));
    for (size_t i = 0; i < hiders.size(); ++i) {
        const int column = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
        // Columns are centred on x = 0: 0 to 4 become -2 to 2, times 1.25, so -2.5 to 2.5. The
        // added half row puts figures in the middle of their row.
        const Vec3 p((static_cast<float>(column) - (kColumns - 1) * 0.5f) * kSpacingX, 0.f,
                     z - (static_cast<float>(row) + 0.5f) * kSpacingZ);
        if (GameObject* go = kit.Spawn(hiders[i], p, 180.f, "Hider " + SandboxKit::ShortName(hiders[i])))
            kit.Label(*go, SandboxKit::ShortName(hiders[i]), Vec3(0.f, 0.f, -0.55f), 20.f);
    }
    // The 0.6 is the gap already counted in `depth`; with both the same, the hunter block ends
    // exactly at -depth / 2. Change them together.
    z -= static_cast<float>(hiderRows) * kSpacingZ + 0.6f;
    // Hunters are bigger: fewer to a row.
    for (size_t i = 0; i < hunters.size(); ++i) {
        const int column = static_cast<int>(i) % hunterColumns, row = static_cast<int>(i) / hunterColumns;
        // The same centring with spacing widened by 1.15, as in hunterSpacingZ: four columns run
        // from about -2.16 to 2.16, still within the floor.
        const Vec3 p((static_cast<float>(column) - (hunterColumns - 1) * 0.5f) * kSpacingX * 1.15f, 0.f,
                     z - (static_cast<float>(row) + 0.5f) * hunterSpacingZ);
        if (GameObject* go = kit.Spawn(hunters[i], p, 180.f, "Hunter " + SandboxKit::ShortName(hunters[i])))
            kit.Label(*go, "Hunter " + SandboxKit::ShortName(hunters[i]), Vec3(0.f, 0.f, -0.7f), 20.f);
    }
    kit.FrameArea(Vec3(0.f, 0.6f, -1.1f), kColumns * kSpacingX + 0.6f, depth + 1.4f, 58.f, 30.f);
    return kit.ok();
}
