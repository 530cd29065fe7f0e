// ColourSymbol: shows the symbol of a hair colour (models/symbol_models.h)
// while the stored setting "colorSymbols" is 1; it is off by default. The
// colour is fixed (a colour gate's, a colour platform's) or, with
// `follows`, a runner's hair colour as it changes. It sits on the node of
// the symbol set, built by addColourSymbol, and switches one part on at a
// time; a colour without a symbol shows none.
//
//     addColourSymbol(gate, {0, 2.6f, 0}, 0.7f, "pink");
//     addColourSymbol(strafePivot, {0, 2.3f, 0}, 0.45f, "", &runner);
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

class runner;

namespace eng {
class SettingsStore;
}

inline constexpr const char* kColourSymbolsKey = "colorSymbols";

bool colourSymbolsOn(const eng::SettingsStore& store);

class ColourSymbol : public eng::Component {
 public:
  std::string colour;
  eng::Ref<runner> follows;  // her hair colour instead of `colour`
  // What the symbol stands in for, hidden while it shows: a colour gate's
  // paint drop, which is the blue symbol's shape on every gate.
  eng::Ref<eng::Object> replaces;

  void lateUpdate() override;

 private:
  std::string shown_;  // the colour whose symbol is on; empty: none
};

// The symbol set under `parent` at `position`, `size` tall, with its ColourSymbol.
ColourSymbol& addColourSymbol(eng::Object& parent, eng::vec3 position, float size, std::string colour,
                              runner* follows = nullptr);
