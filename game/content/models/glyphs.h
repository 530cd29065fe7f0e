// Glyphs: letters and numbers as meshes, for text that stands in the world
// (a finish sector's "x3", the finish meter's "x1.1", a "FINISH" banner).
//
// A small stroke font drawn in code: digits, A-Z (lower case reads as upper
// case, except 'x', the multiplier sign), '.', '+', '-', '!' and space; any
// other character is left out as a space. Each letter is one shared mesh,
// flat cut-out strokes 1 unit tall on the baseline y = 0, facing -z and
// reading toward +x (a camera looking along +z reads it). Since every copy
// of a letter shares its mesh, a whole ruler of labels draws in about a
// dozen instanced calls.
//
//     int label = models::addText(model, block, "Label", "x2.5", models::at({0, 0, -0.51f}), 0.6f,
//                                 models::palette::lit(models::palette::kWhite));
#pragma once

#include <string>
#include <string_view>

#include "game/content/models/model.h"

namespace models {

// The mesh of one letter; null for a space or a character the font lacks.
MeshPtr glyphMesh(char c);
// Distance from this letter's left edge to the next one's, for height 1.
float glyphAdvance(char c);
// Width of a line of text at height 1.
float textWidth(std::string_view text);

// Adds a node `name` at `pose` under `parent` and one part per visible
// letter, `height` tall, the line centred on the node. Returns the node.
int addText(Model& model, int parent, std::string name, std::string_view text, Pose pose, float height,
            eng::Material material);

}  // namespace models
