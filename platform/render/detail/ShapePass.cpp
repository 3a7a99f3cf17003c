#include "platform/render/detail/ShapePass.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

namespace engine::detail {

namespace {

// Towards the sun: high, from the front right, so that the faces a default camera sees
// differ in shade.
const Vec3 kSun = glm::normalize(Vec3{0.45f, 1.0f, -0.6f});
const Color kShadowColor{0, 0, 0, 0.3f};
// Faint: zones are for finding one's way about, not the look of the world.
const Color kZoneColor{1, 1, 1, 0.07f};
// Shadows sit this far above their ground, so they never fight it for depth.
constexpr float kShadowLift = 0.01f;

// Normals come from the screen-space slope of the surface, so every face is flat and the
// meshes carry positions only.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aModel0;
layout(location = 2) in vec4 aModel1;
layout(location = 3) in vec4 aModel2;
layout(location = 4) in vec4 aModel3;
layout(location = 5) in vec4 aColor;
uniform mat4 uViewProj;
uniform mat4 uShadow;
out vec3 vWorld;
out vec4 vColor;
void main() {
  vec4 world = uShadow * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vColor = aColor;
  gl_Position = uViewProj * world;
}
)";

// Light runs from 0.4 on a face turned from the sun to 1.0 on one that meets it squarely. The
// slope can give a normal of either sign, so it is turned towards the viewer. An orthographic
// camera has parallel sight lines, so there the view direction stands in for the eye position.
const char* kFragment = R"(#version 330 core
in vec3 vWorld;
in vec4 vColor;
uniform vec3 uEye;
uniform vec3 uForward;
uniform int uOrtho;
uniform vec3 uSun;
uniform int uFlat;
uniform vec4 uFlatColor;
out vec4 fragColor;
void main() {
  if (uFlat == 1) { fragColor = uFlatColor; return; }
  vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
  vec3 toEye = uOrtho == 1 ? -uForward : uEye - vWorld;
  if (dot(n, toEye) < 0.0) n = -n;
  float light = 0.4 + 0.6 * max(dot(n, uSun), 0.0);
  fragColor = vec4(vColor.rgb * light, vColor.a);
}
)";

struct MeshData {
  std::vector<float> positions;
  std::vector<unsigned> indices;
};

