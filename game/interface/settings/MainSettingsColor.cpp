/*
 * The base set-up runs first, then the image is looked up; without an image or a theme, SetColor()
 * leaves the colour alone.
 */
#include "game/interface/settings/MainSettingsColor.h"

#include "engine/core/object.h"
#include "engine/ui/image.h"

void MainSettingsColor::Initialize() {
  SettingsColor::Initialize();
  m_Image = getComponent<eng::Image>();
}

void MainSettingsColor::SetColor() {
  if (eng::Image* image = m_Image.get(); image && m_ThemeData) image->setColor(m_ThemeData->m_MainColor);
}
