/*
 * Compiles two sprite programs that share a vertex shader, then draws a batch of quads in one
 * pass, switching program and sampler between runs. The constructor builds every fixed object
 * once; Submit grows the index and vertex buffers as a batch needs, uploads the vertices and
 * issues one draw call for each run. Everything needs the same GL context current, from
 * construction to destruction. A zero program marks a failed device, on which Submit does nothing.
 * When asked to keep the frame, Submit draws into an off-screen buffer and copies it to the
 * window, so ReadKeptFrame can fetch it later.
 */
#include "platform/render/GlDevice.h"

#include "platform/render/GlApi.h"
#include "platform/render/PixelImage.h"
#include "platform/render/SpriteBatch.h"

#include <cstddef>
#include <vector>

namespace engine {
namespace {

// Positions are in pixels from the bottom left: with uScreen.x at 1920, x = 960 lands at 0 and x =
// 1920 at the right edge, 1. The flat outputs are not interpolated but come from one vertex of
// each triangle, so all four vertices of a quad must carry the same params, mode and lod. A
// params.z of -0.5 or less makes both fragment shaders use opaque white in place of the texel.
const char* kVertexShader = R"(layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aParams;
layout(location = 4) in vec4 aMode;
layout(location = 5) in float aLod;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
flat out vec4 vParams;
flat out vec4 vMode;
flat out float vLod;
void main() {
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
    vParams = aParams;
    vMode = aMode;
    vLod = aLod;
}
)";

// One fetch and no branches: a software rasteriser runs every side of a branch for every fragment,
// so each kind of quad is worked out and the quad's flags pick among them.
// Textures hold premultiplied colour. Colour is un-premultiplied, tinted, pushed from mid-grey by the
// contrast, multiplied by the brightness, and premultiplied again; additive quads leave alpha at 0 so
// the one blend function (one, one minus source alpha) adds them. A distance picture's alpha is 0.5 on
// the shape's edge and falls by 0.5 over the picture's reach outside it.
const char* kFragmentShader = R"(uniform sampler2DArray uPages;
in vec2 vUv;
in vec4 vColor;
flat in vec4 vParams;
flat in vec4 vMode;
flat in float vLod;
out vec4 fragColor;

void main() {
    vec4 t = textureLod(uPages, vec3(vUv, max(vParams.z, 0.0)), vLod);
    t = mix(t, vec4(1.0), step(vParams.z, -0.5));
    vec3 picture = t.rgb / max(t.a, 1.0 / 255.0);
    vec3 darker = 2.0 * picture * vColor.rgb;
    vec3 lighter = 1.0 - 2.0 * (1.0 - picture) * (1.0 - vColor.rgb);
    vec3 rgb = mix(picture * vColor.rgb, mix(darker, lighter, step(0.5, picture)), vMode.x);
    float outside = (0.5 - t.a) * 2.0;
    float soft = max(vMode.w, 0.01);
    float rim = clamp((vMode.z - outside) / soft + 0.5, 0.0, 1.0) * clamp(outside / soft + 0.5, 0.0, 1.0);
    rgb = mix(rgb, vColor.rgb, vMode.y);
    float alpha = mix(t.a, rim, vMode.y) * vColor.a;
    rgb = (rgb - 0.5) * vParams.x + 0.5;
    rgb = max(rgb * vParams.y, 0.0);
    fragColor = vec4(rgb * alpha, alpha * (1.0 - vParams.w));
}
)";

// Plain pictures (tinted by multiplying, no contrast) take this path: the texel is already
// premultiplied, so multiplying it by the tint, the tint's opacity and the brightness gives what the
// full path does for them, for a few operations a fragment instead of the full path's dozens.
const char* kPlainFragmentShader = R"(uniform sampler2DArray uPages;
in vec2 vUv;
in vec4 vColor;
flat in vec4 vParams;
flat in float vLod;
out vec4 fragColor;

void main() {
    vec4 t = textureLod(uPages, vec3(vUv, max(vParams.z, 0.0)), vLod);
    t = mix(t, vec4(1.0), step(vParams.z, -0.5));
    float alpha = t.a * vColor.a;
    fragColor = vec4(t.rgb * vColor.rgb * (vColor.a * vParams.y), alpha * (1.0 - vParams.w));
}
)";

