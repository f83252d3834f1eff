#pragma once
// What the mixer reports about its sources: starts, stops, pauses and position jumps.
#include <string>

namespace Quorvane::Engine {

enum class AudioEventKind { Start, Stop, Pause, UnPause, Seek, Loop };

const char* AudioEventKindName(AudioEventKind kind);

struct AudioEvent {
  AudioEventKind Kind = AudioEventKind::Start;
  std::string Source;  // the source's name
  std::string Clip;    // the clip's name
  double Time = 0.0;   // mixer clock, seconds of output mixed so far
  double From = 0.0;   // clip position before the event, seconds
  double To = 0.0;     // clip position after the event, seconds
  bool AtEnd = false;  // a Stop because a non-looping clip played to its end
};

// One playing (or paused) source as seen at one instant.
struct PlayingSound {
  std::string Source;
  std::string Clip;
  double Position = 0.0;
  float Volume = 1.0f;
  bool Paused = false;
  bool Loop = false;
};

}  // namespace Quorvane::Engine
