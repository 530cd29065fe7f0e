/*
 * Turns FontData into a flat byte image and back, and moves that image to and from disk. Encoding
 * lays the fields out through Writer, and decoding pulls them through Reader in the same order, so
 * a change on one side needs the same change on the other and a new kVersion. Decoding checks in
 * stages, each relying on the one before: magic and version, counts against limits, the exact byte
 * count, then the values themselves in check.
 */
#include "engine/ui/font_data.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>

#include "engine/core/file_io.h"

namespace eng {

namespace {

constexpr char kMagic[8] = {'T', 'R', 'E', 'S', 'F', 'O', 'N', 'T'};
// Raising this makes decodeFontData refuse older files and also changes the hash fontSourceHash
// gives for the same .ttf, so stored bakes stop matching.
constexpr std::uint32_t kVersion = 1;
// Far beyond any font the game bakes; they keep a damaged count from asking
// for gigabytes before the size check catches it.
constexpr std::uint32_t kMaxGlyphs = 65535;
constexpr std::uint32_t kMaxAtlasSide = 8192;

// Magic, version, source hash, three metrics and four counts: 48 bytes. These sizes describe the
// file, not the structs, whose padding never reaches it, and must follow encodeFontData.
constexpr std::size_t kHeaderBytes = 8 + 4 + 8 + 3 * 4 + 4 * 4;
constexpr std::size_t kGlyphBytes = 4 + 9 * 4;
constexpr std::size_t kKerningBytes = 2 + 2 + 4;

class Writer {
 public:
  std::vector<unsigned char> bytes;
  void u16(std::uint16_t v) { put(v, 2); }
  void u32(std::uint32_t v) { put(v, 4); }
  void u64(std::uint64_t v) { put(v, 8); }
  void f32(float v) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, 4);
    u32(bits);
  }

 private:
  // Shifting puts the lowest byte first whatever the machine's own byte order: 0x0102 with n = 2
  // appends 02, then 01.
  void put(std::uint64_t v, int n) {
    for (int i = 0; i < n; ++i) bytes.push_back(static_cast<unsigned char>(v >> (8 * i)));
  }
};

// Reads in order; the caller checked that enough bytes remain.
class Reader {
 public:
  explicit Reader(const std::vector<unsigned char>& bytes) : bytes_(bytes) {}
  std::size_t left() const { return bytes_.size() - at_; }
  std::uint16_t u16() { return static_cast<std::uint16_t>(get(2)); }
  std::uint32_t u32() { return static_cast<std::uint32_t>(get(4)); }
  std::uint64_t u64() { return get(8); }
  // Copies the bit pattern, as Writer::f32 does, so a float comes back exactly as it was stored.
  float f32() {
    const std::uint32_t bits = u32();
    float v = 0;
    std::memcpy(&v, &bits, 4);
    return v;
  }
  const unsigned char* here() const { return bytes_.data() + at_; }
  void skip(std::size_t n) { at_ += n; }

 private:
  std::uint64_t get(int n) {
    std::uint64_t v = 0;
    // The cast to 64 bits comes before the shift because a promoted byte is only an int, too
    // narrow for the shifts of 32 and more that u64 needs.
    for (int i = 0; i < n; ++i) v |= static_cast<std::uint64_t>(bytes_[at_ + i]) << (8 * i);
    at_ += static_cast<std::size_t>(n);
    return v;
  }
  // Held by reference, so the vector must outlive the Reader and keep its size while it is read.
  const std::vector<unsigned char>& bytes_;
  std::size_t at_ = 0;
};

// Returns false so that a bool function can report and leave in one statement; a null `error`
// drops the message.
bool fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

