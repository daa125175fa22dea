#pragma once
// A timeline of tweens, intervals and callbacks, itself a tween (delay, loops, ease, callbacks
// apply to the whole). Nested tweens are owned by it and move only as it moves; a nested tween
// begins (reads its start values) when the timeline reaches it, so a tween appended after
// another starts from where that one ended. Laid out when it begins: add everything first.
// Loops of a sequence restart or yoyo (incremental counts as restart); callbacks run whenever
// the play head crosses them, either way.
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

class SequenceTween final : public TweenCore {
public:
    enum class Placement { Append, Join, Insert };

    SequenceTween();

    bool CanAdd(const char* what) const;  // false (and a warning) once it has begun
    void AddTween(Placement placement, double at, std::unique_ptr<TweenCore> tween);
    void AddInterval(double seconds);
    void AddCallback(Placement placement, double at, std::function<void()> callback);

    double Duration() const override;
    void ForEachChild(const std::function<void(TweenCore&)>& fn) override;

protected:
    void Startup() override;
    bool Render(int64_t loop, double from, double to, bool fresh, bool first) override;

private:
    struct Item {
        Placement placement = Placement::Append;
        double at = 0.0;        // Insert: seconds from the start
        double interval = 0.0;  // an interval's length
        std::unique_ptr<TweenCore> tween;
        std::function<void()> callback;
        double start = 0.0;  // laid out
        double length = 0.0;
    };
    void Layout() const;
    bool Rewind(bool toEnd, uint64_t ep);

    mutable std::vector<Item> _items;
    mutable std::vector<size_t> _order;  // items by start time, ties in the order added
    mutable bool _laidOut = false;
};
