/*
 * Builds and fills the pieces from which the result screens are assembled. The builders create
 * objects under a given parent and hand back the part a screen needs to keep, while the other
 * functions work on parts that already exist. Some of them depend on each other's structure:
 * FitCard resizes the parent of the container List returns, and SetTitle finds the shade by the
 * name Title gave it. Changing names or nesting in a builder therefore means changing its
 * counterpart too.
 */
#include "game/ui/ResultScreenParts.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/characters/CharacterName.h"
#include "game/characters/IProp.h"
#include "game/ui/ButtonAnim.h"
#include "game/ui/CharacterStatus.h"
#include "game/ui/LevelProgress.h"
#include "game/ui/PanelAnim.h"
#include "game/ui/PanelBuilder.h"
#include "game/ui/UIPanel.h"
#include "game/ui/ZEButton.h"

namespace {
constexpr float kRowGap = 10.f;
constexpr float kListPadding = 24.f;
constexpr float kProgressWidth = 700.f;
constexpr Vec2 kProgressAt{0.f, -60.f};
constexpr Vec2 kDescriptionAt{0.f, -175.f};
constexpr float kFadeInSeconds = 0.3f;
constexpr float kFadeOutSeconds = 0.25f;
constexpr float kPopInFrom = 0.5f;  // the late button's starting scale

// A character without a name tag gets an empty name, so its row still appears.
std::string NameOf(IProp* prop) {
    if (CharacterName* tag = prop->GetCharacterName()) return tag->Name();
    return {};
}

// Neither `rowTemplate` nor `prop` may be null; Fill checks both before calling.
void AddRow(Transform* container, const Template<CharacterStatus>* rowTemplate, IProp* prop, bool isPlayer) {
    CharacterStatus* row = Instantiate(*rowTemplate, container);
    row->Init(NameOf(prop), prop->IsAlive(), isPlayer);
}
}  // namespace

void ResultScreenParts::Fill(RectTransform* container, const Template<CharacterStatus>* rowTemplate,
                             IProp* player, const std::vector<IProp*>& bots) {
    if (!container) return;
    // Old rows are switched off first, so they are out of sight even while their destruction is
    // still pending. This runs before the template check, so a missing template leaves an empty
    // list rather than stale rows.
    for (Transform* child : container->transform()->children()) {
        child->gameObject()->SetActive(false);
        Destroy(child->gameObject());
    }
    if (!rowTemplate) return;
    // Counts the rows really made, not the entries given: a player and five bots of which one is
    // null make 5 rows, and the card is sized for 5.
    int rows = 0;
    if (player) {
        AddRow(container->transform(), rowTemplate, player, true);
        ++rows;
    }
    for (IProp* bot : bots)
        if (bot) {
            AddRow(container->transform(), rowTemplate, bot, false);
            ++rows;
        }
    FitCard(container, rows);
}

void ResultScreenParts::FitCard(RectTransform* container, int rows) {
    // The card ends below its last row, its top edge where it stands: a hunter's match lists one
    // row fewer than a hider's and would leave an empty slot at the bottom.
    RectTransform* card = container ? container->parentRect() : nullptr;
    // With no rows the formula below would still give 2 * 24 - 10 = 38 units, so an empty list
    // leaves the card as it is.
    if (!card || rows <= 0) return;
    // Padding above and below, the rows, and one gap fewer than rows: 4 rows take 48 + 4 row
    // heights + 30. The padding and gap are the constants List gives its layout group, so the two
    // stay in step.
    const float height = 2.f * kListPadding + static_cast<float>(rows) * CharacterStatus::kRowSize.y +
                         static_cast<float>(rows - 1) * kRowGap;
    const float above = 1.f - card->pivot().y;  // share of the height above the pivot
    // The top edge is worked out from the old size, so it must be read before SetSizeDelta. With a
    // centred pivot, a card at y 100 and 600 high has its top at 100 + 300 = 400; shrunk to 400
    // high it moves to 400 - 200 = 200, and the top is still at 400.
    const float top = card->anchoredPosition().y + card->sizeDelta().y * above;
    card->SetSizeDelta(Vec2(card->sizeDelta().x, height));
    card->SetAnchoredPosition(Vec2(card->anchoredPosition().x, top - height * above));
}