bool finite(vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

bool validGlyph(const FontGlyph& g) {
  // A NaN fails each of these comparisons, so uv needs no separate isfinite test.
  const bool inAtlas = g.uv.x >= 0.0f && g.uv.x <= 1.0f && g.uv.y >= 0.0f && g.uv.y <= 1.0f && g.uv.z >= 0.0f &&
                       g.uv.z <= 1.0f && g.uv.w >= 0.0f && g.uv.w <= 1.0f;
  return g.codepoint <= 0x10FFFF && std::isfinite(g.advance) && finite(g.offset) && finite(g.size) &&
         g.size.x >= 0.0f && g.size.y >= 0.0f && inAtlas;
}

bool check(const FontData& d, std::string* error) {
  if (!std::isfinite(d.ascent) || !std::isfinite(d.descent) || !std::isfinite(d.lineGap)) {
    return fail(error, "the line metrics are not numbers");
  }
  for (std::size_t i = 0; i < d.glyphs.size(); ++i) {
    if (!validGlyph(d.glyphs[i])) return fail(error, "glyph " + std::to_string(i) + " is damaged");
    // Codepoints must strictly ascend, so a duplicate is refused as well as a wrong order.
    if (i > 0 && d.glyphs[i].codepoint <= d.glyphs[i - 1].codepoint) {
      return fail(error, "glyph " + std::to_string(i) + " is out of order");
    }
  }
  for (std::size_t i = 0; i < d.kerning.size(); ++i) {
    const FontKerning& k = d.kerning[i];
    // Pairs compare by left, then right: (3, 7), (3, 9), (4, 0) passes, while a second (3, 7)
    // fails. The index tests below keep each pair pointing at a real glyph.
    const bool ordered = i == 0 || std::pair(d.kerning[i - 1].left, d.kerning[i - 1].right) < std::pair(k.left, k.right);
    if (k.left >= d.glyphs.size() || k.right >= d.glyphs.size() || !std::isfinite(k.amount) || !ordered) {
      return fail(error, "kerning pair " + std::to_string(i) + " is damaged");
    }
  }
  return true;
}

}  // namespace

std::uint64_t fontSourceHash(const std::vector<unsigned char>& ttf) {
  // Seeding with the version ties the hash to the format as well as to the bytes; an empty input
  // returns this seed.
  std::uint64_t h = 1469598103934665603ull ^ kVersion;
  for (unsigned char b : ttf) h = (h ^ b) * 1099511628211ull;
  return h;
}

std::vector<unsigned char> encodeFontData(const FontData& d) {
  Writer w;
  w.bytes.reserve(kHeaderBytes + d.glyphs.size() * kGlyphBytes + d.kerning.size() * kKerningBytes +
                  d.atlas.pixels.size());
  w.bytes.insert(w.bytes.end(), std::begin(kMagic), std::end(kMagic));
  w.u32(kVersion);
  w.u64(d.sourceHash);
  w.f32(d.ascent);
  w.f32(d.descent);
  w.f32(d.lineGap);
  w.u32(static_cast<std::uint32_t>(d.glyphs.size()));
  w.u32(static_cast<std::uint32_t>(d.kerning.size()));
  w.u32(static_cast<std::uint32_t>(d.atlas.width));
  w.u32(static_cast<std::uint32_t>(d.atlas.height));
  for (const FontGlyph& g : d.glyphs) {
    w.u32(static_cast<std::uint32_t>(g.codepoint));
    // These nine floats and the codepoint make up kGlyphBytes, and decodeFontData reads them back
    // in exactly this order.
    for (float v : {g.advance, g.offset.x, g.offset.y, g.size.x, g.size.y, g.uv.x, g.uv.y, g.uv.z, g.uv.w}) w.f32(v);
  }
  for (const FontKerning& k : d.kerning) {
    w.u16(k.left);
    w.u16(k.right);
    w.f32(k.amount);
  }
  w.bytes.insert(w.bytes.end(), d.atlas.pixels.begin(), d.atlas.pixels.end());
  return std::move(w.bytes);
}

