// VolumeRow: a volume row of the settings popup ("MUSIC", "EFFECTS"). Its
// bar shows the stored percent of `key` (0-100, 100 when never set); its
// two buttons step it by 10 and store it at once, flushed, like the sound
// switch. The sound board hears the new volume the next frame; the SOUND
// switch stays above both.
//
//     auto& row = rowObject.addComponent<VolumeRow>();
//     row.key = "musicVolume";
//     row.bar = &slider;
//     down.onClick.addListener([r = eng::Ref<VolumeRow>(&row)] { if (r) r->step(-VolumeRow::kStep); });
#pragma once

#include <string>

#include "engine/core/ref.h"
#include "game/interface/settings/SettingsHandler.h"

namespace eng {
class Slider;
}

class VolumeRow : public SettingsHandler {
 public:
  static constexpr int kStep = 10;

  std::string key;
  eng::Ref<eng::Slider> bar;

  void step(int by);
  void Refresh() override;
  void lateUpdate() override;  // the bar follows the store, whoever changed it

 private:
  int stored() const;
};
