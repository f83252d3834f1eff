/*
 * Changes the playback state that the mixer reads while it mixes. The public calls defined here
 * hold the mixer's mutex through Guard, so a change lands between two mixed blocks and not inside
 * one. A source is stopped, playing or paused, and _playing and _paused are never both true.
 * Position is stored in clip frames and turned into seconds only for callers and events.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Mixer.h"

namespace Quorvane::Engine {

// A source whose mixer is gone has no other thread to race with.
std::unique_lock<std::mutex> AudioSource::Guard() const {
  // The mutex is not recursive, so code that holds this guard must use TimeLocked and
  // RecordLocked; calling Time() or another public getter would deadlock. Without a mixer the
  // returned lock owns nothing.
  return _mixer != nullptr ? std::unique_lock<std::mutex>(_mixer->_mutex) : std::unique_lock<std::mutex>();
}

double AudioSource::TimeLocked() const {
  if (!_clip || _clip->SampleRate() <= 0) return 0.0;
  return _position / _clip->SampleRate();
}

void AudioSource::SetClip(AudioClipPtr clip) {
  auto lock = Guard();
  // Recorded before the clip is replaced, so the event carries the old clip's name and the
  // position it had reached.
  if ((_playing || _paused) && _mixer != nullptr) _mixer->RecordLocked(AudioEventKind::Stop, *this, TimeLocked(), 0.0);
  _playing = false;
  _paused = false;
  _position = 0.0;
  _clip = std::move(clip);
}

AudioClipPtr AudioSource::Clip() const {
  auto lock = Guard();
  return _clip;
}

double AudioSource::Time() const {
  auto lock = Guard();
  return TimeLocked();
}

void AudioSource::SetTime(double seconds) {
  auto lock = Guard();
  if (!_clip || _clip->IsEmpty()) return;
  // NaN would pass straight through std::clamp and end up in _position, so non-finite times become
  // 0.
  if (!std::isfinite(seconds)) seconds = 0.0;
  const double from = TimeLocked();
  // The upper bound is the end itself, one past the last frame. In a 96000-frame clip at 48000 Hz,
  // SetTime(5) stores 96000, which reads back as 2 seconds.
  _position = std::clamp(seconds * _clip->SampleRate(), 0.0, static_cast<double>(_clip->FrameCount()));
  if (_mixer != nullptr) _mixer->RecordLocked(AudioEventKind::Seek, *this, from, TimeLocked());
}

float AudioSource::Volume() const {
  auto lock = Guard();
  return _volume;
}

void AudioSource::SetVolume(float volume) {
  auto lock = Guard();
  _volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  // A sounding source glides to the new volume so fades stepped once a frame do not click.
  if (_playing && _gain != _volume) {
    // The glide starts from the current _gain, so a second change midway continues from the level
    // being heard and gets the full ramp length again.
    _rampLeft = Mixer::VolumeRampFrames;
  } else if (!_playing) {
    // Nothing is sounding, so the gain can jump without a click.
    _gain = _volume;
    _rampLeft = 0;
  }
}

float AudioSource::Pitch() const {
  auto lock = Guard();
  return _pitch;
}

void AudioSource::SetPitch(float pitch) {
  auto lock = Guard();
  // The positive lower limit keeps the mixer's step above zero, so a playing source always moves
  // forward.
  _pitch = std::isfinite(pitch) ? std::clamp(pitch, 1.0f / 64.0f, 64.0f) : 1.0f;
}

bool AudioSource::Loop() const {
  auto lock = Guard();
  return _loop;
}

void AudioSource::SetLoop(bool loop) {
  auto lock = Guard();
  _loop = loop;
}

void AudioSource::Play() {
  auto lock = Guard();
  if (!_clip || _clip->IsEmpty()) return;
  if (_playing) {
    // A restart is logged as a Stop at the old position followed by a Start.
    if (_mixer != nullptr) _mixer->RecordLocked(AudioEventKind::Stop, *this, TimeLocked(), 0.0);
    _position = 0.0;
  }
  // A position left at the very end (a seek there) would end at once: play from the start instead.
  if (_position >= static_cast<double>(_clip->FrameCount()) && !_loop) _position = 0.0;
  _playing = true;
  _paused = false;
  // Drops any unfinished glide, so the sound begins at its set volume.
  _gain = _volume;
  _rampLeft = 0;
  if (_mixer != nullptr) _mixer->RecordLocked(AudioEventKind::Start, *this, TimeLocked(), TimeLocked());
}

void AudioSource::Stop() {
  auto lock = Guard();
  if ((_playing || _paused) && _mixer != nullptr) _mixer->RecordLocked(AudioEventKind::Stop, *this, TimeLocked(), 0.0);
  _playing = false;
  _paused = false;
  _position = 0.0;
}

void AudioSource::Pause() {
  auto lock = Guard();
  if (!_playing) return;
  _playing = false;
  _paused = true;
  if (_mixer != nullptr) _mixer->RecordLocked(AudioEventKind::Pause, *this, TimeLocked(), TimeLocked());
}

void AudioSource::UnPause() {
  auto lock = Guard();
  // Only a paused source resumes; a stopped one needs Play.
  if (!_paused) return;
  _paused = false;
  _playing = true;
  _gain = _volume;
  _rampLeft = 0;
  if (_mixer != nullptr) _mixer->RecordLocked(AudioEventKind::UnPause, *this, TimeLocked(), TimeLocked());
}

bool AudioSource::IsPlaying() const {
  auto lock = Guard();
  return _playing;
}

bool AudioSource::IsPaused() const {
  auto lock = Guard();
  return _paused;
}

AudioSource::State AudioSource::Snapshot() const {
  auto lock = Guard();
  // Uses TimeLocked because the lock is already held.
  return State{_clip, TimeLocked(), _volume, _pitch, _loop, _playing, _paused};
}

}  // namespace Quorvane::Engine
