#pragma once
// A multicast callback as the outside SDKs expose them: handlers are added (and removed by the
// token Add gave) and run in the order added. Invoke works on a copy, so a handler may add or
// remove handlers while it runs.
#include <functional>
#include <utility>
#include <vector>

template <class... Args>
class SdkEvent {
public:
    using Handler = std::function<void(Args...)>;

    int Add(Handler handler) {
        _handlers.emplace_back(++_lastToken, std::move(handler));
        return _lastToken;
    }
    void Remove(int token) {
        std::erase_if(_handlers, [token](const auto& entry) { return entry.first == token; });
    }
    void Clear() { _handlers.clear(); }
    bool Empty() const { return _handlers.empty(); }

    void Invoke(Args... args) const {
        const auto handlers = _handlers;
        for (const auto& entry : handlers)
            if (entry.second) entry.second(args...);
    }

private:
    std::vector<std::pair<int, Handler>> _handlers;
    int _lastToken = 0;
};
