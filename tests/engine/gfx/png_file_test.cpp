/*
 * Covers writing, reading and decoding PNG files, with most of the weight on failures. Pictures go
 * out through SavePng and come back through LoadPng, while DecodePng is fed headers built in
 * memory. Failed calls must fill in an error text, usually naming the file, and a failed save must
 * leave the earlier file untouched. The tests share one temporary folder, so each uses its own
 * file names in it. Resource limits and named pipes make this code depend on POSIX.
 */
#include "engine/gfx/png_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/storage/temp_folder.h"

namespace engine {
namespace {

// A folder of this process's own, removed at its exit.
std::filesystem::path TempFile(const std::string& name) {
  // Being static, the folder is created on the first call and shared by all later ones, so a file
  // saved by one call's path can be found again through another.
  static const storage_testing::TempFolder folder;
  return folder / name;
}

TEST(PngFileTest, RoundTripKeepsEveryPixelAndAlpha) {
  Image image(5, 3);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) {
      // Column 0 has alpha 0 but non-zero colour, so the comparison also proves that colour under
      // fully clear pixels survives. The largest products, 240 and 200, fit in a byte.
      image.Set(x, y,
                {static_cast<std::uint8_t>(x * 50), static_cast<std::uint8_t>(y * 100),
                 static_cast<std::uint8_t>(7 + x + y), static_cast<std::uint8_t>(x * 60)});
    }
  }
  const auto path = TempFile("round-trip.png");
  std::string error;
  ASSERT_TRUE(SavePng(image, path, &error)) << error;
  const std::optional<Image> loaded = LoadPng(path, &error);
  ASSERT_TRUE(loaded.has_value()) << error;
  EXPECT_EQ(loaded->Width(), 5);
  EXPECT_EQ(loaded->Height(), 3);
  EXPECT_EQ(loaded->Pixels(), image.Pixels());
}

TEST(PngFileTest, FailuresAreReported) {
  std::string error;
  EXPECT_FALSE(LoadPng(TempFile("missing.png"), &error).has_value());
  EXPECT_NE(error.find("missing.png"), std::string::npos);

  const auto corrupt = TempFile("corrupt.png");
  // The signature is right but no valid chunk follows, so a check of the first bytes alone would
  // not catch this.
  std::ofstream(corrupt) << "\x89PNG\r\n\x1a\nnot really";
  error.clear();
  EXPECT_FALSE(LoadPng(corrupt, &error).has_value());
  EXPECT_FALSE(error.empty());

  // A real picture cut short, and a file that is no PNG at all.
  const auto whole = TempFile("whole.png");
  ASSERT_TRUE(SavePng(Image(64, 64, {1, 2, 3, 4}), whole));
  const auto size = std::filesystem::file_size(whole);
  const auto truncated = TempFile("truncated.png");
  std::filesystem::copy_file(whole, truncated, std::filesystem::copy_options::overwrite_existing);
  // A PNG ends with a 12-byte IEND chunk, so cutting 10 bytes leaves the image data whole and only
  // the ending broken. That must still count as a failure.
  std::filesystem::resize_file(truncated, size - 10);
  const auto text = TempFile("text.png");
  std::ofstream(text) << "just some words";
  for (const auto& bad : {truncated, text}) {
    error.clear();
    EXPECT_FALSE(LoadPng(bad, &error).has_value()) << bad;
    EXPECT_NE(error.find(bad.filename().string()), std::string::npos) << error;
  }
  // The uncut file loads, so the failure above came from the cut and not from the picture.
  EXPECT_TRUE(LoadPng(whole).has_value());

  error.clear();
  EXPECT_FALSE(SavePng(Image(2, 2), TempFile("no-such-dir") / "x.png", &error));
  EXPECT_FALSE(error.empty());

  error.clear();
  EXPECT_FALSE(SavePng(Image(), TempFile("empty.png"), &error));
  EXPECT_FALSE(error.empty());
}

// A picture of `size` pixels a side whose PNG cannot be squeezed much.
Image Noise(int size) {
  Image image(size, size);
  // A fixed start gives the same picture on every run.
  std::uint32_t state = 12345;
  for (Rgba8& pixel : image.Pixels()) {
    state = state * 1664525u + 1013904223u;
    // The lowest eight bits are left out because, with arithmetic modulo a power of two, they
    // repeat every 256 steps at the latest and would compress better.
    pixel = {static_cast<std::uint8_t>(state >> 24), static_cast<std::uint8_t>(state >> 16),
             static_cast<std::uint8_t>(state >> 8), 255};
  }
  return image;
}

