#pragma once
// A typed multicast event with no argument (Relay<>) or one (Relay<bool>, Relay<Skin>...).
// Listeners are (object, member function) pairs, so equal registrations can be told apart and
// refused; a plain function can be registered under an explicit key instead. Dispatch runs
// synchronously, newest listener first; an exception from a listener leaves Dispatch and the
// older listeners are not called for that dispatch.
//
// Changes during a dispatch: a listener may remove itself or others (each remaining one is
// still called once); one added during a dispatch is first called by the next one. A listener
// bound to a scene Object that has been destroyed is dropped when the walk reaches it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

template <class... Args>
class Relay {
    static_assert(sizeof...(Args) <= 1, "a relay carries no argument or one");

public:
    using Function = std::function<void(Args...)>;

    // Refused (false) when an equal listener is already registered, unless duplicates are
    // allowed; every registration of the game refuses them.
    template <class C, class M>
    requires std::is_member_function_pointer_v<M>
    bool AddListener(C* object, M method, bool allowDuplicates = false) {
        return Add(_persistent, Bind(object, method), allowDuplicates);
    }
    bool AddListener(const void* key, Function function, bool allowDuplicates = false) {
        return Add(_persistent, Bind(key, std::move(function)), allowDuplicates);
    }
    // One-shot: removed just before its first call.
    template <class C, class M>
    requires std::is_member_function_pointer_v<M>
    bool AddOnce(C* object, M method, bool allowDuplicates = false) {
        return Add(_oneShot, Bind(object, method), allowDuplicates);
    }
    bool AddOnce(const void* key, Function function, bool allowDuplicates = false) {
        return Add(_oneShot, Bind(key, std::move(function)), allowDuplicates);
    }

    // Removes the oldest equal persistent listener; false when there is none.
    template <class C, class M>
    requires std::is_member_function_pointer_v<M>
    bool RemoveListener(C* object, M method) { return Remove(Bind(object, method)); }
    bool RemoveListener(const void* key) { return Remove(Bind(key, Function())); }

    void RemoveAll(bool removePersistentListeners = true, bool removeOneTimeListeners = true) {
        if (removePersistentListeners) _persistent.clear();
        if (removeOneTimeListeners) _oneShot.clear();
    }

    void Dispatch(const Args&... args) {
        const uint64_t newest = _nextSeq;  // listeners added from here on wait for the next one
        Walk(_persistent, newest, false, args...);
        Walk(_oneShot, newest, true, args...);
    }

    int ListenerCount() const { return static_cast<int>(_persistent.size()); }
    int OneShotCount() const { return static_cast<int>(_oneShot.size()); }

private:
    // Member function pointers have no common type: they are compared by type and bytes (the
    // Itanium ABI gives one representation per function, virtual ones included).
    using MethodBytes = std::array<std::byte, 2 * sizeof(void*)>;

    struct Listener {
        const void* object = nullptr;  // the bound object, or the key of a plain function
        std::type_index methodType = typeid(void);
        MethodBytes method{};
        std::shared_ptr<bool> life;  // set for scene Objects: false once destroyed
        void (*invoke)(const Listener&, const Args&...) = nullptr;
        std::shared_ptr<Function> function;  // plain functions only
        uint64_t seq = 0;                    // registration order, unique per relay

        bool SameAs(const Listener& other) const {
            // The life token makes a new object at a dead one's address a different listener.
            return object == other.object && methodType == other.methodType && method == other.method &&
                   life == other.life;
        }
        bool Dead() const { return life && !*life; }
    };

    template <class C, class M>
    static Listener Bind(C* object, M method) {
        static_assert(sizeof(M) <= sizeof(MethodBytes), "unexpected member function pointer size");
        static_assert(std::is_invocable_v<M, C*, const Args&...>,
                      "the listener's member function must take the relay's argument");
        Listener l;
        l.object = object;
        l.methodType = typeid(M);
        std::memcpy(l.method.data(), &method, sizeof(M));
        if constexpr (std::is_base_of_v<Object, std::remove_cv_t<C>>) {
            if (object) l.life = object->lifeToken();
        }
        l.invoke = [](const Listener& self, const Args&... args) {
            M m;
            std::memcpy(&m, self.method.data(), sizeof(M));
            (static_cast<C*>(const_cast<void*>(self.object))->*m)(args...);
        };
        return l;
    }
    static Listener Bind(const void* key, Function function) {
        Listener l;
        l.object = key;
        l.methodType = typeid(Function);
        if (function) l.function = std::make_shared<Function>(std::move(function));
        l.invoke = [](const Listener& self, const Args&... args) { (*self.function)(args...); };
        return l;
    }

    bool Add(std::vector<Listener>& list, Listener listener, bool allowDuplicates) {
        if (!listener.object || !listener.invoke) return false;
        if (listener.methodType == typeid(Function) && !listener.function) return false;
        if (!allowDuplicates)
            for (const Listener& l : list)
                if (l.SameAs(listener)) return false;
        listener.seq = _nextSeq++;
        list.push_back(std::move(listener));
        return true;
    }

    bool Remove(const Listener& listener) {
        for (size_t i = 0; i < _persistent.size(); ++i) {
            if (_persistent[i].SameAs(listener)) {
                _persistent.erase(_persistent.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        }
        return false;
    }

    // Lists are in registration order, so walking from the back is newest first. Listeners may
    // change the list while being called: after each call the walk finds its place again as
    // the newest entry older than the one just called.
    static void Walk(std::vector<Listener>& list, uint64_t newest, bool oneShot, const Args&... args) {
        uint64_t below = newest;  // the next entry to call is the newest one older than this
        size_t end = list.size();
        while (true) {
            end = std::min(end, list.size());
            size_t i = end;
            while (i > 0 && list[i - 1].seq >= below) --i;
            if (i == 0) return;
            const size_t at = i - 1;
            below = list[at].seq;
            end = at;
            if (list[at].Dead()) {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
                continue;
            }
            // A copy: the call may add or remove listeners, moving or dropping the entry.
            const Listener call = list[at];
            if (oneShot) list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
            call.invoke(call, args...);
        }
    }

    std::vector<Listener> _persistent;
    std::vector<Listener> _oneShot;
    uint64_t _nextSeq = 1;
};