std::optional<FontData> decodeFontData(const std::vector<unsigned char>& bytes, std::string* error) {
  Reader r(bytes);
  // The length test must come first: std::equal reads eight bytes from the start without knowing
  // where the vector ends.
  if (bytes.size() < kHeaderBytes || !std::equal(std::begin(kMagic), std::end(kMagic), bytes.begin())) {
    fail(error, "not a baked font file");
    return std::nullopt;
  }
  r.skip(sizeof kMagic);
  if (const std::uint32_t version = r.u32(); version != kVersion) {
    fail(error, "baked font format " + std::to_string(version) + ", this build reads " + std::to_string(kVersion));
    return std::nullopt;
  }
  FontData d;
  d.sourceHash = r.u64();
  d.ascent = r.f32();
  d.descent = r.f32();
  d.lineGap = r.f32();
  const std::uint32_t glyphs = r.u32(), kerning = r.u32(), width = r.u32(), height = r.u32();
  // The pair limit follows from each ordered pair appearing once: 200 glyphs allow at most 40000
  // pairs, and no glyphs allow none.
  if (glyphs > kMaxGlyphs || width > kMaxAtlasSide || height > kMaxAtlasSide ||
      static_cast<std::uint64_t>(kerning) > static_cast<std::uint64_t>(glyphs) * glyphs) {
    fail(error, "the glyph, kerning or atlas size is out of range");
    return std::nullopt;
  }
  // For 200 glyphs, 100 pairs and a 512 by 512 atlas this is 8000 + 800 + 262144 = 270944 bytes.
  // Reader does no bounds checks of its own, so the reads below lean on this match.
  const std::size_t expected = glyphs * kGlyphBytes + kerning * kKerningBytes + std::size_t{width} * height;
  if (r.left() != expected) {
    fail(error, "the file holds " + std::to_string(r.left()) + " bytes after its header, its tables say " +
                    std::to_string(expected) + " (cut short or padded)");
    return std::nullopt;
  }
  d.glyphs.resize(glyphs);
  for (FontGlyph& g : d.glyphs) {
    g.codepoint = r.u32();
    g.advance = r.f32();
    // Elements in braces are evaluated left to right, so x is read before y; function arguments
    // would give no such promise.
    g.offset = {r.f32(), r.f32()};
    g.size = {r.f32(), r.f32()};
    g.uv = {r.f32(), r.f32(), r.f32(), r.f32()};
  }
  d.kerning.resize(kerning);
  for (FontKerning& k : d.kerning) {
    k.left = r.u16();
    k.right = r.u16();
    k.amount = r.f32();
  }
  d.atlas.width = static_cast<int>(width);
  d.atlas.height = static_cast<int>(height);
  d.atlas.pixels.assign(r.here(), r.here() + std::size_t{width} * height);
  // Runs last because kerning indices can only be judged once the glyph table is filled.
  if (!check(d, error)) return std::nullopt;
  return d;
}

bool writeFontData(const std::string& path, const FontData& data, std::string* error) {
  // Written aside and renamed over the old file, so a reader (a later start,
  // a parallel build) never sees half of one.
  const std::vector<unsigned char> bytes = encodeFontData(data);
  const std::string part = path + ".part";
  std::FILE* file = std::fopen(part.c_str(), "wb");
  if (!file) return fail(error, "cannot write " + path);
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // fclose flushes what is still buffered, so a full disk may show up only here; its result counts
  // as much as fwrite's.
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed || std::rename(part.c_str(), path.c_str()) != 0) {
    // Drops the partial file on failure; whatever was at `path` before has not been written to.
    std::remove(part.c_str());
    return fail(error, "cannot write " + path + " (disk full?)");
  }
  return true;
}

std::optional<FontData> readFontData(const std::string& path, std::string* error) {
  std::vector<unsigned char> bytes;
  if (!readFileBytes(path, bytes)) {
    fail(error, "cannot open " + path);
    return std::nullopt;
  }
  // Collects the decoder's message apart from `error` so the path can be put in front of it.
  std::string why;
  auto data = decodeFontData(bytes, &why);
  if (!data) fail(error, path + ": " + why);
  return data;
}

bool readFileBytes(const std::string& path, std::vector<unsigned char>& out) {
  const std::optional<std::string> text = readFile(path);
  if (!text) return false;
  out.assign(text->begin(), text->end());
  return true;
}

}  // namespace eng
#include "engine/core/file_io.h"
