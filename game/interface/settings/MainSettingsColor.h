// MainSettingsColor: paints the image on its object with the theme's main
// colour (the panel's body).
#pragma once

#include "engine/core/ref.h"
#include "game/interface/settings/SettingsColor.h"

namespace eng {
class Image;
}

class MainSettingsColor : public SettingsColor {
 public:
  eng::Ref<eng::Image> m_Image;

  void Initialize() override;
  void SetColor() override;
};
