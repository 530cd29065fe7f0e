#include "game/core/wallet.h"

#include <algorithm>

namespace wallet {

int clamp(std::int64_t coins) { return static_cast<int>(std::clamp<std::int64_t>(coins, 0, kMaxCoins)); }

int add(int coins, std::int64_t gain) {
  // Gains beyond a wallet's range saturate before the sum, so it cannot overflow.
  gain = std::clamp<std::int64_t>(gain, -static_cast<std::int64_t>(kMaxCoins) - 1, kMaxCoins);
  return clamp(static_cast<std::int64_t>(clamp(coins)) + gain);
}

}  // namespace wallet