// Returns 0 and fills `error` on failure, with the driver's log cut to fit the buffer; on success
// `error` is left as it was. The caller owns the returned shader.
uint32_t Compile(GLenum type, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(type);
    const std::string text = GlApi::Shader(source);
    // Points into `text`, which must live until glShaderSource has copied it.
    const char* lines = text.c_str();
    glShaderSource(shader, 1, &lines, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string("the sprite shader does not compile: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Leaves the new program in use with its sampler uniform set, or returns 0 with `error` filled and
// nothing left allocated.
uint32_t Link(const char* fragmentSource, std::string& error) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader, error);
    // Skipped after a failed vertex shader, so the first error message is not overwritten.
    const GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fragmentSource, error) : 0;
    if (!vs || !fs) {
        // The fragment shader exists only if the vertex shader does, so here it is the one that
        // failed and only `vs` can need deleting.
        if (vs) glDeleteShader(vs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // GL keeps attached shaders alive until their program is deleted, so giving up these names now
    // leaves the program to free them, also when linking fails.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        error = std::string("the sprite shader does not link: ") + log;
        glDeleteProgram(program);
        return 0;
    }
    // glUniform1i writes to the program in use. Unit 0 is the one Submit binds the texture array
    // to.
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "uPages"), 0);
    return program;
}

} // namespace

