#pragma once
// The outcome of reading or loading an asset: success, or failure with one line of error text that
// names the file (or the refused address) and what was wrong.
#include <string>

class AssetStatus {
public:
    static AssetStatus Success() { return AssetStatus(true, {}); }
    static AssetStatus Failure(std::string error) { return AssetStatus(false, std::move(error)); }

    bool Succeeded() const { return _succeeded; }
    const std::string& Error() const { return _error; }  // "" on success

private:
    AssetStatus(bool succeeded, std::string error) : _succeeded(succeeded), _error(std::move(error)) {}
    bool _succeeded;
    std::string _error;
};
