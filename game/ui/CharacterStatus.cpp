/*
 * Builds a result row and fills it for one character. Build creates the background, name label and
 * badge and stores the pictures for the possible states; Init then picks among these, so it has to
 * come after Build for the colours and captions to be set.
 */
#include "game/ui/CharacterStatus.h"

#include "engine/ui/LayoutElement.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"
#include "game/ui/PanelBuilder.h"

namespace {
constexpr Vec2 kRowSize = CharacterStatus::kRowSize;
constexpr Vec2 kBadgeSize(220.f, 60.f);
}  // namespace

void CharacterStatus::Init(const std::string& characterName, bool isAlive, bool isPlayer) {
    if (nameText) nameText->SetText(characterName);
    // The player test comes first, so a caught player keeps the player background and the badge
    // alone tells the outcome.
    Paint(bg.get(), isPlayer ? bgPlayer : isAlive ? bgAlive : bgDead);
    const Picture& icon = isAlive ? iconAlive : iconDead;
    Paint(status.get(), icon);
    if (statusCaption) statusCaption->SetText(icon.caption);
}

void CharacterStatus::Paint(Image* image, const Picture& picture) {
    // Applies the tint alone; Init sets the caption.
    if (image) image->SetColor(picture.colour);
}

CharacterStatus* CharacterStatus::Build(GameObject& root) {
    const UiStyle& style = UiStyle::Current();
    using P = PanelBuilder::Palette;
    RectTransform* rt = RectTransform::Of(&root);
    rt->SetSizeDelta(kRowSize);
    auto* element = root.AddComponent<LayoutElement>();
    element->preferredWidth = kRowSize.x;
    element->preferredHeight = kRowSize.y;
    auto* row = root.AddComponent<CharacterStatus>();
    row->bgAlive = {Colors::FromHex(0x3a3d78), ""};
    row->bgDead = {Colors::FromHex(0x24253f), ""};
    row->bgPlayer = {Colors::FromHex(0x5b4a1c), ""};
    row->iconAlive = {P::green, "SAFE"};
    row->iconDead = {Colors::FromHex(0xe5484d), "CAUGHT"};

    Image* bg = root.AddComponent<Image>();
    bg->SetCornerRadius(kRowSize.y * 0.5f);
    bg->SetRaycastTarget(false);
    row->bg = bg;

    // The name box is 860 - 220 - 90 = 550 wide with its centre at -115, so it spans -390 to 160
    // from the row's centre.
    row->nameText = PanelBuilder::Label(
        "Name", root.transform(), "", style.fontSize.body, Vec2(kRowSize.x - kBadgeSize.x - 90.f, kRowSize.y),
        Vec2(-(kBadgeSize.x + 30.f) * 0.5f + 10.f, 0.f), TextAnchor::MiddleLeft);
    row->nameText->SetRichText(false);  // names are data: no markup

    Image* badge = UiFactory::CreateImage("Status", root.transform(), P::green);
    badge->rectTransform()->SetSizeDelta(kBadgeSize);
    // The centre lies at 430 - 110 - 16 = 304, so the badge spans 194 to 414: 16 units in from the
    // right edge and clear of the name box, which ends at 160.
    badge->rectTransform()->SetAnchoredPosition(Vec2(kRowSize.x * 0.5f - kBadgeSize.x * 0.5f - 16.f, 0.f));
    badge->SetCornerRadius(kBadgeSize.y * 0.5f);
    badge->SetRaycastTarget(false);
    row->status = badge;
    row->statusCaption =
        PanelBuilder::Label("Caption", badge->transform(), "", style.fontSize.small, kBadgeSize, Vec2(0.f));
    row->statusCaption->SetBold(true);
    return row;
}
