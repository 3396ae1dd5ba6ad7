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

std::string GlApi::Shader(const char* source) {
    return std::string("#version 300 es\nprecision highp float;\nprecision highp int;\n"
                       "precision highp sampler2DArray;\n") +
           source;
}

} // namespace engine

#endif
