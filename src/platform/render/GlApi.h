#pragma once

// The OpenGL the renderer draws with: desktop OpenGL 3.3 core through epoxy, or OpenGL ES 3.0 (WebGL2)
// in a browser page. GlApi.cpp is the desktop's, GlApiWeb.cpp the browser's; only the build picks.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#include <cstdint>
#include <string>

namespace engine {

class GlApi {
public:
    // Picks the display SDL opens, before its video starts.
    static void ChooseVideoDriver();
    // Asks SDL for this build's kind of context, before the window is made.
    static void RequestContext();
    // The context asked for, as a message names it.
    static const char* ContextName();
    // Why the context made cannot draw the game; empty when it can.
    static std::string Shortfall();
    // Storage for a whole texture array at once (glTexStorage3D).
    static bool HasTextureStorage();
    // Every layer of one level of a texture array (bound as GL_TEXTURE_2D_ARRAY) into `out`, as RGBA
    // bytes, layer after layer; `framebuffer` is one the caller owns, for contexts that read through one.
    static void ReadTextureArray(unsigned texture, unsigned framebuffer, int level, int size, int layers,
                                 uint8_t* out);
    // A shader's source with this context's first lines; the shaders are written without a version line.
    static std::string Shader(const char* source);
};

} // namespace engine