const Template<CharacterStatus>* ResultScreenParts::RowTemplate() {
    // Built on the first call and kept for the rest of the run, so callers may store the pointer.
    static const Template<CharacterStatus> row(CharacterStatus::kTemplateName, &CharacterStatus::Build);
    return &row;
}

std::string ResultScreenParts::WinMoreText(int wins) {
    // One win to go reads "1 more time", not "1 more times".
    return "Win " + std::to_string(wins) + (wins == 1 ? " more time" : " more times") +
           " to unlock next map!";
}

Image* ResultScreenParts::Backdrop(Transform* parent, const Color& colour) {
    Image* dim = PanelBuilder::Backdrop(parent);
    dim->SetColor(colour);
    return dim;
}

RectTransform* ResultScreenParts::Band(const char* name, Transform* parent, Edge edge) {
    RectTransform* band = UiFactory::CreateRect(name, parent);
    // One value serves as anchor and pivot: 1 is the parent's top edge, 0 its bottom. Children of
    // a top band go down with negative y, those of a bottom band up with positive y.
    const float y = edge == Edge::Top ? 1.f : 0.f;
    band->SetAnchors(Vec2(0.f, y), Vec2(1.f, y));
    band->SetPivot(Vec2(0.5f, y));
    // The anchors span the parent's width, so a size delta of 0 means exactly as wide as the
    // parent, while the height is really zero.
    band->SetSizeDelta(Vec2(0.f, 0.f));
    band->SetAnchoredPosition(Vec2(0.f));
    return band;
}

Text* ResultScreenParts::Title(Transform* parent, std::string text, const Color& colour, Vec2 position) {
    const UiStyle& style = UiStyle::Current();
    // The shade is the same text 10 units lower. It is created first so that the title is drawn
    // over it, and it takes a copy of `text`, which is moved only into the second label.
    Text* shade = PanelBuilder::Label("TitleShade", parent, text, style.fontSize.huge, Vec2(1000.f, 180.f),
                                      position + Vec2(0.f, -10.f));
    shade->SetBold(true);
    shade->SetColor(PanelBuilder::Palette::shade);
    Text* title = PanelBuilder::Label("Title", parent, std::move(text), style.fontSize.huge,
                                      Vec2(1000.f, 180.f), position);
    title->SetBold(true);
    title->SetColor(colour);
    return title;
}

void ResultScreenParts::SetTitle(Text* title, const std::string& text) {
    if (!title) return;
    title->SetText(text);
    Transform* parent = title->transform()->parent();
    // The shade is a sibling found by name, so this string must match the one in Title. A title
    // without a shade just gets its own text changed.
    if (Transform* shade = parent ? parent->Find("TitleShade") : nullptr)
        if (auto* label = shade->gameObject()->GetComponent<Text>()) label->SetText(text);
}

RectTransform* ResultScreenParts::List(Transform* parent, Vec2 position, Vec2 size) {
    const UiStyle& style = UiStyle::Current();
    Image* card = UiFactory::CreateImage("Participants", parent, Colors::FromHex(0x000000, 0.3f));
    card->rectTransform()->SetSizeDelta(size);
    card->rectTransform()->SetAnchoredPosition(position);
    card->SetCornerRadius(style.cornerRadius * 1.5f);
    card->SetRaycastTarget(false);
    // The list fills the card and is its direct child, which is what lets FitCard reach the card
    // through the container's parent.
    RectTransform* list = UiFactory::CreateStretched("List", card->transform());
    auto* column = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    column->SetPadding({kListPadding, kListPadding, kListPadding, kListPadding});
    column->SetSpacing(kRowGap);
    column->SetChildAlignment(TextAnchor::UpperCenter);
    return list;
}

