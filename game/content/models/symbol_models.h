// Colour symbols: a shape for each hair colour, so the colours can be told
// apart by shape as well (the "Colour symbols" setting):
//   blue  a drop     pink  a heart     green  a leaf     blonde  a star
// Each is a white badge on a dark backing, about 1 unit tall, standing up
// and facing -x (toward a runner coming from -x), centred on its node.
//
//     eng::Object& set = models::addModel(gate, models::colourSymbolsModel());
//     models::findPart(set, "SymbolPink")->setActive(true);
#pragma once

#include <array>
#include <string_view>

#include "game/content/models/model.h"
#include "game/core/names.h"

namespace models {

// The hair colours that have a symbol, in the order of colourSymbolsModel()'s parts.
inline constexpr std::array<std::string_view, 4> kSymbolColours{colour::blue, colour::pink, colour::green, colour::blonde};

// One part per colour, "SymbolBlue", "SymbolPink", "SymbolGreen",
// "SymbolBlonde", all inactive: whoever shows one switches it on.
Model colourSymbolsModel();
// The part name of a colour's symbol ("SymbolPink"); empty for a colour without one.
std::string symbolPartName(std::string_view colour);

}  // namespace models
