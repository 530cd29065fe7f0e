// Material: how a mesh's surface looks. A plain value, copied into each draw.
//
// Lit materials take the directional light, the ambient and the fog; unlit
// ones show their colour as is (fog still applies, so far pieces fade into
// the horizon like the rest). Transparent materials blend with what is
// behind them using color.a and are drawn after all opaque ones, back to
// front. Double-sided materials are not culled and light their back faces
// as seen from the back. The colour multiplies the mesh's vertex colours.
//
//     eng::Material red{.color = {0.9f, 0.1f, 0.1f, 1}};
//     eng::Material glass{.color = {0.7f, 0.9f, 1.0f, 0.35f}, .transparent = true};
//     eng::Material glow{.color = {1, 0.8f, 0.2f, 1}, .emission = {0.4f, 0.3f, 0}};
#pragma once

#include "engine/core/math.h"

namespace eng {

struct Material {
  vec4 color{1.0f};
  vec3 emission{0.0f};  // added after lighting
  bool unlit = false;
  bool transparent = false;
  bool doubleSided = false;

  bool operator==(const Material&) const = default;
};

}  // namespace eng