MeshData cube() {
  MeshData m;
  // The bits of i pick the sides in x, y and z: corner 5 (binary 101) is (0.5, -0.5, 0.5). The
  // indices below rely on this numbering.
  for (int i = 0; i < 8; ++i)
    m.positions.insert(m.positions.end(), {(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f});
  m.indices = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
               2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
  return m;
}

constexpr int kSegments = 20, kRings = 12;

MeshData sphere() {
  MeshData m;
  for (int r = 0; r <= kRings; ++r) {
    const float phi = math::kPi * static_cast<float>(r) / kRings;
    // The last column repeats the first, so the seam needs no wrap-around in the indices: 21
    // vertices for 20 segments.
    for (int s = 0; s <= kSegments; ++s) {
      const float theta = 2 * math::kPi * static_cast<float>(s) / kSegments;
      m.positions.insert(m.positions.end(), {0.5f * std::sin(phi) * std::cos(theta), 0.5f * std::cos(phi),
                                             0.5f * std::sin(phi) * std::sin(theta)});
    }
  }
  for (unsigned r = 0; r < kRings; ++r)
    for (unsigned s = 0; s < kSegments; ++s) {
      // a is on ring r and b straight below it on the next: r = 1, s = 0 gives 21 and 42. At the
      // poles one triangle of each quad has no area and draws nothing.
      const unsigned a = r * (kSegments + 1) + s, b = a + kSegments + 1;
      m.indices.insert(m.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
  return m;
}

MeshData cylinder() {
  MeshData m;
  for (int s = 0; s <= kSegments; ++s) {
    const float theta = 2 * math::kPi * static_cast<float>(s) / kSegments;
    // Bottom and top alternate, so column s owns vertices 2s and 2s + 1.
    for (float y : {-0.5f, 0.5f})
      m.positions.insert(m.positions.end(), {0.5f * std::cos(theta), y, 0.5f * std::sin(theta)});
  }
  for (unsigned s = 0; s < kSegments; ++s) {
    // Column 3 starts at vertex 6 and makes the triangles 6, 7, 8 and 8, 7, 9.
    const unsigned a = 2 * s;
    m.indices.insert(m.indices.end(), {a, a + 1, a + 2, a + 2, a + 1, a + 3});
  }
  return m;
}

MeshData plane() { return {{-0.5f, 0, -0.5f, 0.5f, 0, -0.5f, -0.5f, 0, 0.5f, 0.5f, 0, 0.5f}, {0, 2, 1, 1, 2, 3}}; }

// Offsets into the instance buffer are handed to GL as pointers.
const void* bufferOffset(GLsizeiptr bytes) { return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(bytes)); }

// 16 floats of matrix and 4 of colour, 80 bytes; draw must append in this layout.
constexpr GLsizei kInstanceBytes = sizeof(float) * 20;

}  // namespace

ShapePass::ShapePass() : program_(kVertex, kFragment) {
  uViewProj_ = program_.uniform("uViewProj");
  uShadow_ = program_.uniform("uShadow");
  uEye_ = program_.uniform("uEye");
  uForward_ = program_.uniform("uForward");
  uOrtho_ = program_.uniform("uOrtho");
  uSun_ = program_.uniform("uSun");
  uFlat_ = program_.uniform("uFlat");
  uFlatColor_ = program_.uniform("uFlatColor");
  glGenBuffers(1, &instances_);
  // In the order of Mesh, since drawList uses the enum value as index into meshes_.
  const MeshData data[kMeshCount] = {cube(), sphere(), cylinder(), plane()};
  for (int i = 0; i < kMeshCount; ++i) {
    MeshBuffers& b = meshes_[static_cast<std::size_t>(i)];
    glGenVertexArrays(1, &b.vao);
    glBindVertexArray(b.vao);
    glGenBuffers(1, &b.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, b.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data[i].positions.size() * sizeof(float)),
                 data[i].positions.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
    glGenBuffers(1, &b.indices);
    // The vertex array records this binding, so it must be bound first; drawList then need not
    // bind the indices again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data[i].indices.size() * sizeof(unsigned)),
                 data[i].indices.data(), GL_STATIC_DRAW);
    b.indexCount = static_cast<GLsizei>(data[i].indices.size());
    // Matrix columns and colour advance once per instance, not per vertex. Their pointers are set
    // in drawList, because the offset changes with each list.
    for (GLuint loc = 1; loc <= 5; ++loc) {
      glEnableVertexAttribArray(loc);
      glVertexAttribDivisor(loc, 1);
    }
  }
  glBindVertexArray(0);
}

// Deleting GL objects needs the GL context to be current still.
ShapePass::~ShapePass() {
  for (MeshBuffers& b : meshes_) {
    glDeleteVertexArrays(1, &b.vao);
    glDeleteBuffers(1, &b.vertices);
    glDeleteBuffers(1, &b.indices);
  }
  glDeleteBuffers(1, &instances_);
}

// Uniforms go to the program in use, so glUseProgram must come first. The colour has no effect
// under Style::Lit.
void ShapePass::setStyle(Style style, Color flat) {
  glUniform1i(uFlat_, style == Style::Flat ? 1 : 0);
  glUniform4f(uFlatColor_, flat.r, flat.g, flat.b, flat.a);
}

int ShapePass::drawList(const std::vector<ShapeInstance>& list, Mesh mesh, GLsizeiptr& offset) {
  // An empty list put nothing in the buffer, so the offset stays where it is.
  if (list.empty()) return 0;
  const MeshBuffers& b = meshes_[static_cast<std::size_t>(mesh)];
  glBindVertexArray(b.vao);
  // glVertexAttribPointer captures the buffer bound at the time of the call, so this bind must
  // precede the pointers.
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  for (GLuint column = 0; column < 4; ++column)
    glVertexAttribPointer(1 + column, 4, GL_FLOAT, GL_FALSE, kInstanceBytes,
                          bufferOffset(offset + static_cast<GLsizeiptr>(column * 4 * sizeof(float))));
  glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, kInstanceBytes,
                        bufferOffset(offset + static_cast<GLsizeiptr>(16 * sizeof(float))));
  glDrawElementsInstanced(GL_TRIANGLES, b.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(list.size()));
  // Moves on to the next list: 3 instances advance it by 240 bytes.
  offset += static_cast<GLsizeiptr>(list.size()) * kInstanceBytes;
  return 1;
}

