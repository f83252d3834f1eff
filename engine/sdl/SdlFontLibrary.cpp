/*
 * Opens fonts on demand, one per face and pixel size, and uses them to measure text and render it
 * into textures. Rendered lines sit in a list ordered by last use, with a hash index of iterators
 * into it; the two must change together. The renderer is held by reference and must outlive this
 * object. When a font cannot be opened, measuring falls back to estimates and rendering returns
 * null.
 */
#include "engine/sdl/SdlFontLibrary.h"

#include <algorithm>

#include "engine/base/Files.h"
#include "engine/base/Log.h"

namespace Quorvane::Engine {

namespace {
constexpr size_t MaxCachedLines = 1024;
constexpr int MinPixelSize = 1;
constexpr int MaxPixelSize = 1000;
}  // namespace

SdlFontLibrary::SdlFontLibrary(SdlRenderer& renderer) : _renderer(renderer) {
  if (!TTF_WasInit() && TTF_Init() != 0) Log::Error("Could not start the font engine: {0}", TTF_GetError());
}

SdlFontLibrary::~SdlFontLibrary() {
  _lineIndex.clear();
  _lines.clear();
  for (auto& [key, font] : _fonts) {
    if (font) TTF_CloseFont(font);
  }
}

std::string SdlFontLibrary::FontPath(FontFace face) {
  switch (face) {
    case FontFace::Regular:
      return ResourcePath("core/fonts/DejaVuSans.ttf");
    case FontFace::Bold:
      return ResourcePath("core/fonts/DejaVuSans-Bold.ttf");
    case FontFace::Segment:
      break;
  }
  // The segment face falls back to bold until a file of its own ships.
  const std::string segment = ResourcePath("core/fonts/Segment.ttf");
  return Files::Exists(segment) ? segment : ResourcePath("core/fonts/DejaVuSans-Bold.ttf");
}

// Clamping comes before the key is built, so sizes 0 and 1 share one font. The library keeps
// ownership of the returned pointer, which may be null.
TTF_Font* SdlFontLibrary::Font(FontFace face, int pixelSize) {
  pixelSize = std::clamp(pixelSize, MinPixelSize, MaxPixelSize);
  const auto key = std::make_pair(static_cast<int>(face), pixelSize);
  if (auto it = _fonts.find(key); it != _fonts.end()) return it->second;
  const std::string path = FontPath(face);
  TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
  if (!font) {
    if (!_warnedMissing) Log::Error("Could not open the font {0}: {1}", path, TTF_GetError());
    _warnedMissing = true;
  } else {
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  }
  // A failure is stored as null too, so the file is not tried again for this face and size.
  _fonts[key] = font;
  return font;
}

FontMetrics SdlFontLibrary::Metrics(FontFace face, int pixelSize) {
  TTF_Font* font = Font(face, pixelSize);
  if (!font) {
    const auto size = static_cast<float>(pixelSize);
    // Estimates that keep layout going without a font: size 20 gives 16 above the baseline, 4
    // below and 24 between lines.
    return {size * 0.8f, size * 0.2f, size * 1.2f};
  }
  // SDL_ttf reports the descent as a negative number, while FontMetrics wants it positive.
  return {static_cast<float>(TTF_FontAscent(font)), static_cast<float>(-TTF_FontDescent(font)),
          static_cast<float>(TTF_FontLineSkip(font))};
}

float SdlFontLibrary::MeasureWidth(FontFace face, int pixelSize, std::string_view text) {
  if (text.empty()) return 0;
  TTF_Font* font = Font(face, pixelSize);
  // Estimated from the byte count: 10 bytes at size 20 give 110 pixels.
  if (!font) return static_cast<float>(text.size()) * static_cast<float>(pixelSize) * 0.55f;
  // A string_view need not end in a null byte, which SDL_ttf's C functions require.
  const std::string line(text);
  int w = 0;
  int h = 0;
  if (TTF_SizeUTF8(font, line.c_str(), &w, &h) != 0) return 0;
  return static_cast<float>(w);
}

std::shared_ptr<Texture> SdlFontLibrary::RenderLine(FontFace face, int pixelSize, std::string_view text) {
  if (text.empty()) return nullptr;
  // The text goes last, so colons inside it cannot blur the fields: face 0 at size 24 with "Hi"
  // gives "0:24:Hi".
  std::string key = std::to_string(static_cast<int>(face)) + ":" + std::to_string(pixelSize) + ":";
  key.append(text);
  if (auto it = _lineIndex.find(key); it != _lineIndex.end()) {
    if (!it->second->second || _renderer.IsCurrent(*it->second->second)) {
      // Splicing moves the node to the front without invalidating the iterator kept in the index.
      _lines.splice(_lines.begin(), _lines, it->second);
      return it->second->second;
    }
    // Made before a renderer reset: rendered again below.
    _lines.erase(it->second);
    _lineIndex.erase(it);
  }
  TTF_Font* font = Font(face, pixelSize);
  if (!font) return nullptr;
  const std::string line(text);
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
  if (!surface) return nullptr;
  auto texture = _renderer.TextureFromSurface(surface);
  SDL_FreeSurface(surface);
  if (!texture) return nullptr;
  _lines.emplace_front(key, texture);
  _lineIndex[key] = _lines.begin();
  if (_lines.size() > MaxCachedLines) {
    // The index entry goes first, because its key is read from the node about to be popped.
    // Callers still holding the evicted texture keep it alive.
    _lineIndex.erase(_lines.back().first);
    _lines.pop_back();
  }
  return texture;
}

}  // namespace Quorvane::Engine
