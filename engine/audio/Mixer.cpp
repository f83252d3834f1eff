/*
 * Sums the playing sources into one stereo block, applies the master gain and bends peaks below
 * full scale. Mix holds the mutex for the whole block, and methods ending in Locked expect it to
 * be held already. Sources are owned by their shared pointers; the mixer keeps plain pointers,
 * which the deleter removes. The clock counts mixed output frames, so event times follow the sound
 * and not the wall clock.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace Quorvane::Engine {

const char* AudioEventKindName(AudioEventKind kind) {
  switch (kind) {
    case AudioEventKind::Start: return "Start";
    case AudioEventKind::Stop: return "Stop";
    case AudioEventKind::Pause: return "Pause";
    case AudioEventKind::UnPause: return "UnPause";
    case AudioEventKind::Seek: return "Seek";
    case AudioEventKind::Loop: return "Loop";
  }
  return "?";
}

Mixer::Mixer(int outputRate) : _rate(outputRate > 0 ? outputRate : DefaultRate) {}

Mixer::~Mixer() {
  std::lock_guard lock(_mutex);
  // Sources may outlive the mixer. The null pointer tells them to stop locking and recording, and
  // tells their deleter to skip Unregister.
  for (AudioSource* source : _sources) source->_mixer = nullptr;
  _sources.clear();
}

AudioSourcePtr Mixer::CreateSource(std::string name) {
  std::lock_guard lock(_mutex);
  // The counter moves only for unnamed sources, which become "Source 0", "Source 1" and so on.
  if (name.empty()) name = "Source " + std::to_string(_unnamed++);
  auto* source = new AudioSource(this, std::move(name));
  _sources.push_back(source);
  // Unregistering comes before the delete, so Mix cannot meet a freed pointer in _sources. The
  // source's destructor is private, and this lambda can reach it because Mixer is a friend.
  return AudioSourcePtr(source, [](AudioSource* s) {
    if (s->_mixer != nullptr) s->_mixer->Unregister(s);
    delete s;
  });
}

void Mixer::Unregister(AudioSource* source) {
  std::lock_guard lock(_mutex);
  std::erase(_sources, source);
  source->_mixer = nullptr;
}

std::size_t Mixer::SourceCount() const {
  std::lock_guard lock(_mutex);
  return _sources.size();
}

int Mixer::OutputRate() const {
  std::lock_guard lock(_mutex);
  return _rate;
}

void Mixer::SetOutputRate(int rate) {
  std::lock_guard lock(_mutex);
  if (rate > 0) _rate = rate;
}

float Mixer::MasterGain() const {
  std::lock_guard lock(_mutex);
  return _master;
}

void Mixer::SetMasterGain(float gain) {
  std::lock_guard lock(_mutex);
  // There is no upper limit: gains above 1 are allowed, and SoftClip holds the peaks.
  _master = std::isfinite(gain) ? std::max(gain, 0.0f) : 0.0f;
}

double Mixer::Clock() const {
  std::lock_guard lock(_mutex);
  return _clock;
}

void Mixer::SetRecordEvents(bool record) {
  std::lock_guard lock(_mutex);
  _record = record;
}

std::vector<AudioEvent> Mixer::Events() const {
  std::lock_guard lock(_mutex);
  return _events;
}

void Mixer::ClearEvents() {
  std::lock_guard lock(_mutex);
  _events.clear();
}

std::vector<PlayingSound> Mixer::PlayingNow() const {
  std::lock_guard lock(_mutex);
  std::vector<PlayingSound> now;
  for (const AudioSource* s : _sources) {
    if (!(s->_playing || s->_paused) || !s->_clip) continue;
    now.push_back(PlayingSound{s->_name, s->_clip->Name(), s->TimeLocked(), s->_volume, s->_paused, s->_loop});
  }
  return now;
}

void Mixer::RecordLocked(AudioEventKind kind, const AudioSource& source, double from, double to, bool atEnd,
                         double clockOffset) {
  if (!_record) return;
  // Drops the oldest tenth in one go, from 100000 entries to 90000. Erasing a single entry would
  // shift the whole vector on every event once the log is full.
  if (_events.size() >= MaxEvents) _events.erase(_events.begin(), _events.begin() + MaxEvents / 10);
  _events.push_back(
      AudioEvent{kind, source._name, source._clip ? source._clip->Name() : std::string(), _clock + clockOffset, from, to, atEnd});
}

float Mixer::SoftClip(float x) {
  // Turns NaN into silence so it does not reach the output.
  if (std::isnan(x)) return 0.0f;
  const float a = std::fabs(x);
  if (a <= SoftClipKnee) return x;
  const float room = 1.0f - SoftClipKnee;
  // The curve meets the straight part with slope 1, so there is no corner at the knee. An input of
  // 1.2 gives 0.8 + 0.2 * tanh(2), about 0.993.
  return std::copysign(SoftClipKnee + room * std::tanh((a - SoftClipKnee) / room), x);
}

void Mixer::MixSourceLocked(AudioSource& source, float* out, int frames) {
  const AudioClip& clip = *source._clip;
  const std::int64_t n = clip.FrameCount();
  const double length = static_cast<double>(n);
  const float* samples = clip.Samples().data();
  // Clip frames to advance per output frame: a 44100 Hz clip at pitch 2 in a 48000 Hz mix moves
  // 1.8375 each time.
  const double step = static_cast<double>(clip.SampleRate()) / _rate * source._pitch;
  const float target = source._volume;
  float volume = source._gain;
  int rampLeft = source._rampLeft;
  double pos = source._position;

  // Handles the clip's end at output frame `at`; false when the source has stopped.
  auto reachEnd = [&](int at) {
    // Places the event inside the block: output frame 240 at 48000 Hz is 5 ms after the block's
    // start.
    const double offset = static_cast<double>(at) / _rate;
    if (source._loop) {
      const double from = pos / clip.SampleRate();
      // Keeps the overshoot so loops do not drift: position 100.5 in a 100-frame clip continues at
      // 0.5. It also copes with a step longer than the clip.
      pos = std::fmod(pos, length);
      RecordLocked(AudioEventKind::Loop, source, from, pos / clip.SampleRate(), false, offset);
      return true;
    }
    RecordLocked(AudioEventKind::Stop, source, clip.Length(), 0.0, true, offset);
    source._playing = false;
    source._paused = false;
    pos = 0.0;
    return false;
  };

  bool playing = true;
  for (int i = 0; i < frames; ++i) {
    // Tested before any sample is read, so i0 stays below n.
    if (pos >= length && !(playing = reachEnd(i))) break;
    const auto i0 = static_cast<std::int64_t>(pos);
    std::int64_t i1 = i0 + 1;
    // On the last frame a looping clip blends into its first frame, while a one-shot holds its
    // last value.
    if (i1 >= n) i1 = source._loop ? 0 : i0;
    const auto f = static_cast<float>(pos - static_cast<double>(i0));
    if (rampLeft > 0) {
      // Spreads the remaining difference evenly. From 0 to 1 with 4 frames left, the volume goes
      // 0.25, 0.5, 0.75 and then exactly the target, without rounding residue.
      volume = --rampLeft == 0 ? target : volume + (target - volume) / static_cast<float>(rampLeft + 1);
    }
    if (clip.Channels() == 1) {
      const float a = samples[i0], b = samples[i1];
      const float v = (a + (b - a) * f) * volume;
      out[2 * i] += v;
      out[2 * i + 1] += v;
    } else {
      const float al = samples[2 * i0], bl = samples[2 * i1];
      const float ar = samples[2 * i0 + 1], br = samples[2 * i1 + 1];
      out[2 * i] += (al + (bl - al) * f) * volume;
      out[2 * i + 1] += (ar + (br - ar) * f) * volume;
    }
    pos += step;
  }
  // A clip that ends exactly with this block is over now, not at the next one.
  if (playing && pos >= length) reachEnd(frames);
  // The loop works on local copies, so position, gain and ramp must be written back for the next
  // block to continue smoothly.
  source._position = pos;
  source._gain = volume;
  source._rampLeft = rampLeft;
}

void Mixer::Mix(float* out, int frames) {
  if (out == nullptr || frames <= 0) return;
  std::lock_guard lock(_mutex);
  // Sources add to the buffer, so it has to start from silence.
  std::fill(out, out + 2 * static_cast<std::size_t>(frames), 0.0f);
  for (AudioSource* source : _sources) {
    if (!source->_playing || !source->_clip || source->_clip->IsEmpty()) continue;
    MixSourceLocked(*source, out, frames);
  }
  const float master = _master;
  for (int i = 0; i < 2 * frames; ++i) out[i] = SoftClip(out[i] * master);
  // Advanced after the sources are mixed, because event offsets count from the block's start.
  _clock += static_cast<double>(frames) / _rate;
}

}  // namespace Quorvane::Engine
