#include "engine/sdl/SvgRaster.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

namespace Quorvane::Engine {

namespace {

// Bands narrower than this cost more in repeated parsing than they save.
constexpr int MinBandWidth = 64;
// Past this the bands mostly wait on memory and on each other.
constexpr int MaxBands = 16;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The value of attribute `name` inside a start tag; nullopt when absent.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
  for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
    // A whole attribute name: "width", not "stroke-width".
    if (at == 0 || !IsSpace(tag[at - 1])) continue;
    size_t i = at + name.size();
    while (i < tag.size() && IsSpace(tag[i])) ++i;
    if (i >= tag.size() || tag[i] != '=') continue;
    ++i;
    while (i < tag.size() && IsSpace(tag[i])) ++i;
    if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
    const char quote = tag[i];
    const size_t end = tag.find(quote, i + 1);
    if (end == std::string_view::npos) return std::nullopt;
    return tag.substr(i + 1, end - i - 1);
  }
  return std::nullopt;
}

// Numbers separated by spaces or commas; stops at anything else, which `rest` then holds.
std::vector<float> Numbers(std::string_view text, std::string_view* rest = nullptr) {
  std::vector<float> out;
  const char* p = text.data();
  const char* end = text.data() + text.size();
  for (;;) {
    while (p < end && (IsSpace(*p) || *p == ',')) ++p;
    float v = 0;
    const auto [next, ec] = std::from_chars(p, end, v);
    if (ec != std::errc() || next == p) break;
    out.push_back(v);
    p = next;
  }
  if (rest) *rest = std::string_view(p, static_cast<size_t>(end - p));
  return out;
}

// A plain length: a number, optionally in px.
std::optional<float> PlainLength(std::string_view text) {
  std::string_view rest;
  const auto n = Numbers(text, &rest);
  while (!rest.empty() && IsSpace(rest.back())) rest.remove_suffix(1);
  if (n.size() != 1 || !(rest.empty() || rest == "px") || !(n[0] > 0)) return std::nullopt;
  return n[0];
}

std::string Number(float v) {
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

SDL_Surface* OnePass(std::string_view svg, int widthPx, int heightPx, Uint32 format = SDL_PIXELFORMAT_RGBA32) {
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  if (!rw) return nullptr;
  SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, widthPx, heightPx);
  SDL_RWclose(rw);
  if (surface && surface->format->format != format) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, format, 0);
    SDL_FreeSurface(surface);
    surface = converted;
  }
  return surface;
}

// A shape drawn straight under the root whose horizontal extent is known from its attributes.
struct Cullable {
  size_t Begin = 0;
  size_t End = 0;
  float MinX = 0;
  float MaxX = 0;
};

std::optional<float> NumberAttribute(std::string_view tag, std::string_view name, float fallback) {
  const auto value = Attribute(tag, name);
  if (!value) return fallback;
  std::string_view rest;
  const auto n = Numbers(*value, &rest);
  if (n.size() != 1 || !rest.empty()) return std::nullopt;
  return n[0];
}

