/*
 * Turns draw and clip calls into DrawCall entries in the order they arrive and picture loads into
 * text lines, and hands out textures that have a size but no pixels. BeginFrame empties Calls, so
 * after a frame the list holds that frame alone, while Loads and Frames keep growing.
 */
#pragma once
// A renderer that records what it is asked to draw.
#include <string>
#include <vector>

#include "engine/platform/Renderer.h"

namespace Quorvane::Engine::Testing {

class FakeTexture final : public Texture {
 public:
  FakeTexture(int w, int h) : _w(w), _h(h) {}
  int Width() const override { return _w; }
  int Height() const override { return _h; }

 private:
  int _w, _h;
};

struct DrawCall {
  std::string Kind;  // "quad", "rounded", "shadow", "nine", "push", "pop"
  Quad Where;
  Color Tint;
  // Not owned, so it may be followed while the texture is still alive; null for calls that draw
  // without one.
  const Texture* Picture = nullptr;
  RectF Uv;
  float Radius = 0;
  RectF Clip;
};

class FakeRenderer final : public Renderer {
 public:
  std::vector<DrawCall> Calls;
  std::vector<std::string> Loads;
  int Frames = 0;

  Vec2 OutputSize() const override { return {1080, 1920}; }
  void BeginFrame(Color) override { Calls.clear(); }
  void Present() override { ++Frames; }
  void DrawQuad(const Quad& quad, Color tint, const Texture* texture, RectF uv) override {
    Calls.push_back({"quad", quad, tint, texture, uv, 0, {}});
  }
  void DrawRoundedRect(const Quad& quad, float radius, Color color) override {
    Calls.push_back({"rounded", quad, color, nullptr, {}, radius, {}});
  }
  void DrawShadow(const Quad& quad, float radius, float, Color color) override {
    Calls.push_back({"shadow", quad, color, nullptr, {}, radius, {}});
  }
  void DrawNineSlice(const Quad& quad, const Texture& texture, Borders, float, Color tint) override {
    Calls.push_back({"nine", quad, tint, &texture, {}, 0, {}});
  }
  // Clips sit in the same list as the draws, so the clip in force for a draw follows from the
  // pushes and pops before it.
  void PushClip(RectF rect) override { Calls.push_back({"push", {}, {}, nullptr, {}, 0, rect}); }
  void PopClip() override { Calls.push_back({"pop", {}, {}, nullptr, {}, 0, {}}); }
  std::shared_ptr<Texture> LoadPicture(const std::string& path, int w, int h) override {
    // The size is logged as asked for, before the fallback: 0 by 0 is written as "@0x0" here, but
    // the texture below becomes 200 x 100.
    Loads.push_back(path + "@" + std::to_string(w) + "x" + std::to_string(h));
    return std::make_shared<FakeTexture>(w > 0 ? w : 200, h > 0 ? h : 100);
  }
  std::shared_ptr<Texture> LoadPictureFromMemory(const std::string& key, std::string_view, int w, int h) override {
    // Going through LoadPicture puts the key into Loads just like a path.
    return LoadPicture(key, w, h);
  }
  std::shared_ptr<Texture> CreateTexture(const PixelImage& p) override {
    return std::make_shared<FakeTexture>(p.Width, p.Height);
  }
  PixelImage ReadPixels() override { return {}; }
  bool SavePng(const std::string&) override { return false; }
};

}  // namespace Quorvane::Engine::Testing
