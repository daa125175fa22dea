#pragma once
// A loaded JSON asset: its address, the file it came from (as named in error lines) and the parsed
// document. Cheap to copy; every copy shares one immutable document, which stays alive while any
// copy does, even after AssetDatabase::Release drops the database's own reference.
#include <cassert>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

class AssetHandle {
public:
    AssetHandle() = default;  // null: nothing loaded
    static AssetHandle Make(std::string address, std::string file, nlohmann::json document) {
        AssetHandle handle;
        handle._data =
            std::make_shared<const Data>(Data{std::move(address), std::move(file), std::move(document)});
        return handle;
    }

    explicit operator bool() const { return _data != nullptr; }
    // Two handles are equal when they share the same loaded document.
    bool operator==(const AssetHandle& other) const { return _data == other._data; }

    const std::string& Address() const { return Get().address; }  // "" for a file read by path
    const std::string& File() const { return Get().file; }
    const nlohmann::json& Json() const { return Get().document; }

private:
    struct Data {
        std::string address;
        std::string file;
        nlohmann::json document;
    };
    const Data& Get() const {
        if (_data) return *_data;
        assert(!"AssetHandle: reading a null handle; check it (or the load status) first");
        static const Data empty;
        return empty;
    }
    std::shared_ptr<const Data> _data;
};