int ShapePass::draw(const ShapeList& shapes, const ViewSetup& view) {
  // Every instance of the frame in one upload; each draw below reads its own stretch.
  std::vector<float> data;
  // Twice the count is an upper bound, as the solids may go in a second time for their shadows.
  data.reserve(shapes.count() * 20 * 2);
  auto append = [&data](const std::vector<ShapeInstance>& list) {
    for (const ShapeInstance& s : list) {
      const float* m = glm::value_ptr(s.model);
      data.insert(data.end(), m, m + 16);
      data.insert(data.end(), {s.color.r, s.color.g, s.color.b, s.color.a});
    }
  };
  append(shapes.ground);
  for (const auto& list : shapes.solid) append(list);
  for (const auto& list : shapes.zones) append(list);
  const bool shadows = shapes.hasGround;
  if (shadows)
    for (const auto& list : shapes.solid) append(list);
  // Returns before any GL state is touched.
  if (data.empty()) return 0;

  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  const auto bytes = static_cast<GLsizeiptr>(data.size() * sizeof(float));
  // Grows to double the need and never shrinks, so a slowly growing scene does not reallocate
  // every frame.
  if (bytes > instanceCapacity_) {
    instanceCapacity_ = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, instanceCapacity_, nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, data.data());

  glUseProgram(program_.id());
  glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
  const glm::mat4 identity(1.0f);
  // Identity keeps shapes in place until the shadow pass sets its own matrix.
  glUniformMatrix4fv(uShadow_, 1, GL_FALSE, glm::value_ptr(identity));
  glUniform3f(uEye_, view.eye.x, view.eye.y, view.eye.z);
  glUniform3f(uForward_, view.forward.x, view.forward.y, view.forward.z);
  glUniform1i(uOrtho_, view.orthographic ? 1 : 0);
  glUniform3f(uSun_, kSun.x, kSun.y, kSun.z);
  setStyle(Style::Lit, {});

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Planes and open cylinders show both their sides, so no face may be culled.
  glDisable(GL_CULL_FACE);
  int calls = 0;
  GLsizeiptr offset = 0;
  calls += drawList(shapes.ground, Mesh::Plane, offset);
  for (int i = 0; i < kMeshCount; ++i) calls += drawList(shapes.solid[static_cast<std::size_t>(i)], Mesh(i), offset);

  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  setStyle(Style::Flat, kZoneColor);
  glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  for (int i = 0; i < kMeshCount; ++i) calls += drawList(shapes.zones[static_cast<std::size_t>(i)], Mesh(i), offset);
  // The shadow pass needs filled triangles again.
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);

  if (shadows) {
    // Flatten along the sun onto the ground; the stencil darkens each pixel once however
    // many shapes overlap there.
    const float g = shapes.groundHeight + kShadowLift;
    glm::mat4 flatten(1.0f);
    // Moves each point along the sun's direction to height g. The x and z ratios are 0.45 and
    // -0.6, so with the ground at 0 (g = 0.01) the point (0, 2, 0) lands at about (-0.896, 0.01,
    // 1.194). A point already at height g stays put.
    flatten[1] = glm::vec4(-kSun.x / kSun.y, 0, -kSun.z / kSun.y, 0);
    flatten[3] = glm::vec4(kSun.x / kSun.y * g, g, kSun.z / kSun.y * g, 1);
    glUniformMatrix4fv(uShadow_, 1, GL_FALSE, glm::value_ptr(flatten));
    setStyle(Style::Flat, kShadowColor);
    glDepthMask(GL_FALSE);
    glEnable(GL_STENCIL_TEST);
    glClear(GL_STENCIL_BUFFER_BIT);
    // The first fragment to pass raises the pixel from 0 to 1, and later ones then fail the test.
    // Without this, overlapping shadows would blend twice and look darker.
    glStencilFunc(GL_EQUAL, 0, 0xff);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    for (int i = 0; i < kMeshCount; ++i) calls += drawList(shapes.solid[static_cast<std::size_t>(i)], Mesh(i), offset);
    glDisable(GL_STENCIL_TEST);
    // Depth clears obey this mask too, so leaving it off would keep old depth values in later
    // frames.
    glDepthMask(GL_TRUE);
  }
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(0);
  return calls;
}

}  // namespace engine::detail
