/*
 * Turns script text into a list of commands, or into errors that carry line numbers. ParseScript
 * cuts the text into lines, ParseLine splits each into words with Tokenize, finds the command in
 * the name table and checks its arguments by kind. Free text goes through Rest, which returns to
 * the original line so that spacing survives. Nothing is run here, and paths are not looked up,
 * since elements may appear only while the script runs.
 */
#include "engine/automation/Script.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <utility>

#include "engine/platform/Input.h"

namespace Quorvane::Engine::Automation {

namespace {

// One table serves both directions: ParseLine looks up kinds by word, CommandName looks up words
// by kind. A kind without an entry could not be written in a script.
constexpr std::array<std::pair<CommandKind, std::string_view>, 15> Names{{
    {CommandKind::Tap, "tap"},
    {CommandKind::TapText, "tap-text"},
    {CommandKind::Drag, "drag"},
    {CommandKind::Touch, "touch"},
    {CommandKind::Key, "key"},
    {CommandKind::Wait, "wait"},
    {CommandKind::Frames, "frames"},
    {CommandKind::ExpectText, "expect-text"},
    {CommandKind::ExpectVisibleText, "expect-visible-text"},
    {CommandKind::ExpectActive, "expect-active"},
    {CommandKind::ExpectInactive, "expect-inactive"},
    {CommandKind::ExpectLog, "expect-log"},
    {CommandKind::Screenshot, "screenshot"},
    {CommandKind::Dump, "dump"},
    {CommandKind::Quit, "quit"},
}};

// Counting '\r' as a space lets lines with Windows endings parse like any others.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Reads the line into words: a word is a run of non-spaces or a double-quoted string. A '#'
// at the start of a word ends the line.
bool Tokenize(std::string_view line, std::vector<std::string>& words, std::vector<size_t>& starts,
              std::string* error) {
  // `words` and `starts` grow in step. Each start is the word's offset in `line`, at the opening
  // quote if it has one, which is what Rest needs to recover the raw text.
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsSpace(line[i])) ++i;
    if (i >= line.size() || line[i] == '#') break;
    starts.push_back(i);
    std::string word;
    // A quoted word may be empty: "" still adds a word, so it counts as an argument.
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        // A backslash takes the next character literally, whatever it is: \" gives a quote, while
        // \n gives just the letter n.
        if (c == '\\' && i < line.size()) {
          word.push_back(line[i++]);
        } else {
          word.push_back(c);
        }
      }
      if (!closed) {
        *error = "unclosed quote";
        return false;
      }
      // "a"b is refused rather than split into two words, but "a"#note is accepted, with the
      // comment starting right after the quote.
      if (i < line.size() && !IsSpace(line[i]) && line[i] != '#') {
        *error = "text right after a closing quote";
        return false;
      }
    } else {
      while (i < line.size() && !IsSpace(line[i])) word.push_back(line[i++]);
    }
    words.push_back(std::move(word));
  }
  return true;
}

// The rest of the line from word `from`: one quoted word as it stands, else the raw text up
// to a comment, so "expect-text Title/Label Hello world" needs no quotes.
std::string Rest(std::string_view line, const std::vector<std::string>& words, const std::vector<size_t>& starts,
                 size_t from) {
  // Needs `from` to be a valid word index. The quoted form applies only when that word is the last
  // one: "Hello" world has two words, so it is taken raw and keeps its quote marks.
  if (from + 1 == words.size() && line[starts[from]] == '"') return words[from];
  std::string_view raw = line.substr(starts[from]);
  // Cut at a comment: a '#' starting a word.
  for (size_t i = 1; i < raw.size(); ++i) {
    // A '#' inside a word stays, so a#b is kept whole, while Score #1 is cut to Score. Quoting the
    // whole text keeps such a '#'.
    if (raw[i] == '#' && IsSpace(raw[i - 1])) {
      raw = raw.substr(0, i);
      break;
    }
  }
  return std::string(Trim(raw));
}

bool ParseNumber(const std::string& s, double& out) {
  if (s.empty()) return false;
  const char* end = s.data() + s.size();
  auto [ptr, ec] = std::from_chars(s.data(), end, out);
  // The whole string must be used up, so 1.5s fails. from_chars also accepts inf and nan, hence
  // the finite check.
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

bool ParseInt(const std::string& s, int& out) {
  if (s.empty()) return false;
  const char* end = s.data() + s.size();
  auto [ptr, ec] = std::from_chars(s.data(), end, out);
  // Trailing characters fail here too, so 2.5 is not read as 2; a value too large for int is
  // reported through `ec`.
  return ec == std::errc() && ptr == end;
}

// "X,Y" in pixels.
bool ParsePoint(const std::string& s, float& x, float& y) {
  const size_t comma = s.find(',');
  if (comma == std::string::npos) return false;
  double dx = 0;
  double dy = 0;
  // The outputs are written only after both halves parse, so a failed try leaves the caller's
  // point untouched. Trimming allows a quoted "10, 20"; unquoted, that space would split it into
  // two words.
  if (!ParseNumber(std::string(Trim(std::string_view(s).substr(0, comma))), dx) ||
      !ParseNumber(std::string(Trim(std::string_view(s).substr(comma + 1))), dy)) {
    return false;
  }
  x = static_cast<float>(dx);
  y = static_cast<float>(dy);
  return true;
}

}  // namespace

std::string_view CommandName(CommandKind kind) {
  for (const auto& [k, name] : Names) {
    if (k == kind) return name;
  }
  return "";
}

