#pragma once
// The named layers the game adds to the engine's built-in ones, registered once at start-up
// (Register is idempotent). Physics queries, cameras and the map builder go by these names:
//   "Hide Region"  trigger volumes of the hiding places (the suspicion check overlaps them)
//   "Kill Cam"     what only the bot hunter's kill camera shows; UI there is not hit-tested
//   "Obstacle"     walls and solid blocks, a hider who has hidden, the door once smashed:
//                  what the camera's obstruction fader may make see-through
//   "Prop"         the real props of a map (and the hidden bots in the hunter phase)
#include <array>
#include <string_view>

class GameLayers {
public:
    static constexpr std::string_view HideRegion = "Hide Region";
    static constexpr std::string_view KillCam = "Kill Cam";
    static constexpr std::string_view Obstacle = "Obstacle";
    static constexpr std::string_view Prop = "Prop";

    struct Entry {
        int layer;
        std::string_view name;
    };
    // Fixed slots so that masks stored in data mean the same thing in every run.
    static constexpr std::array<Entry, 4> kLayers{
        {{8, HideRegion}, {9, KillCam}, {10, Obstacle}, {11, Prop}}};

    // Names the layers. A slot already named otherwise is logged and renamed: two systems would
    // otherwise disagree about what its objects are.
    static void Register();
    // Whether `name` is a layer the game can rely on: built in or one of the above, registered or not.
    static bool IsKnown(std::string_view name);
    // The layer of a name of kLayers, registering them first when needed.
    static int LayerOf(std::string_view name);
};
