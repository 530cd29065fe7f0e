// The text form of a single-precision number on labels: general format with
// six significant digits and no trailing zeros (2 -> "2", 1.5 -> "1.5",
// 20.9 -> "20.9"). Six, not the seven a float carries: sums made in single
// precision land a hair off (1 + 72 x 0.1 is 8.2000008), and a seventh digit
// would put "x8.200001" on a ruler that reads x8.1, x8.2, x8.3.
//
//     label.setText("x" + floatText(1.1f));   // "x1.1"
#pragma once

#include <string>

std::string floatText(float value);
