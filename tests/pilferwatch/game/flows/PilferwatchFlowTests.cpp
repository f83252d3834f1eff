// The real binary opening the thief-chase scene directly, as a user or CI would start it.
#include <gtest/gtest.h>

#include <SDL_image.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/Files.h"
#include "engine/base/Json.h"

namespace {

namespace fs = std::filesystem;

// Runs the built program as a child process with a data folder of its own. A test sees it only
// through the exit code, the captured stderr and the files left in _folder, which TearDown
// deletes.
class PilferwatchProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep test processes running side by side out of each other's
    // folders.
    _folder = fs::temp_directory_path() / ("qv-pwflow-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(_folder / "data");
  }
  void TearDown() override { fs::remove_all(_folder); }

  std::string File(const std::string& name) const { return (_folder / name).string(); }

  // Exit code of quorvane run with the arguments; stderr lands in _err.
  int Run(const std::string& args) {
    const std::string err = File("stderr.txt");
    // The shell splits this line, so the paths are in single quotes and must not contain one. args
    // goes in as it is, which leaves callers to quote their own paths.
    const std::string command = std::string("'") + QV_QUORVANE_BINARY + "' --data-dir '" + File("data") + "' " + args +
                                " >'" + File("stdout.txt") + "' 2>'" + err + "'";
    const int status = std::system(command.c_str());
    _err = Quorvane::Engine::Files::ReadAllText(err).value_or("");
    // std::system gives a wait status, not an exit code. Anything but a normal exit becomes -1,
    // which no real exit code from 0 to 255 can equal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path _folder;
  std::string _err;
};

// Splits 0xRRGGBB into channels and compares each one separately: 0x1d3557 is 29, 53, 87, so a
// tolerance of 3 accepts red from 26 to 32. Alpha is ignored.
bool Near(const uint8_t* px, uint32_t rgb, int tolerance) {
  const int r = static_cast<int>((rgb >> 16) & 0xff), g = static_cast<int>((rgb >> 8) & 0xff),
            b = static_cast<int>(rgb & 0xff);
  return std::abs(px[0] - r) <= tolerance && std::abs(px[1] - g) <= tolerance && std::abs(px[2] - b) <= tolerance;
}

TEST_F(PilferwatchProcess, TheSceneShowsItsPlaceholderPageFromThePackedContent) {
  std::ofstream(File("flow.txt")) << "wait 1\n"
                                     "expect-visible-text Pilferwatch\n"
                                     "expect-text PilferwatchCanvas/PlaceholderPage/Card/Difficulty Standard\n"
                                     "expect-visible-text All games\n"
                                     "expect-log The thief-chase scene reads the content bundle pilferwatch\n";
  const std::string png = File("shot.png");
  ASSERT_EQ(Run("--headless --scene Pilferwatch --script '" + File("flow.txt") + "' --screenshot '" + png + "'"), 0)
      << _err;

  SDL_Surface* loaded = IMG_Load(png.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  // RGBA32 puts the bytes in R, G, B, A order on any platform, which Near and the brightness test
  // rely on whatever format the PNG was loaded in.
  SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(image, nullptr);
  ASSERT_EQ(image->w, 1080);
  ASSERT_EQ(image->h, 1920);
  // Rows are pitch bytes apart, which can be more than width times 4.
  auto px = [&](int x, int y) { return static_cast<const uint8_t*>(image->pixels) + y * image->pitch + x * 4; };
  EXPECT_TRUE(Near(px(20, 20), 0x1d3557, 3));     // the thief-chase page background
  EXPECT_TRUE(Near(px(120, 960), 0x13253f, 3));   // the card, left of its texts
  EXPECT_TRUE(Near(px(240, 1530), 0x3a86ff, 3));  // the accent button, left of its label
  // The title is drawn in light pixels, and the band above it is empty.
  int lightInTitle = 0, lightAbove = 0;
  // Every second column and fourth row gives 340 x 18 = 6120 samples in the title band, of which
  // more than 200 must be light. The background's red is about 29, far below the limit of 200.
  for (int x = 200; x < 880; x += 2) {
    for (int y = 350; y < 420; y += 4) lightInTitle += px(x, y)[0] > 200 ? 1 : 0;
    for (int y = 100; y < 200; y += 4) lightAbove += px(x, y)[0] > 200 ? 1 : 0;
  }
  EXPECT_GT(lightInTitle, 200);
  EXPECT_EQ(lightAbove, 0);
  SDL_FreeSurface(image);
  // Opening the scene starts no game.
  EXPECT_FALSE(fs::exists(File("data/Pilferwatch.json")));
}

TEST_F(PilferwatchProcess, TheHubLaunchesTheGameAndItsButtonLeadsBack) {
  std::ofstream(File("flow.txt")) << "wait 1\n"
                                     "tap Hub/HubMainPage/Games/Game_PILFERWATCH\n"
                                     "wait 4\n"
                                     "expect-log The thief-chase scene reads the content bundle pilferwatch\n"
                                     "expect-visible-text Standard\n"
                                     "tap-text All games\n"
                                     "wait 4\n"
                                     "expect-active Hub/HubMainPage\n"
                                     "expect-inactive PilferwatchCanvas/PlaceholderPage\n";
  // No picture is taken here, so the exit code is the whole verdict and stderr explains a failure.
  EXPECT_EQ(Run("--headless --scene Hub --script '" + File("flow.txt") + "'"), 0) << _err;
}

}  // namespace
