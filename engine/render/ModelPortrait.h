#pragma once
// A picture of a model for the UI (a prop's tile on the role choice, say): the model in its rest
// pose seen from the front, turned a little to show its right side and from a little above, lit
// from the upper left, on a transparent ground with a dark outline round its silhouette. Drawn by
// a small z-buffered rasteriser on the CPU at twice the size and filtered down, so it needs no GPU
// and headless code makes and checks it. Textures are not drawn: a primitive shows its colour
// (its slot's colour when it names one), which is what a texture multiplies anyway.
//
// The texture recipe "portrait" (see TextureRecipe.h) asks for one:
//   { "pattern": "portrait", "model": "models/props/bathtub", "yaw": 30, "pitch": 20 }
#include "engine/core/Math.h"
#include "engine/render/TextureImage.h"

class Model;

struct PortraitStyle {
    float yawDegrees = 30.f;    // turned this far about its up axis, its right side towards the viewer
    float pitchDegrees = 20.f;  // seen from this far above
    float size = 0.84f;         // the share of the picture its longer side spans, in (0, 1]
    Color outline = Colors::FromHex(0x1d1838);
    float outlineWidth = 0.02f;  // share of the picture's side; 0 draws none
};

// A square RGBA picture `pixels` a side, top row first. A model with nothing to draw gives a
// transparent picture.
TextureImage PaintPortrait(const Model& model, const PortraitStyle& style, int pixels = 256);
