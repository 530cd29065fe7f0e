// PNG writing and reading.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/render/image.h"

namespace eng::test {
namespace {

// Writes small images as PNG files, reads them back, and checks that bad files, bad images and bad
// paths are refused. The file tests get their paths from scratch, which creates one shared
// temporary folder when needed; nothing here deletes the files afterwards. The last test checks
// pixel access past the edges in memory only.
std::filesystem::path scratch(const std::string& name) {
  const auto dir = std::filesystem::temp_directory_path() / "tresses_image_test";
  std::filesystem::create_directories(dir);
  return dir / name;
}

TEST(Png, RoundTripKeepsEveryPixel) {
  PixelImage image(7, 5);  // odd sizes catch row-stride mistakes
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      // Each channel follows its own formula, so swapped axes or channels, or a dropped alpha,
      // would show. The last pixel (6, 4) is {180, 200, 24, 249}, so nothing overflows a byte.
      image.set(x, y, {static_cast<std::uint8_t>(x * 30), static_cast<std::uint8_t>(y * 50),
                       static_cast<std::uint8_t>(x * y), static_cast<std::uint8_t>(255 - x)});
    }
  }
  const std::string path = scratch("round_trip.png").string();
  std::string error;
  ASSERT_TRUE(writePng(path, image, &error)) << error;
  const std::optional<PixelImage> back = readPng(path, &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->width, 7);
  EXPECT_EQ(back->height, 5);
  EXPECT_EQ(back->pixels, image.pixels);
}

TEST(Png, FailuresSayWhat) {
  std::string error;
  EXPECT_FALSE(readPng(scratch("absent.png").string(), &error));
  EXPECT_NE(error.find("absent.png"), std::string::npos);

  const auto text = scratch("not_a.png");
  std::ofstream(text) << "hello";
  EXPECT_FALSE(readPng(text.string(), &error));

  EXPECT_FALSE(writePng(scratch("empty.png").string(), PixelImage{}, &error));
  EXPECT_NE(error.find("empty"), std::string::npos);
  PixelImage broken(4, 4);
  // Ten entries cannot hold 4 x 4 pixels: the writer has to compare the size with the data before
  // reading it.
  broken.pixels.resize(10);
  EXPECT_FALSE(writePng(scratch("broken.png").string(), broken, &error));
  EXPECT_FALSE(writePng((scratch("no_such_dir") / "x.png").string(), PixelImage(2, 2), &error));
}

TEST(PixelImage, OutsideReadsAsTransparentAndWritesAreIgnored) {
  PixelImage image(2, 2);
  image.set(5, 5, {1, 2, 3, 4});
  // In row order x = -1 would land before the first pixel and (2, 1) just past the fourth.
  EXPECT_EQ(image.at(-1, 0), glm::u8vec4(0));
  EXPECT_EQ(image.at(2, 1), glm::u8vec4(0));
}

}  // namespace
}  // namespace eng::test
