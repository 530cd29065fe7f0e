// Typed handles to GPU resources owned by eng::Renderer.
//
// A handle is a slot index plus a generation: once the resource is destroyed
// the slot's generation moves on, so a stale handle is recognised (and
// skipped or refused) instead of touching whatever reuses the slot. The
// kinds cannot be mixed up: a MeshId does not convert to a TextureId.
// Default-constructed handles are null. This header needs no GL and sits in
// core, so the modules below the renderer (the UI draw list) and game
// content can store handles without depending on it.
//
//     eng::MeshId cube = renderer.createMesh(eng::boxMesh({1, 1, 1}));
//     if (cube) items.push_back({cube, material, model});
#pragma once

#include <cstdint>

namespace eng {

template <class Tag>
struct Handle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0: null; live generations start at 1

  explicit operator bool() const { return generation != 0; }
  bool operator==(const Handle&) const = default;
};

using MeshId = Handle<struct MeshTag>;
using TextureId = Handle<struct TextureTag>;
using RenderTargetId = Handle<struct RenderTargetTag>;

}  // namespace eng
