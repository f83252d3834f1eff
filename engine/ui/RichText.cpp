/*
 * Turns a markup string into styled runs, lays the runs out as measured lines and draws those
 * lines as textured quads. Parse splits the markup into tokens, pairs the tags and walks them with
 * a style stack; LayoutRuns then works on the runs alone and knows nothing of tags. Draw lays out
 * at the scale it is about to render at, through a cache keyed by pixel scale and wrap width.
 * Setters that can affect the lines drop that cache, while the preferred sizes run their own parse
 * and layout and leave it alone. Measuring is done in whole pixel sizes and divided back, so lines
 * and pieces are held in canvas units.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/RectTransform.h"

namespace Quorvane::Engine {

namespace {

enum class TagKind { Bold, Italic, Colour, Size };

// One stretch of plain text or one tag. Raw is kept for tags as well, because a tag that finds no
// partner in Match is put back into the text exactly as it was typed.
struct Token {
  enum Type { Plain, Open, Close, Break } Kind = Plain;
  TagKind Tag = TagKind::Bold;
  std::string Raw;  // the text as written
  Color Tint;
  int Size = 0;
  bool Matched = false;
};

// Lowers ASCII letters one for one, so the result has the same length as the input and an offset
// found in it is also valid in the original; ReadTag relies on this when it cuts the value out of
// `inside`.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::string_view TrimQuotes(std::string_view v) {
  // Two characters are needed, or a lone quote would count as both ends. The same quote must stand
  // on both sides: '30' gives 30, while '30" is left whole and then fails to parse.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
    return v.substr(1, v.size() - 2);
  }
  return v;
}

// Reads the inside of <...>; false when it is no tag this text knows.
bool ReadTag(std::string_view inside, Token& token) {
  const std::string lower = Lower(inside);
  // Names match in either case but must match whole, so a stray space, as in "b ", makes the tag
  // plain text.
  if (lower == "br" || lower == "br/" || lower == "br /") {
    token.Kind = Token::Break;
    return true;
  }
  if (lower == "b" || lower == "i") {
    token.Kind = Token::Open;
    token.Tag = lower == "b" ? TagKind::Bold : TagKind::Italic;
    return true;
  }
  if (lower == "/b" || lower == "/i" || lower == "/color" || lower == "/size") {
    token.Kind = Token::Close;
    token.Tag = lower == "/b" ? TagKind::Bold
                : lower == "/i" ? TagKind::Italic
                : lower == "/color" ? TagKind::Colour
                                    : TagKind::Size;
    return true;
  }
  if (lower.starts_with("color=")) {
    const std::string_view value = TrimQuotes(std::string_view(inside).substr(6));
    // Colours are accepted in the # form alone; a colour name makes the whole tag fall back to
    // text.
    if (value.empty() || value.front() != '#') return false;
    auto color = ColorFromHex(value);
    if (!color) return false;
    token.Kind = Token::Open;
    token.Tag = TagKind::Colour;
    token.Tint = *color;
    return true;
  }
  if (lower.starts_with("size=")) {
    const std::string_view value = TrimQuotes(std::string_view(inside).substr(5));
    int size = 0;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
    // The number must use up the whole value, so "20px" is refused at the p, and a number too
    // large for an int is refused through the error code.
    if (error != std::errc() || end != value.data() + value.size() || size < 1 || size > 1000) return false;
    token.Kind = Token::Open;
    token.Tag = TagKind::Size;
    token.Size = size;
    return true;
  }
  return false;
}

std::vector<Token> Tokenise(std::string_view s) {
  std::vector<Token> tokens;
  // Literal text arrives in pieces, from between tags, lone '<' characters and refused tags.
  // Joining them keeps "a < b" one token instead of three.
  auto plain = [&](std::string_view text) {
    if (text.empty()) return;
    if (tokens.empty() || tokens.back().Kind != Token::Plain) tokens.push_back({});
    tokens.back().Raw += text;
  };
  size_t i = 0;
  while (i < s.size()) {
    const size_t open = s.find('<', i);
    if (open == std::string_view::npos) {
      plain(s.substr(i));
      break;
    }
    plain(s.substr(i, open - i));
    // Stopping at a second '<' as well as at '>' lets a tag follow a stray bracket: in "<<b>" the
    // first '<' becomes text and the scan starts again at the second, which opens a real tag.
    const size_t close = s.find_first_of("<>", open + 1);
    if (close == std::string_view::npos || s[close] == '<') {
      // A '<' that opens nothing is just a character.
      plain(s.substr(open, 1));
      i = open + 1;
      continue;
    }
    Token token;
    token.Raw = std::string(s.substr(open, close - open + 1));
    if (ReadTag(s.substr(open + 1, close - open - 1), token)) {
      tokens.push_back(std::move(token));
    } else {
      plain(token.Raw);
    }
    i = close + 1;
  }
  return tokens;
}

// Pairs opening and closing tags; a close pairs with the nearest open of its kind, and opens
// left inside that pair stay unpaired (shown as text).
void Match(std::vector<Token>& tokens) {
  // Indexes of the opening tags still waiting for a close, innermost last.
  std::vector<size_t> open;
  for (size_t i = 0; i < tokens.size(); ++i) {
    Token& t = tokens[i];
    if (t.Kind == Token::Open) {
      open.push_back(i);
    } else if (t.Kind == Token::Close) {
      for (size_t k = open.size(); k-- > 0;) {
        if (tokens[open[k]].Tag == t.Tag) {
          tokens[open[k]].Matched = true;
          t.Matched = true;
          // Drops the paired open and those above it, so matched pairs can only nest. In
          // "<b><i>x</b></i>" the </b> pairs and discards the <i>; the later </i> then finds
          // nothing, and both italic tags show as text.
          open.resize(k);
          break;
        }
      }
    }
  }
}

// Adds text in one style, turning each '\n' into a break run of its own. Empty parts are not
// stored, so "a\n\nb" gives a, break, break, b. Text joins the last run when the style is equal,
// which also glues an unpaired tag to the words around it.
void AddText(std::vector<RichRun>& runs, std::string_view text, const RichStyle& style) {
  size_t i = 0;
  while (i <= text.size()) {
    const size_t nl = text.find('\n', i);
    const std::string_view part = text.substr(i, nl == std::string_view::npos ? std::string_view::npos : nl - i);
    if (!part.empty()) {
      if (!runs.empty() && !runs.back().LineBreak && runs.back().Style == style) {
        runs.back().Text += part;
      } else {
        runs.push_back({std::string(part), style, false});
      }
    }
    if (nl == std::string_view::npos) break;
    runs.push_back({"", style, true});
    i = nl + 1;
  }
}

// Steps past one UTF-8 code point: bytes of the form 10xxxxxx continue the one before, so a cut
// made at the returned index doesn't split a character. `i` must lie inside the text.
size_t NextCodePoint(std::string_view s, size_t i) {
  ++i;
  while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  return i;
}

// The unit of line breaking: a stretch of spaces, a stretch of other characters, or a forced
// break. A word may be several atoms when its style changes midway, as in "ab<b>cd</b>".
struct Atom {
  std::string Text;
  RichStyle Style;
  bool Space = false;
  bool Break = false;
  float Width = 0;
};

}  // namespace

// Copies the text and its settings but not the layout cache, which starts out invalid, so the copy
// lays itself out on first use.
RichText::RichText(const RichText& other)
    : Cloneable<RichText, Graphic>(other),
      _markup(other._markup),
      _runs(other._runs),
      _fontSize(other._fontSize),
      _alignment(other._alignment),
      _wrap(other._wrap),
      _lineSpacing(other._lineSpacing),
      _outlineColor(other._outlineColor),
      _outlineWidth(other._outlineWidth) {}

std::vector<RichRun> RichText::Parse(std::string_view markup) {
  std::vector<Token> tokens = Tokenise(markup);
  Match(tokens);
  std::vector<RichRun> runs;
  std::vector<std::pair<TagKind, RichStyle>> stack;
  RichStyle style;
  for (const Token& t : tokens) {
    switch (t.Kind) {
      case Token::Plain: AddText(runs, t.Raw, style); break;
      case Token::Break: runs.push_back({"", style, true}); break;
      case Token::Open:
        if (!t.Matched) {
          AddText(runs, t.Raw, style);
          break;
        }
        // Saves the style as it was before this tag, so that closing restores the outer value and
        // not a default: after an inner size 30 closes inside a size 20, the text is 20 again.
        stack.push_back({t.Tag, style});
        if (t.Tag == TagKind::Bold) style.Bold = true;
        if (t.Tag == TagKind::Italic) style.Italic = true;
        if (t.Tag == TagKind::Colour) {
          style.Colored = true;
          style.Tint = t.Tint;
        }
        if (t.Tag == TagKind::Size) style.Size = t.Size;
        break;
      case Token::Close:
        if (!t.Matched) {
          AddText(runs, t.Raw, style);
          break;
        }
        // Unwinds to the style before the matching open (unpaired opens above it never styled).
        while (!stack.empty()) {
          // As matched pairs only nest, the top entry is the one this close belongs to.
          auto [tag, before] = stack.back();
          stack.pop_back();
          if (tag == t.Tag) {
            style = before;
            break;
          }
        }
        break;
    }
  }
  return runs;
}

// Works in three passes: runs are cut into atoms and measured, atoms are placed word by word into
// lines, and then every line gets its final positions, width, height and ascent.
std::vector<RichLine> RichText::LayoutRuns(FontLibrary& fonts, const std::vector<RichRun>& runs, int baseSize,
                                           float maxWidth, float pixelScale) {
  if (pixelScale <= 0) pixelScale = 1;
  auto sizeOf = [&](const RichStyle& s) { return s.Size > 0 ? s.Size : baseSize; };
  auto px = [&](const RichStyle& s) {
    // Fonts are measured at the whole pixel size they will be rendered at: size 10 at scale 1.25
    // is 12.5, rounded to 13. Draw must round the same way, or glyphs would not fill the widths
    // found here.
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(sizeOf(s)) * pixelScale)));
  };
  auto face = [](const RichStyle& s) { return s.Bold ? FontFace::Bold : FontFace::Regular; };
  auto measure = [&](const RichStyle& s, std::string_view text) {
    return fonts.MeasureWidth(face(s), px(s), text) / pixelScale;
  };

  // Words and spaces of every run, in order.
  std::vector<Atom> atoms;
  for (const RichRun& run : runs) {
    if (run.LineBreak) {
      // The break keeps its style so that an empty line can take its height from the text size in
      // force there.
      atoms.push_back({"", run.Style, false, true, 0});
      continue;
    }
    size_t i = 0;
    const std::string& t = run.Text;
    while (i < t.size()) {
      // Only the plain space separates words; a tab or a no-break space stays part of its word.
      const bool space = t[i] == ' ';
      size_t j = i;
      while (j < t.size() && (t[j] == ' ') == space) ++j;
      atoms.push_back({t.substr(i, j - i), run.Style, space, false, 0});
      i = j;
    }
  }
  for (Atom& a : atoms) {
    if (!a.Break) a.Width = measure(a.Style, a.Text);
  }

  // Starting with one line means that even an empty list of runs yields a line with a height.
  std::vector<RichLine> lines(1);
  RichStyle lastStyle;
  auto append = [&](const Atom& a) {
    RichLine& line = lines.back();
    if (!line.Pieces.empty() && line.Pieces.back().Style == a.Style) {
      line.Pieces.back().Text += a.Text;
      line.Pieces.back().Width += a.Width;
    } else {
      // The position and width stored here serve the wrapping decisions; the last pass replaces
      // them once the pieces are complete.
      line.Pieces.push_back({a.Text, a.Style, line.Width, a.Width});
    }
    line.Width += a.Width;
  };
  auto newLine = [&] { lines.emplace_back(); };
  bool wrapped = false;  // the current line began at a wrap: its leading spaces go
  // Spaces wait here until the next word shows whether they stay on the line or vanish at a wrap.
  // The pointers stay valid because `atoms` no longer grows.
  std::vector<const Atom*> spaces;
  size_t i = 0;
  while (i < atoms.size()) {
    const Atom& a = atoms[i];
    if (a.Break) {
      lastStyle = a.Style;
      spaces.clear();
      // A negative height marks an empty line and carries its font size to the last pass: -44
      // means size 44.
      if (lines.back().Pieces.empty()) lines.back().Height = -sizeOf(a.Style);  // sized below
      // A break opens a line even when nothing follows, so text ending in <br> has an empty last
      // line that counts towards the height.
      newLine();
      wrapped = false;
      ++i;
      continue;
    }
    if (a.Space) {
      spaces.push_back(&a);
      ++i;
      continue;
    }
    // A word: the non-space atoms up to the next space or break, possibly across runs.
    size_t end = i;
    // The width of the word is summed over its atoms, so a style change inside a word is no place
    // to wrap.
    float wordWidth = 0;
    while (end < atoms.size() && !atoms[end].Space && !atoms[end].Break) wordWidth += atoms[end++].Width;
    float spaceWidth = 0;
    for (const Atom* s : spaces) spaceWidth += s->Width;
    RichLine& line = lines.back();
    const bool lineEmpty = line.Pieces.empty();
    // With a limit of 100, a line at 60, a space of 10 and a word of 35 make 105, so the word
    // moves down and the space is dropped. The small tolerance keeps float rounding from wrapping
    // a word that fits exactly. An empty line doesn't wrap here, since a new one would give no
    // more room.
    if (maxWidth > 0 && !lineEmpty && line.Width + spaceWidth + wordWidth > maxWidth + 0.01f) {
      newLine();
      wrapped = true;
      spaces.clear();
    } else {
      // Spaces at the start of the text or after a break are an indent and are kept.
      if (!(lineEmpty && wrapped)) {
        for (const Atom* s : spaces) append(*s);
      }
      spaces.clear();
    }
    if (maxWidth > 0 && wordWidth > maxWidth + 0.01f) {
      // Too wide alone: break inside the word, one code point at a time.
      for (size_t k = i; k < end; ++k) {
        const Atom& part = atoms[k];
        size_t from = 0;
        while (from < part.Text.size()) {
          size_t to = from;
          float fitted = 0;
          while (to < part.Text.size()) {
            const size_t next = NextCodePoint(part.Text, to);
            // Measures the whole stretch from `from` each time instead of adding up single
            // characters, so the width is that of the text as one string.
            const float w = measure(part.Style, std::string_view(part.Text).substr(from, next - from));
            // An empty line takes its first code point even when that is too wide; without this
            // exception a very narrow limit would loop forever.
            if (lines.back().Width + w > maxWidth + 0.01f && !(lines.back().Pieces.empty() && to == from)) break;
            fitted = w;
            to = next;
          }
          // Nothing fitted beside what the line already holds, so the same text is tried again on
          // a fresh line.
          if (to == from) {
            newLine();
            wrapped = true;
            continue;
          }
          append({part.Text.substr(from, to - from), part.Style, false, false, fitted});
          from = to;
          // A new line is opened only while this atom has text left, so the next atom of the word
          // goes on beside its tail. Twelve characters 10 wide under a limit of 50 fall into 5, 5
          // and 2.
          if (from < part.Text.size()) {
            newLine();
            wrapped = true;
          }
        }
      }
    } else {
      for (size_t k = i; k < end; ++k) append(atoms[k]);
    }
    lastStyle = atoms[end - 1].Style;
    i = end;
  }
  // Spaces after the last word stay as written.
  for (const Atom* s : spaces) append(*s);

  for (RichLine& line : lines) {
    if (line.Pieces.empty()) {
      // Lines that were not marked, such as the one after a final break, use the base size.
      const int size = line.Height < 0 ? static_cast<int>(-line.Height) : baseSize;
      const FontMetrics m = fonts.Metrics(FontFace::Regular, std::max(1, static_cast<int>(std::lround(size * pixelScale))));
      line.Height = m.LineHeight / pixelScale;
      line.Ascent = m.Ascent / pixelScale;
      continue;
    }
    // Each piece is drawn as one run of text: place them by their measured widths as a whole,
    // not by the sum of their words, which drifts with rounding at small sizes.
    float x = 0;
    for (RichPiece& p : line.Pieces) {
      p.X = x;
      p.Width = measure(p.Style, p.Text);
      x += p.Width;
    }
    // Measured from whole pieces, this can differ slightly from the width that decided the
    // wrapping.
    line.Width = x;
    line.Height = 0;
    for (const RichPiece& p : line.Pieces) {
      const FontMetrics m = fonts.Metrics(face(p.Style), px(p.Style));
      line.Height = std::max(line.Height, m.LineHeight / pixelScale);
      // The greatest ascent sets the baseline that pieces of different sizes share.
      line.Ascent = std::max(line.Ascent, m.Ascent / pixelScale);
    }
  }
  (void)lastStyle;
  return lines;
}

void RichText::SetText(std::string markup) {
  if (markup == _markup && !_runs.empty()) return;
  _markup = std::move(markup);
  _runs = Parse(_markup);
  _layoutValid = false;
  MarkDirty();
}

// Meant as the entire body of a setter: it returns from the function when nothing changes, and it
// evaluates `value` twice, so the argument must have no side effects.
#define QV_RICH_SET(field, value) \
  if (field == (value)) return;   \
  field = (value);                \
  _layoutValid = false;           \
  MarkDirty()

// The clamped size is what gets compared, so asking for 0 when the size is already 1 changes
// nothing.
void RichText::SetFontSize(int size) { QV_RICH_SET(_fontSize, std::max(1, size)); }
void RichText::SetAlignment(TextAlignment alignment) { QV_RICH_SET(_alignment, alignment); }
void RichText::SetWrap(bool wrap) { QV_RICH_SET(_wrap, wrap); }
void RichText::SetLineSpacing(float spacing) { QV_RICH_SET(_lineSpacing, spacing); }
#undef QV_RICH_SET

// The layout stays valid because the outline is drawn around the glyphs and takes no room in the
// lines. A negative width counts as none.
void RichText::SetOutline(Color color, float width) {
  _outlineColor = color;
  _outlineWidth = std::max(0.0f, width);
  MarkDirty();
}

bool RichText::Relayout() {
  auto* app = Application::Current();
  Backend* backend = app ? app->GetBackend() : nullptr;
  if (!backend) return false;
  const float scale = Transform().LocalToScreen().ScaleFactors().Y;
  // A scale near zero falls back to 1 so that a layout can still be made, whereas Draw gives up at
  // that scale. A width of 0 stands for no wrapping.
  Relayout(backend->Fonts(), scale > 1e-4f ? scale : 1, _wrap ? Transform().LocalRect().W : 0);
  return true;
}

void RichText::Relayout(FontLibrary& fonts, float pixelScale, float widthUnits) {
  if (_runs.empty() && !_markup.empty()) _runs = Parse(_markup);
  // Scale is part of the key because glyph widths are measured at a rounded pixel size and don't
  // grow quite evenly with it.
  if (_layoutValid && _layoutScale == pixelScale && _layoutWidth == widthUnits) return;
  _lines = LayoutRuns(fonts, _runs, _fontSize, widthUnits, pixelScale);
  _layoutValid = true;
  _layoutScale = pixelScale;
  _layoutWidth = widthUnits;
}

// Spacing stretches the step from one line to the next, and the last line counts at its plain
// height: three lines of 50 at spacing 1.2 make 60 + 60 + 50 = 170.
float RichText::BlockHeight(const std::vector<RichLine>& lines, float spacing) {
  float height = 0;
  for (size_t i = 0; i < lines.size(); ++i) height += lines[i].Height * (i + 1 < lines.size() ? spacing : 1.0f);
  return height;
}

namespace {
FontLibrary* RunningFonts() {
  auto* app = Application::Current();
  Backend* backend = app ? app->GetBackend() : nullptr;
  return backend ? &backend->Fonts() : nullptr;
}
}  // namespace

// Parses and lays out afresh at pixel scale 1 on every call, so the result may differ a little
// from the drawn width on a scaled canvas.
float RichText::PreferredWidth() const {
  FontLibrary* fonts = RunningFonts();
  if (!fonts || _markup.empty()) return 0;
  float width = 0;
  for (const RichLine& line : LayoutRuns(*fonts, Parse(_markup), _fontSize, 0)) width = std::max(width, line.Width);
  return width;
}

// Depends on the current width of the rectangle when wrapping, so the width has to be settled
// before the height is asked for.
float RichText::PreferredHeight() const {
  FontLibrary* fonts = RunningFonts();
  if (!fonts || _markup.empty()) return 0;
  const float width = _wrap ? Transform().LocalRect().W : 0;
  return BlockHeight(LayoutRuns(*fonts, Parse(_markup), _fontSize, width), _lineSpacing);
}

void RichText::Draw(DrawContext& context) {
  if (_markup.empty() || !context.Fonts) return;
  const Affine& m = Transform().LocalToScreen();
  const float scale = m.ScaleFactors().Y;
  if (scale <= 1e-4f) return;
  const Rect r = Transform().LocalRect();
  Relayout(*context.Fonts, scale, _wrap ? r.W : 0);
  if (_lines.empty()) return;
  const float blockHeight = BlockHeight(_lines, _lineSpacing);
  // The alignment value is read as a 3 by 3 grid, row by row: 5 gives column 2 and row 1,
  // right-aligned at mid-height.
  const int column = static_cast<int>(_alignment) % 3;
  const int row = static_cast<int>(_alignment) / 3;
  float top = r.Y;
  // Text taller than the rectangle makes this difference negative and sticks out equally at top
  // and bottom.
  if (row == 1) top = r.Y + (r.H - blockHeight) * 0.5f;
  if (row == 2) top = r.Y + r.H - blockHeight;
  const Color base = DrawColor();
  for (const RichLine& line : _lines) {
    float left = r.X;
    if (column == 1) left = r.X + (r.W - line.Width) * 0.5f;
    if (column == 2) left = r.X + r.W - line.Width;
    const float baseline = top + line.Ascent;
    for (const RichPiece& piece : line.Pieces) {
      const FontFace face = piece.Style.Bold ? FontFace::Bold : FontFace::Regular;
      const int size = piece.Style.Size > 0 ? piece.Style.Size : _fontSize;
      const int px = std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * scale)));
      auto texture = context.Fonts->RenderLine(face, px, piece.Text);
      if (!texture) continue;
      const FontMetrics metrics = context.Fonts->Metrics(face, px);
      const float w = static_cast<float>(texture->Width()) / scale;
      const float h = static_cast<float>(texture->Height()) / scale;
      const float x = left + piece.X;
      // Hangs the piece from the shared baseline: with a line ascent of 40, a piece whose ascent
      // is 20 starts 20 lower than the tallest one.
      const float y = baseline - metrics.Ascent / scale;
      // Italic is the regular face slanted about the baseline.
      const float slant = piece.Style.Italic ? 0.2f : 0.0f;
      auto corner = [&](float cx, float cy, Vector2 offset) {
        // The slant moves a point 30 above the baseline 6 to the right and points below it to the
        // left. Offsets are added before the transform, so the outline turns and scales with the
        // text.
        return m.Apply({cx + (baseline - cy) * slant + offset.X, cy + offset.Y});
      };
      auto quad = [&](Vector2 offset) {
        return Quad{{corner(x, y, offset), corner(x + w, y, offset), corner(x + w, y + h, offset),
                     corner(x, y + h, offset)}};
      };
      // A colour tag replaces the component's own colour but is still multiplied by Tint().
      Color color = piece.Style.Colored ? piece.Style.Tint * Tint() : base;
      color.A *= context.Alpha;
      if (color.A <= 0.001f) continue;
      if (_outlineWidth > 0 && _outlineColor.A > 0) {
        Color outline = _outlineColor;
        outline.A *= context.Alpha * color.A;
        const float d = _outlineWidth;
        // The factor 0.7 puts the diagonal copies at about the same distance as the straight ones,
        // as 0.7 * 1.414 is roughly 0.99.
        const Vector2 offsets[8] = {{-d, 0}, {d, 0}, {0, -d}, {0, d}, {-d * 0.7f, -d * 0.7f}, {d * 0.7f, -d * 0.7f},
                                    {-d * 0.7f, d * 0.7f}, {d * 0.7f, d * 0.7f}};
        // The outline is the same glyph texture drawn eight times, before the fill so that the
        // fill covers its middle.
        for (const Vector2& o : offsets) context.Target.DrawQuad(quad(o), outline, texture.get());
      }
      context.Target.DrawQuad(quad({0, 0}), color, texture.get());
    }
    top += line.Height * _lineSpacing;
  }
}

}  // namespace Quorvane::Engine
