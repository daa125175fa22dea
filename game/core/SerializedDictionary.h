#pragma once
// The game's dictionary for saved and designer data: keys are unique and kept in insertion order,
// so a record is written out the same way every time (the saved maps list their outfits in the
// order VerifyData added them). Lookups scan the entries: meant for tens of entries, not thousands.
#include <algorithm>
#include <cassert>
#include <cstddef>
#include <utility>
#include <vector>

template <class K, class V>
class SerializedDictionary {
public:
    using Entry = std::pair<K, V>;
    using const_iterator = typename std::vector<Entry>::const_iterator;
    using iterator = typename std::vector<Entry>::iterator;

    size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    void clear() { _entries.clear(); }

    bool ContainsKey(const K& key) const { return Find(key) != nullptr; }
    V* Find(const K& key) {
        for (auto& entry : _entries)
            if (entry.first == key) return &entry.second;
        return nullptr;
    }
    const V* Find(const K& key) const { return const_cast<SerializedDictionary*>(this)->Find(key); }

    // The value of a key that must be there (a programmer's mistake otherwise).
    const V& at(const K& key) const {
        const V* value = Find(key);
        assert(value && "SerializedDictionary::at: no such key; test ContainsKey or use Find");
        return *value;
    }
    V& at(const K& key) { return const_cast<V&>(std::as_const(*this).at(key)); }

    // The value of `key`, added at the end with a default value when missing.
    V& operator[](const K& key) {
        if (V* value = Find(key)) return *value;
        return _entries.emplace_back(key, V{}).second;
    }
    // Adds at the end unless the key is there; false (nothing changed) when it is.
    bool TryAdd(const K& key, V value) {
        if (ContainsKey(key)) return false;
        _entries.emplace_back(key, std::move(value));
        return true;
    }
    // Replaces the value in place, or adds at the end.
    void Set(const K& key, V value) { (*this)[key] = std::move(value); }
    // Removes a key; the others keep their order.
    bool Remove(const K& key) {
        auto it =
            std::find_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.first == key; });
        if (it == _entries.end()) return false;
        _entries.erase(it);
        return true;
    }

    std::vector<K> Keys() const {
        std::vector<K> keys;
        keys.reserve(_entries.size());
        for (const auto& entry : _entries) keys.push_back(entry.first);
        return keys;
    }
    std::vector<V> Values() const {
        std::vector<V> values;
        values.reserve(_entries.size());
        for (const auto& entry : _entries) values.push_back(entry.second);
        return values;
    }

    // Entries in insertion order. Keys must not be changed through a non-const iterator.
    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }
    iterator begin() { return _entries.begin(); }
    iterator end() { return _entries.end(); }

    bool operator==(const SerializedDictionary& other) const = default;

private:
    std::vector<Entry> _entries;
};
