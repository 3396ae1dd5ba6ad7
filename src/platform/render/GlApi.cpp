#ifndef __EMSCRIPTEN__

#include "platform/render/GlApi.h"

#include <SDL.h>

namespace engine {

// SDL falls back to drawing off screen when no display answers, which would run an invisible game;
// unless SDL_VIDEODRIVER asks for a driver, only a real display is accepted.
void GlApi::ChooseVideoDriver() {
    if (SDL_getenv("SDL_VIDEODRIVER")) return;
    const bool waylandOnly = SDL_getenv("WAYLAND_DISPLAY") && !SDL_getenv("DISPLAY");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, waylandOnly ? "wayland" : "x11");
}

void GlApi::RequestContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
}

const char* GlApi::ContextName() {
    return "an OpenGL 3.3 core context";
}

std::string GlApi::Shortfall() {
    if (epoxy_gl_version() >= 33) return {};
    return "OpenGL 3.3 is needed; this context offers " + std::to_string(epoxy_gl_version() / 10) + "." +
           std::to_string(epoxy_gl_version() % 10);
}

bool GlApi::HasTextureStorage() {
    return epoxy_gl_version() >= 42 || epoxy_has_gl_extension("GL_ARB_texture_storage");
}

void GlApi::ReadTextureArray(unsigned, unsigned, int level, int, int, uint8_t* out) {
    glGetTexImage(GL_TEXTURE_2D_ARRAY, level, GL_RGBA, GL_UNSIGNED_BYTE, out);
}

std::string GlApi::Shader(const char* source) {
    return std::string("#version 330 core\n") + source;
}

} // namespace engine

#endif
