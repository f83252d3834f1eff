/*
 * Breaks text into lines greedily, measuring each candidate line with the font library. WrapText
 * cuts the text at line feeds and passes each paragraph to WrapParagraph, which adds words while
 * they fit and leaves a word too wide for a whole line to BreakWord. All of them append to one
 * shared vector, so lines stay in reading order. MeasureBlock then sizes the result.
 */
#include "engine/platform/TextLayout.h"

#include <algorithm>

namespace Quorvane::Engine {

namespace {

// Length of the UTF-8 sequence starting with byte `c` (1 for stray continuation bytes).
size_t Utf8Length(unsigned char c) {
  if (c >= 0xf0) return 4;
  if (c >= 0xe0) return 3;
  if (c >= 0xc0) return 2;
  return 1;
}

// Breaks one over-long word into pieces that fit, at character boundaries; at least one
// character per piece so a too-narrow box cannot loop forever.
void BreakWord(FontLibrary& fonts, FontFace face, int size, std::string_view word, float maxWidth,
               std::vector<std::string>& lines, std::string& current) {
  size_t i = 0;
  while (i < word.size()) {
    // Clamped to the bytes left, so a sequence cut off at the end of the word is not read past.
    size_t len = std::min(Utf8Length(static_cast<unsigned char>(word[i])), word.size() - i);
    std::string candidate = current + std::string(word.substr(i, len));
    // An empty line takes its first character unmeasured, which guarantees progress. The last
    // piece stays in `current`, so the next word can still join it.
    if (!current.empty() && fonts.MeasureWidth(face, size, candidate) > maxWidth) {
      lines.push_back(current);
      current.assign(word.substr(i, len));
    } else {
      current = std::move(candidate);
    }
    i += len;
  }
}

void WrapParagraph(FontLibrary& fonts, FontFace face, int size, std::string_view para, float maxWidth,
                   std::vector<std::string>& lines) {
  std::string current;
  size_t pos = 0;
  bool any = false;
  while (pos <= para.size()) {
    size_t space = para.find(' ', pos);
    if (space == std::string_view::npos) space = para.size();
    std::string_view word = para.substr(pos, space - pos);
    pos = space + 1;
    // A single trailing space ends here and is dropped. An empty paragraph gets past this test
    // because `any` is still false, and so yields one empty line.
    if (word.empty() && space == para.size() && any) break;
    any = true;
    // Empty words come from repeated spaces and keep them: "a  b" is rebuilt with both spaces,
    // while leading spaces vanish because `current` is still empty.
    std::string candidate = current.empty() ? std::string(word) : current + " " + std::string(word);
    if (fonts.MeasureWidth(face, size, candidate) <= maxWidth) {
      current = std::move(candidate);
    } else if (!current.empty() && fonts.MeasureWidth(face, size, word) <= maxWidth) {
      lines.push_back(current);
      current.assign(word);
    } else {
      if (!current.empty()) {
        lines.push_back(current);
        current.clear();
      }
      BreakWord(fonts, face, size, word, maxWidth, lines, current);
    }
    if (space == para.size()) break;
  }
  lines.push_back(current);
}

}  // namespace

std::vector<std::string> WrapText(FontLibrary& fonts, FontFace face, int pixelSize, std::string_view text,
                                  float maxWidth) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    size_t nl = text.find('\n', start);
    std::string_view para = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    // Windows line ends leave a carriage return before the line feed.
    if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
    if (maxWidth <= 0) {
      lines.emplace_back(para);
    } else {
      WrapParagraph(fonts, face, pixelSize, para, maxWidth, lines);
    }
    if (nl == std::string_view::npos) break;
    // After a final line feed this equals the text's size, so "a\n" gives "a" and an empty line.
    start = nl + 1;
  }
  return lines;
}

Vec2 MeasureBlock(FontLibrary& fonts, FontFace face, int pixelSize, const std::vector<std::string>& lines) {
  float width = 0;
  for (const auto& line : lines) width = std::max(width, fonts.MeasureWidth(face, pixelSize, line));
  // Empty lines count at full height: three lines at a line height of 20 make 60.
  return {width, fonts.Metrics(face, pixelSize).LineHeight * static_cast<float>(lines.size())};
}

}  // namespace Quorvane::Engine
