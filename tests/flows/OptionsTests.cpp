/*
 * Checks the command-line parser and a small text helper without starting an engine. Argument
 * lists go in as plain strings, and the results are judged by their Ok state, the parsed values or
 * a fragment of the error text. Accepted lines, refused lines and the wording of the tap counter
 * each have a case of their own.
 */
#include <gtest/gtest.h>

#include "app/Options.h"
#include "app/Scenes.h"

namespace Quorvane::App {
namespace {

TEST(Options, ReadsEveryOptionInBothForms) {
  const auto parsed = ParseOptions({"--headless", "--data-dir", "/tmp/qv data", "--seed=42", "--size", "720x1280",
                                    "--scene=Placeholder", "--script", "flow.txt", "--frames", "60",
                                    "--screenshot=out.png"});
  ASSERT_TRUE(parsed.Ok()) << parsed.Error;
  const Options& o = parsed.Value;
  EXPECT_TRUE(o.Headless);
  EXPECT_EQ(o.DataDir, "/tmp/qv data");
  EXPECT_EQ(o.Seed, 42u);
  EXPECT_EQ(o.Width, 720);
  EXPECT_EQ(o.Height, 1280);
  EXPECT_EQ(o.Scene, "Placeholder");
  EXPECT_EQ(o.Script, "flow.txt");
  EXPECT_EQ(o.Frames, 60);
  EXPECT_EQ(o.Screenshot, "out.png");

  // An empty line is valid. Seed and frame count then stay unset rather than becoming zero, so
  // `--frames 0`, accepted below, can be told from no frame option at all.
  const auto none = ParseOptions({});
  ASSERT_TRUE(none.Ok());
  EXPECT_FALSE(none.Value.Headless);
  EXPECT_FALSE(none.Value.Seed.has_value());
  EXPECT_FALSE(none.Value.Frames.has_value());
  EXPECT_EQ(none.Value.Width, 0);
  EXPECT_TRUE(ParseOptions({"--frames", "0"}).Ok());
  EXPECT_TRUE(ParseOptions({"--help"}).Value.Help);
}

TEST(Options, RefusesBadLinesWithAReason) {
  // A row matches only part of the reason, enough to show which check refused the line. For
  // example, 99999999999 does not fit in 32 bits and must be refused, not cut down.
  const struct {
    std::vector<std::string> Args;
    const char* ReasonPart;
  } cases[] = {
      {{"--bogus"}, "unknown option \"--bogus\""},
      {{"headless"}, "unknown option"},
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "ten"}, "whole number"},
      {{"--frames", "-5"}, "whole number"},
      {{"--frames", "99999999999"}, "whole number"},
      {{"--seed", "-1"}, "whole number"},
      {{"--seed", "12abc"}, "whole number"},
      {{"--size", "540"}, "WIDTHxHEIGHT"},
      {{"--size", "0x960"}, "WIDTHxHEIGHT"},
      {{"--size", "540x"}, "WIDTHxHEIGHT"},
      {{"--size", "100000x100"}, "WIDTHxHEIGHT"},
      {{"--headless=yes"}, "takes no value"},
      {{"--script="}, "needs a value"},
      {{"--data-dir"}, "needs a value"},
  };
  for (const auto& c : cases) {
    const auto parsed = ParseOptions(c.Args);
    EXPECT_FALSE(parsed.Ok()) << c.Args[0];
    EXPECT_NE(parsed.Error.find(c.ReasonPart), std::string::npos) << c.Args[0] << " -> " << parsed.Error;
  }
}

TEST(Options, TappedTextCountsInWords) {
  EXPECT_EQ(TappedText(1), "Tapped 1 time");
  EXPECT_EQ(TappedText(2), "Tapped 2 times");
  EXPECT_EQ(TappedText(0), "Tapped 0 times");
}

}  // namespace
}  // namespace Quorvane::App
