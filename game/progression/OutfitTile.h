#pragma once
// The tile both outfit lists draw (the shop's outfits, the hunter selection): a shaded card
// that presses as a button, the outfit figure on it and the equipped check mark in its corner.
#include "engine/core/Math.h"

class GameObject;
class Image;
class RectTransform;
class ZEButton;

struct OutfitTile {
    RectTransform* tile = nullptr;
    Image* bg = nullptr;            // the card behind the figure; its colour tells locked from owned
    RectTransform* icon = nullptr;  // the outfit figure
    ZEButton* btn = nullptr;        // the whole tile
    Image* check = nullptr;         // the equipped mark, upper right

    struct Layout {
        Vec2 iconSize;      // pixels
        Vec2 iconOffset;    // pixels from the tile's centre
        float checkSize;    // pixels; the mark is a disc of this diameter
        float checkInset;   // pixels from the tile's upper right corner to the mark's centre
        int checkFontDrop;  // points below the small font size for the "OK" label
    };
    static OutfitTile Build(GameObject& root, const Color& notUnlockedBg, const Layout& layout);
};