// The horizontal extent of a simple shape (before stroking), or nullopt when it cannot be told
// cheaply: curves with implied control points, relative commands, arcs.
std::optional<std::pair<float, float>> ShapeExtent(std::string_view tag, std::string_view kind) {
  auto span = [](float a, float b) { return std::make_optional(std::make_pair(std::min(a, b), std::max(a, b))); };
  if (kind == "circle" || kind == "ellipse") {
    const auto cx = NumberAttribute(tag, "cx", 0);
    const auto r = NumberAttribute(tag, kind == "circle" ? "r" : "rx", -1);
    if (!cx || !r || *r < 0) return std::nullopt;
    return span(*cx - *r, *cx + *r);
  }
  if (kind == "rect") {
    const auto x = NumberAttribute(tag, "x", 0);
    const auto w = NumberAttribute(tag, "width", -1);
    if (!x || !w || *w < 0) return std::nullopt;
    return span(*x, *x + *w);
  }
  if (kind != "path") return std::nullopt;
  const auto d = Attribute(tag, "d");
  if (!d) return std::nullopt;
  // Absolute moves, lines and curves whose control points all stand in the text: the curve lies
  // inside their hull.
  float lo = 1e30f, hi = -1e30f;
  char command = 0;
  size_t i = 0;
  bool xNext = true;
  while (i < d->size()) {
    const char c = (*d)[i];
    if (IsSpace(c) || c == ',') {
      ++i;
      continue;
    }
    if (std::isalpha(static_cast<unsigned char>(c))) {
      if (!std::strchr("MLHVCQZ", c)) return std::nullopt;
      command = c;
      xNext = true;
      ++i;
      continue;
    }
    float v = 0;
    const auto [next, ec] = std::from_chars(d->data() + i, d->data() + d->size(), v);
    if (ec != std::errc() || next == d->data() + i) return std::nullopt;
    i = static_cast<size_t>(next - d->data());
    if (command == 0 || command == 'Z') return std::nullopt;
    if (command == 'V') continue;
    if (command == 'H' || xNext) {
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
    if (command != 'H') xNext = !xNext;
  }
  if (lo > hi) return std::nullopt;
  return span(lo, hi);
}

// Shapes directly under the root that a band may leave out when they lie wholly beside it.
std::vector<Cullable> FindCullable(std::string_view svg, const SvgRoot& root) {
  std::vector<Cullable> out;
  const std::string_view rootTag = svg.substr(root.TagBegin, root.TagEnd - root.TagBegin);
  const auto rootStroke = NumberAttribute(rootTag, "stroke-width", 1);
  if (!rootStroke) return out;
  int depth = 0;
  size_t at = root.TagEnd;
  while ((at = svg.find('<', at)) != std::string_view::npos) {
    if (svg.substr(at).starts_with("<!--")) {
      const size_t end = svg.find("-->", at);
      if (end == std::string_view::npos) break;
      at = end + 3;
      continue;
    }
    const size_t close = svg.find('>', at);
    if (close == std::string_view::npos) break;
    const std::string_view tag = svg.substr(at, close + 1 - at);
    const size_t begin = at;
    at = close + 1;
    if (tag.starts_with("</")) {
      if (--depth < 0) break;  // the root closes
      continue;
    }
    if (tag.starts_with("<?") || tag.starts_with("<!")) continue;
    const bool selfClosing = tag.size() >= 2 && tag[tag.size() - 2] == '/';
    if (!selfClosing) {
      ++depth;
      continue;
    }
    if (depth != 0 || tag.find('<', 1) != std::string_view::npos) continue;
    size_t nameEnd = 1;
    while (nameEnd < tag.size() && std::isalpha(static_cast<unsigned char>(tag[nameEnd]))) ++nameEnd;
    const std::string_view kind = tag.substr(1, nameEnd - 1);
    // Anything that could move or widen the shape beyond its own numbers keeps it in every band.
    bool plain = true;
    for (const char* name : {"transform", "style", "class", "filter", "clip-path", "mask", "marker-start",
                             "marker-mid", "marker-end", "id"}) {
      if (Attribute(tag, name)) plain = false;
    }
    if (!plain) continue;
    const auto extent = ShapeExtent(tag, kind);
    const auto stroke = NumberAttribute(tag, "stroke-width", *rootStroke);
    if (!extent || !stroke) continue;
    // Mitred joins reach up to four stroke widths out (the default limit).
    const float margin = 4 * std::max(std::fabs(*stroke), 1.0f);
    out.push_back({begin, at, extent->first - margin, extent->second + margin});
  }
  return out;
}

}  // namespace

