// The cost of drawing a screen full of cube objects through the engine, against the same cubes drawn
// with one plain instanced call, so that the engine's own share of a frame stays small.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shapes.h"
#include "engine/render/Window.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace vantrel::bench {
namespace {

constexpr int kWidth = 1280, kHeight = 720;
// On the 1280 by 720 screen one cell covers 32 by 28.8 pixels.
constexpr int kColumns = 40, kRows = 25;  // 1,000 cubes
constexpr float kDistance = 20, kFieldOfView = 60;

/// One off-screen window for every drawing benchmark of the run.
Window* OffscreenWindow() {
    static std::unique_ptr<Window> window = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        WindowSettings settings;
        settings.width = kWidth;
        settings.height = kHeight;
        settings.hidden = true;
        settings.vsync = false;
        settings.targetFrameRate = 0;
        std::string error;
        auto opened = Window::Open(settings, error);
        if (!opened) std::fprintf(stderr, "%s\n", error.c_str());
        return opened;
    }();
    return window.get();
}

/// Where cube `i` sits and how large it is, so that the grid at kDistance covers the whole screen.
struct Cell {
    float x, y, width, height;
};
// Numbers run left to right, then upwards: cube 41 is column 1 of row 1. The field of view is
// taken as the vertical angle, so at distance 20 the view is 2 * 20 * tan(30°) = 23.09 high and
// 41.05 wide, and a cell is about 1.03 by 0.92. Cube 0 is centred near (-20.0, -11.1). DrawCubes
// and BareCubes both place their cubes with this, which keeps the two pictures comparable.
Cell CellOf(int i) {
    float viewHeight = 2 * kDistance * std::tan(kFieldOfView * 0.5f * 3.14159265f / 180);
    float viewWidth = viewHeight * kWidth / kHeight;
    float w = viewWidth / kColumns, h = viewHeight / kRows;
    int column = i % kColumns, row = i / kColumns;
    // Slightly larger than a cell, so that no sky shows between neighbours.
    return {-viewWidth / 2 + (column + 0.5f) * w, -viewHeight / 2 + (row + 0.5f) * h, w * 1.05f, h * 1.05f};
}

/// How much of the screen shows the background: the sky and the plain clear colour are much bluer than
/// the sunlit white cubes, so this tells whether the cubes fill the screen.
double SkyPercent() {
    Bitmap picture = Renderer::Get().ReadPixels();
    int sky = 0;
    // Each comparison adds 0 or 1. BareCubes clears to red 0.5 and blue 0.9, about 102 levels
    // apart, so its background counts, while a grey pixel with equal channels does not.
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) sky += picture.At(x, y).b > picture.At(x, y).r + 40;
    // The lower bound of 1 turns an empty picture into 0 percent instead of a division by zero.
    return 100.0 * sky / std::max(1, picture.width * picture.height);
}

// Times drawing alone: the scene is built and run for one frame beforehand, and the loop calls
// only Draw and Finish. The counters are read afterwards, so reading the pixels back costs no
// measured time.
void DrawCubes(benchmark::State& state) {
    if (!OffscreenWindow()) {
        state.SkipWithError("no drawing context");
        return;
    }
    Runtime& runtime = Runtime::Get();
    runtime.Reset();
    Renderer& renderer = Renderer::Get();
    // A copy, because Quality() hands out the shared renderer's own settings; without putting it
    // back at the end, later benchmarks would run at level 0.
    QualitySettings saved = renderer.Quality();
    renderer.Quality() = QualitySettings::ForLevel(0);
    auto& camera = SceneObject::Create("Eye").AddComponent<Camera>();
    camera.SetFieldOfView(kFieldOfView);
    auto& sun = SceneObject::Create("Sun").AddComponent<Light>();
    // The plain cubes cast no shadows either, so the comparison stays between like pictures.
    sun.SetShadows(false);
    for (int i = 0; i < kColumns * kRows; ++i) {
        Cell cell = CellOf(i);
        SceneObject& cube = SceneObject::Create("Cube");
        // The engine's camera looks along +z, so the grid sits at +kDistance here and at
        // -kDistance in BareCubes.
        cube.GetTransform().SetPosition({cell.x, cell.y, kDistance});
        cube.GetTransform().SetLocalScale({cell.width, cell.height, 1});
        cube.AddComponent<MeshRenderer>().SetShape(ShapeKind::Box);
    }
    runtime.Frame(1.0 / 60);  // wakes the renderers and makes the shared mesh
    // Kept out of the runtime's modules and driven by hand, so that a timed pass runs no other
    // part of a frame.
    RenderModule drawing;
    for (auto _ : state) {
        drawing.Draw();
        renderer.Finish();
    }
    state.counters["drawCalls"] = renderer.Stats().drawCalls;
    state.counters["visible"] = renderer.Stats().visible;
    state.counters["sky%"] = SkyPercent();
    renderer.Quality() = saved;
    runtime.Reset();
}
// Wall time, since the processor time of this thread would leave out work done by the GPU or by
// other threads.
BENCHMARK(DrawCubes)->Name("Draw/cubes")->Unit(benchmark::kMillisecond)->UseRealTime();

