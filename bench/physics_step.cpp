// Cost of one physics step on a level-sized world: 1,000 trigger volumes
// spread along 2,000 units of x, 100 solid ground pieces, and 3 runners
// (dynamic capsules kept upright, moved forward by code, each with a
// trigger relay on a child) that stand on the ground and cross the volumes.
// Reports microseconds per step and heap allocations per steady step, for
// the sort-and-sweep broad phase and for a naive pass over every pair, and
// prints their ratio. Figures, not pass/fail.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

#include "tests/support/heap_counter.h"

using heap_counter::allocations;

namespace {

using namespace eng;

constexpr float kTrackLength = 2000.0f;
constexpr float kRunnerSpeed = 10.0f;  // units per second

struct Level {
  PhysicsWorld world;
  Scene scene;
  std::vector<Object*> runners;

  explicit Level(int volumes, bool exhaustive) {
    scene.setSystem<PhysicsWorld>(&world);
    world.setExhaustivePairs(exhaustive);
    std::mt19937 rng(1);
    std::uniform_real_distribution<float> x(0.0f, kTrackLength), y(0.5f, 2.5f), z(-3.0f, 3.0f), size(0.5f, 4.0f);
    for (int i = 0; i < volumes; ++i) {
      Object& v = scene.create("Volume");
      v.transform().setPosition({x(rng), y(rng), z(rng)});
      v.addComponent<Collider>(ColliderDesc{.size = {size(rng), size(rng), size(rng)}, .isTrigger = true});
    }
    for (int i = 0; i < 100; ++i) {
      Object& g = scene.create("Ground");
      g.transform().setPosition({20.0f * static_cast<float>(i) + 10.0f, -0.5f, 0});
      g.addComponent<Collider>(ColliderDesc{.size = {20, 1, 8}});
    }
    for (int i = 0; i < 3; ++i) {
      Object& root = scene.create("Runner");
      root.transform().setPosition({5.0f + 3.0f * static_cast<float>(i), 0, -2.0f + 2.0f * static_cast<float>(i)});
      root.addComponent<Rigidbody>(RigidbodyDesc{.freezeRotation = true});
      root.addComponent<Collider>(ColliderDesc{.shape = ColliderShape::Capsule, .center = {0, 1, 0}, .radius = 0.4f});
      Object& relay = scene.create("Relay", &root.transform());
      relay.addComponent<Collider>(
          ColliderDesc{.shape = ColliderShape::Capsule, .center = {0, 1, 0}, .radius = 0.5f, .isTrigger = true});
      runners.push_back(&root);
    }
  }

  void step() {
    for (Object* r : runners) {
      Transform& t = r->transform();
      t.translate({kRunnerSpeed * 0.02f, 0, 0});
      if (t.position().x > kTrackLength) t.setPosition({1.0f, 0, t.position().z});  // next lap
    }
    world.step(scene);
  }
};

void physicsStep(benchmark::State& state, bool exhaustive) {
  Level level(static_cast<int>(state.range(0)), exhaustive);
  for (int i = 0; i < 500; ++i) level.step();  // settle the runners, grow the vectors
  const long before = allocations.load();
  long pairs = 0;
  for (auto _ : state) {
    level.step();
    pairs += static_cast<long>(level.world.triggerPairCount());
  }
  const double steps = static_cast<double>(state.iterations());
  state.counters["allocs/step"] = static_cast<double>(allocations.load() - before) / steps;
  state.counters["trigger pairs"] = static_cast<double>(pairs) / steps;
}

void sortAndSweep(benchmark::State& state) { physicsStep(state, false); }
void allPairs(benchmark::State& state) { physicsStep(state, true); }

BENCHMARK(sortAndSweep)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);
BENCHMARK(allPairs)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Prints the all-pairs / sort-and-sweep ratio after the usual table.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) timeOf[r.benchmark_name()] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> timeOf;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto sweep = reporter.timeOf.find("sortAndSweep/1000");
  const auto naive = reporter.timeOf.find("allPairs/1000");
  if (sweep != reporter.timeOf.end() && naive != reporter.timeOf.end() && sweep->second > 0) {
    std::printf("all pairs / sort and sweep, 1000 volumes: %.1fx\n", naive->second / sweep->second);
  }
  benchmark::Shutdown();
  return 0;
}