std::optional<SvgRoot> ParseSvgRoot(std::string_view svg) {
  // The first "<svg" element, past declarations, comments and doctype.
  size_t begin = 0;
  for (;;) {
    begin = svg.find('<', begin);
    if (begin == std::string_view::npos) return std::nullopt;
    const std::string_view rest = svg.substr(begin);
    if (rest.starts_with("<!--")) {
      const size_t end = svg.find("-->", begin + 4);
      if (end == std::string_view::npos) return std::nullopt;
      begin = end + 3;
      continue;
    }
    if (rest.starts_with("<svg") && rest.size() > 4 && (IsSpace(rest[4]) || rest[4] == '>')) break;
    if (!rest.starts_with("<?") && !rest.starts_with("<!")) return std::nullopt;  // another root
    ++begin;
  }
  const size_t close = svg.find('>', begin);
  if (close == std::string_view::npos) return std::nullopt;
  const std::string_view tag = svg.substr(begin, close - begin);
  const auto width = Attribute(tag, "width");
  const auto height = Attribute(tag, "height");
  if (!width || !height) return std::nullopt;
  SvgRoot root;
  const auto w = PlainLength(*width);
  const auto h = PlainLength(*height);
  if (!w || !h) return std::nullopt;
  root.Width = *w;
  root.Height = *h;
  root.ViewWidth = root.Width;
  root.ViewHeight = root.Height;
  if (const auto viewBox = Attribute(tag, "viewBox")) {
    const auto v = Numbers(*viewBox);
    if (v.size() != 4 || !(v[2] > 0) || !(v[3] > 0)) return std::nullopt;
    root.ViewX = v[0];
    root.ViewY = v[1];
    root.ViewWidth = v[2];
    root.ViewHeight = v[3];
  }
  root.TagBegin = begin;
  root.TagEnd = close + 1;
  return root;
}

std::string WithRootGeometry(std::string_view svg, const SvgRoot& root, float width, float height, float viewX,
                             float viewY, float viewWidth, float viewHeight) {
  std::string tag(svg.substr(root.TagBegin, root.TagEnd - root.TagBegin));
  // Drops the old attributes (each with its leading space) and puts the new ones after "<svg".
  for (const char* name : {"width", "height", "viewBox"}) {
    const auto value = Attribute(tag, name);
    if (!value) continue;
    const size_t valueEnd = static_cast<size_t>(value->data() - tag.data()) + value->size() + 1;
    size_t start = tag.rfind(name, static_cast<size_t>(value->data() - tag.data()));
    while (start > 0 && IsSpace(tag[start - 1])) --start;
    tag.erase(start, valueEnd - start);
  }
  const std::string geometry = " width=\"" + Number(width) + "\" height=\"" + Number(height) + "\" viewBox=\"" +
                               Number(viewX) + " " + Number(viewY) + " " + Number(viewWidth) + " " +
                               Number(viewHeight) + "\"";
  tag.insert(4, geometry);
  std::string out;
  out.reserve(svg.size() + geometry.size());
  out.append(svg.substr(0, root.TagBegin));
  out.append(tag);
  out.append(svg.substr(root.TagEnd));
  return out;
}

