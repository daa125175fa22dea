#pragma once
// The player's forward renderer (OpenGL 3.3 core), an engine system run in the Render phase.
// Per camera, in order of depth: opaque geometry, nearest first and floors last (for plain surfaces
// and for textured ones, with every texture in one texture array: a call for what stands still,
// drawn from buffers uploaded once, and a call for what moves, streamed each frame; see WorldBatcher),
// outline hulls and their see-through pass, blob shadows, transparent objects sorted back to front (one
// call), particles and lines (one call); then the UI pass over everything (a call per batch of one kind:
// plain shapes, text, sprites; see UiGeometry). Renderers and shadows outside the camera's view volume are
// skipped before their vertices are copied. A reduced resolution (Screen::SetResolution) draws the world
// offscreen at that size and stretches it over the window; the UI always draws at the window's own pixels.
// Textures are read from the data folder of the engine's AssetSystem. Needs a current GL context for its
// whole life; the window driver owns both.
#include <epoxy/gl.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Frustum.h"
#include "engine/render/FxGeometry.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlTextureArray.h"
#include "engine/render/gl/GlyphAtlas.h"
#include "engine/render/gl/UiGeometry.h"
#include "engine/render/gl/WorldBatcher.h"

class Camera;
class MeshRenderer;

class GlRenderer : public EngineSystem {
public:
    GlRenderer();
    ~GlRenderer() override;

    bool ready() const { return _ready; }  // false when the shaders failed (logged), or released
    // Frees every GL object while the context is still current; the renderer draws nothing after.
    // The window driver calls it before closing the context (the engine outlives the window).
    void ReleaseGl();
    void Render() override;
    void OnComponentStopping(Component* component) override;

    int drawCalls() const { return _drawCalls; }            // of the last frame
    size_t triangles() const { return _triangles; }         // of the last frame
    int renderersDrawn() const { return _renderersDrawn; }  // of the last frame, summed over cameras
    int textureLayers() const { return _textures.layerCount(); }
    // Renderers drawn from the buffers uploaded once (those standing still), as of now.
    size_t residentRenderers() const { return _batcher.residentRenderers(); }

    // The current back buffer, top row first, RGBA.
    std::vector<uint8_t> ReadPixels(int width, int height) const;
    // Writes the back buffer as a PNG; false (logged) when the file cannot be written.
    bool SaveScreenshot(const std::filesystem::path& path, int width, int height) const;

private:
    struct Stream {
        GLuint vao = 0, vbo = 0, ibo = 0;
    };
    // What one camera's passes share.
    struct CameraView {
        const Camera& camera;
        Mat4 viewProjection;
        Vec3 eye;  // world position
        Frustum frustum;
    };

    // One camera, pass by pass in the order the header lists them.
    void DrawCamera(Camera& camera, const std::vector<MeshRenderer*>& renderers, bool first);
    void ClearForCamera(const Camera& camera, bool first);
    void GatherRenderers(const CameraView& view, const std::vector<MeshRenderer*>& renderers);
    void SetLighting(const CameraView& view);
    void DrawOpaquePass();
    void DrawOutlinePass();
    void DrawSeeThrough();
    void DrawShadowPass(const CameraView& view);
    void DrawTransparentPass();
    void DrawEffectsPass(const CameraView& view);

    void DrawLit(const LitStream& stream);
    void UploadResident();  // when the batcher rebuilt its resident stream
    void DrawResident(const std::vector<ResidentRange>& ranges);
    // Uploads the mesh when `first` is 0, then draws `count` indices from `first`.
    void DrawFlat(const FlatMesh& mesh, uint32_t first = 0, uint32_t count = UINT32_MAX);
    void DrawUi(int width, int height);
    void DrawUiRange(uint32_t first, uint32_t count);
    void EnsureFont();
    // The offscreen world target at the requested resolution; false (logged once) when GL refuses it.
    bool EnsureSceneTarget(int width, int height, int nativeWidth, int nativeHeight);
    void ReleaseSceneTarget();

    std::unique_ptr<GlProgram> _lit;          // plain surfaces, and the outline's flat colour
    std::unique_ptr<GlProgram> _litTextured;  // surfaces with a texture
    std::unique_ptr<GlProgram> _flat;
    std::unique_ptr<GlProgram> _uiPrograms[3];  // by UiGeometry::Kind
    std::unique_ptr<GlProgram> _composite;      // stretches the offscreen world over the window
    Stream _litStream, _residentStream, _flatStream, _uiStream;
    static constexpr uint64_t kNothingUploaded = UINT64_MAX;
    uint64_t _residentUploaded = kNothingUploaded;  // the batcher's resident generation in _residentStream
    std::vector<GLsizei> _residentCounts;           // DrawResident's, kept to save allocations
    std::vector<const void*> _residentOffsets;
    GLuint _spriteSampler = 0;  // sprites clamp at their edges where the world's textures repeat
    WorldBatcher _batcher;
    GlTextureArray _textures;
    std::vector<std::pair<MeshRenderer*, BlobShadowPlacement>> _shadows;  // this frame's
    GlyphAtlas _atlas;
    bool _fontTried = false;
    bool _measuring = false;  // the UI's text layout measures with _atlas
    UiGeometry _ui;
    OpaqueBatch _opaque;
    std::vector<std::pair<float, MeshRenderer*>> _opaqueOrder;  // this camera's, nearest first
    LitStream _transparent, _hulls, _seeThrough;
    FlatMesh _fx;  // shadows, then particles and lines, rebuilt per camera
    GLuint _sceneFbo = 0, _sceneColour = 0,
           _sceneDepth = 0;    // colour is a texture, depth+stencil a renderbuffer
    GLuint _compositeVao = 0;  // empty: the composite's triangle comes from gl_VertexID
    int _sceneWidth = 0, _sceneHeight = 0, _sceneNativeWidth = 0, _sceneNativeHeight = 0;
    bool _sceneFailed = false;
    bool _ready = false;
    int _drawCalls = 0;
    int _renderersDrawn = 0;
    size_t _triangles = 0;
};
