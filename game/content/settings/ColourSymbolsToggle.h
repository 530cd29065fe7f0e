// ColourSymbolsToggle: the "Colour symbols" row. Shows and stores
// "colorSymbols" (1 on; 0 off, the default) and flushes it at once. While
// it is on, colour gates, colour platforms and the runner show a symbol for
// each hair colour (game/content/colour_symbol.h), from the next frame on.
#pragma once

#include "game/interface/settings/ToggleHandler.h"

class ColourSymbolsToggle : public ToggleHandler {
 public:
  void Refresh() override;
  void OnButtonClicked(bool _IsSelected) override;
};
