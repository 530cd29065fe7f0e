/*
 * Tints an image with the secondary colour of the theme its base class picked; without an image or
 * theme nothing changes.
 */
#include "game/interface/settings/SecondarySettingsColor.h"

#include "engine/core/object.h"
#include "engine/ui/image.h"

void SecondarySettingsColor::Initialize() {
  SettingsColor::Initialize();
  m_Image = getComponent<eng::Image>();
}

void SecondarySettingsColor::SetColor() {
  if (eng::Image* image = m_Image.get(); image && m_ThemeData) image->setColor(m_ThemeData->m_SecondaryColor);
}
