#include "game/session/generated_levels.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/runtime/engine.h"
#include "engine/store/settings_store.h"
#include "game/content/levels/level_generator.h"
#include "game/core/global.h"
#include "game/core/levelManager.h"
#include "game/core/names.h"

namespace {

constexpr std::string_view kKeyPrefix = "proven";
constexpr std::string_view kAttemptSuffix = ".attempt";

}  // namespace

// FNV-1a of the level file, kept to 31 bits so the store holds it as it is.
int generatedLevels::fingerprint(const nlohmann::json& level) {
  std::uint32_t h = 2166136261u;
  for (const char c : levelgen::fileText(level)) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return static_cast<int>(h & 0x7fffffffu);
}

generatedLevels::generatedLevels(levelManager& manager) : manager_(&manager) {}

std::string generatedLevels::storeKey(int number) { return std::string(kKeyPrefix) + std::to_string(number); }

std::string generatedLevels::attemptKey(int number) { return storeKey(number) + std::string(kAttemptSuffix); }

bool generatedLevels::generated(int number) const {
  const levelManager* m = manager_.get();
  return m && number > static_cast<int>(m->levels.size()) && number <= levelManager::kLastLevel;
}

eng::SettingsStore* generatedLevels::store() { return scene().system<eng::SettingsStore>(); }

const eng::Prefab* generatedLevels::level(int number) {
  if (!generated(number)) return nullptr;
  // Only this level and the two after it are worth keeping.
  std::erase_if(ready_, [number](const auto& entry) { return entry.first < number || entry.first > number + 2; });
  if (!ready(number) && !takeStored(number)) {
    if (!proof_ || proof_->number() != number) proof_ = std::make_unique<LevelProof>(number, gamePieceKinds());
    while (!proof_->step(600)) {
    }
    finish(*proof_);
    proof_.reset();
  }
  const auto found = ready_.find(number);
  return found != ready_.end() ? &found->second : nullptr;
}

bool generatedLevels::takeStored(int number) {
  eng::SettingsStore* s = store();
  if (!s || !s->has(storeKey(number))) return false;
  const int print = s->get(storeKey(number));
  // Games saved before the attempt was kept hold only the fingerprint: look for it among the attempts.
  const bool attemptKnown = s->has(attemptKey(number));
  const int first = attemptKnown ? s->get(attemptKey(number)) : 0;
  const int last = attemptKnown ? first : kProofAttempts - 1;
  for (int attempt = std::max(first, 0); attempt <= std::min(last, kProofAttempts - 1); ++attempt) {
    ProvenLevel candidate;
    std::string error;
    if (!generateAttempt(number, attempt, gamePieceKinds(), candidate, error)) return false;
    if (fingerprint(candidate.json) != print) continue;
    keep(number, std::move(candidate.data));
    // Rides along with the next write, so the search is not needed again.
    if (!attemptKnown) s->set(attemptKey(number), attempt);
    return true;
  }
  return false;  // the generator has changed since: prove it again
}

void generatedLevels::finish(LevelProof& proof) {
  const int number = proof.number();
  std::optional<ProvenLevel>& proven = proof.level();
  if (!proven) {
    // Never seen in levels 16 to 40; should it happen, the player still gets a level known to be winnable.
    std::fprintf(stderr, "tresses: %s; a hand-made level stands in\n", proof.error().c_str());
    const levelManager* m = manager_.get();
    if (m && !m->levels.empty()) ready_[number] = m->levels[static_cast<std::size_t>(number - 1) % m->levels.size()];
    return;
  }
  const int print = fingerprint(proven->json);
  keep(number, std::move(proven->data));
  eng::SettingsStore* s = store();
  if (!s) return;
  // Proofs of levels already behind the player are no use any more.
  std::vector<std::string> behind;
  for (const auto& [key, value] : s->values()) {
    if (!key.starts_with(kKeyPrefix)) continue;
    const int n = std::atoi(key.c_str() + kKeyPrefix.size());
    if (n > 0 && n < global::currentLevel()) behind.push_back(key);
  }
  for (const std::string& key : behind) s->remove(key);
  s->set(storeKey(number), print);
  s->set(attemptKey(number), proven->attempt);
  s->flush();
}

void generatedLevels::keep(int number, LevelData data) { ready_[number] = levelPrefab(std::move(data)); }

namespace {

// A heavy step that found no frame with room for it for this many frames
// goes anyway: the proof must be done before the player gets there.
constexpr int kMostHeavyWaits = 30;
// How fast the estimate of a heavy step forgets a slow one, a step at a time.
constexpr double kHeavyForget = 0.8;
// A frame that came this long after the one before missed a 60 Hz display's
// deadline (with room for the clock's jitter).
constexpr double kLateFrameSeconds = 1.0 / 60.0 + 0.0015;
constexpr double kLeastShare = 0.125;
// The game's first frames build the driver's shaders, at lengths nothing
// foretells: the proof waits them out.
constexpr long kSettlingFrames = 30;
constexpr double kShareRegain = 0.05;

}  // namespace

