#include "game/interface/settings/ListSubElement.h"

// Out of line so the marker's type information lives in one place.
ListSubElement::~ListSubElement() = default;
