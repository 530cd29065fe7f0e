// PixelImage: RGBA8 pixels on the CPU, and PNG files.
//
// Rows run top to bottom (row 0 is the top of the picture, as in PNG), four
// bytes a pixel. Renderer::readPixels returns this layout, so a read-back
// frame writes straight to a file. PNG reading is for tests and tools; it
// always yields RGBA.
//
//     eng::PixelImage shot = renderer.readPixels(target);
//     std::string error;
//     if (!eng::writePng("/tmp/frame.png", shot, &error)) log(error);
//     glm::u8vec4 c = shot.at(shot.width / 2, shot.height / 2);
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace eng {

struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4

  PixelImage() = default;
  PixelImage(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 4, 0) {}

  bool empty() const { return width <= 0 || height <= 0; }
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  // Pixel at column x, row y from the top; (0, 0, 0, 0) outside the image.
  glm::u8vec4 at(int x, int y) const {
    if (!contains(x, y)) return {0, 0, 0, 0};
    const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  void set(int x, int y, glm::u8vec4 c) {
    if (!contains(x, y)) return;
    std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
  }
};

// Writes an RGBA PNG, compressed for speed rather than the smallest file;
// false with a message (bad size, unwritable path).
bool writePng(const std::string& path, const PixelImage& image, std::string* error = nullptr);
// Reads any PNG as RGBA; empty with a message when the file is missing or not a PNG.
std::optional<PixelImage> readPng(const std::string& path, std::string* error = nullptr);

}  // namespace eng
