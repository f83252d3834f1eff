#pragma once
// Text through SDL_ttf with the shipped DejaVu faces, rendered into the renderer's textures.
#include <SDL_ttf.h>

#include <list>
#include <map>
#include <string>
#include <unordered_map>

#include "engine/platform/Fonts.h"
#include "engine/sdl/SdlRenderer.h"

namespace Quorvane::Engine {

class SdlFontLibrary final : public FontLibrary {
 public:
  explicit SdlFontLibrary(SdlRenderer& renderer);
  ~SdlFontLibrary() override;
  SdlFontLibrary(const SdlFontLibrary&) = delete;
  SdlFontLibrary& operator=(const SdlFontLibrary&) = delete;

  FontMetrics Metrics(FontFace face, int pixelSize) override;
  float MeasureWidth(FontFace face, int pixelSize, std::string_view text) override;
  std::shared_ptr<Texture> RenderLine(FontFace face, int pixelSize, std::string_view text) override;

  // Where a face's file is looked for (the built-in resources).
  static std::string FontPath(FontFace face);

 private:
  TTF_Font* Font(FontFace face, int pixelSize);

  SdlRenderer& _renderer;
  std::map<std::pair<int, int>, TTF_Font*> _fonts;
  // Recently rendered lines, most recent first; bounded so long sessions do not grow.
  using LineKey = std::string;
  std::list<std::pair<LineKey, std::shared_ptr<Texture>>> _lines;
  std::unordered_map<LineKey, decltype(_lines)::iterator> _lineIndex;
  bool _warnedMissing = false;
};

}  // namespace Quorvane::Engine
