// `tresses --gallery FILE.png`: every model of the game in one labelled
// picture, rendered offscreen (EGL, no display needed).
#pragma once

#include <string>

// Renders the gallery into `path` and prints its figures (size, draw calls,
// triangles). Returns the exit code: 0 written, 1 no GL or unwritable file.
int runGallery(const std::string& path, const std::string& fontPath);
