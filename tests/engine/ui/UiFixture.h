/*
 * Base for the UI tests: it starts the engine, adds the UI system and makes a canvas that tests
 * build under through root(). The helpers place elements by their lower-left corner, so canvas
 * coordinates can be compared with pointer positions directly while the scale is 1.
 */
#pragma once
// A headless engine with the UI system and one full-screen canvas, plus small builders.
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"
#include "support/EngineFixture.h"

class UiFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Needs the engine made by the base SetUp. The engine takes ownership of the system, and
        // ui is a plain pointer to it.
        ui = engine->AddSystem(std::make_unique<UiSystem>());
        canvas = UiFactory::CreateCanvas("Canvas");
    }

    Transform* root() const { return canvas->transform(); }

    // A centred-anchor rectangle whose lower-left corner sits at `corner` (canvas units from the
    // canvas's lower-left corner).
    static RectTransform* At(RectTransform* rt, Vec2 corner, Vec2 size) {
        // With anchors and pivot all at (0, 0), the anchored position is the corner itself and the
        // size delta is the full size. The corner counts from the direct parent, which need not be
        // the canvas.
        rt->SetAnchors(Vec2(0.f), Vec2(0.f));
        rt->SetPivot(Vec2(0.f));
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(corner);
        return rt;
    }
    Image* ImageAt(const char* name, Vec2 corner, Vec2 size, Transform* parent = nullptr) {
        Image* image = UiFactory::CreateImage(name, parent ? parent : root());
        At(image->rectTransform(), corner, size);
        return image;
    }
    Button* ButtonAt(const char* name, Vec2 corner, Vec2 size, Transform* parent = nullptr) {
        Button* b = UiFactory::CreateButton(name, parent ? parent : root(), name);
        At(RectTransform::Of(b->gameObject()), corner, size);
        return b;
    }

    UiSystem::PointerResult Tap(Vec2 at, int pointer = 0) {
        ui->HandlePointer(pointer, PointerPhase::Down, at);
        // The result of the press is dropped; callers get that of the release.
        return ui->HandlePointer(pointer, PointerPhase::Up, at);
    }

    UiSystem* ui = nullptr;
    Canvas* canvas = nullptr;
};
