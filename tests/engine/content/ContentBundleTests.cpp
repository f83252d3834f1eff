/*
 * Packs a small folder into one bundle file and checks that it reads back whole, in slices and
 * after damage. The fixture builds and packs the folder anew for each test, so each starts from a
 * good bundle. ContentBundle loads in one call and returns null with a reason on failure.
 * ContentBundleLoader spreads the load over calls: Step is repeated until it returns true, and
 * then TakeBundle or Error tells the outcome.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Uuid.h"
#include "engine/content/ContentBundle.h"

using namespace Quorvane::Engine;
namespace fs = std::filesystem;

namespace {

class ContentBundleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _dir = (fs::temp_directory_path() / ("qv-bundle-" + Uuid::NewText())).string();
    fs::create_directories(_dir + "/src/pictures");
    fs::create_directories(_dir + "/src/data/boards");
    Files::WriteAllText(_dir + "/src/pictures/map_standard.svg", "<svg/>");
    Files::WriteAllText(_dir + "/src/data/boards/GAMEBOARD_STANDARD.json", R"({"tiles":[]})");
    Files::WriteAllText(_dir + "/src/data/escape_paths.json", "[]");
    Files::WriteAllText(_dir + "/src/.hidden", "x");
    std::string error;
    // Nothing has created the out folder, so Pack has to. If this assertion fails, the test body
    // is skipped and TearDown still cleans up.
    ASSERT_TRUE(ContentBundle::Pack(_dir + "/src", _dir + "/out/game", &error)) << error;
  }
  void TearDown() override { fs::remove_all(_dir); }
  std::string _dir;
};

}  // namespace

TEST_F(ContentBundleTest, PackedFolderReadsBackByPathAndStem) {
  std::string error;
  auto bundle = ContentBundle::LoadFromFile(_dir + "/out/game", &error);
  ASSERT_TRUE(bundle) << error;
  EXPECT_EQ(bundle->Name(), "game");
  EXPECT_EQ(bundle->Entries().size(), 3u);  // the hidden file stays out
  EXPECT_EQ(bundle->Bytes("pictures/map_standard.svg").value_or(""), "<svg/>");
  EXPECT_FALSE(bundle->Bytes("pictures/missing.svg"));
  // Find takes a folder and a file name without its extension; the entry keeps the full path. The
  // folder must match as well, as the null result below shows.
  const auto* e = bundle->Find("data/boards", "GAMEBOARD_STANDARD");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->Name, "data/boards/GAMEBOARD_STANDARD.json");
  EXPECT_EQ(bundle->Find("pictures", "GAMEBOARD_STANDARD"), nullptr);
  // Listing a folder takes in its subfolders.
  EXPECT_EQ(bundle->List("data"),
            (std::vector<std::string>{"data/boards/GAMEBOARD_STANDARD.json", "data/escape_paths.json"}));
}

TEST_F(ContentBundleTest, LoaderReportsProgressOverSeveralSteps) {
  // Make the bundle large enough for several slices.
  Files::WriteAllText(_dir + "/src/data/big.bin", std::string(64 * 1024, 'z'));
  // Replaces the bundle made in SetUp. The error pointer may be null when the reason is not
  // wanted.
  ASSERT_TRUE(ContentBundle::Pack(_dir + "/src", _dir + "/out/game", nullptr));
  // With 4096 bytes a step, the 64 KiB file alone takes 16 steps, which is why more than 10 are
  // expected. The limit of 1000 ends the loop if Step never returns true.
  ContentBundleLoader loader("game", _dir + "/out/game", 4096);
  std::vector<float> progress;
  int steps = 0;
  while (!loader.Step() && steps < 1000) {
    progress.push_back(loader.Progress());
    ++steps;
  }
  EXPECT_GT(steps, 10);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  // One slice of at least 16 is about 0.06, so a first reading near the end would mean that the
  // file was read in one go.
  EXPECT_LT(progress.front(), 0.2f);
  EXPECT_FLOAT_EQ(loader.Progress(), 1.0f);
  auto bundle = loader.TakeBundle();
  ASSERT_TRUE(bundle) << loader.Error();
  EXPECT_EQ(bundle->Bytes("data/big.bin")->size(), 64u * 1024u);
}

TEST_F(ContentBundleTest, DamagedBundlesGiveAClearErrorAndALogLine) {
  const std::string good = *Files::ReadAllText(_dir + "/out/game");
  std::string flipped = good;
  // The length stays the same and one bit changes, so the bounds checks pass and only the checksum
  // can notice.
  flipped[flipped.size() - 2] ^= 0x20;  // inside the last entry's bytes
  const struct {
    const char* what;
    std::string bytes;
    const char* expect;
  } cases[] = {
      {"empty", "", "not a bundle"},
      {"foreign", "PK\x03\x04 something else", "not a bundle"},
      {"truncated index", good.substr(0, 20), "past the end"},
      {"truncated payload", good.substr(0, good.size() - 3), "past the end"},
      {"flipped byte", flipped, "checksum"},
  };
  for (const auto& c : cases) {
    // A new sink for each case, so the count of one is for this load alone: a failure is logged
    // once, not at several levels.
    CaptureLogSink log;
    std::string error;
    EXPECT_EQ(ContentBundle::LoadFromBytes("game", c.bytes, &error), nullptr) << c.what;
    EXPECT_NE(error.find(c.expect), std::string::npos) << c.what << ": " << error;
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << c.what;
  }
}

TEST_F(ContentBundleTest, MissingFileFailsThroughLoaderWithoutCrash) {
  CaptureLogSink log;
  ContentBundleLoader loader("nothing", _dir + "/out/nothing");
  int guard = 0;
  // A failed load must still end with Step returning true, or a caller that loops on it would wait
  // forever. The guard keeps the test itself from hanging.
  while (!loader.Step() && ++guard < 10) {
  }
  EXPECT_TRUE(loader.IsDone());
  EXPECT_EQ(loader.TakeBundle(), nullptr);
  EXPECT_NE(loader.Error().find("could not be opened"), std::string::npos);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "nothing"));
}
