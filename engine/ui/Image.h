#pragma once
// A flat, rounded or pictured rectangle: colour, picture (file, bundle bytes or texture),
// preserve-aspect, fill amount, rounded corners, nine-slice borders and a soft shadow.
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"

namespace Quorvane::Engine {

// Radial360 sweeps clockwise from the top (anticlockwise with FillOrigin::End); it applies to
// flat-colour images, a picture is drawn whole.
enum class FillMethod { None, Horizontal, Vertical, Radial360 };
// Horizontal fills start at the left (or right), vertical ones at the bottom (or top).
enum class FillOrigin { Start, End };

class Image final : public Cloneable<Image, Graphic> {
 public:
  // A picture file, rasterised at the size it is shown (SVG) or loaded once (PNG).
  void SetPicture(const std::string& path);
  // Picture bytes from a content bundle; `cacheKey` names them for the renderer's cache.
  void SetPictureBytes(const std::string& cacheKey, std::shared_ptr<const std::string> bytes);
  void SetTexture(std::shared_ptr<Texture> texture);
  void ClearPicture();
  bool HasPicture() const { return !_path.empty() || _bytes || _texture; }
  const std::string& PicturePath() const { return _path; }
  // The texture last drawn (null before the first draw or without a picture).
  const std::shared_ptr<Texture>& CurrentTexture() const { return _texture; }

  bool PreserveAspect() const { return _preserveAspect; }
  void SetPreserveAspect(bool preserve);
  FillMethod GetFillMethod() const { return _fillMethod; }
  void SetFillMethod(FillMethod method, FillOrigin origin = FillOrigin::Start);
  float FillAmount() const { return _fillAmount; }
  void SetFillAmount(float amount);
  // Corner radius in canvas units (flat colour only).
  float CornerRadius() const { return _cornerRadius; }
  void SetCornerRadius(float radius);
  void SetSliced(Borders borders, float borderScale = 1);
  void SetShadow(Color color, float blur, Vector2 offset = {0, 8});

  // The quad the picture covers after fill and aspect, in local units.
  Rect DrawnLocalRect() const;
  void Draw(DrawContext& context) override;

 private:
  std::shared_ptr<Texture> Resolve(Renderer& renderer, int widthPx, int heightPx);
  void DrawRadial(DrawContext& context, const Affine& m, const Rect& r, Color color) const;

  std::string _path;
  std::string _bytesKey;
  std::shared_ptr<const std::string> _bytes;
  std::shared_ptr<Texture> _texture;
  bool _ownTexture = false;  // set by SetTexture: never reloaded
  int _loadedW = -1, _loadedH = -1;
  float _aspect = 0;  // the picture's own width / height; 0 until known
  bool _preserveAspect = false;
  FillMethod _fillMethod = FillMethod::None;
  FillOrigin _fillOrigin = FillOrigin::Start;
  float _fillAmount = 1;
  float _cornerRadius = 0;
  bool _sliced = false;
  Borders _borders;
  float _borderScale = 1;
  Color _shadowColor{0, 0, 0, 0};
  float _shadowBlur = 0;
  Vector2 _shadowOffset;
};

}  // namespace Quorvane::Engine
