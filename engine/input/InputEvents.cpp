#include "engine/input/InputEvents.h"

#include "engine/core/EngineScoped.h"

namespace {
std::vector<InputEvent>& Queue() {
    static std::vector<InputEvent> queue;
    static const bool scoped = EngineScoped::ResetAtEngineEnd([] { queue.clear(); });
    (void)scoped;
    return queue;
}
// A frame's worth of events is small; a queue nobody reads (a tool's window) must not grow forever.
constexpr size_t kMaxPending = 4096;
}  // namespace

void InputEvents::Push(InputEvent event) {
    auto& q = Queue();
    if (q.size() >= kMaxPending) q.erase(q.begin(), q.begin() + static_cast<std::ptrdiff_t>(q.size() / 2));
    q.push_back(std::move(event));
}

std::vector<InputEvent> InputEvents::Take() {
    std::vector<InputEvent> out;
    out.swap(Queue());
    return out;
}

const std::vector<InputEvent>& InputEvents::Pending() { return Queue(); }
void InputEvents::Clear() { Queue().clear(); }