std::optional<Command> ParseLine(std::string_view line, int lineNumber, std::string* error) {
  std::string scratch;
  if (!error) error = &scratch;
  // Cleared first because an empty result with an empty error means a blank or comment line, and
  // ParseScript tells that apart from a bad line by this string alone.
  error->clear();
  std::vector<std::string> words;
  std::vector<size_t> starts;
  if (!Tokenize(line, words, starts, error)) return std::nullopt;
  if (words.empty()) return std::nullopt;

  Command command;
  command.Line = lineNumber;
  bool known = false;
  for (const auto& [k, name] : Names) {
    if (words[0] == name) {
      command.Kind = k;
      known = true;
    }
  }
  if (!known) {
    *error = "unknown command \"" + words[0] + "\"";
    return std::nullopt;
  }
  const std::string name(CommandName(command.Kind));
  const size_t args = words.size() - 1;
  // Prefixes the reason with the command's name and yields the empty result, so each check below
  // can return in one step.
  auto fail = [&](const std::string& reason) -> std::optional<Command> {
    *error = name + ": " + reason;
    return std::nullopt;
  };

  switch (command.Kind) {
    case CommandKind::Tap:
    case CommandKind::ExpectActive:
    case CommandKind::ExpectInactive:
    case CommandKind::Screenshot:
    case CommandKind::Dump:
      if (args != 1) return fail(args == 0 ? "needs one argument" : "takes one argument (quote it if it has spaces)");
      command.First = words[1];
      if (command.First.empty()) return fail("the argument is empty");
      break;
    case CommandKind::TapText:
    case CommandKind::ExpectVisibleText:
    case CommandKind::ExpectLog:
      if (args == 0) return fail("needs a text");
      // Spaces between the words are kept as typed, since the text is cut from the line and not
      // joined from the words.
      command.First = Rest(line, words, starts, 1);
      if (command.First.empty()) return fail("needs a text");
      break;
    case CommandKind::Drag:
      if (args != 2) return fail("needs a start path and an end path");
      command.First = words[1];
      command.Second = words[2];
      break;
    case CommandKind::ExpectText:
      if (args == 0) return fail("needs a path and a text");
      command.First = words[1];
      // An empty expected text is allowed: "expect-text Panel/Label" or "expect-text Panel/Label \"\"".
      command.Second = args >= 2 ? Rest(line, words, starts, 2) : std::string();
      break;
    case CommandKind::Touch: {
      if (args != 3) return fail("needs down|move|up, an id and a path or X,Y");
      if (words[1] == "down") {
        command.Phase = TouchPhase::Down;
      } else if (words[1] == "move") {
        command.Phase = TouchPhase::Move;
      } else if (words[1] == "up") {
        command.Phase = TouchPhase::Up;
      } else {
        return fail("the phase must be down, move or up, not \"" + words[1] + "\"");
      }
      if (!ParseInt(words[2], command.TouchId) || command.TouchId < 0) {
        return fail("the id must be a whole number from 0, not \"" + words[2] + "\"");
      }
      const std::string& where = words[3];
      // A path may contain a comma, so the point form is tried first. 10,20 becomes a point. 10,x
      // starts like a number and has no slash, so it is reported as a bad point. Panel/a,b and
      // Left,Right are taken as paths.
      if (where.find(',') != std::string::npos && ParsePoint(where, command.Where.X, command.Where.Y)) {
        command.Where.Path.clear();
      } else if (where.find(',') != std::string::npos && where.find('/') == std::string::npos &&
                 (std::isdigit(static_cast<unsigned char>(where[0])) || where[0] == '-')) {
        return fail("bad point \"" + where + "\" (X,Y in pixels)");
      } else {
        command.Where.Path = where;
      }
      break;
    }
    case CommandKind::Key:
      if (args != 1) return fail("needs one key name");
      // Checked while parsing, so a misspelt key fails the script before its first command runs.
      if (KeyFromName(words[1]) == Key::Unknown) return fail("unknown key \"" + words[1] + "\"");
      command.First = words[1];
      break;
    case CommandKind::Wait:
      if (args != 1 || !ParseNumber(words[1], command.Number) || command.Number < 0) {
        return fail("needs a number of seconds, 0 or more");
      }
      break;
    case CommandKind::Frames: {
      int frames = 0;
      // Read as an int first, so fractions such as 2.5 are refused although Number is a double.
      if (args != 1 || !ParseInt(words[1], frames) || frames < 0) return fail("needs a whole number of frames, 0 or more");
      command.Number = frames;
      break;
    }
    case CommandKind::Quit:
      if (args != 0) return fail("takes no arguments");
      break;
  }
  return command;
}

ParsedScript ParseScript(std::string_view text) {
  ParsedScript script;
  // Editors on some systems start a UTF-8 file with a byte-order mark.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  int lineNumber = 0;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    // Blank and comment lines are counted too, so reported numbers match what an editor shows.
    ++lineNumber;
    std::string error;
    if (auto command = ParseLine(text.substr(start, end - start), lineNumber, &error)) {
      script.Commands.push_back(std::move(*command));
    } else if (!error.empty()) {
      // Parsing goes on after a bad line, so one pass gathers all the errors. Good lines are still
      // added to Commands, so callers must check Ok() before running them.
      script.Errors.push_back({lineNumber, std::move(error)});
    }
    if (end == text.size()) break;
    start = end + 1;
  }
  return script;
}

}  // namespace Quorvane::Engine::Automation
