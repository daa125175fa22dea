#pragma once
// The card both role tiles are drawn on: a shaded face that presses as a button, a coloured
// plate for the picture, a caption below it and the ad mark in the corner.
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
    // Deducts the free pick after a pick that needed no ad.
    static void SpendFreePick();
};
