#pragma once
// The 32 named layers of the world, shared by physics queries, cameras and UI hit-testing.
// Layers 0, 1, 2, 4 and 5 carry their built-in names; the game names the rest at start-up.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

class LayerMask {
public:
    static constexpr int kCount = 32;
    static int NameToLayer(std::string_view name);                           // -1 when unknown
    static std::string LayerToName(int layer);                               // "" when unnamed
    static uint32_t GetMask(std::initializer_list<std::string_view> names);  // unknown names ignored
    static void SetLayerName(int layer, std::string name);
    static constexpr uint32_t Everything = 0xffffffffu;
    static constexpr uint32_t Bit(int layer) { return 1u << layer; }
};
