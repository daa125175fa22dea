#pragma once
// Weak handle to a scene object. A destroyed object reads as absent through every Ref:
// `if (ref)`, `ref == nullptr` and `ref.get()` all agree. Copy freely; it owns nothing.
#include <cassert>
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : _ptr(object) {
        if (object) _life = object->lifeToken();
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : _ptr(other.raw()), _life(other.life()) {}

    T* get() const { return (_life && *_life) ? _ptr : nullptr; }
    T* operator->() const {
        T* p = get();
        assert(p && "dereferencing an absent Ref: test it first");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }

    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return get() == other.get();
    }
    bool operator==(const T* other) const { return get() == other; }

    // Downcast; absent when the object is not a U.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }
    void Reset() {
        _ptr = nullptr;
        _life.reset();
    }

    // For Ref conversions only.
    T* raw() const { return _ptr; }
    const std::shared_ptr<bool>& life() const { return _life; }

private:
    T* _ptr = nullptr;
    std::shared_ptr<bool> _life;
};

template <class T>
struct std::hash<Ref<T>> {
    size_t operator()(const Ref<T>& r) const { return std::hash<const void*>()(r.raw()); }
};
