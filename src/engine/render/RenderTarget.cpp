/*
 * Owns a framebuffer made of a colour texture and a depth renderbuffer, and remembers which window
 * context they were made in. Without a context or a positive size fbo_ stays 0, which the
 * destructor takes as nothing to delete.
 */
#include "engine/render/RenderTarget.h"

#include "base/Log.h"
#include "engine/render/Gl.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"

namespace vantrel {

RenderTarget::RenderTarget(int width, int height, int depthBits) : width_(width), height_(height) {
    color_ = Texture::Create(width, height, Texture::Format::Rgba8);
    context_ = Window::ContextId();
    if (!context_ || width <= 0 || height <= 0) return;
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_->Handle(), 0);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    // Asking for 16 bits or fewer gives 16; anything above, 32 included, gives 24.
    glRenderbufferStorage(GL_RENDERBUFFER, depthBits <= 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24,
                          width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("A render texture of {}x{} cannot be drawn into", width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

RenderTarget::~RenderTarget() {
    // GL names belong to one context. After a change of context the same numbers could name
    // someone else's objects.
    if (!fbo_ || context_ != Window::ContextId()) return;
    glDeleteFramebuffers(1, &fbo_);
    glDeleteRenderbuffers(1, &depth_);
}

void RenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, width_, height_);
}

}  // namespace vantrel
