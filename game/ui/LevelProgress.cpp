#include "game/ui/LevelProgress.h"

#include <algorithm>

#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/UiFactory.h"
#include "game/core/ConfigManager.h"
#include "game/core/MapConfig.h"
#include "game/core/MapConfigGroup.h"
#include "game/match/MapTemplate.h"
#include "game/ui/MapPlan.h"
#include "game/ui/PanelBuilder.h"

namespace {
constexpr float kBarHeight = 64.f;
constexpr float kPreviewSize = 150.f;  // the next map's disc
constexpr float kPreviewGap = 24.f;    // between the bar's end and the disc
constexpr float kLineWidth = 8.f;      // a split line's visible width
constexpr float kFillInset = 8.f;      // the fill's margin inside the track

// Taken out of the row at once (destruction waits for the end of the frame).
void RemoveChildren(Transform* parent) {
    if (!parent) return;
    for (Transform* child : parent->children()) {
        child->gameObject()->SetActive(false);
        Destroy(child->gameObject());
    }
}

// A split line: a zero-width slot in the row, so the row's spacing alone places it, carrying a
// thin mark centred on it.
RectTransform* BuildSplitLine(GameObject& root) {
    RectTransform* slot = RectTransform::Of(&root);
    slot->SetSizeDelta(Vec2(0.f, kBarHeight));
    auto* element = root.AddComponent<LayoutElement>();
    element->preferredWidth = 0.f;
    element->minWidth = 0.f;
    Image* mark = UiFactory::CreateImage("Mark", root.transform(), Colors::FromHex(0xffffff, 0.55f));
    mark->rectTransform()->SetSizeDelta(Vec2(kLineWidth, kBarHeight - 2.f * kFillInset));
    mark->SetRaycastTarget(false);
    return slot;
}
}  // namespace

void LevelProgress::Init(int level) {
    ConfigManager* cfg = Cfg();
    if (!cfg) return;
    const MapConfigGroup& group = cfg->gameCfg.mapCfgGroup;
    const MapConfigGroup::MapOfLevel current = group.GetMapConfig(level);
    if (!current.mapConfig) return;
    _currentNextMapInterval = std::max(1, current.mapConfig->nextMapInterval);
    // The map after this run is the one of the run's first level after it. (Counting the
    // interval on from `level` would overshoot into the run after that whenever the next map's
    // run is shorter than this level's place in its own.)
    _nextMapConfig = group.GetMapConfig(current.totalPrevMapLv + _currentNextMapInterval + 1).mapConfig;

    if (layoutGroup) {
        RemoveChildren(layoutGroup->transform());
        if (splitLineTemplate)
            for (int i = 0; i < _currentNextMapInterval - 1; ++i)
                Instantiate(*splitLineTemplate, layoutGroup->transform());
        const float width = background ? background->rect().width : 0.f;
        layoutGroup->SetSpacing(width / static_cast<float>(_currentNextMapInterval));
    }

    const int position = level - current.totalPrevMapLv - 1;
    _currentProgress =
        ((position % _currentNextMapInterval) + _currentNextMapInterval) % _currentNextMapInterval;
    if (fill) {
        Tweens::Kill(fill.get());
        fill->SetFillAmount(static_cast<float>(_currentProgress) /
                            static_cast<float>(_currentNextMapInterval));
    }
    if (nextMapPreview && _nextMapConfig) {
        nextMapPreview->SetSprite(_nextMapConfig->mapPreview);
        // The next map's own plan in the disc; a map without data keeps the sprite alone.
        const float side = nextMapPreview->rectTransform()->sizeDelta().x;
        if (const MapTemplate* map = _nextMapConfig->Template())
            MapPlan::Draw(nextMapPreview->transform(), Vec2(side), map->data(), side * 0.5f);
        else
            MapPlan::Clear(nextMapPreview->transform());
    }
}

Tween LevelProgress::UpdateProgress(std::function<void(bool isProgressCompleted)> onComplete) {
    if (!fill) return {};
    const int interval = _currentNextMapInterval;
    const int next = _currentProgress + 1;
    Ref<Image> image = fill;
    Tweens::Kill(fill.get());
    return Tweens::To<float>([image] { return image ? image->fillAmount() : 0.f; },
                             [image](float v) {
                                 if (image) image->SetFillAmount(v);
                             },
                             static_cast<float>(next) / static_cast<float>(interval), kFillSeconds)
        .SetEase(Ease::OutQuad)
        .SetTarget(fill.get())
        .OnComplete([onComplete = std::move(onComplete), interval, next] {
            if (onComplete) onComplete(interval == next);
        });
}

// --- template ------------------------------------------------------------------------------

LevelProgress* LevelProgress::Build(Transform* parent, Vec2 position, float width) {
    using P = PanelBuilder::Palette;
    RectTransform* rt = UiFactory::CreateRect("LevelProgress", parent);
    rt->SetSizeDelta(Vec2(width + kPreviewGap + kPreviewSize, kPreviewSize));
    rt->SetAnchoredPosition(position);
    auto* progress = rt->gameObject()->AddComponent<LevelProgress>();
    Transform* t = rt->transform();

    // The bar on the left, the disc on the right.
    const float barX = -(kPreviewGap + kPreviewSize) * 0.5f;
    Image* fillImage = PanelBuilder::FillBar("Bar", t, Vec2(width, kBarHeight), Vec2(barX, 0.f));
    fillImage->SetColor(P::green);
    fillImage->SetFillAmount(0.f);
    RectTransform* bar = fillImage->rectTransform()->parentRect();
    progress->background = bar;
    progress->fill = fillImage;

    RectTransform* lines = UiFactory::CreateStretched("SplitLines", bar->transform());
    auto* row = lines->gameObject()->AddComponent<HorizontalLayoutGroup>();
    row->SetChildAlignment(TextAnchor::MiddleCenter);
    progress->layoutGroup = row;
    static const Template<RectTransform> splitLine("SplitLine", &BuildSplitLine);
    progress->splitLineTemplate = &splitLine;

    const float discX = width * 0.5f + kPreviewGap * 0.5f;
    Image* rim = UiFactory::CreateImage("NextMap", t, P::accent);
    rim->rectTransform()->SetSizeDelta(Vec2(kPreviewSize));
    rim->rectTransform()->SetAnchoredPosition(Vec2(discX, 0.f));
    rim->SetCornerRadius(kPreviewSize * 0.5f);
    rim->SetRaycastTarget(false);
    Image* preview = UiFactory::CreateImage("Preview", rim->transform(), Colors::white);
    preview->rectTransform()->SetSizeDelta(Vec2(kPreviewSize - 20.f));
    preview->SetCornerRadius((kPreviewSize - 20.f) * 0.5f);
    preview->SetPreserveAspect(false);
    preview->SetRaycastTarget(false);
    progress->nextMapPreview = preview;
    return progress;
}
