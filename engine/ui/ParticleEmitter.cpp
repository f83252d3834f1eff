/*
 * Emits, moves and draws simple particles. Play starts emission, Update feeds frame time to
 * Simulate, which emits by rate, moves the particles and removes expired ones, and Draw turns the
 * rest into quads. Positions are in the emitter's local space, so live particles follow its
 * transform.
 */
#include "engine/ui/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Application.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"

namespace Quorvane::Engine {

// Only the base and the settings are copied; live particles, emission state and texture start at
// their defaults.
ParticleEmitter::ParticleEmitter(const ParticleEmitter& other)
    : Cloneable<ParticleEmitter, Graphic>(other), _settings(other._settings) {}

float ParticleEmitter::Uniform(float a, float b) {
  // The distribution needs a range in order; an equal or reversed one gives a without using the
  // generator.
  if (b <= a) return a;
  std::uniform_real_distribution<float> d(a, b);
  return d(_rng);
}

// Restarts the clock but keeps particles still alive. The search covers all descendants, so each
// is played with false to avoid starting it twice.
void ParticleEmitter::Play(bool withChildren) {
  _emitting = true;
  _emitTime = 0;
  _owed = 0;
  if (_settings.Burst > 0) Emit(_settings.Burst);
  MarkDirty();
  if (!withChildren) return;
  for (ParticleEmitter* e : GetObject().GetComponentsInChildren<ParticleEmitter>()) {
    if (e != this) e->Play(false);
  }
}

// Particles already out live on to their end unless clear is set.
void ParticleEmitter::Stop(bool withChildren, bool clear) {
  _emitting = false;
  if (clear) _particles.clear();
  MarkDirty();
  if (!withChildren) return;
  for (ParticleEmitter* e : GetObject().GetComponentsInChildren<ParticleEmitter>(true)) {
    if (e != this) e->Stop(false, clear);
  }
}

void ParticleEmitter::Emit(int count) {
  const Rect area = Transform().LocalRect();
  constexpr float toRad = std::numbers::pi_v<float> / 180.0f;
  for (int i = 0; i < count; ++i) {
    // At the limit the rest of the request is dropped, not postponed.
    if (static_cast<int>(_particles.size()) >= _settings.MaxParticles) return;
    Particle p;
    if (_settings.FromArea) p.Position = {Uniform(area.X, area.X + area.W), Uniform(area.Y, area.Y + area.H)};
    // Spread reaches to both sides: Direction 90 with Spread 15 gives 75 to 105 degrees.
    const float angle = (_settings.Direction + Uniform(-_settings.Spread, _settings.Spread)) * toRad;
    const float speed = Uniform(_settings.SpeedMin, _settings.SpeedMax);
    p.Velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    // The floor keeps the division by Lifetime in Draw away from zero.
    p.Lifetime = std::max(0.01f, Uniform(_settings.LifetimeMin, _settings.LifetimeMax));
    p.Spin = Uniform(_settings.SpinMin, _settings.SpinMax);
    p.Rotation = _settings.SpinMax > _settings.SpinMin ? Uniform(0, 360) : 0;
    p.Birth = _settings.StartColor;
    if (!_settings.RandomColors.empty()) {
      std::uniform_int_distribution<size_t> pick(0, _settings.RandomColors.size() - 1);
      p.Birth = _settings.RandomColors[pick(_rng)];
    }
    _particles.push_back(p);
  }
}

void ParticleEmitter::Update() { Simulate(_settings.Unscaled ? Time::UnscaledDeltaTime() : Time::DeltaTime()); }

void ParticleEmitter::Simulate(float dt) {
  if (dt < 0) dt = 0;
  const bool hadParticles = !_particles.empty();
  if (_emitting) {
    float window = dt;
    // A Duration of 0 emits without end. With Duration 2, clock 1.9 and dt 0.3, a loop wraps to
    // 0.2 and bursts once, while a single run emits for the last 0.1 only and stops.
    if (_settings.Duration > 0 && _emitTime + dt >= _settings.Duration) {
      if (_settings.Loop) {
        _emitTime = std::fmod(_emitTime + dt, _settings.Duration);
        if (_settings.Burst > 0) Emit(_settings.Burst);
      } else {
        window = std::max(0.0f, _settings.Duration - _emitTime);
        _emitting = false;
      }
    } else {
      _emitTime += dt;
    }
    _owed += _settings.Rate * window;
    // A hair of slack so rate × time landing on a whole number is not lost to rounding.
    const int whole = static_cast<int>(_owed + 1e-4f);
    // The fraction carries over: Rate 10 over 0.25 seconds owes 2.5, emits 2 and keeps 0.5. The
    // floor catches the slack rounding up past the true amount.
    _owed = std::max(0.0f, _owed - static_cast<float>(whole));
    Emit(whole);
  }
  // Particles emitted just above take this full step too.
  for (Particle& p : _particles) {
    p.Age += dt;
    p.Velocity += _settings.Gravity * dt;
    // Without the floor, Drag times dt above 1 would reverse the motion.
    if (_settings.Drag > 0) p.Velocity = p.Velocity * std::max(0.0f, 1 - _settings.Drag * dt);
    p.Position += p.Velocity * dt;
    p.Rotation += p.Spin * dt;
  }
  std::erase_if(_particles, [](const Particle& p) { return p.Age >= p.Lifetime; });
  // Something moves, or the last particles just went: the next frame draws.
  if (IsAlive() || hadParticles) MarkDirty();
}

void ParticleEmitter::Draw(DrawContext& context) {
  if (_particles.empty()) return;
  const Affine& m = Transform().LocalToScreen();
  const float pixel = m.ScaleFactors().Y;
  const Color tint = DrawColor();
  if (!_settings.Picture.empty()) {
    // Sized for the larger end of the size range in screen pixels, so a change of scale can load
    // the picture again.
    const int size = std::max(1, static_cast<int>(std::lround(std::max(_settings.StartSize, _settings.EndSize) * pixel)));
    // A texture of a replaced or reset renderer is loaded again like a changed picture.
    if (!_texture || _texturePath != _settings.Picture || _textureSize != size ||
        !context.Target.IsCurrent(*_texture)) {
      _texture = context.Target.LoadPicture(_settings.Picture, size, size);
      _texturePath = _settings.Picture;
      _textureSize = size;
    }
  } else {
    _texture.reset();
  }
  constexpr float toRad = std::numbers::pi_v<float> / 180.0f;
  for (const Particle& p : _particles) {
    const float t = Clamp01(p.Age / p.Lifetime);
    const float size = Lerp(_settings.StartSize, _settings.EndSize, t);
    if (size <= 0) continue;
    Color end = _settings.EndColor;
    // With random colours a particle keeps its own colour and takes only the alpha from EndColor.
    if (!_settings.RandomColors.empty()) end = WithAlpha(p.Birth, _settings.EndColor.A);
    Color c = Lerp(p.Birth, end, t) * tint;
    c.A *= context.Alpha;
    if (c.A <= 0.001f) continue;
    const float hw = size * _settings.AspectRatio * 0.5f, hh = size * 0.5f;
    const float cs = std::cos(p.Rotation * toRad), sn = std::sin(p.Rotation * toRad);
    // Turns a corner about the particle's centre before the emitter's transform maps it to the
    // screen.
    auto at = [&](float x, float y) {
      return m.Apply({p.Position.X + x * cs - y * sn, p.Position.Y + x * sn + y * cs});
    };
    const Quad q{{at(-hw, -hh), at(hw, -hh), at(hw, hh), at(-hw, hh)}};
    if (_texture) {
      context.Target.DrawQuad(q, c, _texture.get());
    } else if (_settings.CornerRadius > 0) {
      // The radius is a share of the shorter side: 0.5 gives half of it, so a square becomes a
      // circle.
      context.Target.DrawRoundedRect(q, _settings.CornerRadius * 2 * std::min(hw, hh) * pixel, c);
    } else {
      context.Target.DrawQuad(q, c);
    }
  }
}

}  // namespace Quorvane::Engine
