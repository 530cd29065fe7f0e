/*
 * Each late update works out the colour wanted now and touches the scene only when it differs from
 * the one last shown. The empty string means no symbol, so a change of the setting, the fixed
 * colour or the followed runner goes through the same comparison.
 */
#include "game/content/colour_symbol.h"

#include <utility>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/store/settings_store.h"
#include "game/content/models/model_instance.h"
#include "game/content/models/symbol_models.h"
#include "game/core/runner.h"

bool colourSymbolsOn(const eng::SettingsStore& store) { return store.get(kColourSymbolsKey, 0) == 1; }

void ColourSymbol::lateUpdate() {
  const eng::SettingsStore* store = scene().system<eng::SettingsStore>();
  std::string wanted;
  if (store && colourSymbolsOn(*store)) wanted = follows ? follows->hairColor : colour;
  if (wanted == shown_) return;
  // Going from pink to blue, shown_ must still say pink here to switch the old part off, so it is
  // overwritten only after the loop.
  for (const auto& [name, on] : {std::pair{models::symbolPartName(shown_), false}, {models::symbolPartName(wanted), true}}) {
    if (eng::Object* part = name.empty() ? nullptr : models::findPart(object(), name)) part->setActive(on);
  }
  shown_ = std::move(wanted);
  if (eng::Object* stand = replaces.get()) stand->setActive(shown_.empty());
}

ColourSymbol& addColourSymbol(eng::Object& parent, eng::vec3 position, float size, std::string colour,
                              runner* follows) {
  eng::Object& set = models::addModel(parent, models::colourSymbolsModel());
  set.transform().setLocalPosition(position);
  set.transform().setLocalScale(eng::vec3(size));
  auto& symbol = set.addComponent<ColourSymbol>();
  symbol.colour = std::move(colour);
  symbol.follows = follows;
  return symbol;
}
