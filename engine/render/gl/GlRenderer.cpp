#include "engine/render/gl/GlRenderer.h"

#include "engine/ui/TextMetrics.h"

#include <algorithm>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "engine/assets/AssetSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/FxGeometry.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/UiDrawList.h"
#include "engine/render/UiTheme.h"

// Sections: shaders, set-up, the frame, world passes, effects, UI, screenshots.

namespace {
// --- Shaders

const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec3 aUv;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec4 vColour;
out vec3 vWorld;
out vec3 vUv;
void main() {
    vWorld = aPosition;
    vNormal = aNormal;
    vColour = aColour;
    vUv = aUv;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Compiled twice: with TEXTURED for surfaces that have a texture, without for the rest. A software
// rasteriser pays for a texture fetch on every fragment of a shader that has one, taken or not,
// so plain surfaces keep a shader without it.
const char* kLitFragment = R"(
in vec3 vNormal;
in vec4 vColour;
in vec3 vWorld;
in vec3 vUv;
uniform sampler2DArray uTextures;
uniform vec3 uLightDirection;
uniform vec3 uLightColour;
uniform vec3 uSky;
uniform vec3 uGround;
uniform vec3 uCamera;
uniform vec3 uFogColour;
uniform vec2 uFog;
uniform int uFlat;
out vec4 fragColour;
void main() {
    if (uFlat == 1) { fragColour = vColour; return; }
    vec4 base = vColour;
#ifdef TEXTURED
    // Layer 0 is white (plain primitives among transparent ones). No discard for cut-outs: in
    // the opaque pass it would cost the early depth test.
    base *= texture(uTextures, vUv);
#endif
    vec3 n = normalize(vNormal);
    vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
    // Wrapped diffuse keeps the unlit side from going flat: toy-like, soft shading.
    float diffuse = max(dot(n, -uLightDirection) * 0.8 + 0.2, 0.0);
    vec3 colour = base.rgb * (ambient + uLightColour * diffuse);
    vec3 toCamera = uCamera - vWorld;
    float rim = pow(1.0 - max(dot(n, normalize(toCamera)), 0.0), 3.0);
    colour += rim * 0.12 * uSky;
    float fog = clamp((length(toCamera) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    fragColour = vec4(mix(colour, uFogColour, fog), base.a);
}
)";

const char* kFlatVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColour;
void main() {
    vUv = aUv;
    vColour = aColour;
    gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

// Mode 0: the atlas's coverage times the colour (text and flat shapes). Mode 1: a soft disc
// across the quad (uv in [-1, 1]), fading from uInner to the rim (shadows, particles).
const char* kFlatFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColour;
uniform sampler2D uAtlas;
uniform int uMode;
uniform float uInner;
out vec4 fragColour;
void main() {
    if (uMode == 1) {
        float r = length(vUv);
        fragColour = vec4(vColour.rgb, vColour.a * (1.0 - smoothstep(uInner, 1.0, r)));
    } else {
        fragColour = vec4(vColour.rgb, vColour.a * texture(uAtlas, vUv).r);
    }
}
)";

// The UI: sprites take their texture array layer in the third coordinate.
const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec3 aUv;
layout(location = 2) in vec4 aColour;
uniform mat4 uMatrix;
out vec3 vUv;
out vec4 vColour;
void main() {
    vUv = aUv;
    vColour = aColour;
    gl_Position = uMatrix * vec4(aPosition, 0.0, 1.0);
}
)";

// The UI, compiled once per kind of batch (UiGeometry::Kind): SPRITE reads a layer of the texture
// array, TEXT the glyph atlas's coverage, neither is the plain colour. Each reads only the texture
// it needs: a software rasteriser would pay for the others on every pixel.
const char* kUiFragment = R"(
in vec3 vUv;
in vec4 vColour;
uniform sampler2D uAtlas;
uniform sampler2DArray uSprites;
out vec4 fragColour;
void main() {
#if defined(SPRITE)
    fragColour = vColour * texture(uSprites, vUv);
#elif defined(TEXT)
    fragColour = vec4(vColour.rgb, vColour.a * texture(uAtlas, vUv.xy).r);
#else
    fragColour = vColour;
#endif
}
)";

// One triangle over the whole window (from gl_VertexID), sampling the offscreen world linearly.
const char* kCompositeVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vUv = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    gl_Position = vec4(vUv * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kCompositeFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uScene;
out vec4 fragColour;
void main() { fragColour = vec4(texture(uScene, vUv).rgb, 1.0); }
)";

// --- Constants

const Color kNoCameraColour{0.08f, 0.08f, 0.1f, 1.f};  // the window when no camera draws
constexpr int kTextureArrayUnit = 1;          // the world's and the sprites' textures; 0 is the atlas
constexpr int kSeeThroughStencil = 1;         // where a highlighted object shows itself
constexpr float kSeeThroughAlpha = 0.6f;      // of the outline colour, over an object's hidden parts
constexpr float kShadowInner = 0.25f;         // of a shadow disc's radius, where it starts to fade
constexpr float kParticleInner = 0.6f;        // of a particle's radius, where it starts to fade
constexpr float kShadowPolygonOffset = -2.f;  // draws shadows over the surface they lie on

// The flat shader's uMode.
enum class FlatMode : int {
    Atlas = 0,     // the atlas's coverage times the colour
    SoftDisc = 1,  // a disc fading from uInner to the rim
};

template <class V>
void SetUpStream(GLuint& vao, GLuint& vbo, GLuint& ibo) {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
}

Mat4 ViewProjection(const Camera& camera) { return camera.projectionMatrix() * camera.worldToCameraMatrix(); }

bool InMask(const Camera& camera, int layer) { return (camera.cullingMask() & LayerMask::Bit(layer)) != 0; }

// Where an opaque renderer comes in the camera's draw order: nearest first, so that what it hides
// fails the depth test before it is shaded (a software rasteriser shades nothing a depth test has
// already refused). Floors and rugs, flat and wide, hide nothing and lie under everything: last.
float OpaqueDrawOrder(const Bounds& bounds, const Vec3& eye) {
    constexpr float kFlatHeight = 0.5f;  // metres
    constexpr float kWideArea = 4.f;     // square metres
    constexpr float kAfterTheRest = 1e6f;
    const Vec3 size = bounds.Size();
    const float distance = glm::length(bounds.Centre() - eye);
    return size.y < kFlatHeight && size.x * size.z > kWideArea ? kAfterTheRest + distance : distance;
}

}  // namespace

