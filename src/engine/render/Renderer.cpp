/*
 * Draws one camera pass at a time with OpenGL. Render splits the items into opaque, transparent
 * and shadow-casting lists, fills the shadow map, clears the target, then draws opaque meshes, sky
 * and transparent meshes in that order. Batch turns a list into runs of equal mesh and material,
 * which go out as instanced draws from one shared buffer. BeginFrame has to come before a frame's
 * passes, since it stores the screen size they use. Ready ties the GL objects to the current
 * window context and sets them up again when it changes.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Gl.h"
#include "engine/render/GlmBridge.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Shaders.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"

namespace vantrel {

QualitySettings QualitySettings::ForLevel(int level) {
    QualitySettings q;
    // Levels outside 0 to 2 are pulled to the nearest end, so 7 gives level 2: all shadows, a 2048
    // map and a distance of 70.
    q.level = std::clamp(level, 0, 2);
    q.shadows = q.level >= 1;
    q.shadowMode = q.level >= 2 ? ShadowMode::All : q.level == 1 ? ShadowMode::HardOnly : ShadowMode::None;
    q.shadowResolution = q.level >= 2 ? 2048 : 1024;
    q.shadowDistance = q.level >= 2 ? 70.0f : 40.0f;
    q.lodBias = q.level >= 2 ? 1.5f : q.level == 1 ? 1.0f : 0.6f;
    // Render takes the cheap lit program below 300, so only level 0 with its 150 gets it.
    q.maximumShaderLod = q.level >= 1 ? 600 : 150;
    return q;
}

struct Renderer::Impl {
    /// A program compiled the first time a pass needs it: a frame of menus alone draws no mesh, and the
    /// software rasteriser's compiler keeps several megabytes for every program it has built.
    struct LazyProgram {
        ShaderProgram (*compile)();
        ShaderProgram program;
        bool tried = false;
        const ShaderProgram& Get() {
            if (!tried) {
                // Set before compiling, so a program that fails is not compiled again on every
                // pass.
                tried = true;
                program = compile();
            }
            return program;
        }
    };

    // The context that the GL names below belong to.
    uint64_t context = 0;
    // By the shadow's cascades: none, 1, 2 and 4.
    LazyProgram lit[4] = {{[] { return CompileLitProgram(false, 0); }},
                          {[] { return CompileLitProgram(false, 1); }},
                          {[] { return CompileLitProgram(false, 2); }},
                          {[] { return CompileLitProgram(false, 4); }}};
    LazyProgram cheapLit{[] { return CompileLitProgram(true); }}, shadow{&CompileShadowProgram},
        sky{&CompileSkyProgram};
    GLuint instanceBuffer = 0, emptyVao = 0;
    GLuint shadowFbo = 0;
    std::shared_ptr<Texture> shadowMap;
    int shadowSize = 0;
    std::shared_ptr<Texture> feedbackCopy;  // stands in for a target's own picture while drawing into it
    // Scratch lists kept between passes to reuse their memory. Their pointers lead into the
    // caller's items and hold only during one Render.
    std::vector<float> instances;
    std::vector<const DrawItem*> visible, casters, transparent;

    void Init() {
        context = Window::ContextId();
        // Keeps each compile function but forgets the program, whose name means nothing in a new
        // context. The next Get() compiles again.
        for (LazyProgram* program : {&lit[0], &lit[1], &lit[2], &lit[3], &cheapLit, &shadow, &sky})
            *program = {program->compile, {}, false};
        glGenBuffers(1, &instanceBuffer);
        glGenVertexArrays(1, &emptyVao);
        glGenFramebuffers(1, &shadowFbo);
        // Dropping the map makes EnsureShadowMap create one and attach it to the new framebuffer.
        shadowMap.reset();
        shadowSize = 0;
    }

    void EnsureShadowMap(int size) {
        if (shadowMap && shadowSize == size) return;
        shadowSize = size;
        shadowMap = Texture::Create(size, size, Texture::Format::Depth24);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap->Handle(), 0);
        // There is no colour attachment, so drawing and reading of colour are turned off. This is
        // framebuffer state and needs setting only when the map is attached.
        GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
    }

    // Fills the instance buffer for runs of equal mesh and material; returns run starts.
    std::vector<size_t> Batch(std::vector<const DrawItem*>& list, bool sort) {
        if (sort)
            std::sort(list.begin(), list.end(), [](const DrawItem* a, const DrawItem* b) {
                // Ordering by address has no meaning of its own; it only brings equal materials,
                // and equal meshes within them, next to each other.
                if (a->material != b->material) return a->material < b->material;
                return a->mesh < b->mesh;
            });
        instances.clear();
        instances.reserve(list.size() * Mesh::kInstanceFloats);
        std::vector<size_t> starts;
        for (size_t i = 0; i < list.size(); ++i) {
            const DrawItem* item = list[i];
            // Items A, A, B give the starts 0 and 2, and the list's length 3 is added after the
            // loop. Run r then spans starts[r] up to starts[r + 1]. An empty list gives just 0,
            // and callers draw nothing.
            if (i == 0 || item->mesh != list[i - 1]->mesh || item->material != list[i - 1]->material)
                starts.push_back(i);
            instances.insert(instances.end(), item->matrix.m, item->matrix.m + 16);
            Vector3 size = item->bounds.max - item->bounds.min;
            // After the matrix's 16 floats come the longest edge of the bounds and three zeros.
            // Together they must make up Mesh::kInstanceFloats, since the draws compute their byte
            // offsets from it.
            instances.insert(instances.end(), {std::max({size.x, size.y, size.z}), 0, 0, 0});
        }
        starts.push_back(list.size());
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        // Replaces the whole buffer, so a list's runs have to be drawn before the next Batch call.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances.size() * sizeof(float)), instances.data(),
                     GL_STREAM_DRAW);
        return starts;
    }
};

Renderer& Renderer::Get() {
    static Renderer renderer;
    return renderer;
}

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}
Renderer::~Renderer() = default;

bool Renderer::Ready() {
    uint64_t context = Window::ContextId();
    if (!context) return false;
    // Every GL entry point comes through here, so a changed context is noticed before any old name
    // is used.
    if (impl_->context != context) impl_->Init();
    return true;
}

void Renderer::BeginFrame(int pixelWidth, int pixelHeight) {
    // Cleared once per frame, so the counts add up over all passes until the next BeginFrame.
    stats_ = {};
    if (Ready()) Texture::ApplyAnisotropy(quality_.anisotropy);
    screenWidth_ = pixelWidth;
    screenHeight_ = pixelHeight;
}

void Renderer::Finish() {
    if (Ready()) glFinish();
}

namespace {

void SetVec3(int location, Color c, float scale = 1) {
    // GL reports -1 for a uniform that the program does not have.
    if (location >= 0) glUniform3f(location, c.r * scale, c.g * scale, c.b * scale);
}

/// The eye, the sun and the sky's colours, which the lit and the sky programs share.
void SetDaylight(const ShaderProgram& p, Vector3 eye, Vector3 sunToward, const Environment& env) {
    glUniform3f(p.cameraPosition, eye.x, eye.y, eye.z);
    glUniform3f(p.sunDirection, sunToward.x, sunToward.y, sunToward.z);
    SetVec3(p.sunColor, env.sunColor, env.sunIntensity);
    SetVec3(p.skyTop, env.skyTop);
    SetVec3(p.skyHorizon, env.skyHorizon);
    SetVec3(p.ground, env.ground);
}

/// 1, 2 or 4: the map splits into quadrants, so three becomes four.
int CascadeCount(int asked) {
    return asked <= 1 ? 1 : asked == 2 ? 2 : 4;
}

/// The share of the shadow distance that cascade `index` of `count` reaches.
float CascadeSplit(int count, int index) {
    static constexpr float two[] = {0.33f, 1.0f};
    // With a shadow distance of 70 the four cascades reach about 4.7, 14, 33 and 70.
    static constexpr float four[] = {0.067f, 0.2f, 0.47f, 1.0f};
    if (count == 2) return two[index];
    if (count == 4) return four[index];
    return 1.0f;
}

// Builds the sun's view and projection for a square box around the stretch from the eye to
// `distance` ahead. The box is centred half that distance in front of the camera.
glm::mat4 LightMatrix(const CameraView& view, const Environment& env, float distance, int resolution) {
    glm::vec3 dir = glm::normalize(ToGlm(env.sunDirection));
    float radius = distance * 0.5f;
    glm::vec3 centre = ToGlm(view.position) + ToGlm(view.Forward()) * radius;
    // A sun almost straight up or down would be parallel to the usual up vector and leave the view
    // matrix without a valid sideways axis.
    glm::vec3 up = std::fabs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // Looking from the origin makes this a pure rotation that depends on the sun alone, so the
    // texel grid below does not move with the camera.
    glm::mat4 lightView = glm::lookAtLH(glm::vec3(0), dir, up);
    // Keep the map's texels fixed in the world, so that shadow edges do not crawl as the camera moves.
    glm::vec4 c = lightView * glm::vec4(centre, 1);
    // For a distance of 40 and 1024 texels, radius is 20 and one texel is 40 / 1024, about 0.039
    // units. The centre then moves only in whole steps of that size.
    float texel = 2 * radius / float(resolution);
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    // The depth range reaches twice as far toward the sun as away from it, to take in casters that
    // stand outside the box but throw shadows into it.
    glm::mat4 projection = glm::orthoLH_NO(c.x - radius, c.x + radius, c.y - radius, c.y + radius,
                                           c.z - radius * 4, c.z + radius * 2);
    return projection * lightView;
}

}  // namespace

void Renderer::Render(const RenderPass& pass, const std::vector<DrawItem>& items) {
    if (!Ready()) return;
    Impl& im = *impl_;
    ++stats_.passes;
    const CameraView& view = pass.view;
    Frustum frustum = Frustum::FromMatrix(view.ViewProjection());
    im.visible.clear();
    im.casters.clear();
    im.transparent.clear();
    bool shadows = quality_.shadows && quality_.shadowMode != ShadowMode::None &&
                   quality_.shadowDistance > 0 && environment_.sunShadows;
    for (const auto& item : items) {
        if (!item.mesh || !item.material || !item.mesh->IndexCount()) continue;
        // The mask has 32 bits, and & 31 keeps the shift in range: layer 33 tests bit 1.
        if (!(pass.cullingMask & (1u << (item.layer & 31)))) continue;
        // Taken before the view test, because an object outside the picture can still throw its
        // shadow into it. Shadow-only items also have to be caught before they are skipped.
        if (shadows && item.castShadows) im.casters.push_back(&item);
        if (item.shadowOnly) continue;
        if (!frustum.Intersects(item.bounds)) {
            ++stats_.culled;
            continue;
        }
        (item.material->Transparent() ? im.transparent : im.visible).push_back(&item);
    }
    stats_.visible += int(im.visible.size() + im.transparent.size());

    // Up to four cascades share one square map, a quadrant each; the nearest covers a short distance
    // in fine texels, the farthest the whole shadow distance.
    const int cascades = CascadeCount(quality_.shadowCascades);
    // All four matrices are uploaded later, so unused ones need a defined value.
    glm::mat4 lightVp[4] = {glm::mat4(1), glm::mat4(1), glm::mat4(1), glm::mat4(1)};
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // the left-handed space's front faces turn clockwise on screen
    if (shadows && !im.casters.empty()) {
        int size = std::clamp(quality_.shadowResolution, 256, 4096);
        im.EnsureShadowMap(size);
        // With more than one cascade a 2048 map has tiles of 1024. Cascade 0 sits at (0, 0), 1 at
        // (1024, 0), 2 at (0, 1024) and 3 at (1024, 1024).
        const int tile = cascades > 1 ? size / 2 : size;
        glBindFramebuffer(GL_FRAMEBUFFER, im.shadowFbo);
        glViewport(0, 0, size, size);
        // glClear obeys the depth mask, so writing has to be on before the map is cleared.
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        glUseProgram(im.shadow.Get().program);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pushes the stored depths slightly away from the sun, so that lit surfaces do not shadow
        // themselves in stripes.
        glPolygonOffset(1.5f, 2.0f);
        glDisable(GL_CULL_FACE);  // thin walls and open shapes cast from either side
        std::vector<const DrawItem*> inCascade;
        for (int c = 0; c < cascades; ++c) {
            const float reach = quality_.shadowDistance * CascadeSplit(cascades, c);
            // Uses the tile's size, not the map's, since the snapping needs the texel size the
            // cascade really gets.
            lightVp[c] = LightMatrix(view, environment_, reach, tile);
            Frustum lightFrustum = Frustum::FromMatrix(FromGlm(lightVp[c]));
            inCascade.clear();
            // Each cascade draws only the casters that touch its own box, so one object may be
            // drawn into several.
            for (const DrawItem* d : im.casters)
                if (lightFrustum.Intersects(d->bounds)) inCascade.push_back(d);
            glViewport((c % 2) * tile, (c / 2) * tile, tile, tile);
            glUniformMatrix4fv(im.shadow.Get().viewProjection, 1, GL_FALSE, glm::value_ptr(lightVp[c]));
            auto starts = im.Batch(inCascade, true);
            for (size_t r = 0; r + 1 < starts.size(); ++r) {
                const Mesh* mesh = inCascade[starts[r]]->mesh;
                auto count = GLsizei(starts[r + 1] - starts[r]);
                const_cast<Mesh*>(mesh)->BindInstances(im.instanceBuffer,
                                                       starts[r] * Mesh::kInstanceFloats * sizeof(float));
                glDrawElementsInstanced(GL_TRIANGLES, GLsizei(mesh->IndexCount()), GL_UNSIGNED_INT, nullptr,
                                        count);
                ++stats_.drawCalls;
            }
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
        glEnable(GL_CULL_FACE);
    } else {
        // With no casters the map was not filled, so the pass goes on with the lit program that
        // has no cascades.
        shadows = false;
    }

    int width = pass.target ? pass.target->Width() : screenWidth_;
    int height = pass.target ? pass.target->Height() : screenHeight_;
    glBindFramebuffer(GL_FRAMEBUFFER, pass.target ? pass.target->Framebuffer() : 0);
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    const Environment& env = environment_;
    switch (pass.clear) {
        case ClearMode::Sky:
        case ClearMode::SolidColor:
            glClearColor(pass.background.r, pass.background.g, pass.background.b, pass.background.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case ClearMode::DepthOnly:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case ClearMode::Nothing:
            break;
    }
    // A pass with nothing in view and no sky is its clear alone.
    if (im.visible.empty() && im.transparent.empty() && pass.clear != ClearMode::Sky) return;

    // A camera that sees its own target reads last frame's picture from a copy.
    const Texture* ownTexture = pass.target ? pass.target->ColorTexture().get() : nullptr;
    bool seesItself = ownTexture && std::any_of(im.visible.begin(), im.visible.end(), [&](const DrawItem* d) {
                          return d->material->MainTexture().get() == ownTexture;
                      });
    if (seesItself) {
        if (!im.feedbackCopy || im.feedbackCopy->Width() != width || im.feedbackCopy->Height() != height)
            im.feedbackCopy = Texture::Create(width, height, Texture::Format::Rgba8);
        glBindTexture(GL_TEXTURE_2D, im.feedbackCopy->Handle());
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, width, height);
    }

    glm::mat4 vp = ToGlm(view.ViewProjection());
    Vector3 sunToward = (env.sunDirection * -1.0f);
    float sunLength = sunToward.Length();
    if (sunLength > 0) sunToward = sunToward / sunLength;
    bool cheap = quality_.maximumShaderLod < 300;
    // Cascades 1, 2 and 4 map to entries 1, 2 and 3, and no shadows to entry 0. The cheap program
    // is chosen regardless of cascades.
    const ShaderProgram& p =
        (cheap ? im.cheapLit : im.lit[shadows ? (cascades == 4 ? 3 : cascades) : 0]).Get();
    // A program that failed to build leaves the pass with its clear alone.
    if (!p.program) return;
    glUseProgram(p.program);
    glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, glm::value_ptr(vp));
    glUniformMatrix4fv(p.lightViewProjection, 4, GL_FALSE, glm::value_ptr(lightVp[0]));
    SetDaylight(p, view.position, sunToward, env);
    SetVec3(p.fogColor, env.skyHorizon);
    glUniform2f(p.fogRange, env.fog ? env.fogStart : 0, env.fog ? env.fogEnd : 0);
    // Hard shadows take all four samples at one spot.
    float spread =
        quality_.shadowMode == ShadowMode::HardOnly ? 0.0f : 1.0f / float(std::max(im.shadowSize, 1));
    glUniform2f(p.shadowParams, env.shadowStrength, spread);
    glUniform1i(p.mainTexture, 0);
    glUniform1i(p.shadowMap, 1);
    {
        // Room for four lights: position and range take four floats each, colours three.
        // Environment::kMaxPointLights may not grow past four without enlarging these arrays and
        // the upload counts below.
        float positions[16] = {}, colors[12] = {};
        int count = int(std::min(env.pointLights.size(), Environment::kMaxPointLights));
        for (int i = 0; i < count; ++i) {
            const auto& l = env.pointLights[size_t(i)];
            float* pp = positions + 4 * i;
            pp[0] = l.position.x, pp[1] = l.position.y, pp[2] = l.position.z,
            pp[3] = std::max(l.range, 0.001f);
            colors[3 * i] = l.color.r, colors[3 * i + 1] = l.color.g, colors[3 * i + 2] = l.color.b;
        }
        glUniform4fv(p.pointLights, 4, positions);
        glUniform3fv(p.pointColors, 4, colors);
        glUniform1i(p.pointCount, count);
    }
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadows && im.shadowMap ? im.shadowMap->Handle() : 0);
    // Back to unit 0, because the draws below bind each material's texture to whichever unit is
    // active.
    glActiveTexture(GL_TEXTURE0);

    auto draw = [&](std::vector<const DrawItem*>& list, bool sort) {
        auto starts = im.Batch(list, sort);
        const Material* bound = nullptr;
        for (size_t r = 0; r + 1 < starts.size(); ++r) {
            const DrawItem* first = list[starts[r]];
            const Material* m = first->material;
            // Runs that differ only in mesh keep the same material, so its uniforms and texture
            // are set once for all of them.
            if (m != bound) {
                bound = m;
                Color c = m->GetColor();
                glUniform4f(p.color, c.r, c.g, c.b, c.a);
                SetVec3(p.emission, m->GetColor("_EmissionColor"));
                Vector2 scale = m->TextureScale(), offset = m->TextureOffset();
                glUniform4f(p.textureSt, scale.x, scale.y, offset.x, offset.y);
                glUniform1f(p.pattern, cheap ? 0.0f : m->GetFloat("_Pattern"));
                glUniform1f(p.unlit, m->GetShader() == Material::Shader::Text    ? 2.0f
                                     : m->GetShader() == Material::Shader::Unlit ? 1.0f
                                                                                 : 0.0f);
                const Texture* t = m->MainTexture().get();
                // A missing texture becomes plain white, which leaves the material's own colour
                // unchanged when multiplied.
                if (!t || !t->Handle()) t = Texture::White().get();
                glBindTexture(GL_TEXTURE_2D,
                              t == ownTexture && seesItself ? im.feedbackCopy->Handle() : t->Handle());
            }
            auto count = GLsizei(starts[r + 1] - starts[r]);
            // The run's start is passed as a byte offset into the shared buffer, so instance 0 of
            // this draw reads the run's first item.
            const_cast<Mesh*>(first->mesh)
                ->BindInstances(im.instanceBuffer, starts[r] * Mesh::kInstanceFloats * sizeof(float));
            glDrawElementsInstanced(GL_TRIANGLES, GLsizei(first->mesh->IndexCount()), GL_UNSIGNED_INT,
                                    nullptr, count);
            ++stats_.drawCalls;
            // A mesh of 36 indices drawn 10 times counts as 120 triangles.
            stats_.triangles += int(first->mesh->IndexCount() / 3) * count;
        }
    };
    draw(im.visible, true);
    if (pass.clear == ClearMode::Sky) {
        // The sky pass changes the program; the transparent pass below sets it again.
        // After the opaque meshes, at the far plane, so that only uncovered pixels pay for it.
        glDepthMask(GL_FALSE);
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_CULL_FACE);
        const ShaderProgram& sky = im.sky.Get();
        glUseProgram(sky.program);
        glm::mat4 inverse = glm::inverse(vp);
        glUniformMatrix4fv(sky.inverseViewProjection, 1, GL_FALSE, glm::value_ptr(inverse));
        SetDaylight(sky, view.position, sunToward, env);
        glBindVertexArray(im.emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats_.drawCalls;
        glEnable(GL_CULL_FACE);
        glDepthMask(GL_TRUE);
    }

    // Uniforms stay with their program, so everything set on p before the sky still holds.
    glUseProgram(p.program);
    if (!im.transparent.empty()) {
        Vector3 eye = view.position;
        std::sort(im.transparent.begin(), im.transparent.end(), [&](const DrawItem* a, const DrawItem* b) {
            // Farthest first, so nearer surfaces blend over what lies behind them. Squared
            // distances give the same order without a square root.
            return (a->bounds.Center() - eye).SqrLength() > (b->bounds.Center() - eye).SqrLength();
        });
        glEnable(GL_BLEND);
        // Alpha adds up as coverage: 0.5 drawn over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75, where the
        // colour's factors would give 0.5.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Depth is still tested against the opaque meshes but not written, so one transparent
        // surface cannot cut away another.
        glDepthMask(GL_FALSE);
        // No sorting by material here, as it would undo the back-to-front order; only neighbours
        // that happen to match share a draw.
        draw(im.transparent, false);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    // Unbinding keeps later index buffer binds from changing the last mesh's vertex array.
    glBindVertexArray(0);
}

Bitmap Renderer::ReadPixels(const RenderTarget* target) {
    Bitmap image;
    if (!Ready()) return image;
    int width = target ? target->Width() : screenWidth_;
    int height = target ? target->Height() : screenHeight_;
    // The empty bitmap returned here and above is how callers learn that there was nothing to
    // read.
    if (width <= 0 || height <= 0) return image;
    glBindFramebuffer(GL_FRAMEBUFFER, target ? target->Framebuffer() : 0);
    // Gives the bitmap its full size first, since glReadPixels writes straight into its memory.
    image = Bitmap::Filled(width, height, {0, 0, 0, 255});
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    // GL delivers the bottom row first, while the bitmap wants the top row first.
    image.FlipRows();
    return image;
}

}  // namespace vantrel
