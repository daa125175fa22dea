#pragma once
// The listener list of a UI control (a button's onClick, a slider's onValueChanged): listeners
// run in the order they were added. A listener added with an owner is dropped once that scene
// object is destroyed, so a panel that forgets to unsubscribe cannot be called after its death.
// Listeners may add or remove listeners while being called: the call works on a snapshot, and a
// listener removed during the call is not called afterwards.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

template <class... Args>
class UiEvent {
public:
    using Function = std::function<void(Args...)>;

    // Returns an id for RemoveListener; 0 (nothing added) for an empty function.
    int AddListener(Function function) { return Add(nullptr, std::move(function)); }
    int AddListener(const Object* owner, Function function) { return Add(owner, std::move(function)); }
    bool RemoveListener(int id) {
        for (auto it = _listeners.begin(); it != _listeners.end(); ++it)
            if ((*it)->id == id) {
                (*it)->removed = true;
                _listeners.erase(it);
                return true;
            }
        return false;
    }
    // Removes every listener added with this owner.
    void RemoveListeners(const Object* owner) {
        std::erase_if(_listeners,
                      [owner](const auto& l) { return l->owner == owner && (l->removed = true); });
    }
    void RemoveAllListeners() {
        for (auto& l : _listeners) l->removed = true;
        _listeners.clear();
    }
    int ListenerCount() const { return static_cast<int>(_listeners.size()); }

    void Invoke(Args... args) {
        std::erase_if(_listeners, [](const auto& l) { return l->Dead() && (l->removed = true); });
        const auto snapshot = _listeners;
        for (const auto& l : snapshot)
            if (!l->removed && !l->Dead()) l->function(args...);
    }

private:
    struct Listener {
        int id = 0;
        const Object* owner = nullptr;
        std::shared_ptr<bool> life;  // the owner's; false once it is destroyed
        Function function;
        bool removed = false;
        bool Dead() const { return life && !*life; }
    };
    int Add(const Object* owner, Function function) {
        if (!function) return 0;
        auto l = std::make_shared<Listener>();
        l->id = ++_nextId;
        l->owner = owner;
        if (owner) l->life = owner->lifeToken();
        l->function = std::move(function);
        _listeners.push_back(std::move(l));
        return _nextId;
    }
    std::vector<std::shared_ptr<Listener>> _listeners;
    int _nextId = 0;
};
