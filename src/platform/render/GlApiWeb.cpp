#ifdef __EMSCRIPTEN__

#include "platform/render/GlApi.h"

#include <SDL.h>

namespace engine {

// A page has one display: its canvas.
void GlApi::ChooseVideoDriver() {}

void GlApi::RequestContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
}

const char* GlApi::ContextName() {
    return "a WebGL2 context";
}

// WebGL2 has all the renderer uses.
std::string GlApi::Shortfall() {
    return {};
}

bool GlApi::HasTextureStorage() {
    return true;
}

// OpenGL ES reads textures only through a framebuffer, one layer at a time.
void GlApi::ReadTextureArray(unsigned texture, unsigned framebuffer, int level, int size, int layers,
                             uint8_t* out) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    for (int layer = 0; layer < layers; ++layer) {
        glFramebufferTextureLayer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, texture, level, layer);
        glReadPixels(0, 0, size, size, GL_RGBA, GL_UNSIGNED_BYTE,
                     out + static_cast<size_t>(layer) * static_cast<size_t>(size) *
                               static_cast<size_t>(size) * 4);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

std::string GlApi::Shader(const char* source) {
    return std::string("#version 300 es\nprecision highp float;\nprecision highp int;\n"
                       "precision highp sampler2DArray;\n") +
           source;
}

} // namespace engine

#endif
