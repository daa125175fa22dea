/*
 * Turns polled input into events on scene objects, and the enabled canvases into draw commands. A
 * pointer event runs from HandlePointer through Raycast to the topmost graphic, climbs with
 * HandlerOf to an object that takes it, and reaches the components through Dispatch. Hit testing
 * and drawing share CollectDrawOrder, one reading it backwards and the other forwards, so what is
 * drawn last is hit first. Press, drag and hover live per pointer id in _pointers between calls,
 * held as Refs that are read again after handlers have run. Layout has to come before drawing,
 * which reads the finished rectangles.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Application.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IPointerHandler.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

// Sections: frame · screen · pointers · keyboard focus · hit testing · drawing

UiSystem::UiSystem(Vec2 screenPixels) : _screen(glm::max(screenPixels, Vec2(1.f))) {}

UiSystem* UiSystem::Current() { return Engine::Exists() ? Engine::Get().GetSystem<UiSystem>() : nullptr; }

// --- frame -----------------------------------------------------------------------------------

void UiSystem::EarlyUpdate() {
    if (_followWindow) {
        // Canvases follow the window; pointers arrive in the window's pixels.
        const Vec2 window(static_cast<float>(Screen::nativeWidth()),
                          static_cast<float>(Screen::nativeHeight()));
        // Comes before PollInput, so this frame's hit tests already see canvases that were given
        // the new size.
        if (window != _screen) SetScreenSize(window);
    }
    PollInput();
}

void UiSystem::LateUpdate() {
    LayoutNow();
    if (_drawEnabled) BuildDrawList(UiDrawList::Main());
}

void UiSystem::LayoutNow() {
    ApplyScreens();
    for (Canvas* c : RootCanvases()) {
        RectTransform* rt = c->rectTransform();
        LayoutRebuilder::Rebuild(rt);
        // Follows the rebuild, since layout may have moved rectangles whose Transforms have to
        // catch up.
        rt->SyncTree();
    }
}

// The input layer's frame, replayed as events: each pointer's press, its movement and its
// release, in that order (a tap within one frame is a down and an up at once).
void UiSystem::PollInput() {
    InputSystem* input = Engine::Get().GetSystem<InputSystem>();
    if (!input) return;
    bool mouseHeld = false;
    for (const Pointer& p : input->pointers()) {
        if (p.id == Pointer::kMouse) mouseHeld = true;
        if (p.down) {
            _navigator.OnPointerPressed();
            HandlePointer(p.id, PointerPhase::Down, p.pressPosition);
            // The press is sent where it began and the travel since then as a Move. A finger put
            // down at (100, 100) and now at (130, 100) has gone 30 pixels, enough to pass the
            // default drag threshold of 10 in the same frame.
            if (p.position != p.pressPosition) HandlePointer(p.id, PointerPhase::Move, p.position);
        } else if (p.delta != Vec2(0.f)) {
            HandlePointer(p.id, PointerPhase::Move, p.position);
        }
        if (p.up) HandlePointer(p.id, PointerPhase::Up, p.position);
    }
    const Vec2 mouse = input->mousePosition();
    // Keeps hover alive while the pointer list has no mouse entry. When it has one, the loop above
    // has already sent the mouse's movement.
    if (!mouseHeld && mouse != _lastMouse) HandlePointer(Pointer::kMouse, PointerPhase::Move, mouse);
    _lastMouse = mouse;

    // Tested after the pointers, so a focus change caused by a press counts in this frame. While a
    // field has the focus the navigator is not updated, and the keys below go to the field alone.
    if (!_focused) {
        _navigator.Update(*this, *input);
        return;
    }
    // Text goes in ahead of the editing keys, so a letter and Return arriving in one frame enter
    // the letter first. The keys themselves are handled in the table's order, not in the order
    // they were pressed.
    if (!input->inputString().empty()) HandleTextInput(input->inputString());
    static constexpr std::pair<KeyCode, UiKey> kKeys[] = {
        {KeyCode::Backspace, UiKey::Backspace}, {KeyCode::Delete, UiKey::Delete},
        {KeyCode::Return, UiKey::Return},       {KeyCode::Escape, UiKey::Escape},
        {KeyCode::LeftArrow, UiKey::Left},      {KeyCode::RightArrow, UiKey::Right},
        {KeyCode::Home, UiKey::Home},           {KeyCode::End, UiKey::End},
    };
    for (const auto& [code, key] : kKeys)
        if (input->GetKeyDown(code)) HandleKey(key);
}

// --- screen ----------------------------------------------------------------------------------

Vec2 UiSystem::FromScenePixels(Vec2 scenePixels) const {
    // At least 1 on each axis, which keeps the division below defined. With a 540 x 960 scene on a
    // 1080 x 1920 UI screen, the point (270, 480) becomes (540, 960).
    const Vec2 scene(static_cast<float>(std::max(1, Screen::width())),
                     static_cast<float>(std::max(1, Screen::height())));
    return scenePixels * _screen / scene;
}

Vec2 UiSystem::SceneToUi(Vec2 scenePixels) {
    const UiSystem* ui = Current();
    return ui ? ui->FromScenePixels(scenePixels) : scenePixels;
}

void UiSystem::SetScreenSize(Vec2 pixels) {
    // A window that reports zero size becomes 1 x 1, so later code has no empty screen to deal
    // with.
    _screen = glm::max(pixels, Vec2(1.f));
    ApplyScreens();
}

std::vector<Canvas*> UiSystem::RootCanvases() const {
    std::vector<Canvas*> roots;
    for (Canvas* c : Canvas::Enabled())
        if (c->isRootCanvas()) roots.push_back(c);
    // Equal sorting orders fall back on the instance id, so the result does not depend on the
    // order in which Canvas::Enabled() lists them.
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
        return a->GetInstanceID() < b->GetInstanceID();
    });
    return roots;
}

void UiSystem::ApplyScreens() {
    for (Canvas* c : Canvas::Enabled()) c->ApplyScreen(_screen);
}

// --- pointers --------------------------------------------------------------------------------

namespace {
// Gathers the active, enabled components on one object whose event mask has this bit. They are
// returned as Refs, not plain pointers, because the handlers run later and one may destroy
// another. A null object gives an empty list.
std::vector<Ref<Component>> HandlersOn(GameObject* go, uint32_t event) {
    std::vector<Ref<Component>> out;
    if (!go) return out;
    for (const auto& c : go->components()) {
        auto* h = dynamic_cast<IPointerHandler*>(c.get());
        if (h && (h->PointerEvents() & event) && c->isActiveAndEnabled()) out.emplace_back(c.get());
    }
    return out;
}

// Expects a single event bit; a mask of several bits matches no case and calls nothing.
void Call(IPointerHandler* h, uint32_t event, PointerEventData& d) {
    switch (event) {
        case kPointerDown:
            h->OnPointerDown(d);
            break;
        case kPointerUp:
            h->OnPointerUp(d);
            break;
        case kPointerClick:
            h->OnPointerClick(d);
            break;
        case kPointerEnter:
            h->OnPointerEnter(d);
            break;
        case kPointerExit:
            h->OnPointerExit(d);
            break;
        case kInitializePotentialDrag:
            h->OnInitializePotentialDrag(d);
            break;
        case kBeginDrag:
            h->OnBeginDrag(d);
            break;
        case kDrag:
            h->OnDrag(d);
            break;
        case kEndDrag:
            h->OnEndDrag(d);
            break;
        case kScroll:
            h->OnScroll(d);
            break;
        default:
            break;
    }
}

bool IsAncestorOf(const GameObject* a, const GameObject* b) {
    return a && b && b->transform()->IsChildOf(a->transform());
}
}  // namespace

// Uses the same filter as Dispatch, so the object returned has at least one component to call at
// that moment. An object whose handlers are all disabled is passed over, and a parent may take the
// event instead.
GameObject* UiSystem::HandlerOf(GameObject* start, uint32_t event) {
    for (Transform* t = start ? start->transform() : nullptr; t; t = t->parent())
        if (!HandlersOn(t->gameObject(), event).empty()) return t->gameObject();
    return nullptr;
}

void UiSystem::Fill(PointerState& s, GameObject* hit) {
    s.data.hit = hit;
    s.data.pointerPress = s.press.get();
    s.data.pointerDrag = s.drag.get();
}

void UiSystem::Dispatch(PointerState& s, GameObject* go, uint32_t event) {
    // Handlers are taken first: one of them may deactivate or destroy the object.
    for (const Ref<Component>& ref : HandlersOn(go, event)) {
        Component* c = ref.get();
        // Checked again for each handler, since an earlier one in this loop may have destroyed or
        // disabled it. The press and drag objects are refreshed below for the same reason.
        if (!c || !c->isActiveAndEnabled()) continue;
        s.data.pointerPress = s.press.get();
        s.data.pointerDrag = s.drag.get();
        Call(dynamic_cast<IPointerHandler*>(c), event, s.data);
    }
}

GameObject* UiSystem::DispatchUp(PointerState& s, GameObject* start, uint32_t event) {
    GameObject* target = HandlerOf(start, event);
    if (target) Dispatch(s, target, event);
    return target;
}

// Leaves the objects between the old target and the ancestor both share, then enters the
// ones down to the new target.
void UiSystem::SetHover(PointerState& s, GameObject* target) {
    GameObject* old = s.enter.get();
    if (old == target) return;
    // Moving from button A to button B inside one panel makes the panel the common ancestor: A
    // gets the exit, B the enter, and the panel hears nothing. With no new target there is no
    // common ancestor, and the exits run up to the root.
    GameObject* common = nullptr;
    for (Transform* t = old ? old->transform() : nullptr; t && target; t = t->parent())
        if (IsAncestorOf(t->gameObject(), target)) {
            common = t->gameObject();
            break;
        }
    for (Transform* t = old ? old->transform() : nullptr; t && t->gameObject() != common; t = t->parent())
        Dispatch(s, t->gameObject(), kPointerExit);
    s.enter = target;
    // Gathered before any enter handler runs. The list is built from the target upwards and sent
    // in that order, so a child is entered before its parent.
    std::vector<GameObject*> entering;
    for (Transform* t = target ? target->transform() : nullptr; t && t->gameObject() != common;
         t = t->parent())
        entering.push_back(t->gameObject());
    for (GameObject* go : entering) Dispatch(s, go, kPointerEnter);
}

void UiSystem::ProcessMove(PointerState& s) {
    GameObject* drag = s.drag.get();
    if (!s.down || !drag) return;
    PointerEventData& d = s.data;
    if (!d.dragging) {
        // Distance is measured straight from the press point: at a threshold of 10, an offset of
        // (6, 8) has length 10 and starts the drag. Once dragging is set this test is skipped, so
        // moving back near the start does not end the drag.
        const bool far = glm::length(d.position - d.pressPosition) >= _dragThreshold;
        if (d.useDragThreshold && !far) return;
        Dispatch(s, drag, kBeginDrag);
        d.dragging = true;
    }
    // Once another object drags, the press is over: no click at the release.
    if (s.press.get() != drag) {
        // Typical of a button inside a scrolling list: the list takes over and the button gets its
        // release now. The event goes out before press is reset, so its data still names the
        // button. If the same object is pressed and dragged, its press stays and a click remains
        // possible.
        if (GameObject* press = s.press.get()) Dispatch(s, press, kPointerUp);
        d.eligibleForClick = false;
        s.press.Reset();
    }
    // Read again because the begin-drag or release handlers may have destroyed the dragged object.
    if (GameObject* still = s.drag.get()) Dispatch(s, still, kDrag);
}

UiSystem::PointerResult UiSystem::HandlePointer(int pointerId, PointerPhase phase, Vec2 position) {
    PointerState& s = _pointers[pointerId];
    PointerEventData& d = s.data;
    d.pointerId = pointerId;
    // A pointer's first event has no earlier position to compare with, so its delta is zero. A
    // touch loses its state on release, so a reused id starts here afresh.
    d.delta = s.hasPosition ? position - d.position : Vec2(0.f);
    d.position = position;
    s.hasPosition = true;
    PointerResult result;
    GameObject* hit = Raycast(position);
    result.hit = hit;
    Fill(s, hit);
    // The mouse's id is negative. kQueryPointer counts as a touch, so its hover and state are also
    // dropped at the release.
    const bool touch = pointerId >= 0;

    if (phase == PointerPhase::Down && s.down) phase = PointerPhase::Move;  // a second down: the same press
    switch (phase) {
        case PointerPhase::Down: {
            SetHover(s, hit);
            s.down = true;
            d.pressPosition = position;
            d.delta = Vec2(0.f);
            d.eligibleForClick = true;
            d.useDragThreshold = true;
            d.dragging = false;
            s.press.Reset();
            s.drag.Reset();
            GameObject* pressed = HandlerOf(hit, kPointerDown);
            // Lets an object that handles only clicks hold the press, though it then gets no down
            // event. A down handler anywhere above the hit wins over a nearer object that handles
            // only clicks.
            if (!pressed) pressed = HandlerOf(hit, kPointerClick);
            // A press anywhere but on the focused field ends its edit.
            if (InputField* f = _focused.get(); f && (!pressed || pressed != f->gameObject()))
                f->DeactivateInputField();
            // Stored before the dispatch, which copies it into the event data the handlers see.
            s.press = pressed;
            if (pressed) Dispatch(s, pressed, kPointerDown);
            s.drag = HandlerOf(hit, kDrag);
            if (GameObject* drag = s.drag.get()) Dispatch(s, drag, kInitializePotentialDrag);
            // Taken from the Ref, so it is null if a handler destroyed the pressed object.
            result.pressed = s.press.get();
            break;
        }
        case PointerPhase::Move:
            // A touch that is not down has no hover; the mouse has one at all times.
            if (!touch || s.down) SetHover(s, hit);
            ProcessMove(s);
            break;
        case PointerPhase::Up:
        case PointerPhase::Cancel: {
            if (!s.down) break;
            // Travel up to the release point still counts, so a quick flick can begin its drag
            // here and lose its click to the object that drags.
            ProcessMove(s);
            GameObject* press = s.press.get();
            if (press) Dispatch(s, press, kPointerUp);
            // The release climbs from its own hit. Letting go over an icon inside the pressed
            // button still reaches the button and clicks; letting go beside it does not. Cancel
            // sends the release without a click.
            GameObject* clickTarget = HandlerOf(hit, kPointerClick);
            if (phase == PointerPhase::Up && press && press == clickTarget && d.eligibleForClick &&
                press->activeInHierarchy()) {
                Dispatch(s, press, kPointerClick);
                result.clicked = press;
            }
            // Sent only if the drag had really begun. The dragging flag is cleared afterwards, so
            // the release, click and end-drag handlers can still see that this was a drag.
            if (GameObject* drag = s.drag.get(); drag && d.dragging) Dispatch(s, drag, kEndDrag);
            s.down = false;
            d.dragging = false;
            d.eligibleForClick = false;
            s.press.Reset();
            s.drag.Reset();
            if (touch || phase == PointerPhase::Cancel) SetHover(s, nullptr);
            // Both s and d refer into this entry, so nothing may use them after the erase.
            if (touch) _pointers.erase(pointerId);
            break;
        }
    }
    return result;
}

void UiSystem::HandleScroll(Vec2 position, Vec2 delta) {
    // A throwaway state: scrolling leaves the mouse's stored press, drag and hover alone, and the
    // handlers see no pressed object.
    PointerState s;
    s.data.position = position;
    s.data.scrollDelta = delta;
    s.data.pointerId = Pointer::kMouse;
    GameObject* hit = Raycast(position);
    Fill(s, hit);
    DispatchUp(s, hit, kScroll);
}

bool UiSystem::IsPointerDown(int pointerId) const {
    auto it = _pointers.find(pointerId);
    return it != _pointers.end() && it->second.down;
}

// --- keyboard focus --------------------------------------------------------------------------

void UiSystem::SetFocusedField(InputField* field) {
    InputField* old = _focused.get();
    if (old == field) return;
    // Switched before either field is told, so focusedField() already names the new one during
    // both calls, and calling back in with the same field returns at once.
    _focused = field;
    if (old) old->DeactivateInputField();
    if (field) field->ActivateInputField();
}

void UiSystem::HandleTextInput(std::string_view utf8) {
    if (InputField* f = _focused.get()) f->InsertText(utf8);
}

void UiSystem::HandleKey(UiKey key) {
    if (InputField* f = _focused.get()) f->HandleKey(key);
}

// --- hit testing -----------------------------------------------------------------------------

namespace {
// One canvas's separately sorted part of the draw order, with the clip in force where it was
// entered. The clip has meaning only while clipped is true.
struct Batch {
    Canvas* canvas;
    Transform* root;
    bool clipped;
    Rect clip;
};

// Adds an object's own graphics before walking its children, so children draw over their parent
// and later siblings over earlier ones. An inactive object ends the walk for everything below it.
void Walk(Transform* t, const Batch& batch, bool clipped, Rect clip, float scale,
          std::vector<UiSystem::DrawItem>& items, std::vector<Batch>& nested) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy()) return;
    // The batch's own root is exempt; otherwise a canvas that overrides sorting would queue itself
    // again without end.
    if (t != batch.root) {
        if (auto* c = go->GetComponent<Canvas>()) {
            if (!c->enabled()) return;
            // Such a canvas is put off to a batch of its own and takes the current clip along. A
            // nested canvas that does not override is walked in place and keeps the outer canvas's
            // scale.
            if (c->overrideSorting()) {
                nested.push_back({c, t, clipped, clip});
                return;
            }
        }
    }
    // Negative means not looked up yet, so the groups above are consulted once per object, and
    // only if it has an active graphic.
    float alpha = -1.f;
    for (const auto& comp : go->components()) {
        auto* g = dynamic_cast<Graphic*>(comp.get());
        if (!g || !g->isActiveAndEnabled()) continue;
        if (alpha < 0.f) alpha = CanvasGroup::AlphaAt(go);
        items.push_back({g, alpha, clipped, clip, scale});
    }
    // Comes after the object's own graphics, so a mask clips its children but not itself. Nested
    // masks intersect: a clip spanning 0 to 100 and a mask from 50 to 150 leave 50 to 100.
    if (auto* mask = go->GetComponent<RectMask>(); mask && mask->enabled()) {
        auto* rt = go->GetComponent<RectTransform>();
        if (rt) {
            const Rect r = rt->ScreenRect();
            clip = clipped ? clip.Intersect(r) : r;
            clipped = true;
        }
    }
    for (Transform* child : t->children()) Walk(child, batch, clipped, clip, scale, items, nested);
}
}  // namespace

std::vector<UiSystem::DrawItem> UiSystem::CollectDrawOrder() const {
    struct Done {
        int order;
        std::vector<DrawItem> items;
    };
    std::vector<Done> batches;
    // Depth first, so a nested canvas follows its parent until the sort by order.
    auto run = [&](auto& self, const Batch& b) -> void {
        std::vector<Batch> nested;
        Done done{b.canvas->sortingOrder(), {}};
        Walk(b.root, b, b.clipped, b.clip, b.canvas->scaleFactor(), done.items, nested);
        batches.push_back(std::move(done));
        for (const Batch& n : nested) self(self, n);
    };
    for (Canvas* c : RootCanvases()) run(run, {c, c->transform(), false, {}});
    // A parent of order 0 with nested canvases of order 5 and -1 gives -1, 0, 5. The sort has to
    // be stable: at equal orders a nested canvas stays after its parent, and the roots keep their
    // order by id.
    std::stable_sort(batches.begin(), batches.end(),
                     [](const Done& a, const Done& b) { return a.order < b.order; });
    std::vector<DrawItem> out;
    for (Done& b : batches) out.insert(out.end(), b.items.begin(), b.items.end());
    return out;
}

std::vector<GameObject*> UiSystem::RaycastAll(Vec2 screen) const {
    std::vector<GameObject*> out;
    const int ignoreRaycast = LayerMask::NameToLayer("Ignore Raycast");
    const int killCam = LayerMask::NameToLayer("Kill Cam");
    const auto items = CollectDrawOrder();
    // Walks back to front in reverse, giving the topmost first. Results are per graphic, so an
    // object with two matching graphics appears twice.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        const Graphic* g = it->graphic;
        GameObject* go = g->gameObject();
        // A graphic that fails a test is only skipped, so the pointer passes through it to
        // whatever lies beneath.
        if (!g->raycastTarget()) continue;
        if (go->layer() == ignoreRaycast || (killCam >= 0 && go->layer() == killCam)) continue;
        if (it->clipped && !it->clip.Contains(screen)) continue;
        if (!CanvasGroup::BlocksRaycastsAt(go)) continue;
        if (!g->Raycast(screen)) continue;
        out.push_back(go);
    }
    return out;
}

GameObject* UiSystem::Raycast(Vec2 screen) const {
    const auto all = RaycastAll(screen);
    return all.empty() ? nullptr : all.front();
}

// --- drawing ---------------------------------------------------------------------------------

namespace {
Color Multiply(const Color& a, const Color& b) { return a * b; }

std::string Hex(const Color& c) {
    // Clamping keeps each channel to two digits, which the buffer needs: one hash, eight digits
    // and the terminator fill its 10 bytes. An alpha of 0.6 gives 153, written 99.
    auto byte = [](float v) { return static_cast<unsigned>(Mathf::Clamp01(v) * 255.f + 0.5f); };
    char buf[10];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", byte(c.x), byte(c.y), byte(c.z), byte(c.w));
    return buf;
}

// The draw list reads colour tags only: the label's text is written again from its parsed
// spans, with each tag's alpha carrying the label's and its groups' fade.
std::string ColourMarkup(const Text& text, float alpha) {
    const auto& parsed = text.parsed();
    std::string out;
    for (const RichText::Span& s : parsed.spans) {
        const std::string_view run = std::string_view(parsed.visible).substr(s.begin, s.end - s.begin);
        // Runs without a colour of their own take the colour passed to the draw list, which
        // already includes the fade. A tagged run needs it multiplied in: an opaque tag at alpha
        // 0.5 ends in 80.
        if (!s.color) {
            out.append(run);
            continue;
        }
        Color c = *s.color;
        c.w *= alpha;
        out += "<color=" + Hex(c) + ">";
        out.append(run);
        out += "</color>";
    }
    return out;
}

void EmitImage(UiDrawList& list, const Image& image, const Rect& rect, const Color& colour, float scale) {
    // Scaled from canvas units to pixels, then held to half the shorter side. A radius of 32 at
    // scale 2 is 64, but on a 100 x 60 rectangle it becomes 30.
    const float radius = std::min(image.cornerRadius() * scale, std::min(rect.width, rect.height) * 0.5f);
    const std::string& sprite = image.sprite();
    if (image.type() != Image::Type::Filled) {
        if (!sprite.empty())
            list.Image(rect, colour, ::FillMethod::Horizontal, 1.f, 0, true, radius, sprite);
        else if (radius > 0.f)
            list.RoundedRect(rect, radius, colour);
        else
            list.Rect(rect, colour);
        return;
    }
    using M = Image::FillMethod;
    switch (image.fillMethod()) {
        case M::Horizontal:
            list.Image(rect, colour, ::FillMethod::Horizontal, image.fillAmount(), image.fillOrigin(),
                       image.fillClockwise(), radius, sprite);
            break;
        case M::Vertical:
            list.Image(rect, colour, ::FillMethod::Vertical, image.fillAmount(), image.fillOrigin(),
                       image.fillClockwise(), radius, sprite);
            break;
        default: {
            // The draw list fills dials from the top (0) or the bottom (1) only; quarter and
            // half dials are drawn as full ones.
            const int origin = image.fillMethod() == M::Radial360 &&
                                       image.fillOrigin() == static_cast<int>(Image::Origin360::Bottom)
                                   ? 1
                                   : 0;
            list.Image(rect, colour, ::FillMethod::Radial360, image.fillAmount(), origin,
                       image.fillClockwise(), radius, sprite);
            break;
        }
    }
}
}  // namespace

namespace {
constexpr float kMinDrawnFontSize = 0.5f;  // pixels; a label scaled below this is not drawn
constexpr float kTurnedPixels = 0.05f;     // a side this far off its axis makes an image turned
}  // namespace

void UiSystem::BuildDrawList(UiDrawList& list) const {
    for (const DrawItem& item : CollectDrawOrder()) {
        const Graphic* g = item.graphic;
        Color colour = Multiply(g->color(), g->tint());
        colour.w *= item.alpha;
        // Skips before the clip is pushed. Between PushClip and PopClip the loop body must not
        // leave early, or the clip stack would lose its balance.
        if (colour.w <= 0.f) continue;
        const Rect rect = g->rectTransform()->ScreenRect();
        if (item.clipped) list.PushClip(item.clip);
        if (const auto* image = dynamic_cast<const Image*>(g)) {
            // A plain image turned off the axes (an arrow's diamond) keeps its own outline; its
            // bounds alone would draw a larger, upright square. Its corners stay sharp.
            const auto corners = g->rectTransform()->GetWorldCorners();
            const Vec3 side = corners[1] - corners[0];
            // An upright side, or one turned by 90 degrees, has one component near zero. At 45
            // degrees a side of 100 pixels is about (71, 71), so both pass the limit.
            const bool turned = std::min(std::abs(side.x), std::abs(side.y)) > kTurnedPixels;
            if (turned && image->sprite().empty() && image->type() != Image::Type::Filled)
                list.Polygon({Vec2(corners[0]), Vec2(corners[1]), Vec2(corners[2]), Vec2(corners[3])},
                             colour);
            else
                EmitImage(list, *image, rect, colour, item.scaleFactor);
        } else if (const auto* text = dynamic_cast<const Text*>(g)) {
            const auto& layout = text->layout();
            // Converts by number, so the two enums have to list their values in the same order.
            const auto align = static_cast<TextAlign>(static_cast<int>(text->alignment()));
            // A label scaled by its transforms (a title popping in) draws its glyphs scaled too.
            const float localHeight = g->rectTransform()->rect().height;
            // Divides the height on screen by the height the canvas scale alone would give. A
            // label 50 units high at scale 2 should cover 100 pixels; if it covers 50, the factor
            // is 0.5 and a font size of 40 is drawn at 40 pixels. A zero height counts as
            // unscaled.
            const float ownScale = localHeight > 0.f ? rect.height / (localHeight * item.scaleFactor) : 1.f;
            const float fontSize = layout.fontSize * item.scaleFactor * ownScale;
            if (fontSize >= kMinDrawnFontSize) {
                if (text->richText())
                    list.Text(rect, ColourMarkup(*text, colour.w), fontSize, colour, align, text->wrap(),
                              true);
                else
                    list.Text(rect, text->text(), fontSize, colour, align, text->wrap(), false);
            }
        }
        if (item.clipped) list.PopClip();
    }
    // Comes after the loop, so the frame lies on top and no item's clip cuts it.
    DrawFocusFrame(list);
}

void UiSystem::DrawFocusFrame(UiDrawList& list) const {
    Rect r;
    if (!_navigator.FocusRect(r)) return;
    // On a screen 1920 pixels high this is 6 * 1.92, about 11.5 pixels; small screens still get 2.
    const float w = std::max(2.f, kFocusFrameWidth * _screen.y / 1000.f);
    // The four bars lie just outside the rectangle. The bottom and top ones reach past both ends
    // to cover the corners, while the side bars have only its height, so none overlap.
    list.Rect(Rect{r.x - w, r.y - w, r.width + 2.f * w, w}, kFocusFrameColour);
    list.Rect(Rect{r.x - w, r.y + r.height, r.width + 2.f * w, w}, kFocusFrameColour);
    list.Rect(Rect{r.x - w, r.y, w, r.height}, kFocusFrameColour);
    list.Rect(Rect{r.x + r.width, r.y, w, r.height}, kFocusFrameColour);
}
