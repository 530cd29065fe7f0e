// RecordingShare: what a front end can do with the session's input
// recording (engine/platform/headless/input_recorder.h) for the player, such
// as the web page's download of it for a bug report. A front end that can
// registers one as a scene system; the settings popup offers it then.
//
//     if (auto* share = scene().system<eng::RecordingShare>()) share->share();
#pragma once

namespace eng {

class RecordingShare {
 public:
  virtual ~RecordingShare() = default;
  // Hands the recording so far to the player (a download on the web).
  virtual void share() = 0;
};

}  // namespace eng