std::vector<char> Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Files may grow to `bytes` only while it lives, as on a nearly full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    // By default SIGXFSZ ends the process. With it ignored, a write past the limit fails with an
    // error that SavePng can report.
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limit = previous_;
    // Only the soft limit changes. Keeping the hard limit lets an unprivileged process raise the
    // soft one again in the destructor.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    // The limit is lifted before the signal handler returns, so no write in between can hit the
    // limit with the default action in force.
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
  }

 private:
  rlimit previous_{};
  void (*previousHandler_)(int) = nullptr;
};

TEST(PngFileTest, AFailedWriteIsReportedAndLeavesTheOlderPictureWhole) {
  const auto dir = TempFile("full-disk");
  // The folder must start empty, because the test ends by counting its entries.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const auto path = dir / "shot.png";
  ASSERT_TRUE(SavePng(Image(4, 4, {9, 9, 9, 255}), path));
  const std::vector<char> before = Bytes(path);

  std::string error;
  bool saved = true;
  {
    // The allowance covers the old picture plus 64 bytes, far below the roughly 48 KB of random
    // colour in the new one. The inner scope lifts the limit before any results are checked or
    // printed.
    const FileSizeLimit nearlyFull(before.size() + 64);
    saved = SavePng(Noise(128), path, &error);
  }
  EXPECT_FALSE(saved);
  EXPECT_NE(error.find("shot.png"), std::string::npos) << error;
  EXPECT_EQ(Bytes(path), before);
  // Nothing is left behind beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir),
                          std::filesystem::directory_iterator()),
            1);
}

TEST(PngFileTest, OnlyARegularFileIsReplaced) {
  const auto fifo = TempFile("shot-fifo.png");
  // mkfifo fails if the name already exists.
  std::filesystem::remove(fifo);
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Opening a pipe with no peer normally blocks, so a target must be judged by its type first;
  // otherwise the test could hang rather than fail.
  for (const std::filesystem::path& target :
       {fifo, std::filesystem::path("/dev/full"), std::filesystem::path(testing::TempDir())}) {
    std::string error;
    EXPECT_FALSE(SavePng(Image(2, 2), target, &error)) << target;
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
  }
  // The pipe must not have been replaced by a picture renamed over it.
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
  std::string error;
  EXPECT_FALSE(LoadPng(fifo, &error).has_value());
  EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
  std::filesystem::remove(fifo);
}

// A PNG's bytes with the given header size; its image data is not checked before the size.
std::vector<unsigned char> PngDeclaring(std::uint32_t width, std::uint32_t height) {
  std::vector<unsigned char> bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  auto put32 = [&](std::uint32_t v) {
    // PNG stores integers with the high byte first: 20000 is 0x4E20 and becomes 00 00 4E 20.
    for (int shift : {24, 16, 8, 0}) bytes.push_back(static_cast<unsigned char>(v >> shift));
  };
  auto chunk = [&](const char* type, const std::vector<unsigned char>& data) {
    // The length field counts the data alone, without the chunk type or the CRC.
    put32(static_cast<std::uint32_t>(data.size()));
    bytes.insert(bytes.end(), type, type + 4);
    bytes.insert(bytes.end(), data.begin(), data.end());
    put32(0);  // CRC
  };
  std::vector<unsigned char> header;
  for (std::uint32_t v : {width, height}) {
    for (int shift : {24, 16, 8, 0}) header.push_back(static_cast<unsigned char>(v >> shift));
  }
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA
  chunk("IHDR", header);
  chunk("IDAT", {0x78, 0x9c, 0x03, 0x00});
  chunk("IEND", {});
  return bytes;
}

TEST(PngFileTest, PicturesBeyondTheSizeLimitAreRefusedBeforeDecoding) {
  struct Case {
    std::uint32_t width;
    std::uint32_t height;
  };
  // The square of kMaxPngSide has both sides within the limit, so it can be refused only for its
  // total size. The last case has a pixel count that overflows 32 bits, and its message must still
  // print the sides as unsigned numbers.
  for (const Case c : {Case{20000, 20000}, Case{kMaxPngSide + 1, 1}, Case{1, kMaxPngSide + 1},
                       Case{kMaxPngSide, kMaxPngSide}, Case{0xFFFFFFFF, 0xFFFFFFFF}}) {
    std::string error;
    EXPECT_FALSE(DecodePng(PngDeclaring(c.width, c.height), "big.png", &error).has_value());
    EXPECT_NE(error.find("big.png is " + std::to_string(c.width) + "x"), std::string::npos)
        << error;
    EXPECT_NE(error.find("too large"), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace engine
