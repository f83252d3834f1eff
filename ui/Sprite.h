#pragma once
// A picture for a control's state: a file, or SVG text drawn by the app itself.
#include <memory>
#include <string>

#include "engine/ui/Image.h"

namespace Quorvane::UI {

struct Sprite {
  std::string Path;
  std::string Key;
  std::shared_ptr<const std::string> Bytes;

  Sprite() = default;
  // A picture file (what a string converts to).
  Sprite(const char* path) : Path(path) {}
  Sprite(std::string path) : Path(std::move(path)) {}
  // SVG markup, cached under `key`.
  static Sprite Svg(std::string key, std::string markup) {
    Sprite s;
    s.Key = std::move(key);
    s.Bytes = std::make_shared<const std::string>(std::move(markup));
    return s;
  }
  bool Empty() const { return Path.empty() && !Bytes; }
  void ApplyTo(Engine::Image& image) const {
    if (Bytes) {
      image.SetPictureBytes(Key, Bytes);
    } else if (!Path.empty()) {
      image.SetPicture(Path);
    } else {
      image.ClearPicture();
    }
  }
};

}  // namespace Quorvane::UI
