/*
 * Uploads a fixed list of quads to GL buffers once and redraws them all with one indexed call. The
 * constructor does the expensive work: it converts the vertices, builds the indices, links the
 * program and makes the texture. After that, Draw only sets state and submits. The fetch mode
 * chosen at construction decides the shader, the texture filter, the mipmaps and the blending
 * together, so it cannot change later. Construction, drawing and destruction all need the GL
 * context that owns these objects to be current.
 */
#pragma once

// What the game's drawing is compared with: the same quads drawn by a bare program, one texture fetch
// times the vertex colour per fragment, from one mipmapped texture of the game's layer size, with the
// game's blending, into the same window. Made plain (one fetch from level 0, written as it is, no
// blending), it is the least a quad's fragments can cost.
#include "platform/render/SpriteBatch.h"
#include "platform/render/TextureArray.h"

#include <cstddef>
#include <cstdint>
#include <epoxy/gl.h>
#include <vector>

namespace benchsupport {

class BareQuads {
public:
    enum class Fetch { TrilinearTintedBlended, PlainUnblended };

    explicit BareQuads(const std::vector<engine::SpriteVertex>& quads,
                       Fetch fetch = Fetch::TrilinearTintedBlended)
        : _plain(fetch == Fetch::PlainUnblended) {
        std::vector<Vertex> vertices;
        for (const engine::SpriteVertex& v : quads)
            vertices.push_back({v.x, v.y, v.u, v.v, v.r, v.g, v.b, v.a});
        // Every four vertices form one quad, rounded down: 10 vertices give 2 quads, and the last
        // two are uploaded but never indexed.
        _quadCount = static_cast<int>(vertices.size() / 4);
        std::vector<uint32_t> indices;
        // Two triangles share the diagonal from corner 0 to corner 2, so corners must run around
        // the quad's edge. Quad 1 gets indices 4, 5, 6, 6, 7, 4.
        for (uint32_t q = 0; q < static_cast<uint32_t>(_quadCount); ++q)
            for (const uint32_t corner : {0u, 1u, 2u, 2u, 3u, 0u}) indices.push_back(q * 4 + corner);
        _program = Link(_plain);
        glGenVertexArrays(1, &_vao);
        // Bound before the buffers because the vertex array records the index buffer binding and
        // the attribute pointers; Draw then has to bind only this object.
        glBindVertexArray(_vao);
        glGenBuffers(1, &_vbo);
        glBindBuffer(GL_ARRAY_BUFFER, _vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                     vertices.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &_ebo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        const auto stride = static_cast<GLsizei>(sizeof(Vertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
        glEnableVertexAttribArray(2);
        // Normalised, so a colour byte of 255 reaches the shader as 1.0.
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, r)));
        glBindVertexArray(0);
        MakeTexture();
    }
    ~BareQuads() {
        glDeleteTextures(1, &_texture);
        glDeleteBuffers(1, &_ebo);
        glDeleteBuffers(1, &_vbo);
        glDeleteVertexArrays(1, &_vao);
        glDeleteProgram(_program);
    }
    // The destructor deletes the GL names, so a copy would delete them a second time.
    BareQuads(const BareQuads&) = delete;
    BareQuads& operator=(const BareQuads&) = delete;

    void Draw(int width, int height) const {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        if (_plain)
            glDisable(GL_BLEND);
        else
            glEnable(GL_BLEND);
        // Suits colours already multiplied by alpha: the source is added whole and a source alpha
        // of 0.25 keeps 0.75 of what is there. It has no effect while blending is disabled.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(_program);
        // Sets the uniform on the program in use, so it must follow glUseProgram. The vertex
        // shader maps pixels to clip space with it: at width 800, x = 200 becomes -0.5.
        glUniform2f(glGetUniformLocation(_program, "uScreen"), static_cast<float>(width),
                    static_cast<float>(height));
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, _texture);
        glBindVertexArray(_vao);
        // The null pointer means offset 0 in the index buffer held by the vertex array.
        glDrawElements(GL_TRIANGLES, _quadCount * 6, GL_UNSIGNED_INT, nullptr);
        glBindVertexArray(0);
    }

    int quadCount() const { return _quadCount; }

private:
    struct Vertex {
        float x, y, u, v;
        uint8_t r, g, b, a;
    };

    static GLuint Compile(GLenum type, const char* source) {
        const GLuint shader = glCreateShader(type);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        return shader;
    }

    static GLuint Link(bool plain) {
        const GLuint vs = Compile(GL_VERTEX_SHADER, R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)");
        const GLuint fs = Compile(GL_FRAGMENT_SHADER, plain ? R"(#version 330 core
uniform sampler2D uTexture;
in vec2 vUv;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv); }
)"
                                                            : R"(#version 330 core
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)");
        const GLuint program = glCreateProgram();
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        glLinkProgram(program);
        // A shader still attached is only marked for deletion here and goes when the program is
        // deleted.
        glDeleteShader(vs);
        glDeleteShader(fs);
        return program;
    }

    // A soft pattern over the whole texture, so that every level of it is read as the game's would be.
    void MakeTexture() {
        constexpr int kSize = engine::TextureArray::kLayerSize;
        std::vector<uint8_t> pixels(static_cast<size_t>(kSize) * kSize * 4);
        // The byte cast wraps the ramp: index 585 gives 255 and index 586 starts again at 0.
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>((i * 7) >> 4);
        glGenTextures(1, &_texture);
        glBindTexture(GL_TEXTURE_2D, _texture);
        // The plain texture has no mipmaps, and a mipmap filter would leave it incomplete and
        // unusable for sampling.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, _plain ? GL_LINEAR : GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        if (!_plain) glGenerateMipmap(GL_TEXTURE_2D);
    }

    bool _plain = false;
    GLuint _program = 0;
    GLuint _vao = 0;
    GLuint _vbo = 0;
    GLuint _ebo = 0;
    GLuint _texture = 0;
    int _quadCount = 0;
};

} // namespace benchsupport