double generatedLevels::sliceSeconds(bool running, double before) const {
  const double most = running ? runningBudgetSeconds : screenBudgetSeconds;
  const double least = std::min(leastSliceSeconds, most);
  // Nothing measured yet (the first frame, which builds everything): the least.
  if (time().lastFrameWorkSeconds <= 0.0) return least;
  // What this frame did before the slice is known; what comes after it (the
  // rest of the update, the picture) costs what it did in the last frame.
  const double after = std::max(0.0, time().lastFrameWorkSeconds - lastBefore_ - lastSlice_);
  return std::clamp((frameGoalSeconds - before - after) * share_, least, most);
}

// The work a frame can see of itself leaves out what the display does after
// it (a software rasteriser draws at the swap): when whole frames, from one
// to the next, still come late, slices take half the room; on time, a little
// more each frame, back to all of it.
void generatedLevels::noteFramePeriod(double seconds) {
  if (lastSlice_ <= 0.0) return;
  share_ = seconds > kLateFrameSeconds ? std::max(kLeastShare, share_ * 0.5) : std::min(1.0, share_ + kShareRegain);
}

void generatedLevels::update() {
  using Clock = std::chrono::steady_clock;
  const TrackedString& status = global::gameStatus();
  const bool running = status == status::play || status == status::towerprepare || status == status::tower;
  const auto start = Clock::now();
  if (lastStart_ != Clock::time_point{}) noteFramePeriod(std::chrono::duration<double>(start - lastStart_).count());
  lastStart_ = start;
  const Clock::time_point frameStarted = time().frameStarted;
  const double before =
      frameStarted == Clock::time_point{} ? 0.0 : std::max(0.0, std::chrono::duration<double>(start - frameStarted).count());
  lastBefore_ = before;
  // A frame that built a level draws its first picture too, and the first
  // frames of all build the driver's shaders: the proof keeps out of them.
  const int loads = manager_ ? manager_->loads() : 0;
  const bool heavyFrame = loads != seenLoads_ || time().frameCount <= kSettlingFrames;
  seenLoads_ = loads;
  if (heavyFrame) {
    lastSlice_ = 0.0;
    return;
  }
  const auto until =
      start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(sliceSeconds(running, before)));
  struct Measure {
    double& slice;
    Clock::time_point start;
    ~Measure() { slice = std::chrono::duration<double>(Clock::now() - start).count(); }
  } measure{lastSlice_, start};
  if (running) {
    // Beside her run only the trials' runs go on, which allocate nothing.
    while (proof_ && proof_->hasQuietWork() && Clock::now() < until) proof_->step(1, ProofWork::Quiet);
    return;
  }
  const int target = nextToProve();
  if (target == 0) {
    proof_.reset();
    return;
  }
  if (!proof_ || proof_->number() != target) proof_ = std::make_unique<LevelProof>(target, gamePieceKinds());
  while (!proof_->done()) {
    const auto now = Clock::now();
    if (now >= until) break;
    // A heavy step waits for a frame with room for it, unless it has waited long.
    const bool heavy = proof_->nextStepIsHeavy();
    if (heavy && std::chrono::duration<double>(until - now).count() < heavyStepSeconds_ && ++heavyWaits_ < kMostHeavyWaits) {
      break;
    }
    proof_->step(1);
    if (!heavy) continue;
    heavyWaits_ = 0;
    const double took = std::chrono::duration<double>(Clock::now() - now).count();
    heavyStepSeconds_ = std::max(took, heavyStepSeconds_ * kHeavyForget);
  }
  if (!proof_->done()) return;
  finish(*proof_);
  proof_.reset();
}

int generatedLevels::nextToProve() {
  // The level being played, the one after it and the one after that: a run
  // can only play trials built before it, so while this screen is up the
  // trials of the level after the next one are built too.
  for (const int n : {global::currentLevel(), global::currentLevel() + 1, global::currentLevel() + 2}) {
    if (!generated(n) || ready(n)) continue;
    if ((proof_ && proof_->number() == n) || !takeStored(n)) return n;
  }
  return 0;
}

void installGeneratedLevels(eng::Engine& engine, levelManager& manager) {
  auto& levels = engine.scene().create("GeneratedLevels").addComponent<generatedLevels>(manager);
  manager.levelsAfter = [ref = eng::Ref<generatedLevels>(&levels)](int number) -> const eng::Prefab* {
    generatedLevels* g = ref.get();
    return g ? g->level(number) : nullptr;
  };
}
