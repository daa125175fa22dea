/*
 * Keeps a CPU copy of each texture layer and sends it to one GL array texture as late as possible.
 * Find only loads, resamples and appends to _layers, making no GL call; Bind notices that
 * _uploaded trails _layers.size() and has Upload send the rest. Since the CPU copies stay after an
 * upload, Upload can refill larger storage, and a Bind after Release rebuilds the texture with the
 * same layer numbers.
 */
#include "engine/render/gl/GlTextureArray.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace {
// Top row first (as images and recipes are) to GL's bottom row first, so v = 1 is the top.
std::vector<uint8_t> LayerOf(const TextureImage& image) {
    const TextureImage sized = image.Resized(GlTextureArray::kSize, GlTextureArray::kSize);
    const size_t stride = static_cast<size_t>(GlTextureArray::kSize) * 4;
    std::vector<uint8_t> out(stride * GlTextureArray::kSize);
    // Source row 0 lands in row 255 and row 255 in row 0.
    for (int y = 0; y < GlTextureArray::kSize; ++y)
        std::copy_n(sized.rgba.data() + static_cast<size_t>(y) * stride, stride,
                    out.data() + static_cast<size_t>(GlTextureArray::kSize - 1 - y) * stride);
    return out;
}
}  // namespace

GlTextureArray::~GlTextureArray() { Release(); }

void GlTextureArray::SetDataFolder(const std::filesystem::path& folder) {
    _library = std::make_unique<TextureLibrary>(folder);
}

GlTextureArray::Slot GlTextureArray::Find(const std::string& name) {
    // Slot{} is layer 0; nothing is added here, as Bind makes sure the white layer exists.
    if (name.empty()) return Slot{};
    if (auto it = _slots.find(name); it != _slots.end()) return it->second;
    // White must go in before the first texture, so that the first one loaded becomes layer 1.
    if (_layers.empty()) _layers.push_back(LayerOf(TextureImage::Filled(1, 1, Color(1.f))));
    Slot slot;
    AssetErrors errors;
    std::shared_ptr<const TextureImage> image = _library ? _library->Load(name, errors) : nullptr;
    if (image && !image->empty()) {
        slot.layer = static_cast<float>(_layers.size());
        slot.tileMetres = image->tileMetres;
        _layers.push_back(LayerOf(*image));
    } else if (!_library) {
        Log::Warning("texture \"" + name +
                     "\" drawn untextured: the renderer knows no data folder (no AssetSystem)");
    } else {
        errors.LogAll();
        Log::Warning("texture \"" + name + "\" drawn untextured: it cannot be loaded");
    }
    // Failures are stored too, as layer 0, so a bad name is neither loaded nor logged again on
    // later calls.
    _slots.emplace(name, slot);
    return slot;
}

void GlTextureArray::Bind(int unit) {
    if (_layers.empty()) _layers.push_back(LayerOf(TextureImage::Filled(1, 1, Color(1.f))));
    if (_uploaded < _layers.size()) Upload();
    // Chosen after Upload, which binds the array on whichever unit was active before.
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D_ARRAY, _texture);
}

void GlTextureArray::Upload() {
    if (!_texture) {
        glGenTextures(1, &_texture);
        glBindTexture(GL_TEXTURE_2D_ARRAY, _texture);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
        // No anisotropic filtering: under a software rasteriser it doubles the cost of a frame
        // (bench/RenderBench.cpp), and the pale textures lose little to trilinear blur.
    }
    glBindTexture(GL_TEXTURE_2D_ARRAY, _texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    size_t from = _uploaded;
    // Capacity goes 4, 8, 16: a fifth layer allocates 8. The new storage starts without contents,
    // so the copy restarts at layer 0.
    if (static_cast<int>(_layers.size()) > _capacity) {
        _capacity = std::max(4, _capacity);
        while (_capacity < static_cast<int>(_layers.size())) _capacity *= 2;
        glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, kSize, kSize, _capacity, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        from = 0;
    }
    for (size_t i = from; i < _layers.size(); ++i)
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, static_cast<GLint>(i), kSize, kSize, 1, GL_RGBA,
                        GL_UNSIGNED_BYTE, _layers[i].data());
    // Rebuilds the smaller levels from level 0, so it must follow the copies.
    glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
    _uploaded = _layers.size();
}

void GlTextureArray::Release() {
    if (_texture) glDeleteTextures(1, &_texture);
    // Zeroing all three lets the destructor call this again harmlessly and makes the next Bind
    // start afresh.
    _texture = 0;
    _uploaded = 0;
    _capacity = 0;
}
