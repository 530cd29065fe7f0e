/*
 * Composes a level as JSON from its number and an attempt, using seeded dice. generate() lays a
 * run-up, appends sections end to end until the track is long enough, then adds the finish and the
 * decorations. A cursor x runs through it all: lay() places its pieces from x and returns the
 * length used, and the caller moves x on. The pieces gather in one Builder and the draws come from
 * one stream, so adding, dropping or moving a draw changes what follows it. fileText() writes the
 * result as text.
 */
#include "game/content/levels/level_generator.h"
#include "game/core/names.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <random>

using nlohmann::json;

namespace levelgen {
namespace {

constexpr int kFirstGenerated = 16;  // the level after the hand-made ones
constexpr int kRampLevels = 40;      // levels over which density and mix reach their most
constexpr float kTrackLength = 270.0f;  // about 45 s of running

constexpr std::array<std::string_view, 3> kGateColours{colour::blue, colour::pink, colour::green};
constexpr std::array<const char*, 4> kLooks{"star", "candy", "balloon", "lollipop"};

class Dice {
 public:
  explicit Dice(std::uint32_t seed) : rng_(seed) {}
  double unit() { return static_cast<double>(rng_()) / 4294967296.0; }  // [0, 1)
  // Maps one draw to 0..n-1, for n of at least 1: with n = 5, a unit of 0.5 gives 2. The min keeps
  // the result below n should the product round up to n.
  int below(int n) { return std::min(n - 1, static_cast<int>(unit() * n)); }
  bool chance(double p) { return unit() < p; }
  float side() { return chance(0.5) ? 1.0f : -1.0f; }

 private:
  std::mt19937 rng_;
};

float tidy(float v) { return std::round(v * 100.0f) / 100.0f; }

class Builder {
 public:
  json pieces = json::array();

