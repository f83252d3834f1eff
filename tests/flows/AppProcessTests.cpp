// The real binary, started as a user or CI would start it.
#include <gtest/gtest.h>

#include <SDL_image.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/Files.h"
#include "engine/base/Json.h"

namespace {

namespace fs = std::filesystem;

// An exit code of -1 means the process did not end by a normal exit, so it cannot be mistaken for
// the 0, 1 and 2 the tests expect.
struct Outcome {
  int ExitCode = -1;
  std::string Err;
};

// Gives each test a folder of its own for the script, the data, stderr and screenshots, and runs
// the program through the shell.
class AppProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep tests that run at the same time out of each other's
    // files.
    _folder = fs::temp_directory_path() /
              ("qv-flow-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Creates the test folder and its data folder in one call.
    fs::create_directories(_folder / "data");
  }
  void TearDown() override { fs::remove_all(_folder); }

  std::string File(const std::string& name) const { return (_folder / name).string(); }

  std::string WriteScript(const std::string& text) {
    const std::string path = File("flow.txt");
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the program starts. A second call in the same test replaces the script.
    std::ofstream(path) << text;
    return path;
  }

  // Runs quorvane with the arguments (already quoted as needed); stderr is kept.
  Outcome Run(const std::string& args) {
    const std::string err = File("stderr.txt");
    const std::string command = std::string("'") + QV_QUORVANE_BINARY + "' --data-dir '" + File("data") + "' " + args +
                                " >/dev/null 2>'" + err + "'";
    // std::system returns a wait status, not an exit code, so it has to be unpacked with the wait
    // macros.
    const int status = std::system(command.c_str());
    Outcome outcome;
    outcome.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // A missing stderr file counts as empty output.
    outcome.Err = Quorvane::Engine::Files::ReadAllText(err).value_or("");
    return outcome;
  }

 private:
  fs::path _folder;
};

TEST_F(AppProcess, ScriptThatTapsTheButtonPasses) {
  // The button is tapped once by path and once by its visible text. The count going from 1 to 2
  // shows that both ways reach the same button.
  const std::string script = WriteScript(
      "# the placeholder's button counts taps into the card's label\n"
      "wait 1\n"
      "expect-visible-text Ready when you are\n"
      "expect-text Placeholder/Panel/Label Not tapped yet\n"
      "tap Placeholder/Button\n"
      "expect-text Placeholder/Panel/Label Tapped 1 time\n"
      "tap-text Tap me\n"
      "expect-text Placeholder/Panel/Label Tapped 2 times\n"
      "expect-log Placeholder button tapped 2 times\n"
      "expect-log starting scene \"Placeholder\"\n"
      "quit\n");
  const Outcome outcome = Run("--headless --seed 1 --scene Placeholder --script '" + script + "'");
  EXPECT_EQ(outcome.ExitCode, 0) << outcome.Err;
}

TEST_F(AppProcess, FailingExpectationExitsOneWithTheLine) {
  const std::string script = WriteScript(
      "tap Placeholder/Button\n"
      "\n"
      "expect-text Placeholder/Panel/Label Tapped 5 times\n"
      "quit\n");
  const Outcome outcome = Run("--headless --scene Placeholder --script '" + script + "'");
  EXPECT_EQ(outcome.ExitCode, 1);
  EXPECT_NE(outcome.Err.find("flow.txt:3: expect-text: Placeholder/Panel/Label shows \"Tapped 1 time\", expected "
                             "\"Tapped 5 times\""),
            std::string::npos)
      << outcome.Err;
}

TEST_F(AppProcess, BadScriptLineAndMissingElementFailWithTheirLines) {
  // Two kinds of failure share exit code 1: here a command lacks its argument, and further down a
  // well-formed command names an element the scene does not have.
  std::string script = WriteScript("frames 2\ntap\n");
  Outcome outcome = Run("--headless --script '" + script + "'");
  EXPECT_EQ(outcome.ExitCode, 1);
  EXPECT_NE(outcome.Err.find("flow.txt:2: tap: needs one argument"), std::string::npos) << outcome.Err;

  script = WriteScript("frames 2\nframes 1\ntap Placeholder/NoSuchButton\n");
  outcome = Run("--headless --scene Placeholder --script '" + script + "'");
  EXPECT_EQ(outcome.ExitCode, 1);
  EXPECT_NE(outcome.Err.find("flow.txt:3: tap: no element at Placeholder/NoSuchButton"), std::string::npos)
      << outcome.Err;
}