SDL_Surface* RasteriseSvg(std::string_view svg, int widthPx, int heightPx, int bands, Uint32 format) {
  // SDL_image leaks what it parsed from text with no picture in it; such text never reaches it.
  if (svg.find("<svg") == std::string_view::npos) {
    SDL_SetError("No <svg> element in the picture");
    return nullptr;
  }
  const auto root = ParseSvgRoot(svg);
  if (!root || widthPx <= 0 || heightPx <= 0 || bands == 1) return OnePass(svg, widthPx, heightPx, format);
  // SDL_image scales uniformly by the tighter fit and rounds the surface up.
  const float scale = std::min(static_cast<float>(widthPx) / root->Width, static_cast<float>(heightPx) / root->Height);
  const int fullW = static_cast<int>(std::ceil(root->Width * scale));
  const int fullH = static_cast<int>(std::ceil(root->Height * scale));
  // User units per viewBox unit; a viewBox of another aspect is letterboxed, which bands would move.
  const float unitsPerView = root->Height / root->ViewHeight;
  if (std::fabs(root->Width / root->ViewWidth - unitsPerView) > 1e-4f * unitsPerView) {
    return OnePass(svg, widthPx, heightPx, format);
  }
  if (bands <= 0) {
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    bands = std::min({cores, MaxBands, fullW / MinBandWidth});
  }
  bands = std::clamp(bands, 1, std::max(1, fullW));
  if (bands == 1 || fullH <= 0) return OnePass(svg, widthPx, heightPx, format);

  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, fullW, fullH, 32, format);
  if (out && out->format->BytesPerPixel != 4) {
    SDL_FreeSurface(out);
    return OnePass(svg, widthPx, heightPx, format);
  }
  if (!out) return nullptr;
  std::vector<char> placed(static_cast<size_t>(bands), 0);
  std::vector<int> firstColumn(static_cast<size_t>(bands) + 1);
  for (int i = 0; i <= bands; ++i) firstColumn[static_cast<size_t>(i)] = fullW * i / bands;
  // Each band is the same picture with its viewBox moved right to the band's first column and cut
  // to its width, parsed and rasterised on its own (SDL_image keeps no state between calls).
  // Bands are vertical: the rasteriser steps edges downwards from the top in fixed point, so bands
  // that all start at the top step every edge exactly as one pass does, and meet without seams.
  const float viewPerPx = 1.0f / (scale * unitsPerView);
  // The rasteriser walks every row for every shape, so a band leaves out the shapes wholly beside
  // it (two pixels of slack for antialiasing); they would put nothing into its columns.
  const std::vector<Cullable> cullable = FindCullable(svg, *root);
  auto rasterise = [&](int i) {
    const int c0 = firstColumn[static_cast<size_t>(i)];
    const int columns = firstColumn[static_cast<size_t>(i) + 1] - c0;
    const float left = root->ViewX + static_cast<float>(c0 - 2) * viewPerPx;
    const float right = root->ViewX + static_cast<float>(c0 + columns + 2) * viewPerPx;
    std::string kept;
    kept.reserve(svg.size());
    size_t from = 0;
    for (const Cullable& c : cullable) {
      if (c.MaxX >= left && c.MinX <= right) continue;
      kept.append(svg.substr(from, c.Begin - from));
      from = c.End;
    }
    kept.append(svg.substr(from));
    const std::string band =
        WithRootGeometry(kept, *root, static_cast<float>(columns) / scale, root->Height,
                         root->ViewX + static_cast<float>(c0) * viewPerPx, root->ViewY,
                         static_cast<float>(columns) * viewPerPx, root->ViewHeight);
    SDL_Surface* part = OnePass(band, columns, fullH);
    // Straight into the finished surface, converting on the way; a band of the wrong size is
    // left for the check below.
    if (part && part->w >= columns && part->h == fullH && part->format->format == SDL_PIXELFORMAT_RGBA32 &&
        SDL_ConvertPixels(columns, fullH, SDL_PIXELFORMAT_RGBA32, part->pixels, part->pitch, format,
                          static_cast<uint8_t*>(out->pixels) + static_cast<ptrdiff_t>(c0) * 4, out->pitch) == 0) {
      SDL_FreeSurface(part);
      part = nullptr;
      placed[static_cast<size_t>(i)] = 1;
    }
    SDL_FreeSurface(part);
  };
  std::vector<std::thread> workers;
  workers.reserve(static_cast<size_t>(bands) - 1);
  for (int i = 1; i < bands; ++i) {
    workers.emplace_back([&rasterise, i] {
      rasterise(i);
      // SDL keeps an error message per thread; these threads end here.
      SDL_TLSCleanup();
    });
  }
  rasterise(0);
  for (auto& w : workers) w.join();

  const bool ok = std::all_of(placed.begin(), placed.end(), [](char p) { return p != 0; });
  if (!ok) {
    SDL_FreeSurface(out);
    return OnePass(svg, widthPx, heightPx, format);
  }
  return out;
}

}  // namespace Quorvane::Engine
