#pragma once
// One piece of music as pages and game managers keep it: the clip, where its loop runs, and how
// long it fades when it is stopped. Handed field by field to AudioManager::PlayMusic / StopMusic.
#include "engine/audio/AudioClip.h"

namespace Quorvane::Core {

struct MusicSpec {
  Engine::AudioClipPtr Music;
  float LoopInTime = 0.0f;
  float LoopOutTime = 0.0f;
  float FadeOutTime = 0.0f;
};

}  // namespace Quorvane::Core
