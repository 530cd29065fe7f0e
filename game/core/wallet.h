// The coin wallet's arithmetic: never negative, never past kMaxCoins, and no
// overflow on the way there, whatever a pickup, a reward or a damaged save
// brings.
//
//     global::coins() = wallet::add(global::coins(), value);
//     coins = wallet::clamp(store.get("coins", 0));
#pragma once

#include <cstdint>

namespace wallet {

// The most coins a wallet holds: the HUD's counter and the report show it
// whole, and any sum of two wallets still fits an int.
inline constexpr int kMaxCoins = 999'999'999;

// `coins` brought into [0, kMaxCoins].
int clamp(std::int64_t coins);
// `coins` plus `gain` (which may be negative), saturating at both ends.
int add(int coins, std::int64_t gain);

}  // namespace wallet
