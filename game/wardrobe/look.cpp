/*
 * Builds, repairs and draws looks, using the catalogue to decide which ids belong to which kind.
 * Repair works slot by slot, so one bad id does not cost the others.
 */
#include "game/wardrobe/look.h"

#include <vector>

#include "engine/core/random.h"
#include "game/wardrobe/catalogue.h"

namespace wardrobe {

namespace {

bool isItemOf(const std::string& id, Kind kind) {
  const Item* item = findItem(id);
  return item && item->kind == kind;
}

std::vector<std::string> idsOf(Kind kind) {
  std::vector<std::string> out;
  for (const Item& item : catalogue()) {
    if (item.kind == kind) out.emplace_back(item.id);
  }
  return out;
}

// The list must not be empty: at() throws on any index outside it.
std::string pick(eng::Random& random, const std::vector<std::string>& ids) {
  return ids.at(static_cast<std::size_t>(random.range(0, static_cast<int>(ids.size()))));
}

}  // namespace

Look startingLook() { return {}; }

Look worn(const Look& look) {
  Look out = look;
  const Look start = startingLook();
  if (!isItemOf(out.hair, Kind::Hair)) out.hair = start.hair;
  if (!isItemOf(out.outfit, Kind::Outfit)) out.outfit = start.outfit;
  // Empty extras are a valid choice, so only a non-empty id is checked.
  if (!out.extras.empty() && !isItemOf(out.extras, Kind::Extras)) out.extras = start.extras;
  return out;
}

Look randomLook(eng::Random& random) {
  std::vector<std::string> extras = idsOf(Kind::Extras);
  // With four extras listed, this makes five entries, so "none" has the same chance as each extra.
  extras.emplace_back();  // none is one more choice
  Look out;
  out.hair = pick(random, idsOf(Kind::Hair));
  out.outfit = pick(random, idsOf(Kind::Outfit));
  out.extras = pick(random, extras);
  return out;
}

}  // namespace wardrobe
