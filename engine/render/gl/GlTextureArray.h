#pragma once
// Every texture the world and the UI's sprites use, as the layers of one GL texture array, so
// textured and plain primitives still draw in one call. Layer 0 is plain white (untextured primitives sample
// it); a texture takes the next free layer the first time a primitive names it and keeps it, so baked
// vertices stay valid. Each layer is kSize texels a side (images are resampled), mipmapped, and
// repeats. The array grows by doubling; growing re-uploads every layer (~1 ms a layer).
// Needs a current GL context from the first Bind to Release.
#include <epoxy/gl.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/TextureLibrary.h"

class GlTextureArray {
public:
    static constexpr int kSize = 256;

    struct Slot {
        float layer = 0.f;
        float tileMetres = 1.f;  // the texture's own repeat (see TextureImage)
    };

    GlTextureArray() = default;
    ~GlTextureArray();
    GlTextureArray(const GlTextureArray&) = delete;
    GlTextureArray& operator=(const GlTextureArray&) = delete;

    // Where textures are read from; until set, every name answers the white layer.
    void SetDataFolder(const std::filesystem::path& folder);
    bool hasDataFolder() const { return _library != nullptr; }
    // The layer of texture `name`, loading it on first use. A texture that cannot be loaded
    // answers the white layer (its problems logged once).
    Slot Find(const std::string& name);
    // Uploads what Find added since, then binds the array to texture unit `unit`.
    void Bind(int unit);
    void Release();
    int layerCount() const { return static_cast<int>(_layers.size()); }

private:
    void Upload();

    std::unique_ptr<TextureLibrary> _library;
    std::unordered_map<std::string, Slot> _slots;
    std::vector<std::vector<uint8_t>> _layers;  // kSize * kSize RGBA each, bottom row first
    size_t _uploaded = 0;                       // layers already on the GPU
    int _capacity = 0;                          // layers allocated on the GPU
    GLuint _texture = 0;
};
