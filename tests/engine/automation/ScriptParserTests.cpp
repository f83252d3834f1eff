/*
 * Feeds literal script lines to the parser and compares the result field by field. ParseLine takes
 * a line, its number and an error string, and returns an optional Command. An empty result has two
 * meanings, told apart by the error string: it is empty for a blank or comment line and holds a
 * reason for a bad one. ParseScript does the same for a whole text and sorts the outcome into
 * Commands and Errors, which both carry line numbers counted from 1.
 */
#include <gtest/gtest.h>

#include "engine/automation/Script.h"

namespace Quorvane::Engine::Automation {
namespace {

// For lines that must be valid. On failure the test is marked as failed with the parser's reason,
// but a default Command comes back, so the field checks that follow still run instead of reading
// an empty optional.
Command Parse(std::string_view line) {
  std::string error;
  auto command = ParseLine(line, 7, &error);
  EXPECT_TRUE(command.has_value()) << line << ": " << error;
  return command.value_or(Command{});
}

TEST(ScriptParser, ReadsEveryCommandWithItsArguments) {
  Command c = Parse("tap Placeholder/Canvas/Button");
  EXPECT_EQ(c.Kind, CommandKind::Tap);
  EXPECT_EQ(c.First, "Placeholder/Canvas/Button");
  EXPECT_EQ(c.Line, 7);

  // A # after a space ends the text, and the spaces before it are trimmed.
  c = Parse("tap-text Start a new game   # the big one");
  EXPECT_EQ(c.Kind, CommandKind::TapText);
  EXPECT_EQ(c.First, "Start a new game");

  // Quotes keep the space inside one argument and are not part of the value.
  c = Parse("drag Board/Token \"Board/Space 12\"");
  EXPECT_EQ(c.Kind, CommandKind::Drag);
  EXPECT_EQ(c.First, "Board/Token");
  EXPECT_EQ(c.Second, "Board/Space 12");

  // The place of a touch is either a point, two numbers joined by a comma, or an object path as in
  // the next case.
  c = Parse("touch down 1 540,960.5");
  EXPECT_EQ(c.Kind, CommandKind::Touch);
  EXPECT_EQ(c.Phase, TouchPhase::Down);
  EXPECT_EQ(c.TouchId, 1);
  EXPECT_TRUE(c.Where.IsPoint());
  EXPECT_FLOAT_EQ(c.Where.X, 540);
  EXPECT_FLOAT_EQ(c.Where.Y, 960.5f);

  c = Parse("touch up 0 Canvas/Map");
  EXPECT_EQ(c.Phase, TouchPhase::Up);
  EXPECT_EQ(c.Where.Path, "Canvas/Map");

  c = Parse("key escape");
  EXPECT_EQ(c.Kind, CommandKind::Key);
  EXPECT_EQ(c.First, "escape");

  c = Parse("wait 2.5");
  EXPECT_EQ(c.Kind, CommandKind::Wait);
  EXPECT_DOUBLE_EQ(c.Number, 2.5);

  c = Parse("  frames 30");
  EXPECT_EQ(c.Kind, CommandKind::Frames);
  EXPECT_DOUBLE_EQ(c.Number, 30);

  // The first word is the path; the unquoted rest of the line is the text, inner spaces included.
  c = Parse("expect-text Canvas/Label Tapped 1 time");
  EXPECT_EQ(c.Kind, CommandKind::ExpectText);
  EXPECT_EQ(c.First, "Canvas/Label");
  EXPECT_EQ(c.Second, "Tapped 1 time");

  // Quoting the text keeps its outer spaces and stops the # from starting a comment.
  c = Parse("expect-text Canvas/Label \"  padded #1 \"");
  EXPECT_EQ(c.Second, "  padded #1 ");

  // A path alone means that the expected text is empty. Leaving out the path as well is an error.
  c = Parse("expect-text Canvas/Empty");
  EXPECT_EQ(c.Second, "");

  c = Parse("expect-visible-text Hello, world");
  EXPECT_EQ(c.Kind, CommandKind::ExpectVisibleText);
  EXPECT_EQ(c.First, "Hello, world");

  EXPECT_EQ(Parse("expect-active Canvas/Panel").Kind, CommandKind::ExpectActive);
  EXPECT_EQ(Parse("expect-inactive Canvas/Panel").Kind, CommandKind::ExpectInactive);
  // The text does not begin with a quote, so the quotes further in are ordinary characters and are
  // kept.
  c = Parse("expect-log Scene \"Placeholder\" loaded");
  EXPECT_EQ(c.Kind, CommandKind::ExpectLog);
  EXPECT_EQ(c.First, "Scene \"Placeholder\" loaded");

  c = Parse("screenshot \"out/shot 1.png\"");
  EXPECT_EQ(c.Kind, CommandKind::Screenshot);
  EXPECT_EQ(c.First, "out/shot 1.png");
  EXPECT_EQ(Parse("dump tree.json").First, "tree.json");
  EXPECT_EQ(Parse("quit").Kind, CommandKind::Quit);
}

TEST(ScriptParser, BlankAndCommentLinesAreNotCommands) {
  for (const char* line : {"", "   ", "# a comment", "\t# indented comment", "\r"}) {
    // Filled beforehand to prove that ParseLine clears the error when a line is merely empty.
    std::string error = "unchanged";
    EXPECT_FALSE(ParseLine(line, 1, &error).has_value()) << line;
    EXPECT_EQ(error, "") << line;
  }
}

TEST(ScriptParser, BadLinesGiveAReason) {
  struct Case {
    const char* Line;
    const char* ReasonPart;
  };
  // Only a fragment of the reason is compared, so the wording around it may change. "wait inf" is
  // listed because number readers commonly accept it, although a wait has to be finite.
  const Case cases[] = {
      {"tapp Canvas/Button", "unknown command \"tapp\""},
      {"tap", "needs one argument"},
      {"tap Canvas/A Canvas/B", "takes one argument"},
      {"tap-text", "needs a text"},
      {"drag Canvas/A", "needs a start path and an end path"},
      {"touch press 0 10,10", "phase must be down, move or up"},
      {"touch down x 10,10", "id must be a whole number"},
      {"touch down -1 10,10", "id must be a whole number"},
      {"touch down 0", "needs down|move|up"},
      {"touch down 0 10,abc", "bad point"},
      {"key f13", "unknown key \"f13\""},
      {"key", "needs one key name"},
      {"wait", "seconds"},
      {"wait soon", "seconds"},
      {"wait -1", "seconds"},
      {"wait inf", "seconds"},
      {"frames 2.5", "whole number"},
      {"frames -3", "whole number"},
      {"quit now", "takes no arguments"},
      {"expect-text", "needs a path and a text"},
      {"tap \"Canvas/Button", "unclosed quote"},
      {"tap \"Canvas\"/Button", "after a closing quote"},
      {"screenshot \"\"", "empty"},
      {"screenshot out/shot 1.png", "quote it if it has spaces"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseLine(c.Line, 3, &error).has_value()) << c.Line;
    EXPECT_NE(error.find(c.ReasonPart), std::string::npos) << c.Line << " -> " << error;
  }
}

TEST(ScriptParser, WholeScriptKeepsLineNumbersAndCollectsAllErrors) {
  const ParsedScript script = ParseScript(
      "# flow\n"
      "tap Canvas/Button\n"
      "\n"
      "wait later\n"
      "expect-text Canvas/Label Done\r\n"
      "jump\n"
      "quit");
  ASSERT_EQ(script.Commands.size(), 3u);
  EXPECT_EQ(script.Commands[0].Line, 2);
  EXPECT_EQ(script.Commands[1].Line, 5);
  EXPECT_EQ(script.Commands[1].Second, "Done");
  EXPECT_EQ(script.Commands[2].Line, 7);
  ASSERT_EQ(script.Errors.size(), 2u);
  EXPECT_EQ(script.Errors[0].Line, 4);
  EXPECT_EQ(script.Errors[1].Line, 6);
  EXPECT_FALSE(script.Ok());

  // The text starts with a UTF-8 byte order mark, which must not become part of the first command
  // word.
  const ParsedScript marked = ParseScript("\xEF\xBB\xBFtap Canvas/Button\r\nquit\r\n");
  EXPECT_TRUE(marked.Ok());
  ASSERT_EQ(marked.Commands.size(), 2u);
  EXPECT_EQ(marked.Commands[0].First, "Canvas/Button");
}

}  // namespace
}  // namespace Quorvane::Engine::Automation
