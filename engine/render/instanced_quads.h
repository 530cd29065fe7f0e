// InstancedQuads: many small quads in one draw call. Internal to
// engine/render; the blob shadows and the particles use it.
//
// Attribute 0 is the quad corner in -1..1; the per-instance attributes
// follow at locations 1, 2, ... as tightly packed floats, described by their
// component counts. draw() uploads `count` instances and issues one call.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/render/gpu_resources.h"

namespace eng {

class InstancedQuads {
 public:
  explicit InstancedQuads(std::initializer_list<int> instanceComponents);
  ~InstancedQuads();
  InstancedQuads(const InstancedQuads&) = delete;
  InstancedQuads& operator=(const InstancedQuads&) = delete;

  // `data` holds `count` instances of floatsPerInstance() floats each.
  void draw(const float* data, int count, FrameStats& stats);
  int floatsPerInstance() const { return floatsPerInstance_; }

 private:
  GLuint vao_ = 0, cornerBuffer_ = 0, instanceBuffer_ = 0;
  int floatsPerInstance_ = 0;
};

}  // namespace eng
