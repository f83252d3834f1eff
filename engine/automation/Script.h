#pragma once
// The automation script language: one command a line, '#' starts a comment.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvane::Engine::Automation {

enum class CommandKind {
  Tap,                // tap PATH
  TapText,            // tap-text TEXT
  Drag,               // drag PATH PATH
  Touch,              // touch down|move|up ID PATH|X,Y
  Key,                // key NAME
  Wait,               // wait SECONDS
  Frames,             // frames N
  ExpectText,         // expect-text PATH TEXT
  ExpectVisibleText,  // expect-visible-text TEXT
  ExpectActive,       // expect-active PATH
  ExpectInactive,     // expect-inactive PATH
  ExpectLog,          // expect-log TEXT
  Screenshot,         // screenshot FILE
  Dump,               // dump FILE
  Quit,               // quit
};

enum class TouchPhase { Down, Move, Up };

// Where a touch goes: an element's centre or a screen point in pixels.
struct Target {
  std::string Path;  // empty for a point
  float X = 0;
  float Y = 0;
  bool IsPoint() const { return Path.empty(); }
};

struct Command {
  CommandKind Kind = CommandKind::Quit;
  int Line = 0;
  // Path, text, file or key name; for Drag the start path, for ExpectText the path.
  std::string First;
  // Drag: the end path; ExpectText: the expected text.
  std::string Second;
  double Number = 0;  // Wait seconds, Frames count
  TouchPhase Phase = TouchPhase::Down;
  int TouchId = 0;
  Target Where;  // Touch
};

struct ParseError {
  int Line = 0;
  std::string Reason;
};

struct ParsedScript {
  std::vector<Command> Commands;
  std::vector<ParseError> Errors;
  bool Ok() const { return Errors.empty(); }
};

// Parses one line; nothing for blank and comment lines, an error for a bad one.
// Arguments that hold spaces, or a '#', can be written in double quotes ("\"" and "\\" inside).
std::optional<Command> ParseLine(std::string_view line, int lineNumber, std::string* error);
// Parses a whole script, collecting every bad line.
ParsedScript ParseScript(std::string_view text);

std::string_view CommandName(CommandKind kind);

}  // namespace Quorvane::Engine::Automation