  // The reference points into the pieces array, so set extra fields through it before the next
  // add, which may move the elements.
  json& add(const char* kind, float x, float y = 0.0f, float z = 0.0f) {
    pieces.push_back({{"kind", kind}, {"position", {tidy(x), tidy(y), tidy(z)}}});
    return pieces.back();
  }
  // A width of 0 leaves the field out, and the loader then fills in the kind's default.
  void ground(float x, float length, float z = 0.0f, float width = 0.0f) {
    json& g = add("Ground", x, 0.0f, z);
    g["length"] = tidy(length);
    if (width > 0.0f) g["width"] = tidy(width);
  }
  void gate(const char* kind, float x, float z, bool grow) {
    json& g = add(kind, x, 0.0f, z);
    g["length"] = 3;
    g["width"] = 1.2;
    if (grow) g["grow"] = true;
  }
};

// Where the difficulty is for level `number`: 0 where the hand-made curve
// ends, 1 at its most.
float rampFor(int number) {
  // Level 16 gives 0, level 36 gives 0.5, and 56 onwards stays at 1. Lower numbers clamp to 0.
  return std::clamp(static_cast<float>(number - kFirstGenerated) / kRampLevels, 0.0f, 1.0f);
}

enum class Section { Pickups, Cubes, Growth, Colour, SidePit, MiddlePit, Saw, Scissors, ShrinkOrGrow, Flight, Chair };

// Each lays its pieces from x and returns its length.
float lay(Section s, Builder& b, Dice& dice, float x, float ramp) {
  switch (s) {
    case Section::Pickups: {
      b.ground(x, 6);
      const float z = dice.side() * (dice.chance(0.5) ? 0.9f : 0.0f);
      for (int i = 0; i < 3; ++i) b.add(i == 1 ? "Plus" : "Coin", x + 1.5f + i, 0.0f, z);
      return 6;
    }
    case Section::Cubes:
      b.ground(x, 6);
      for (int i = 0; i < 3; ++i) b.add("Cube", x + 1.0f + 1.8f * i, 0.0f, static_cast<float>(i - 1));
      return 6;
    case Section::Growth:
      b.ground(x, 6);
      b.gate("Inc", x + 1, dice.side(), false);
      return 6;
    case Section::Colour: {
      const int first = dice.below(3);
      // Steps 1 or 2 on from first, modulo 3, so the two gates differ: first 2 with a draw of 1
      // gives (2 + 1 + 1) % 3 = 1.
      const int second = (first + 1 + dice.below(2)) % 3;
      const float z = dice.side();
      b.ground(x, 9);
      b.gate(first == 0 ? "IncBlue" : first == 1 ? "IncPink" : "IncGreen", x + 1, z, true);
      b.gate(second == 0 ? "IncBlue" : second == 1 ? "IncPink" : "IncGreen", x + 1, -z, true);
      // Takes the colour of one of the two gates just laid, so a matching gate stands before it.
      // kGateColours must keep the order the gate names use above: blue, pink, green. No ground is
      // laid from x + 9 to x + 13, where the platform stands.
      b.add("ColorPlatform", x + 9)["color"] = kGateColours[static_cast<std::size_t>(dice.chance(0.5) ? first : second)];
      b.ground(x + 13, 3);
      return 16;
    }
    case Section::SidePit: {
      const float safe = dice.side();
      // 6 units at ramp 0, 7 at 0.5, 8 at 1. The narrow ground and the pit share this stretch side
      // by side.
      const float length = 6.0f + std::round(2.0f * ramp);
      b.ground(x, 5);
      b.add("Plus", x + 3, 0.0f, 0.9f * safe);
      b.ground(x + 5, length, 0.85f * safe, 1.7f);
      b.add("Pit", x + 5, 0.0f, -0.85f * safe)["length"] = length;
      b.pieces.back()["width"] = 1.7;
      b.add("Plus", x + 6, 0.0f, 0.9f * safe);
      return 5 + length;
    }
    case Section::MiddlePit: {
      const float lane = dice.side();
      const float length = 8.0f + std::round(2.0f * ramp);
      b.ground(x, 5);
      b.ground(x + 5, length, 1.15f, 1.1f);
      b.ground(x + 5, length, -1.15f, 1.1f);
      json& pit = b.add("Pit", x + 5);
      pit["length"] = length;
      pit["width"] = 1.2;
      // Both Plus pieces lie along one lane and the scissors near the end of the other: with
      // length 8 the strips end at x + 13 and the scissors stand at x + 12.
      b.add("Plus", x + 6, 0.0f, 1.1f * lane);
      b.add("Plus", x + 8.5f, 0.0f, 1.1f * lane);
      b.add("Scissors", x + 4.0f + length, 0.0f, -1.15f * lane)["width"] = 1;
      return 5 + length;
    }
    case Section::Saw: {
      b.ground(x, 6);
      json& saw = b.add("Saw", x + 3);
      // The magnitude grows from 40 at ramp 0 to 65 at ramp 1, with either sign; pos below is one
      // of -20, -10, 0, 10 and 20.
      saw["speed"] = std::round(dice.side() * (40.0f + 25.0f * ramp));
      saw["pos"] = 10 * (dice.below(5) - 2);
      return 6;
    }
    case Section::Scissors: {
      const float free = dice.side();
      b.ground(x, 6);
      b.add("Plus", x + 2, 0.0f, 1.1f * free);
      b.add("Scissors", x + 3, 0.0f, -0.6f * free);
      b.add("Plus", x + 4, 0.0f, 1.1f * free);
      return 6;
    }
    case Section::ShrinkOrGrow: {
      const float z = dice.side();
      b.ground(x, 6);
      b.gate("Dec", x + 1, z, false);
      b.gate("Inc", x + 1, -z, false);
      return 6;
    }
    case Section::Flight: {
      // Growth on both sides first: a flight burns hair.
      b.ground(x, 10);
      b.gate("Inc", x + 1, 1.0f, false);
      b.gate("Inc", x + 1, -1.0f, false);
      b.add("Plus", x + 5);
      b.add("Plus", x + 6.5f);
      b.ground(x + 10, 6);
      // Spans x + 10 to x + 26: 6 units over ground, then 10 without any, where the Die piece lies
      // 4 below.
      b.add("Fly", x + 10)["length"] = 16;
      b.add("Die", x + 16, -4.0f)["length"] = 10;
      b.ground(x + 26, 8);
      return 34;
    }
    case Section::Chair: {
      b.ground(x, 22);
      b.add("Chair", x + 2)["stopAt"] = 16;
      for (int i = 0; i < 4; ++i) b.add("Plus", x + 5.0f + 4.0f * i, 0.0f, i % 2 ? -0.8f : 0.8f);
      return 22;
    }
  }
  return 0;
}

// The mix: easy sections give way to hazards as the ramp climbs.
Section pick(Dice& dice, float ramp, bool chairUsed) {
  struct Weighted {
    Section section;
    float weight;
  };
  // At ramp 0 the three easy sections hold 5.0 of a total of 11.6, about 43 percent. At ramp 1
  // they hold 1.5 of 13.8, about 11 percent.
  const float easy = 2.0f - 1.4f * ramp;
  const float hard = 1.0f + 1.0f * ramp;
  const std::array<Weighted, 11> menu{{{Section::Pickups, easy},
                                       {Section::Cubes, 0.5f * easy},
                                       {Section::Growth, easy},
                                       {Section::Colour, hard},
                                       {Section::SidePit, hard},
                                       {Section::MiddlePit, hard},
                                       {Section::Saw, hard},
                                       {Section::Scissors, hard},
                                       {Section::ShrinkOrGrow, 0.7f * hard},
                                       {Section::Flight, 0.5f},
                                       {Section::Chair, chairUsed ? 0.0f : 0.4f}}};
  float total = 0.0f;
  for (const Weighted& w : menu) total += w.weight;
  float roll = static_cast<float>(dice.unit()) * total;
  for (const Weighted& w : menu) {
    // Walks the menu, using up the roll: at ramp 0 a roll of 2.5 passes Pickups (2.0), leaving
    // 0.5, which lands in Cubes (1.0). A weight of 0 cannot be chosen, which is how a second Chair
    // is kept out.
    if (roll < w.weight) return w.section;
    roll -= w.weight;
  }
  // Reached only through rounding, as when unit() becomes 1 as a float and the roll equals the
  // total.
  return Section::Pickups;
}

void decorate(Builder& b, Dice& dice, float end) {
  int i = 0;
  for (float x = 8.0f; x < end; x += 14.0f, ++i) {
    json& d = b.add("Decoration", x, 2.2f, (i % 2 ? -1.0f : 1.0f) * (3.4f + 0.1f * dice.below(6)));
    d["look"] = kLooks[static_cast<std::size_t>(dice.below(4))];
  }
}

void finish(Builder& b, float x) {
  b.ground(x, 24);
  const float line = x + 10.0f;
  const float tower = line + 7.6f;
  // The loader wants exactly one FinalPoint, exactly one FinishTower and at least one FinishStart,
  // so these three must stay.
  b.add("FinishStart", line);
  b.add("FinalPoint", line);
  b.add("FinishTower", tower);
  constexpr std::array<int, 8> multipliers{50, 30, 20, 12, 8, 5, 3, 2};
  for (std::size_t i = 0; i < multipliers.size(); ++i) {
    b.add("FinishSector", tower - 17.0f, 2.2f * static_cast<float>(i), 5.0f)["Multiplicator"] = multipliers[i];
  }
}

}  // namespace

json generate(int number, int attempt) {
  // Unsigned arithmetic wraps, so a large number or attempt still gives a defined seed.
  Dice dice(static_cast<std::uint32_t>(number) * 2654435761u + static_cast<std::uint32_t>(attempt) * 40503u + 1u);
  const float ramp = rampFor(number);
  const float spacing = 4.0f - 3.0f * ramp;  // plain track between two sections
  Builder b;
  b.ground(-6, 16);
  float x = 10.0f;
  x += lay(Section::Pickups, b, dice, x, ramp);
  b.ground(x, 4);
  x += 4.0f;
  bool chairUsed = false;
  bool middlePitLaid = false;
  while (x < kTrackLength) {
    // An early pit in the middle: whoever never steers falls into it.
    Section s = !middlePitLaid && x > 40.0f ? Section::MiddlePit : pick(dice, ramp, chairUsed);
    // A middle pit that pick() chose earlier counts too, so the forced one is laid only when none
    // came before x passed 40.
    middlePitLaid = middlePitLaid || s == Section::MiddlePit;
    chairUsed = chairUsed || s == Section::Chair;
    x += lay(s, b, dice, x, ramp);
    // 4 to 6 units at ramp 0, 1 to 3 at ramp 1.
    const float gap = std::max(1.0f, std::round(spacing + static_cast<float>(dice.below(3))));
    b.ground(x, gap);
    x += gap;
  }
  finish(b, x);
  // Drawn last, so changing the decorations leaves the track of a given number and attempt as it
  // was.
  decorate(b, dice, x);
  return {{"name", "Level " + std::to_string(number)}, {"pieces", b.pieces}};
}

std::string fileText(const json& level) {
  std::string out = "{\n  \"name\": " + level.value("name", json("")).dump() + ",\n  \"pieces\": [\n";
  const json& pieces = level.at("pieces");
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    // The -1 keeps a piece on one line, and false leaves non-ASCII text unescaped. The last piece
    // gets no comma, since JSON allows none there.
    out += "    " + pieces[i].dump(-1, ' ', false) + (i + 1 < pieces.size() ? ",\n" : "\n");
  }
  return out + "  ]\n}\n";
}

}  // namespace levelgen
