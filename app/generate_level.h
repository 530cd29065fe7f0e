// `tresses --generate N FILE.json`: writes level N, as the game would offer
// it after the hand-made levels, as an ordinary level file to start from.
#pragma once

#include <string>

// Returns the exit code: 0 written; 1 the file cannot be written or no
// level passes; 2 N is a hand-made level.
int runGenerateLevel(int number, const std::string& path, const std::string& shippedLevels);
