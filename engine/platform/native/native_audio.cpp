/*
 * Opens the sound output while stderr points at /dev/null, then restores it.
 */
#include "engine/platform/native/native_audio.h"

#include <AL/alc.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace eng {

namespace {

void* alcProc(void* device, const char* name) { return alcGetProcAddress(static_cast<ALCdevice*>(device), name); }

}  // namespace

std::unique_ptr<Audio> openNativeAudio(std::string& error) {
  // Pending text goes out before the descriptor changes.
  std::fflush(stderr);
  const int saved = dup(STDERR_FILENO);
  const int quiet = open("/dev/null", O_WRONLY);
  // Redirects only if the original was saved, since otherwise nothing could restore it.
  if (saved >= 0 && quiet >= 0) dup2(quiet, STDERR_FILENO);
  auto audio = Audio::open(error, alcProc);
  std::fflush(stderr);
  if (saved >= 0) {
    dup2(saved, STDERR_FILENO);
    close(saved);
  }
  if (quiet >= 0) close(quiet);
  return audio;
}

}  // namespace eng
