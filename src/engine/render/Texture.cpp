/*
 * Makes OpenGL ES textures and keeps a running total of the memory they are estimated to take.
 * Create reserves empty storage, FromBitmap uploads decoded pixels, and Load puts a cache of weak
 * references in front of FromBitmap. Each texture remembers the number of the context it was made
 * in, so that filtering and deletion pass over textures of another one. Mipmapped textures are
 * also listed in a shared set, through which ApplyAnisotropy reaches them when the quality setting
 * changes.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <set>

#include "base/Log.h"
#include "engine/content/Content.h"

#include "engine/render/Gl.h"
#include "engine/render/Window.h"

namespace vantrel {
namespace {

// Includes textures without a GL handle, since Create and FromBitmap add to it before they look
// for a context. The destructor subtracts a fresh estimate, so size, format and mipmaps must stay
// as they were when the texture was counted.
std::atomic<uint64_t> gTotal{0};

bool HaveContext() {
    return Window::ContextId() != 0;
}

// From the anisotropic filtering extension, which the ES 3.0 header does not name.
constexpr GLenum kMaxAnisotropy = 0x84FE;
constexpr GLenum kMaxAnisotropyLimit = 0x84FF;

// Mipmapped textures of the drawing thread, whose filtering follows the quality setting. Never
// destroyed: textures held by other statics, such as the shared named materials, leave it at exit.
std::set<Texture*>& Filtered() {
    static auto* textures = new std::set<Texture*>();
    return *textures;
}
// -1 until ApplyAnisotropy has run; FromBitmap and SetAnisoLevel then leave the filtering to that
// first call.
int gAppliedMode = -1;
uint64_t gAppliedContext = 0;

/// The most the device filters, 1 without the extension.
float AnisotropyLimit() {
    // The extension list is searched once per context and the answer kept, because another context
    // may offer another limit.
    static uint64_t context = 0;
    static float limit = 1;
    if (context != Window::ContextId()) {
        context = Window::ContextId();
        limit = 1;
        const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
        if (extensions && std::strstr(extensions, "GL_EXT_texture_filter_anisotropic")) {
            glGetFloatv(kMaxAnisotropyLimit, &limit);
            limit = std::max(limit, 1.0f);
        }
    }
    return limit;
}

}  // namespace

Texture::~Texture() {
    gTotal -= EstimatedBytes();
    // The set holds raw pointers, so a texture must leave it before its memory goes. Erasing one
    // that was never listed does nothing.
    Filtered().erase(this);
    // Handles of an earlier context went with it, and the same number may now name another
    // texture, so only a texture of the current context deletes its handle.
    if (handle_ && context_ == Window::ContextId()) glDeleteTextures(1, &handle_);
}

uint64_t Texture::EstimatedBytes() const {
    uint64_t bytesPerPixel = format_ == Format::Rgba8     ? 4
                             : format_ == Format::Red8    ? 1
                             : format_ == Format::Depth16 ? 2
                                                          : 4;
    uint64_t total = 0;
    int w = width_, h = height_;
    // The body runs once even without mipmaps, so the full size is counted in either case. A side
    // stays at 1 while the other goes on shrinking: 8 x 2 is followed by 4 x 1 and then 2 x 1.
    do {
        total += uint64_t(w) * uint64_t(h) * bytesPerPixel;
        w = w > 1 ? w / 2 : 1;
        h = h > 1 ? h / 2 : 1;
    } while (mipmaps_ && (w > 1 || h > 1));
    return total;
}

uint64_t Texture::TotalBytes() {
    return gTotal;
}

std::shared_ptr<Texture> Texture::Create(int width, int height, Format format, bool linear) {
    auto texture = std::make_shared<Texture>();
    texture->width_ = width;
    texture->height_ = height;
    texture->format_ = format;
    gTotal += texture->EstimatedBytes();
    // Without a context, or with a side of zero or less, the caller still gets an object with its
    // size and format, but its handle stays 0.
    if (!HaveContext() || width <= 0 || height <= 0) return texture;
    glGenTextures(1, &texture->handle_);
    texture->context_ = Window::ContextId();
    glBindTexture(GL_TEXTURE_2D, texture->handle_);
    switch (format) {
        case Format::Rgba8:
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
            break;
        case Format::Red8:
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
            break;
        case Format::Depth16:
            glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, width, height, 0, GL_DEPTH_COMPONENT,
                         GL_UNSIGNED_SHORT, nullptr);
            break;
        case Format::Depth24:
            glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT,
                         GL_UNSIGNED_INT, nullptr);
            break;
    }
    GLint filter = linear ? GL_LINEAR : GL_NEAREST;
    // GL's default minifying filter reads mipmaps, which this texture has none of; left at that it
    // would be incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (format == Format::Depth16 || format == Format::Depth24) {
        // Compared in the shader, so that the hardware filters the shadow's edge.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    }
    return texture;
}

std::shared_ptr<Texture> Texture::FromBitmap(const Bitmap& image, bool mipmaps, bool repeat) {
    if (image.Empty()) return nullptr;
    auto texture = std::make_shared<Texture>();
    texture->width_ = image.width;
    texture->height_ = image.height;
    texture->mipmaps_ = mipmaps;
    gTotal += texture->EstimatedBytes();
    if (!HaveContext()) return texture;
    glGenTextures(1, &texture->handle_);
    texture->context_ = Window::ContextId();
    glBindTexture(GL_TEXTURE_2D, texture->handle_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.pixels.data());
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    if (mipmaps) {
        // Listed so that later changes of the setting reach it, and given the current mode at
        // once, because ApplyAnisotropy returns early while mode and context stay the same.
        Filtered().insert(texture.get());
        if (gAppliedMode >= 0) texture->Filter(gAppliedMode);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return texture;
}

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
    // Designers name pictures without their file's extension, as they name templates.
    std::string contentPath = path;
    // Only the part after the last slash is searched for a dot: "ui/Logo" becomes "ui/Logo.png",
    // and a dot in a folder's name does not count as an extension. Without a slash, rfind gives
    // npos and the + 1 wraps to 0, so the whole path is searched.
    if (!Content::Has(path) && path.find('.', path.rfind('/') + 1) == std::string::npos)
        contentPath += ".png";
    static std::map<std::pair<std::string, uint64_t>, std::weak_ptr<Texture>> cache;
    // The context is part of the key, so a picture is uploaded again for a new context. Being
    // weak, an entry lets its texture go with the last user, and the next Load decodes it anew.
    auto key = std::make_pair(contentPath, Window::ContextId());
    if (auto found = cache[key].lock()) return found;
    auto bytes = Content::Bytes(contentPath);
    if (!bytes) {
        Log::Error("{}: no such picture in the content", path);
        return nullptr;
    }
    std::string error;
    Bitmap picture = Bitmap::Decode(std::vector<uint8_t>(bytes->begin(), bytes->end()), error);
    if (picture.Empty()) {
        Log::Error("{}: {}", contentPath, error);
        return nullptr;
    }
    auto texture = FromBitmap(picture);
    cache[key] = texture;
    return texture;
}

void Texture::SetAnisoLevel(int level) {
    anisoLevel_ = std::clamp(level, 1, 16);
    if (gAppliedMode >= 0 && handle_ && context_ == Window::ContextId()) Filter(gAppliedMode);
}

void Texture::Filter(int mode) {
    if (!mipmaps_ || !handle_ || context_ != Window::ContextId()) return;
    const float limit = AnisotropyLimit();
    // A texture asking for 4 gets 1, 4 or 16 in modes 0, 1 and 2; on a device that stops at 8, the
    // last becomes 8.
    float level = mode <= 0 ? 1.0f : mode == 1 ? float(anisoLevel_) : 16.0f;
    level = std::clamp(level, 1.0f, limit);
    // ApplyAnisotropy holds gAppliedMode at -1 during its loop, which switches this shortcut off
    // so that the level is sent even if it seems unchanged.
    if (level == appliedAnisotropy_ && gAppliedMode >= 0) return;
    appliedAnisotropy_ = level;
    if (limit <= 1) return;
    glBindTexture(GL_TEXTURE_2D, handle_);
    glTexParameterf(GL_TEXTURE_2D, kMaxAnisotropy, level);
}

void Texture::ApplyAnisotropy(int mode) {
    mode = std::clamp(mode, 0, 2);
    if (mode == gAppliedMode && gAppliedContext == Window::ContextId()) return;
    gAppliedContext = Window::ContextId();
    gAppliedMode = -1;  // every texture is set afresh
    for (Texture* texture : Filtered()) texture->Filter(mode);
    gAppliedMode = mode;
}

std::shared_ptr<Texture> Texture::White() {
    static std::shared_ptr<Texture> cache;
    // Without a context both numbers are 0, so a headless run also keeps sharing one texture.
    if (!cache || cache->context_ != Window::ContextId())
        cache = FromBitmap(Bitmap::Filled(4, 4, {255, 255, 255, 255}), false, false);
    return cache;
}

void Texture::Update(int x, int y, int width, int height, const uint8_t* pixels) {
    if (!handle_) return;
    glBindTexture(GL_TEXTURE_2D, handle_);
    // Rows arrive without padding. Three Red8 pixels take 3 bytes a row, and with an alignment of
    // 4 GL would skip a byte after each.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    bool red = format_ == Format::Red8;
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, red ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}

}  // namespace vantrel