// An early return leaves all handles at 0, which ok() reports as failure and the destructor skips.
GlDevice::GlDevice(std::string& error) {
    error = GlApi::Shortfall();
    if (!error.empty()) return;
    const GLuint full = Link(kFragmentShader, error);
    const GLuint plain = full ? Link(kPlainFragmentShader, error) : 0;
    if (!plain) {
        if (full) glDeleteProgram(full);
        return;
    }
    // Stored only once both programs have linked, so ok() can test this one and vouch for the
    // pair.
    _program = full;
    _plainProgram = plain;
    _screenUniform = glGetUniformLocation(_program, "uScreen");
    _plainScreenUniform = glGetUniformLocation(_plainProgram, "uScreen");
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glGenBuffers(1, &_ebo);
    SetUpVertexLayout();
    glGenSamplers(1, &_levelZeroSampler);
    // With a filter that names no mip level, textureLod reads the base level whatever lod the
    // vertex carries. A bound sampler also replaces the texture's wrap modes, hence the clamping
    // below; the default would repeat.
    glSamplerParameteri(_levelZeroSampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(_levelZeroSampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(_levelZeroSampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(_levelZeroSampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Runs GL calls, so the context must still be current when the device is destroyed.
GlDevice::~GlDevice() {
    if (_fbo) glDeleteFramebuffers(1, &_fbo);
    if (_fboColor) glDeleteRenderbuffers(1, &_fboColor);
    if (_levelZeroSampler) glDeleteSamplers(1, &_levelZeroSampler);
    if (_ebo) glDeleteBuffers(1, &_ebo);
    if (_vbo) glDeleteBuffers(1, &_vbo);
    if (_vao) glDeleteVertexArrays(1, &_vao);
    if (_plainProgram) glDeleteProgram(_plainProgram);
    if (_program) glDeleteProgram(_program);
}

// The vertex array records these pointers together with the buffers bound now, so Submit only has
// to bind _vao. Growing a buffer later keeps its name, and the layout stays valid. The attribute
// numbers must match the locations in the vertex shader.
void GlDevice::SetUpVertexLayout() {
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ebo);
    const auto stride = static_cast<GLsizei>(sizeof(SpriteVertex));
    const auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(SpriteVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(SpriteVertex, u)));
    glEnableVertexAttribArray(2);
    // Normalised: the colour bytes 0 to 255 reach the shader as 0 to 1.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(SpriteVertex, r)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(SpriteVertex, params)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(SpriteVertex, mode)));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 1, GL_FLOAT, GL_FALSE, stride, at(offsetof(SpriteVertex, lod)));
}

// The index pattern depends only on a quad's number, so it is written again only when a batch
// outgrows it. Capacity doubles from 1024: 3000 quads give 4096. Call it with _vao bound, because
// the element buffer binding belongs to the vertex array.
void GlDevice::EnsureIndices(int quads) {
    if (quads <= _indexQuads) return;
    int capacity = _indexQuads > 0 ? _indexQuads : 1024;
    while (capacity < quads) capacity *= 2;
    std::vector<uint32_t> indices(static_cast<size_t>(capacity) * 6);
    for (uint32_t q = 0; q < static_cast<uint32_t>(capacity); ++q) {
        const uint32_t v = q * 4;
        // Two triangles sharing the diagonal from the first corner to the third: quad 1 gives 4,
        // 5, 6 and 6, 7, 4. The corners must therefore go round the quad in order.
        const uint32_t quad[6] = {v, v + 1, v + 2, v + 2, v + 3, v};
        std::copy(quad, quad + 6, &indices[q * 6]);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    _indexQuads = capacity;
}

// Makes the off-screen buffer on first use and gives it new storage only when the size changes,
// which discards the picture it held.
void GlDevice::EnsureFrameBuffer(int width, int height) {
    if (_fbo && width == _fboWidth && height == _fboHeight) return;
    if (!_fbo) {
        glGenFramebuffers(1, &_fbo);
        glGenRenderbuffers(1, &_fboColor);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, _fboColor);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _fboColor);
    _fboWidth = width;
    _fboHeight = height;
}

// The buffer keeps its storage from frame to frame and grows only when a frame needs more.
void GlDevice::StreamVertices(const std::vector<SpriteVertex>& vertices) {
    const auto bytes = static_cast<GLsizeiptr>(vertices.size() * sizeof(SpriteVertex));
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    if (bytes > _vertexBytes) {
        // Doubles from 64 KiB, so a frame of 100,000 bytes reserves 131,072 and slow growth does
        // not reallocate every frame.
        GLsizeiptr capacity = _vertexBytes > 0 ? _vertexBytes : 64 * 1024;
        while (capacity < bytes) capacity *= 2;
        // Null data reserves storage without filling it; the call below writes the vertices.
        glBufferData(GL_ARRAY_BUFFER, capacity, nullptr, GL_STREAM_DRAW);
        _vertexBytes = capacity;
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices.data());
}

int GlDevice::Submit(const SpriteBatch& batch, uint32_t pages, int width, int height, Color clear,
                     bool keepFrame) {
    if (!ok()) return 0;
    if (keepFrame) EnsureFrameBuffer(width, height);
    // Framebuffer 0 is the window.
    glBindFramebuffer(GL_FRAMEBUFFER, keepFrame ? _fbo : 0);
    glViewport(0, 0, width, height);
    glClearColor(clear.r, clear.g, clear.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Without a depth test, quads cover each other in batch order. Without culling, a mirrored
    // quad, whose corners run the other way, still shows.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Uniforms belong to a program, so both need the size before the runs switch between them.
    glUseProgram(_plainProgram);
    glUniform2f(_plainScreenUniform, static_cast<float>(width), static_cast<float>(height));
    glUseProgram(_program);
    glUniform2f(_screenUniform, static_cast<float>(width), static_cast<float>(height));
    glBindVertexArray(_vao);
    int calls = 0;
    if (batch.quadCount() > 0) {
        // Must follow the binding of _vao above, which takes in the element buffer.
        EnsureIndices(batch.quadCount());
        StreamVertices(batch.vertices());
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D_ARRAY, pages);
        for (const DrawRun& run : batch.runs()) {
            // The texture's own filter goes through the mip levels; the level-0 sampler overrides it.
            glBindSampler(0, run.mipmapped ? 0 : _levelZeroSampler);
            glUseProgram(run.plain ? _plainProgram : _program);
            // With an element buffer bound, the pointer argument is a byte offset into it: a run
            // starting at quad 10 begins at 10 * 6 * 4 = 240.
            const auto offset = static_cast<size_t>(run.firstQuad) * 6 * sizeof(uint32_t);
            glDrawElements(GL_TRIANGLES, run.quadCount * 6, GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(offset));
            ++calls;
        }
        // A sampler left on unit 0 would override the filters of whatever texture is used there
        // next.
        glBindSampler(0, 0);
    }
    if (keepFrame) {
        // Source and target are bound separately for the copy. Both rectangles have the same size,
        // so pixels map one to one.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        _hasFrame = true;
    }
    return calls;
}

// Gives an empty image until a Submit with `keepFrame` has run. It reads the off-screen buffer
// because the window's contents are undefined after a buffer swap.
PixelImage GlDevice::ReadKeptFrame() const {
    if (!_hasFrame) return {};
    std::vector<uint8_t> pixels(static_cast<size_t>(_fboWidth) * _fboHeight * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _fbo);
    // Rows are packed without padding, as the size of `pixels` assumes. glReadPixels delivers the
    // bottom row first.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _fboWidth, _fboHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return PixelImage::FromRgba8(pixels.data(), _fboWidth, _fboHeight);
}

} // namespace engine
