#pragma once
// Line breaking for the Text component, on any FontLibrary.
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Fonts.h"

namespace Quorvane::Engine {

// Splits UTF-8 text into lines no wider than maxWidth pixels: at '\n' always, at spaces when
// wrapping, and inside a word only when the word alone is too wide. maxWidth <= 0 breaks only at '\n'.
std::vector<std::string> WrapText(FontLibrary& fonts, FontFace face, int pixelSize, std::string_view text,
                                  float maxWidth);

// The widest line's width and the block's height (lines × line height) for WrapText's lines.
Vec2 MeasureBlock(FontLibrary& fonts, FontFace face, int pixelSize, const std::vector<std::string>& lines);

}  // namespace Quorvane::Engine
