// The text form of a single-precision number on labels: general format with
// at most 7 significant digits and no trailing zeros (2 -> "2", 1.5 -> "1.5",
// 1 + 3 * 0.1f -> "1.3"), the way the meter's marks and the win panel's
// multiplier read.
//
//     label.setText("x" + floatText(1.1f));   // "x1.1"
#pragma once

#include <string>

std::string floatText(float value);