ResultScreenParts::Progress ResultScreenParts::ProgressBlock(Transform* parent) {
    const UiStyle& style = UiStyle::Current();
    // Braced initialisers run left to right, so the bar is created before its caption. The caption
    // starts empty and is left for the screen to fill.
    Progress progress{LevelProgress::Build(parent, kProgressAt, kProgressWidth),
                      PanelBuilder::Label("ProgressDescription", parent, "", style.fontSize.body,
                                          Vec2(980.f, 80.f), kDescriptionAt)};
    // In full white: it stands on the dimmed world, under the confetti, not on a card.
    progress.description->SetColor(style.panel.text);
    return progress;
}

CanvasGroup* ResultScreenParts::Fade(Transform* parent) {
    Image* dim = PanelBuilder::Backdrop(parent);
    dim->gameObject()->SetName("BgFade");
    dim->SetColor(Colors::FromHex(0x07081c, 0.72f));
    dim->SetRaycastTarget(false);
    // The group's alpha multiplies the colour's own 0.72: at 1 the dim is at full strength, at 0.5
    // it is 0.36. It starts inactive and at 0, so a screen has to activate it and raise the alpha
    // to make it visible.
    auto* group = dim->gameObject()->AddComponent<CanvasGroup>();
    group->SetAlpha(0.f);
    dim->gameObject()->SetActive(false);
    return group;
}

GameObject* ResultScreenParts::AdMark(Transform* button) {
    const UiStyle& style = UiStyle::Current();
    Image* mark = UiFactory::CreateImage("AdsIcon", button, Colors::FromHex(0xff3b4e));
    RectTransform* rt = mark->rectTransform();
    // Anchored to the button's top-left corner, so the offset below holds for a button of any
    // size.
    rt->SetAnchors(Vec2(0.f, 1.f), Vec2(0.f, 1.f));
    rt->SetSizeDelta(Vec2(120.f, 70.f));
    rt->SetAnchoredPosition(Vec2(20.f, -6.f));
    mark->SetCornerRadius(24.f);
    mark->SetRaycastTarget(false);
    Text* label = PanelBuilder::Label("Label", mark->transform(), "AD", style.fontSize.small,
                                      Vec2(120.f, 70.f), Vec2(0.f));
    label->SetBold(true);
    return mark->gameObject();
}

RectTransform* ResultScreenParts::Marker(const char* name, Transform* parent, Vec2 position) {
    RectTransform* rt = UiFactory::CreateRect(name, parent);
    rt->SetSizeDelta(Vec2(0.f));
    rt->SetAnchoredPosition(position);
    return rt;
}

void ResultScreenParts::FadeInOut(UIPanel& screen) {
    GameObject* root = screen.gameObject();
    auto* anim = root->AddComponent<PanelAnim>();
    anim->animIn = AnimInType::FadeAlpha;
    anim->animOut = AnimOutType::FadeAlpha;
    anim->animInTime = kFadeInSeconds;
    anim->animOutTime = kFadeOutSeconds;
    anim->unscaleTime = true;
    // Looked up once, here, so the root must already have its CanvasGroup when this is called.
    anim->rootGraphic = root->GetComponent<CanvasGroup>();
    screen.panelAnimator = anim;
}

void ResultScreenParts::PopIn(ZEButton* button) {
    // The button must have been built with a ButtonAnim; the settings take effect the next time it
    // is shown.
    auto* anim = button->GetComponent<ButtonAnim>();
    anim->showAnimType = ShowAnimType::FromScale;
    anim->initScale = kPopInFrom;
    anim->showAnimEasingType = EasingType::OutBack;
}

void ResultScreenParts::Later(Object* owner, float seconds, std::function<void()> call) {
    // The last argument makes the call ignore the time scale, so it still fires while the game is
    // paused.
    Tweens::DelayedCall(seconds, std::move(call), true).SetTarget(owner);
}
