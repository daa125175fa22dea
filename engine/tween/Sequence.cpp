/*
 * Adds tweens, intervals and callbacks to a sequence through a handle. Each call first asks
 * Timeline for the live SequenceTween; if there is none or it refuses, nothing is added, but the
 * handle is still returned so that a chain of calls goes on.
 */
#include "engine/tween/Sequence.h"

#include "engine/core/Log.h"
#include "engine/tween/SequenceTween.h"
#include "engine/tween/TweenManager.h"

// A handle with serial 0 gives null silently; one with a nonzero serial whose core is not a
// SequenceTween also logs a warning.
SequenceTween* Sequence::Timeline(const char* what) const {
    auto* seq = dynamic_cast<SequenceTween*>(Core());
    if (!seq) {
        if (_serial != 0)
            Log::Warning(std::string("Sequence ") + what + ": the sequence has ended; nothing added");
        return nullptr;
    }
    return seq->CanAdd(what) ? seq : nullptr;
}

Sequence& Sequence::Place(int placement, float at, Tween tween, const char* what) {
    SequenceTween* seq = Timeline(what);
    if (!seq) return *this;
    // TakeForNesting hands over ownership of the tween, which then passes to the sequence; an
    // empty result adds nothing. Timeline is checked before this, so a sequence that cannot be
    // added to does not take the tween.
    if (auto owned = TweenManager::Get().TakeForNesting(tween.serial(), seq))
        seq->AddTween(static_cast<SequenceTween::Placement>(placement), at, std::move(owned));
    return *this;
}

Sequence& Sequence::Append(Tween tween) {
    return Place(static_cast<int>(SequenceTween::Placement::Append), 0.f, tween, "Append");
}
Sequence& Sequence::Join(Tween tween) {
    return Place(static_cast<int>(SequenceTween::Placement::Join), 0.f, tween, "Join");
}
Sequence& Sequence::Insert(float atSeconds, Tween tween) {
    return Place(static_cast<int>(SequenceTween::Placement::Insert), atSeconds, tween, "Insert");
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (SequenceTween* seq = Timeline("AppendInterval")) seq->AddInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (SequenceTween* seq = Timeline("AppendCallback"))
        seq->AddCallback(SequenceTween::Placement::Append, 0.0, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (SequenceTween* seq = Timeline("InsertCallback"))
        seq->AddCallback(SequenceTween::Placement::Insert, atSeconds, std::move(callback));
    return *this;
}
