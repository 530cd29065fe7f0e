/*
 * Formats a float in a 32-byte stack buffer, ample for the longest results, such as the 12
 * characters of -1.17549e-38.
 */
#include "game/track/float_text.h"

#include <cstdio>

std::string floatText(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", static_cast<double>(value));
  return text;
}