TEST_F(AppProcess, BadArgumentsPrintUsageAndExitTwo) {
  // Covers a bad number, an unknown option, an unknown scene, a malformed size and an unreadable
  // script. Exit code 2 keeps such mistakes apart from a failed script, which exits with 1.
  for (const char* args : {"--frames ten", "--bogus", "--headless --scene Nowhere", "--size 10",
                           "--headless --script /nonexistent/flow.txt"}) {
    const Outcome outcome = Run(args);
    EXPECT_EQ(outcome.ExitCode, 2) << args;
    EXPECT_FALSE(outcome.Err.empty()) << args;
  }
  EXPECT_NE(Run("--frames ten").Err.find("usage: quorvane"), std::string::npos);
}

::testing::AssertionResult Near(const uint8_t* p, uint32_t rgb, int tolerance) {
  // Splits 0xRRGGBB into its channels: 0x14213d becomes 20, 33, 61. With a tolerance of 3, a red
  // value from 17 to 23 passes.
  const int want[3] = {static_cast<int>(rgb >> 16) & 0xff, static_cast<int>(rgb >> 8) & 0xff,
                       static_cast<int>(rgb) & 0xff};
  for (int i = 0; i < 3; ++i) {
    if (std::abs(p[i] - want[i]) > tolerance) {
      return ::testing::AssertionFailure() << "got " << int(p[0]) << "," << int(p[1]) << "," << int(p[2]);
    }
  }
  return ::testing::AssertionSuccess();
}

TEST_F(AppProcess, SixtyFramesAndAScreenshotShowThePlaceholder) {
  const std::string png = File("out.png");
  const Outcome outcome = Run("--headless --scene Placeholder --frames 60 --screenshot '" + png + "'");
  ASSERT_EQ(outcome.ExitCode, 0) << outcome.Err;
  SDL_Surface* loaded = IMG_Load(png.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  // The file may load in another pixel layout. RGBA32 fixes the byte order in memory as red,
  // green, blue, alpha, which Near and the px lambda rely on. The conversion makes a new surface,
  // so both have to be freed.
  SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->w, 1080);
  EXPECT_EQ(image->h, 1920);
  // Rows are stepped by pitch, in bytes, because a surface's rows can be longer than four times
  // its width.
  auto px = [&](int x, int y) { return static_cast<const uint8_t*>(image->pixels) + y * image->pitch + x * 4; };
  EXPECT_TRUE(Near(px(20, 1000), 0x14213d, 3));   // night-blue background beside the card
  EXPECT_TRUE(Near(px(110, 1000), 0x0b132b, 3));  // the ink card, faded in
  EXPECT_TRUE(Near(px(240, 1480), 0xfca311, 3));  // the amber pill button
  // The title is drawn: light pixels in its band, none in the empty band above it.
  int lightInTitle = 0;
  int lightAbove = 0;
  for (int x = 200; x < 880; ++x) {
    // Samples 680 columns by 30 rows, 20400 points, of which more than 500 must be light. Red
    // alone is enough to tell: the background has 20 and the card 11, both far below 200.
    for (int y = 340; y < 460; y += 4) lightInTitle += px(x, y)[0] > 200 ? 1 : 0;
    for (int y = 20; y < 50; y += 4) lightAbove += px(x, y)[0] > 200 ? 1 : 0;
  }
  EXPECT_GT(lightInTitle, 500);
  EXPECT_EQ(lightAbove, 0);
  SDL_FreeSurface(image);
}

TEST_F(AppProcess, SizeSetsTheOffscreenScreenAndTheLayoutFollows) {
  const std::string png = File("small.png");
  // There is no quit line here, so the run has to end by itself with code 0 after the last
  // command, having written the screenshot.
  const std::string script = WriteScript(
      "dump \"" + File("tree.json") + "\"\n"
      "tap Placeholder/Button\n"
      "expect-text Placeholder/Panel/Label Tapped 1 time\n");
  const Outcome outcome = Run("--headless --scene Placeholder --size 540x960 --script '" + script + "' --screenshot '" + png + "'");
  ASSERT_EQ(outcome.ExitCode, 0) << outcome.Err;
  // Just the dimensions are read, so the surface needs no conversion.
  SDL_Surface* image = IMG_Load(png.c_str());
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->w, 540);
  EXPECT_EQ(image->h, 960);
  SDL_FreeSurface(image);
  const auto tree = Quorvane::Engine::Files::ReadAllText(File("tree.json"));
  ASSERT_TRUE(tree.has_value());
  const auto doc = Quorvane::Engine::Json::Value::parse(*tree);
  // The dump gives the screen as a width and height pair, which must match the --size argument.
  EXPECT_EQ(doc["screen"], Quorvane::Engine::Json::Value({540.0, 960.0}));
  // Searches the raw text, so it depends on the dump writing one space after the colon.
  EXPECT_NE(tree->find("\"path\": \"Placeholder/Button\""), std::string::npos);
}

}  // namespace