// Does not look at the compile status: a shader that failed to compile makes the link fail, and
// BareCubes checks that.
GLuint Compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// The matrix takes locations 2 to 5, one for each column. Multiplying the normal by mat3(model) is
// enough for a box, whose normals lie along its axes; slanted normals under unequal scaling would
// need the inverse transpose.
constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in mat4 model;
uniform mat4 viewProjection;
out vec3 worldNormal;
void main() {
    worldNormal = normalize(mat3(model) * normal);
    gl_Position = viewProjection * model * vec4(position, 1.0);
})";

// A face turned away from the light gets 0.25 and one facing it gets 1. The side towards the
// viewer has a dot product of about 0.4, hence 0.25 + 0.75 * 0.4 = 0.55. toLight must have unit
// length.
constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
in vec3 worldNormal;
uniform vec3 toLight;
out vec4 colour;
void main() {
    float diffuse = max(dot(normalize(worldNormal), toLight), 0.0);
    colour = vec4(vec3(0.25) + vec3(0.75) * diffuse, 1.0);
})";

void BareCubes(benchmark::State& state) {
    if (!OffscreenWindow()) {
        state.SkipWithError("no drawing context");
        return;
    }
    // The GL calls need the context that OffscreenWindow made, so the window check has to come
    // first.
    GLuint program = glCreateProgram();
    GLuint vs = Compile(GL_VERTEX_SHADER, kVertex), fs = Compile(GL_FRAGMENT_SHADER, kFragment);
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        state.SkipWithError("the plain shader did not link");
        return;
    }
    MeshData box = Shapes::Box();
    std::vector<float> vertices;
    // Position and normal are interleaved, six floats or 24 bytes for each vertex; the attribute
    // pointers below rely on this layout.
    for (size_t i = 0; i < box.VertexCount(); ++i)
        vertices.insert(vertices.end(), {box.positions[i].x, box.positions[i].y, box.positions[i].z,
                                         box.normals[i].x, box.normals[i].y, box.normals[i].z});
    // The plain view looks down -z, so the grid sits at -kDistance.
    std::vector<float> models;
    for (int i = 0; i < kColumns * kRows; ++i) {
        Cell cell = CellOf(i);
        Matrix4x4 m = Matrix4x4::TRS({cell.x, cell.y, -kDistance}, {}, {cell.width, cell.height, 1});
        models.insert(models.end(), m.m, m.m + 16);
    }
    GLuint vao = 0, buffers[3] = {};
    glGenVertexArrays(1, &vao);
    glGenBuffers(3, buffers);
    // Bound before the buffers are set up, because the vertex array records the attribute pointers
    // and the index buffer; the loop then draws without binding anything again.
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(box.indices.size() * sizeof(uint32_t)),
                 box.indices.data(), GL_STATIC_DRAW);
    // Attributes 0 and 1 keep reading buffers[0], since each pointer call captured the buffer
    // bound at that moment.
    glBindBuffer(GL_ARRAY_BUFFER, buffers[2]);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(models.size() * sizeof(float)), models.data(), GL_STATIC_DRAW);
    // A matrix attribute is fed as four vec4 columns: column 3 goes to location 5 at byte 48 of
    // the 64 for one cube. The divisor of 1 moves on once per cube instead of once per vertex.
    for (int column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(GLuint(2 + column));
        glVertexAttribPointer(GLuint(2 + column), 4, GL_FLOAT, GL_FALSE, 16 * sizeof(float),
                              reinterpret_cast<const void*>(size_t(column) * 4 * sizeof(float)));
        glVertexAttribDivisor(GLuint(2 + column), 1);
    }
    Matrix4x4 viewProjection = Matrix4x4::Perspective(kFieldOfView, float(kWidth) / kHeight, 0.1f, 1000);
    glUseProgram(program);
    glUniformMatrix4fv(glGetUniformLocation(program, "viewProjection"), 1, GL_FALSE, viewProjection.m);
    Vector3 toLight = Vector3{0.45f, 0.8f, 0.4f}.Normalized();
    glUniform3f(glGetUniformLocation(program, "toLight"), toLight.x, toLight.y, toLight.z);
    // Sets the state this draw depends on, as engine drawing earlier in the run may have left
    // other values. With the depth mask off, glClear would not clear the depth buffer.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, kWidth, kHeight);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    const GLsizei count = GLsizei(box.indices.size());
    for (auto _ : state) {
        glClearColor(0.5f, 0.7f, 0.9f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr, kColumns * kRows);
        // Waits until the GPU is done; otherwise the loop would time little more than queuing the
        // commands.
        glFinish();
    }
    state.counters["sky%"] = SkyPercent();
    glBindVertexArray(0);
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(3, buffers);
    glDeleteProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
}
BENCHMARK(BareCubes)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace vantrel::bench
