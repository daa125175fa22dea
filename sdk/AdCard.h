#pragma once
// What a full-screen ad of the stand-in services looks like: a card over everything (the game's
// loading overlay included) with the kind of ad, a countdown of the seconds left and a "Close"
// control. It counts down on real time, so a paused or slowed game does not stretch an ad, and
// it ends by itself when the countdown reaches 0 (watched to the end) or when Close is pressed
// (closed early). The object ("AdCard") survives scene loads and is gone once the ad ends.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Text;

class AdCard final : public Component {
public:
    static constexpr int kSortingOrder = 30000;  // above every layer of the game's UI

    // watchedToEnd: true when the countdown ran out, false when closed early.
    using Finished = std::function<void(bool watchedToEnd)>;
    static Ref<AdCard> Show(const std::string& kind, float seconds, Finished finished);
    static Ref<AdCard> Current() { return _current; }

    float remaining() const { return _remaining; }
    void Close() { Finish(false); }

    void Update() override;
    void OnDestroy() override;

private:
    void Finish(bool watchedToEnd);
    void ShowRemaining();

    static inline Ref<AdCard> _current;
    Finished _finished;
    float _remaining = 0.f;
    int _shownSeconds = -1;
    Ref<Text> _countdown;
    bool _done = false;
};

// The bottom banner of the stand-in mediation: a strip along the lower edge, shown and hidden by
// the SDK. It lets pointers through to the game beneath: the game lays nothing out around it.
class BannerStrip final : public Component {
public:
    static Ref<BannerStrip> Create(float height);
    void SetShown(bool shown);
    bool shown() const;
};
