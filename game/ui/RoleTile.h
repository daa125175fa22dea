#pragma once
// The card both role tiles are drawn on: a shaded face that presses as a button, a coloured
// plate for the picture, a caption below it and the ad mark in the corner.
#include <functional>
#include <string>

#include "engine/core/Math.h"

class GameObject;
class Image;
class Text;
class Transform;
class ZEButton;

struct RoleTile {
    ZEButton* btn = nullptr;
    Transform* plate = nullptr;  // the picture goes here
    Text* caption = nullptr;
    GameObject* adsIcon = nullptr;

    static RoleTile Build(GameObject& root, Vec2 size, const Color& plate, const std::string& caption);
    // A tile being set up: the ad mark shows unless the pick is free, and the tile pops in.
    static void Present(GameObject* adsIcon, ZEButton* btn, bool isFree);
    // A tile's pick: free, `onPicked` at once and then the free pick is spent; otherwise
    // `onPicked` after the rewarded ad of `placement` (not at all without an ad manager).
    static void Pick(bool isFree, const char* placement, std::function<void()> onPicked);
    // Deducts the free pick after a pick that needed no ad.
    static void SpendFreePick();
};
