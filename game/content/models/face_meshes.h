// Faces drawn onto a round head: eyes, mouth, brows and blush as small
// shapes that follow the head's sphere, so they sit on it at any angle
// without floating off or sinking in (and never fight it for depth).
//
// Built in the head's own frame: centre at the origin, face toward +z.
//
//     eng::MeshData happy = models::faceMesh(models::Expression::Happy, 0.24f);
#pragma once

#include "engine/render/mesh_data.h"

namespace models {

enum class Expression { Neutral, Happy, Sad };

eng::MeshData faceMesh(Expression expression, float headRadius);

}  // namespace models
