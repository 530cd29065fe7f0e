/*
 * The service is looked up at each refresh and click, so a missing one is skipped.
 */
#include "game/interface/settings/ReplayButton.h"

#include "engine/core/scene.h"
#include "engine/services/recording_share.h"

void ReplayButton::Refresh() { setIsActive(scene().system<eng::RecordingShare>() != nullptr); }

void ReplayButton::OnButtonClicked() {
  if (auto* share = scene().system<eng::RecordingShare>()) share->share();
}
