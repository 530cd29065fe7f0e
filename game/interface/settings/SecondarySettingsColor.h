// SecondarySettingsColor: paints the image on its object with the theme's
// secondary colour (rows, buttons).
#pragma once

#include "engine/core/ref.h"
#include "game/interface/settings/SettingsColor.h"

namespace eng {
class Image;
}

class SecondarySettingsColor : public SettingsColor {
 public:
  eng::Ref<eng::Image> m_Image;

  void Initialize() override;
  void SetColor() override;
};