// --- Set-up

GlRenderer::GlRenderer() {
    _lit = std::make_unique<GlProgram>(kLitVertex,
                                       (std::string("#version 330 core\n") + kLitFragment).c_str(), "lit");
    _litTextured = std::make_unique<GlProgram>(
        kLitVertex, (std::string("#version 330 core\n#define TEXTURED 1\n") + kLitFragment).c_str(),
        "lit textured");
    _flat = std::make_unique<GlProgram>(kFlatVertex, kFlatFragment, "flat");
    const std::pair<UiGeometry::Kind, const char*> uiKinds[] = {
        {UiGeometry::Kind::Shape, ""},
        {UiGeometry::Kind::Text, "#define TEXT 1\n"},
        {UiGeometry::Kind::Sprite, "#define SPRITE 1\n"}};
    bool uiValid = true;
    for (const auto& [kind, define] : uiKinds) {
        auto& program = _uiPrograms[static_cast<size_t>(kind)];
        program = std::make_unique<GlProgram>(
            kUiVertex, (std::string("#version 330 core\n") + define + kUiFragment).c_str(), "ui");
        uiValid = uiValid && program->valid();
    }
    _ready = _lit->valid() && _litTextured->valid() && _flat->valid() && uiValid;
    // Without it a reduced resolution draws at the window's size: not a reason to draw nothing.
    _composite = std::make_unique<GlProgram>(kCompositeVertex, kCompositeFragment, "composite");
    glGenVertexArrays(1, &_compositeVao);

    for (Stream* stream : {&_litStream, &_residentStream}) {
        SetUpStream<LitVertex>(stream->vao, stream->vbo, stream->ibo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(LitVertex),
                              reinterpret_cast<void*>(offsetof(LitVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(LitVertex),
                              reinterpret_cast<void*>(offsetof(LitVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(LitVertex),
                              reinterpret_cast<void*>(offsetof(LitVertex, colour)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, sizeof(LitVertex),
                              reinterpret_cast<void*>(offsetof(LitVertex, uv)));
    }

    SetUpStream<FlatVertex>(_flatStream.vao, _flatStream.vbo, _flatStream.ibo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(FlatVertex),
                          reinterpret_cast<void*>(offsetof(FlatVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(FlatVertex),
                          reinterpret_cast<void*>(offsetof(FlatVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(FlatVertex),
                          reinterpret_cast<void*>(offsetof(FlatVertex, colour)));

    SetUpStream<UiVertex>(_uiStream.vao, _uiStream.vbo, _uiStream.ibo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, colour)));
    glBindVertexArray(0);

    glGenSamplers(1, &_spriteSampler);
    glSamplerParameteri(_spriteSampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glSamplerParameteri(_spriteSampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(_spriteSampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(_spriteSampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    _batcher.SetTextures(&_textures);
}

GlRenderer::~GlRenderer() { ReleaseGl(); }

void GlRenderer::ReleaseGl() {
    if (!_lit) return;
    for (Stream* s : {&_litStream, &_residentStream, &_flatStream, &_uiStream}) {
        glDeleteBuffers(1, &s->vbo);
        glDeleteBuffers(1, &s->ibo);
        glDeleteVertexArrays(1, &s->vao);
    }
    _lit.reset();
    _litTextured.reset();
    _flat.reset();
    for (auto& program : _uiPrograms) program.reset();
    _composite.reset();
    _residentUploaded = kNothingUploaded;
    if (_compositeVao) glDeleteVertexArrays(1, &_compositeVao);
    _compositeVao = 0;
    if (_spriteSampler) glDeleteSamplers(1, &_spriteSampler);
    _spriteSampler = 0;
    ReleaseSceneTarget();
    // Layout must not measure with a font that is gone (nor with a renderer that is: the next
    // engine's UI lays out before its own renderer loads a font).
    if (_measuring) TextMetrics::SetMeasurer({});
    _measuring = false;
    _atlas.Release();
    _textures.Release();
    _ready = false;
}

void GlRenderer::OnComponentStopping(Component* component) {
    if (auto* r = dynamic_cast<MeshRenderer*>(component)) _batcher.Forget(r);
}

void GlRenderer::EnsureFont() {
    if (_fontTried) return;
    _fontTried = true;
    if (!_atlas.Load(UiTheme::Current().font)) return;
    // Layout (wrapping, best fit) measures with the font that draws.
    const float lineHeightEm =
        (_atlas.ascent() - _atlas.descent() + _atlas.lineGap()) / GlyphAtlas::kBakeSize;
    TextMetrics::SetMeasurer(
        [this](std::string_view utf8, float fontSize, bool) { return _atlas.MeasureWidth(utf8, fontSize); },
        lineHeightEm);
    _measuring = true;
}

bool GlRenderer::EnsureSceneTarget(int width, int height, int nativeWidth, int nativeHeight) {
    if (_sceneFbo && width == _sceneWidth && height == _sceneHeight && nativeWidth == _sceneNativeWidth &&
        nativeHeight == _sceneNativeHeight)
        return true;
    ReleaseSceneTarget();
    if (_sceneFailed || !_composite || !_composite->valid()) return false;
    // A texture, not a renderbuffer: a multisampled window takes no scaled blit, so the world
    // reaches it through a draw.
    glGenTextures(1, &_sceneColour);
    glBindTexture(GL_TEXTURE_2D, _sceneColour);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    // Stencil with the depth: the see-through highlight needs it offscreen as on the window.
    glGenRenderbuffers(1, &_sceneDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, _sceneDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &_sceneFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _sceneFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _sceneColour, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _sceneDepth);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        // Not retried every frame: the world draws at the window's size instead.
        Log::Error("the offscreen render target is incomplete (" + std::to_string(status) +
                   "); drawing at the window's size");
        ReleaseSceneTarget();
        _sceneFailed = true;
        return false;
    }
    _sceneWidth = width;
    _sceneHeight = height;
    _sceneNativeWidth = nativeWidth;
    _sceneNativeHeight = nativeHeight;
    return true;
}

void GlRenderer::ReleaseSceneTarget() {
    if (_sceneFbo) glDeleteFramebuffers(1, &_sceneFbo);
    if (_sceneColour) glDeleteTextures(1, &_sceneColour);
    if (_sceneDepth) glDeleteRenderbuffers(1, &_sceneDepth);
    _sceneFbo = _sceneColour = _sceneDepth = 0;
    _sceneWidth = _sceneHeight = _sceneNativeWidth = _sceneNativeHeight = 0;
}

// --- The frame

void GlRenderer::Render() {
    _drawCalls = 0;
    _triangles = 0;
    _renderersDrawn = 0;
    if (!_ready) return;
    _batcher.BeginFrame();
    if (!_textures.hasDataFolder())
        if (auto* assets = Engine::Get().GetSystem<AssetSystem>())
            _textures.SetDataFolder(assets->database().DataFolder());
    const int width = Screen::nativeWidth(), height = Screen::nativeHeight();
    const int sceneWidth = Screen::width(), sceneHeight = Screen::height();
    const bool reduced = (sceneWidth != width || sceneHeight != height) && sceneWidth > 0 && sceneHeight > 0;
    if (!reduced && _sceneFbo) ReleaseSceneTarget();
    const bool offscreen = reduced && EnsureSceneTarget(sceneWidth, sceneHeight, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, offscreen ? _sceneFbo : 0);
    if (offscreen)
        glViewport(0, 0, sceneWidth, sceneHeight);
    else
        glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);

    std::vector<Camera*> cameras;
    for (Camera* c : Engine::Get().FindObjectsOfType<Camera>())
        if (c->enabled()) cameras.push_back(c);
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
    std::vector<MeshRenderer*> renderers;
    for (MeshRenderer* r : Engine::Get().FindObjectsOfType<MeshRenderer>())
        if (r->enabled() && r->visible()) renderers.push_back(r);
    // Shadows lie where they lie whichever camera looks: placed once a frame.
    _shadows.clear();
    for (MeshRenderer* r : renderers)
        if (auto placement = BlobShadow::Place(*r)) _shadows.emplace_back(r, *placement);

    if (cameras.empty()) {
        glClearColor(kNoCameraColour.x, kNoCameraColour.y, kNoCameraColour.z, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (size_t i = 0; i < cameras.size(); ++i) DrawCamera(*cameras[i], renderers, i == 0);
    if (offscreen) {
        // Stretch the world over the whole window, then the UI on top at the window's own pixels.
        // The screenshot and the swap read the window's own buffer.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glDisable(GL_STENCIL_TEST);
        _composite->Use();
        _composite->Set("uScene", 0);
        glActiveTexture(GL_TEXTURE0);
        glBindSampler(0, 0);
        glBindTexture(GL_TEXTURE_2D, _sceneColour);
        glBindVertexArray(_compositeVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++_drawCalls;
        ++_triangles;
        glEnable(GL_DEPTH_TEST);
    }
    DrawUi(width, height);
}

// --- World passes

void GlRenderer::DrawLit(const LitStream& stream) {
    if (stream.indices.empty()) return;
    glBindVertexArray(_litStream.vao);
    glBindBuffer(GL_ARRAY_BUFFER, _litStream.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(stream.vertices.size() * sizeof(LitVertex)),
                 stream.vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(stream.indices.size() * sizeof(uint32_t)),
                 stream.indices.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(stream.indices.size()), GL_UNSIGNED_INT, nullptr);
    ++_drawCalls;
    _triangles += stream.indices.size() / 3;
}

void GlRenderer::DrawFlat(const FlatMesh& mesh, uint32_t first, uint32_t count) {
    if (mesh.indices.empty()) return;
    count = std::min<uint32_t>(count, static_cast<uint32_t>(mesh.indices.size()) - first);
    if (count == 0) return;
    glBindVertexArray(_flatStream.vao);
    if (first == 0) {
        glBindBuffer(GL_ARRAY_BUFFER, _flatStream.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(FlatVertex)),
                     mesh.vertices.data(), GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                     mesh.indices.data(), GL_STREAM_DRAW);
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(first) * sizeof(uint32_t)));
    ++_drawCalls;
    _triangles += count / 3;
}

void GlRenderer::DrawCamera(Camera& camera, const std::vector<MeshRenderer*>& renderers, bool first) {
    ClearForCamera(camera, first);
    const CameraView view{camera, ViewProjection(camera), camera.transform()->position(),
                          Frustum(ViewProjection(camera))};
    GatherRenderers(view, renderers);
    SetLighting(view);
    DrawOpaquePass();
    DrawOutlinePass();
    DrawShadowPass(view);
    DrawTransparentPass();
    DrawEffectsPass(view);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlRenderer::ClearForCamera(const Camera& camera, bool first) {
    const Color bg = camera.backgroundColor();
    if (camera.clearFlags() == CameraClearFlags::SolidColor || first) {
        glClearColor(bg.x, bg.y, bg.z, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (camera.clearFlags() == CameraClearFlags::Depth) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
}

// Bakes what the camera sees into the frame's streams: opaque (plain and textured), transparent
// back to front, and the hulls of outlined renderers.
void GlRenderer::GatherRenderers(const CameraView& view, const std::vector<MeshRenderer*>& renderers) {
    _opaque.Clear();
    _transparent.Clear();
    _hulls.Clear();
    _seeThrough.Clear();
    std::vector<std::pair<float, MeshRenderer*>> sorted;
    _opaqueOrder.clear();
    for (MeshRenderer* r : renderers) {
        if (!InMask(view.camera, r->renderLayer())) continue;
        Bounds bounds = _batcher.WorldBounds(*r);
        if (r->outline()) {
            bounds.Encapsulate(bounds.min - Vec3(r->outlineWidth()));
            bounds.Encapsulate(bounds.max + Vec3(r->outlineWidth()));
        }
        if (!view.frustum.Intersects(bounds)) continue;
        ++_renderersDrawn;
        if (r->IsTransparent()) {
            sorted.emplace_back(glm::length(r->transform()->position() - view.eye), r);
        } else {
            _opaqueOrder.emplace_back(OpaqueDrawOrder(bounds, view.eye), r);
        }
        if (r->outline()) {
            _batcher.AppendHull(*r, r->outlineWidth(), _hulls);
            if (r->outlineSeeThrough()) _batcher.AppendHull(*r, 0.f, _seeThrough);
        }
    }
    std::sort(_opaqueOrder.begin(), _opaqueOrder.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [order, r] : _opaqueOrder) _batcher.AppendOpaque(*r, _opaque);
    _opaque.MergeRanges();
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    // One stream keeps the back-to-front order: textured and plain alike.
    for (const auto& [distance, r] : sorted) _batcher.Append(*r, _transparent, _transparent);
}

void GlRenderer::SetLighting(const CameraView& view) {
    const RenderSettings& rs = RenderSettings::Current();
    for (GlProgram* program : {_lit.get(), _litTextured.get()}) {
        program->Use();
        program->Set("uViewProjection", view.viewProjection);
        program->Set("uLightDirection", glm::normalize(rs.keyLightDirection));
        program->Set("uLightColour", Vec3(rs.keyLightColor) * rs.keyLightIntensity);
        program->Set("uSky", Vec3(rs.ambientSkyColor));
        program->Set("uGround", Vec3(rs.ambientGroundColor));
        program->Set("uCamera", view.eye);
        program->Set("uFogColour", Vec3(view.camera.backgroundColor()));
        program->Set("uFog", Vec2(rs.fogStart, rs.fogEnd));
        program->Set("uFlat", 0);
        program->Set("uTextures", kTextureArrayUnit);
    }
}

void GlRenderer::DrawOpaquePass() {
    // Left-handed world, right-handed GL: what faces the camera winds clockwise on screen.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    UploadResident();
    if (!_opaque.textured.indices.empty() || !_opaque.residentTextured.empty()) {
        _textures.Bind(kTextureArrayUnit);
        glActiveTexture(GL_TEXTURE0);
        _litTextured->Use();
        DrawResident(_opaque.residentTextured);
        DrawLit(_opaque.textured);
    }
    _lit->Use();
    DrawResident(_opaque.residentPlain);
    DrawLit(_opaque.plain);
}

void GlRenderer::UploadResident() {
    if (_residentUploaded == _batcher.residentGeneration()) return;
    const LitStream& resident = _batcher.resident();
    glBindVertexArray(_residentStream.vao);
    glBindBuffer(GL_ARRAY_BUFFER, _residentStream.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(resident.vertices.size() * sizeof(LitVertex)),
                 resident.vertices.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(resident.indices.size() * sizeof(uint32_t)),
                 resident.indices.data(), GL_STATIC_DRAW);
    _residentUploaded = _batcher.residentGeneration();
}

// The ranges the camera sees of the resident stream, in one call.
void GlRenderer::DrawResident(const std::vector<ResidentRange>& ranges) {
    if (ranges.empty()) return;
    _residentCounts.clear();
    _residentOffsets.clear();
    for (const ResidentRange& r : ranges) {
        _residentCounts.push_back(static_cast<GLsizei>(r.count));
        _residentOffsets.push_back(
            reinterpret_cast<const void*>(static_cast<uintptr_t>(r.first) * sizeof(uint32_t)));
        _triangles += r.count / 3;
    }
    glBindVertexArray(_residentStream.vao);
    glMultiDrawElements(GL_TRIANGLES, _residentCounts.data(), GL_UNSIGNED_INT, _residentOffsets.data(),
                        static_cast<GLsizei>(ranges.size()));
    ++_drawCalls;
}

void GlRenderer::DrawOutlinePass() {
    if (_hulls.indices.empty()) return;
    // The hull's back faces around the object: the object itself covers the rest.
    _lit->Use();
    _lit->Set("uFlat", 1);
    glCullFace(GL_FRONT);
    DrawLit(_hulls);
    glCullFace(GL_BACK);
    if (!_seeThrough.indices.empty()) DrawSeeThrough();
    _lit->Set("uFlat", 0);
}

// Marks where the highlighted objects show themselves, then fills their hidden parts (depth
// greater than what is drawn) everywhere else with a fainter outline colour: the stencil keeps
// an object's own arm from lighting up the torso behind it.
void GlRenderer::DrawSeeThrough() {
    glEnable(GL_STENCIL_TEST);
    glClear(GL_STENCIL_BUFFER_BIT);
    glStencilFunc(GL_ALWAYS, kSeeThroughStencil, 0xff);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_FALSE);
    DrawLit(_seeThrough);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    for (LitVertex& v : _seeThrough.vertices)
        v.colour[3] = static_cast<uint8_t>(v.colour[3] * kSeeThroughAlpha);
    glStencilFunc(GL_NOTEQUAL, kSeeThroughStencil, 0xff);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glDepthFunc(GL_GREATER);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    DrawLit(_seeThrough);
    glDisable(GL_STENCIL_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Blob shadows: soft discs lying on the surface under each object, just above it. Leaves
// blending on and depth writes off for the passes after it.
void GlRenderer::DrawShadowPass(const CameraView& view) {
    _fx.Clear();
    const Color colour = RenderSettings::Current().blobShadowColor;
    for (const auto& [r, shadow] : _shadows) {
        if (!InMask(view.camera, r->renderLayer())) continue;
        if (!view.frustum.Intersects(FxGeometry::ShadowBounds(shadow))) continue;
        FxGeometry::AddShadowDisc(_fx, shadow, colour);
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    _flat->Use();
    _flat->Set("uMatrix", view.viewProjection);
    _flat->Set("uMode", static_cast<int>(FlatMode::SoftDisc));
    _flat->Set("uInner", kShadowInner);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(kShadowPolygonOffset, kShadowPolygonOffset);
    DrawFlat(_fx);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlRenderer::DrawTransparentPass() {
    if (_transparent.indices.empty()) return;
    _litTextured->Use();
    _textures.Bind(kTextureArrayUnit);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_CULL_FACE);
    DrawLit(_transparent);
    glDisable(GL_CULL_FACE);
}

// Particles as camera-facing soft dots, lines as camera-facing ribbons: one upload, a call for
// each kind present.
void GlRenderer::DrawEffectsPass(const CameraView& view) {
    _fx.Clear();
    const Vec3 right = view.camera.transform()->right(), up = view.camera.transform()->up();
    for (ParticleBurst* burst : Engine::Get().FindObjectsOfType<ParticleBurst>())
        if (InMask(view.camera, burst->gameObject()->layer()))
            FxGeometry::AddParticles(_fx, *burst, right, up);
    const auto particleIndices = static_cast<uint32_t>(_fx.indices.size());
    const Vec2 white = _atlas.loaded() ? _atlas.whiteUv() : Vec2(0.f);
    for (LineRenderer* line : Engine::Get().FindObjectsOfType<LineRenderer>()) {
        if (!line->enabled() || !InMask(view.camera, line->gameObject()->layer())) continue;
        FxGeometry::AddRibbon(_fx, line->WorldPoints(), line->width, line->startColor, line->endColor,
                              view.eye, white);
    }
    if (_fx.indices.empty()) return;
    EnsureFont();
    _flat->Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _atlas.texture());
    _flat->Set("uAtlas", 0);
    if (particleIndices > 0) {
        _flat->Set("uMode", static_cast<int>(FlatMode::SoftDisc));
        _flat->Set("uInner", kParticleInner);
        DrawFlat(_fx, 0, particleIndices);
    }
    if (particleIndices < _fx.indices.size()) {
        _flat->Set("uMode", static_cast<int>(FlatMode::Atlas));
        DrawFlat(_fx, particleIndices);
    }
}

// --- UI

void GlRenderer::DrawUi(int width, int height) {
    const UiDrawList& list = UiDrawList::Main();
    if (list.commands().empty()) return;
    EnsureFont();
    _ui.Build(list, &_atlas, [this](const std::string& sprite) { return _textures.Find(sprite).layer; });
    if (_ui.indices().empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const Mat4 matrix =
        glm::ortho(0.f, static_cast<float>(width), 0.f, static_cast<float>(height), -1.f, 1.f);
    for (auto& program : _uiPrograms) {
        program->Use();
        program->Set("uMatrix", matrix);
        program->Set("uAtlas", 0);
        program->Set("uSprites", kTextureArrayUnit);
    }
    // After Build: binding uploads the sprites it named for the first time.
    _textures.Bind(kTextureArrayUnit);
    glBindSampler(kTextureArrayUnit, _spriteSampler);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _atlas.texture());
    glBindVertexArray(_uiStream.vao);
    glBindBuffer(GL_ARRAY_BUFFER, _uiStream.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_ui.vertices().size() * sizeof(UiVertex)),
                 _ui.vertices().data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_ui.indices().size() * sizeof(uint32_t)),
                 _ui.indices().data(), GL_STREAM_DRAW);
    for (const UiGeometry::Batch& b : _ui.batches()) {
        if (b.indexCount == 0) continue;
        if (b.clipped) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(static_cast<GLint>(b.clip.x), static_cast<GLint>(b.clip.y),
                      static_cast<GLsizei>(b.clip.width), static_cast<GLsizei>(b.clip.height));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        _uiPrograms[static_cast<size_t>(b.kind)]->Use();
        DrawUiRange(b.firstIndex, b.indexCount);
    }
    glBindSampler(kTextureArrayUnit, 0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

void GlRenderer::DrawUiRange(uint32_t first, uint32_t count) {
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(first) * sizeof(uint32_t)));
    ++_drawCalls;
    _triangles += count / 3;
}

// --- Screenshots

std::vector<uint8_t> GlRenderer::ReadPixels(int width, int height) const {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows run bottom-up; PNG rows top-down.
    const size_t stride = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> row(stride);
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = pixels.data() + static_cast<size_t>(y) * stride;
        uint8_t* b = pixels.data() + static_cast<size_t>(height - 1 - y) * stride;
        std::copy(a, a + stride, row.data());
        std::copy(b, b + stride, a);
        std::copy(row.begin(), row.end(), b);
    }
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    return pixels;
}

bool GlRenderer::SaveScreenshot(const std::filesystem::path& path, int width, int height) const {
    const std::vector<uint8_t> pixels = ReadPixels(width, height);
    if (!stbi_write_png(path.string().c_str(), width, height, 4, pixels.data(), width * 4)) {
        Log::Error("could not write the screenshot " + path.string());
        return false;
    }
    Log::Info("screenshot written: " + path.string());
    return true;
}
