#pragma once
// Simple 2D particles for a flashing light, sparks or confetti: a steady rate and bursts,
// lifetime, speed and spread, gravity, colour and size from start to end, a picture or a
// rounded quad. Particles live in the emitter's own space, drawn in its place in the tree.
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"

namespace Quorvane::Engine {

struct ParticleSettings {
  float Rate = 10;           // particles per second while emitting
  int Burst = 0;             // particles at once on Play
  float Duration = 0;        // seconds of emission per play; 0: until Stop
  bool Loop = false;         // with a duration: start again after it
  float LifetimeMin = 1, LifetimeMax = 1;
  float SpeedMin = 100, SpeedMax = 200;  // canvas units per second
  float Direction = -90;     // degrees, 0 = right, -90 = up (Y runs down)
  float Spread = 30;         // degrees either side of Direction
  Vector2 Gravity{0, 0};     // units per second squared
  float Drag = 0;            // fraction of speed lost per second
  Color StartColor{1, 1, 1, 1};
  Color EndColor{1, 1, 1, 0};
  // Extra colours a particle may be born with instead of StartColor (confetti); EndColor keeps
  // its alpha, its hue follows the birth colour when RandomColors is used.
  std::vector<Color> RandomColors;
  float StartSize = 20, EndSize = 0;
  float SpinMin = 0, SpinMax = 0;  // degrees per second
  float AspectRatio = 1;     // width / height of each particle (confetti strips)
  float CornerRadius = 0.5f; // fraction of the particle's half height; 0.5 rounds it off fully
  std::string Picture;       // drawn instead of the rounded quad when set
  bool FromArea = false;     // born anywhere in the emitter's rectangle instead of at its pivot
  int MaxParticles = 500;
  bool Unscaled = false;
};

struct Particle {
  Vector2 Position;
  Vector2 Velocity;
  float Age = 0;
  float Lifetime = 1;
  float Rotation = 0;
  float Spin = 0;
  Color Birth;
};

class ParticleEmitter final : public Cloneable<ParticleEmitter, Graphic> {
 public:
  ParticleEmitter() { SetRaycastTarget(false); }
  ParticleEmitter(const ParticleEmitter& other);

  ParticleSettings& Settings() { return _settings; }
  const ParticleSettings& Settings() const { return _settings; }
  void SetSettings(const ParticleSettings& settings) { _settings = settings; }
  void SetSeed(uint32_t seed) { _rng.seed(seed); }

  // Starts emitting (and fires the burst); with children, emitters below start too.
  void Play(bool withChildren = true);
  // Stops emitting; particles in flight live out their lives unless `clear`.
  void Stop(bool withChildren = true, bool clear = false);
  bool IsEmitting() const { return _emitting; }
  // Emitting, or particles still in flight.
  bool IsAlive() const { return _emitting || !_particles.empty(); }
  size_t ParticleCount() const { return _particles.size(); }
  const std::vector<Particle>& Particles() const { return _particles; }
  void Emit(int count);
  // Moves the simulation on; Update calls it each frame.
  void Simulate(float dt);

  void Draw(DrawContext& context) override;

 protected:
  void Update() override;

 private:
  float Uniform(float a, float b);

  ParticleSettings _settings;
  std::vector<Particle> _particles;
  std::minstd_rand _rng{12345};
  bool _emitting = false;
  float _emitTime = 0;
  float _owed = 0;  // fractional particles carried between frames
  std::shared_ptr<Texture> _texture;
  std::string _texturePath;
  int _textureSize = 0;
};

}  // namespace Quorvane::Engine
