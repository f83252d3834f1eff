/*
 * Plays effects and music on a fixed number of channels, behind static calls that create one
 * shared manager on first use. Effects take the first free channel or a source the caller
 * supplies, and are dropped when none is free. Music channels carry loop points and a fade-out of
 * their own, which Update advances frame by frame together with one fade shared by all of them.
 * InstallFrameStep calls Update and keeps the app busy while music needs frames. Once the manager
 * is destroyed, the static calls do nothing and return zeros.
 */
#include "audio/AudioManager.h"

#include <cmath>
#include <limits>
#include <string>

#include "core/AppSettings.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"

namespace Quorvane {
namespace {

using Engine::AudioClipPtr;
using Engine::AudioSourcePtr;
using Engine::Log;

// A value below this is zero or negative, and a distance below it means that two floats are
// exactly equal.
constexpr float SmallestPositive = std::numeric_limits<float>::denorm_min();

struct InstanceState {
  bool ApplicationIsQuitting = false;
  // Not owned: whoever sets it must keep it alive while a manager uses it.
  Engine::AudioSystem* System = nullptr;
  // Last, so it goes first at exit while the flag it sets is still there.
  std::unique_ptr<AudioManager> Instance;
};

// A function-local static is built on first use, so calls from other static initialisers find it
// ready.
InstanceState& State() {
  static InstanceState state;
  return state;
}

// A channel can take a new clip when it has none, is silent, or has run past its clip's end.
bool IsFree(const Engine::AudioSource& source) {
  // A single snapshot is read so that clip, playing state and time belong to the same moment.
  const auto state = source.Snapshot();
  return !state.Clip || !state.Playing || state.Time >= state.Clip->Length();
}

float ClipLength(const AudioClipPtr& clip) { return clip ? static_cast<float>(clip->Length()) : 0.0f; }

// Drops the clip as well as stopping, so the channel counts as free and no longer holds on to the
// clip.
void Silence(Engine::AudioSource& source) {
  source.Stop();
  source.SetClip(nullptr);
}

}  // namespace

// Affects only a manager made afterwards; an existing one keeps the system it was built with.
void AudioManager::SetAudioSystem(Engine::AudioSystem* system) { State().System = system; }

AudioManager* AudioManager::Instance() {
  auto& state = State();
  // The flag stops a late call during exit from making a new manager. Callers must therefore
  // expect null.
  if (!state.Instance && !state.ApplicationIsQuitting) {
    state.Instance.reset(new AudioManager(state.System));
  }
  return state.Instance.get();
}

void AudioManager::DestroyInstance() {
  auto& state = State();
  // The destructor sets the quitting flag, so after this Instance returns null and does not build
  // a replacement.
  state.Instance.reset();
}

bool AudioManager::IsApplicationQuitting() { return State().ApplicationIsQuitting; }

void AudioManager::ResetForTesting() {
  auto& state = State();
  // The order matters: destroying the manager sets the flag, so it can be cleared only afterwards.
  state.Instance.reset();
  state.ApplicationIsQuitting = false;
}

AudioManager::AudioManager(Engine::AudioSystem* system) : _system(system) {
  if (_system == nullptr) {
    // Sound goes nowhere, but every call still behaves, so a missing start-up step cannot crash.
    Log::Warning("AudioManager has no audio system; sound goes to a silent output");
    _ownSystem = std::make_unique<Engine::AudioSystem>();
    _ownSystem->Initialize(Engine::AudioBackendKind::Virtual);
    _system = _ownSystem.get();
  }
  // Without settings the volumes keep their initial values.
  if (AppSettings* settings = AppSettings::Instance()) {
    _sfxVolume = settings->SoundEffectVolume();
    _musicVolume = settings->MusicVolume();
    _masterVolume = settings->MasterVolume();
  }
  for (int i = 0; i < SFX_CHANNELS; ++i) {
    auto& channel = sources[static_cast<std::size_t>(i)];
    channel = _system->CreateSource("SFX Source " + std::to_string(i));
    channel->SetVolume(EffectsLevel());
  }
  for (int i = 0; i < MUSIC_SOURCES; ++i) {
    auto& channel = musicSources[static_cast<std::size_t>(i)];
    channel.source = _system->CreateSource("Music Source " + std::to_string(i));
    // Only a starting value: PlayMusicAt sets the music level before the channel plays anything.
    channel.source->SetVolume(EffectsLevel());
  }
}

AudioManager::~AudioManager() {
  // Set first, so nothing called while the channels are silenced can create another manager.
  State().ApplicationIsQuitting = true;
  for (auto& channel : sources) Silence(*channel);
  for (auto& channel : musicSources) Silence(*channel.source);
}

// ---- volumes ----

void AudioManager::MasterVolume(float value) {
  _masterVolume = value;
  ReapplyEffectVolumes();
  ReapplyMusicVolumes();
}

void AudioManager::MusicVolume(float value) {
  _musicVolume = value;
  // Also ends a shared fade; otherwise Update would keep pulling the channels towards the old
  // target.
  _musicFadeTargetVolume = value;
  _musicFadeTime = 0.0f;
  ReapplyMusicVolumes();
}

void AudioManager::SoundVolume(float value) {
  _sfxVolume = value;
  ReapplyEffectVolumes();
}

void AudioManager::ReapplyEffectVolumes() {
  for (const auto& channel : sources) {
    // Effects played at music level are left out here, because ReapplyMusicVolumes looks after
    // them.
    if (!_musicLevelEffects.contains(channel.get())) channel->SetVolume(EffectsLevel());
  }
}

void AudioManager::ReapplyMusicVolumes() {
  for (auto& channel : musicSources) {
    // An empty channel can wait: it gets the current level when its next clip starts.
    if (channel.source->Clip()) channel.source->SetVolume(MusicLevel());
  }
  for (auto it = _musicLevelEffects.begin(); it != _musicLevelEffects.end();) {
    // A source supplied by a caller may be gone by now. Its entry is erased, and erase already
    // returns the next position, so only the other branch steps on.
    if (auto channel = it->second.lock()) {
      channel->SetVolume(MusicLevel());
      ++it;
    } else {
      it = _musicLevelEffects.erase(it);
    }
  }
}

bool AudioManager::IsMusicLevelEffect(const AudioSourcePtr& channel) const {
  return channel && _musicLevelEffects.contains(channel.get());
}

// ---- effects ----

void AudioManager::PlayClip(const AudioClipPtr& toPlay, const AudioSourcePtr* sourceObj, VolumeCategory volumeCategory) {
  AudioSourcePtr channel;
  // Two kinds of missing are told apart: a null sourceObj means choose a channel here, while a
  // pointer to an empty source means the caller's object cannot play.
  if (sourceObj == nullptr) {
    for (const auto& candidate : sources) {
      if (IsFree(*candidate)) {
        channel = candidate;
        break;
      }
    }
    if (!channel) {
      // Dropped, not queued and not stolen: a click must never cut off a clue.
      Log::Warning("No available audio sources.");
      return;
    }
  } else {
    channel = *sourceObj;
    if (!channel) {
      Log::Error("The object given to play {0} cannot play audio: it has no audio source",
                 toPlay ? toPlay->Name() : std::string("(no clip)"));
      return;
    }
  }
  // A supplied source that is still playing keeps its clip, and the new request is dropped.
  if (channel->IsPlaying()) return;
  if (!toPlay) {
    Log::Warning("AudioManager was asked to play no clip on {0}", channel->Name());
    return;
  }

  channel->SetClip(toPlay);
  if (volumeCategory == VolumeCategory::Music) {
    channel->SetVolume(MusicLevel());
    // Remembers the channel so that later music volume changes reach it. The weak pointer does not
    // keep a caller's source alive, and assigning replaces a stale entry left at the same address.
    _musicLevelEffects.insert_or_assign(channel.get(), std::weak_ptr<Engine::AudioSource>(channel));
  } else {
    channel->SetVolume(EffectsLevel());
    // The channel may have played at music level before, and a leftover mark would make it follow
    // the wrong volume.
    _musicLevelEffects.erase(channel.get());
  }
  channel->SetLoop(false);
  channel->Play();
}

void AudioManager::CancelClip(const AudioClipPtr& toPlay) {
  if (!toPlay) return;
  for (const auto& channel : sources) {
    const auto state = channel->Snapshot();
    // Stops the first match only, so a clip sounding on two channels needs two calls. The clip
    // stays set, but a stopped channel counts as free anyway.
    if (state.Clip == toPlay && state.Playing && state.Time < state.Clip->Length()) {
      channel->Stop();
      return;
    }
  }
}

// ---- music ----

void AudioManager::PlayMusicAt(const AudioClipPtr& music, float startTime, float loopInTime, float loopOutTime,
                               bool allowOverlay) {
  if (!music) {
    Log::Warning("AudioManager was asked to play no music");
    return;
  }
  const float length = ClipLength(music);
  // The limits are repaired in this order. For a clip of 60 s, loop points 10 and 0 become 10 and
  // 60, while 70 and 80 become 0 and 60.
  if (loopInTime > loopOutTime) loopOutTime = length;
  if (loopOutTime > length) loopOutTime = length;
  startTime = std::max(startTime, 0.0f);
  // A start beyond the end goes back to the beginning, not to the end.
  if (startTime > length) startTime = 0.0f;
  loopInTime = std::max(loopInTime, 0.0f);
  if (loopInTime > length) loopInTime = 0.0f;
  // A loop-out point that is not after the loop-in point would jump back on every frame and
  // freeze the music in place; such a request loops the clip to its end instead.
  if (loopOutTime <= loopInTime) loopOutTime = length;

  MusicSource* chosen = nullptr;
  for (auto& channel : musicSources) {
    const auto state = channel.source->Snapshot();
    if (!allowOverlay && state.Clip == music && state.Playing) {
      // The same music is already playing, so its fade-out is called off and it plays on from
      // where it is; the new start and loop points are not applied.
      channel.ending = false;
      return;
    }
    if (chosen == nullptr && (!state.Clip || !state.Playing || state.Time >= state.Clip->Length())) {
      chosen = &channel;
      // With overlay the first free channel settles it. Without, the search goes on, since a later
      // channel may already be playing this music.
      if (allowOverlay) break;
    }
  }
  if (chosen == nullptr) {
    Log::Warning("No available music sources.");
    return;
  }
  Engine::AudioSource& source = *chosen->source;
  if (source.IsPlaying()) return;

  source.SetClip(music);
  source.SetVolume(MusicLevel());
  chosen->loopInTime = loopInTime;
  chosen->loopOutTime = loopOutTime;
  // Lets Update keep looping the music while it fades out, so a long fade near the loop-out point
  // does not run into the end.
  chosen->loopWhileFading = true;
  chosen->ending = false;
  // Once a channel loops whole clips it keeps doing so; a real loop-out point jumps back first.
  source.SetLoop(std::fabs(loopOutTime - length) < SmallestPositive || source.Loop());
  // The position belongs to the new clip, so it is set after SetClip, and before Play so that
  // nothing of the old position is heard.
  source.SetTime(startTime);
  source.Play();
}

void AudioManager::StopMusicChannels(const AudioClipPtr* music, float fadeOut) {
  for (auto& channel : musicSources) {
    const auto state = channel.source->Snapshot();
    if (!state.Clip || !state.Playing) continue;
    // A null music pointer matches every playing channel.
    if (music != nullptr && state.Clip != *music) continue;
    channel.ending = true;
    channel.fadeOutTime = fadeOut;
    // A fade of zero or less cuts the music off now; a longer one is carried out by Update.
    if (fadeOut < SmallestPositive) Silence(*channel.source);
  }
}

void AudioManager::StartMusicFade(float targetVolume, float fadeTime) {
  // Only notes the goal, without the master volume, which Update multiplies in; no channel changes
  // until the next frame.
  _musicFadeTargetVolume = targetVolume;
  _musicFadeTime = fadeTime;
}

float AudioManager::MusicPosition(const AudioClipPtr& music) const {
  if (!music) return 0.0f;
  for (const auto& channel : musicSources) {
    const auto state = channel.source->Snapshot();
    // The first channel playing the clip answers when overlays run. A result of 0 can mean either
    // not playing or right at the start.
    if (state.Clip == music && state.Playing) return static_cast<float>(state.Time);
  }
  return 0.0f;
}

void AudioManager::Update(float deltaTime) {
  // The shared fade is one span of time: it runs down once per frame, whatever number of
  // channels it moves, so it lasts as long as asked and every channel arrives together.
  const bool fading = _musicFadeTime > 0.0f;
  // Worked out before the loop and stored after it, so each channel sees the same remaining time.
  const float fadeLeft = _musicFadeTime - deltaTime;
  const float fadeTarget = _musicFadeTargetVolume * _masterVolume;

  for (auto& channel : musicSources) {
    Engine::AudioSource& source = *channel.source;
    const auto state = source.Snapshot();
    if (!state.Clip || !state.Playing) continue;
    const float length = ClipLength(state.Clip);
    auto position = static_cast<float>(state.Time);

    // With loop points 10 and 40, a position of 40.02 goes back to exactly 10; the overshoot is
    // not carried over. The local position changes too, or the end test below would use the old
    // one.
    if (position >= channel.loopOutTime && (channel.loopWhileFading || !channel.ending)) {
      Log::Info("Looping clip from {0} to {1} with loop out {2}", position, channel.loopInTime, channel.loopOutTime);
      source.SetTime(channel.loopInTime);
      position = channel.loopInTime;
    }

    if (channel.ending) {
      if (position >= length) {
        Silence(source);
        continue;
      }
      channel.fadeOutTime -= deltaTime;
      // From volume 0.8 with 1 s to fade and frames of 0.25 s, the steps are 0.6, 0.4 and 0.2, and
      // then the channel is silenced.
      if (channel.fadeOutTime <= 0.0f) {
        Silence(source);
      } else {
        // Scaling by left/(left + dt) every frame multiplies out to a straight line to 0.
        source.SetVolume(state.Volume * channel.fadeOutTime / (channel.fadeOutTime + deltaTime));
      }
    } else if (fading) {
      if (fadeLeft <= 0.0f) {
        // The last step sets the target itself, so rounding from earlier frames does not remain.
        source.SetVolume(fadeTarget);
      } else {
        // From 0.2 to 1.0 in 1 s with frames of 0.25 s: 0.2 + 0.8 * 0.25 / 1 = 0.4, then 0.4 + 0.6
        // * 0.25 / 0.75 = 0.6, and so on in equal steps. Channels that are ending keep their own
        // fade and do not come here.
        source.SetVolume(state.Volume + (fadeTarget - state.Volume) * deltaTime / (fadeLeft + deltaTime));
      }
    }
  }
  // May end slightly below 0, which counts as finished.
  if (fading) _musicFadeTime = fadeLeft;
}

bool AudioManager::NeedsFrames() const {
  // A fade counts even with no music playing, so that its time still runs out.
  if (_musicFadeTime > 0.0f) return true;
  for (const auto& channel : musicSources) {
    if (channel.source->IsPlaying()) return true;
  }
  return false;
}

void AudioManager::InstallFrameStep(Engine::Application& app) {
  // A second handler would run Update twice per frame and make fades finish in half the time.
  if (!app.InstallOnce("Quorvane.AudioManager")) return;
  // Shared, not captured by value: the loop may call a copy of the handler.
  auto busy = std::make_shared<bool>(false);
  app.AddPhaseHandler(Engine::FramePhase::Update, [&app, busy] {
    AudioManager* manager = State().Instance.get();  // never made here: only a manager in use steps
    bool needed = false;
    if (manager != nullptr) {
      manager->Update(app.DeltaTime());
      needed = manager->NeedsFrames();
    }
    // Acts only on a change, so each AddBusy is matched by one RemoveBusy. With no manager needed
    // is false, which also releases the app.
    if (needed != *busy) {
      if (needed) app.AddBusy();
      else app.RemoveBusy();
      *busy = needed;
    }
  });
}

// ---- statics ----

void AudioManager::SetMasterVolume(float newVolume) {
  // The first call creates the manager; after its destruction Instance gives null and the setters
  // do nothing.
  if (auto* m = Instance()) m->MasterVolume(newVolume);
}
// The getters create the manager too, so they report the volumes from the settings, and 0 once it
// is gone.
float AudioManager::GetMasterVolume() {
  auto* m = Instance();
  return m != nullptr ? m->_masterVolume : 0.0f;
}
void AudioManager::SetMusicVolume(float newVolume) {
  if (auto* m = Instance()) m->MusicVolume(newVolume);
}
float AudioManager::GetMusicVolume() {
  auto* m = Instance();
  return m != nullptr ? m->_musicVolume : 0.0f;
}
void AudioManager::SetSoundEffectVolume(float newVolume) {
  if (auto* m = Instance()) m->SoundVolume(newVolume);
}
float AudioManager::GetSoundEffectVolume() {
  auto* m = Instance();
  return m != nullptr ? m->_sfxVolume : 0.0f;
}

void AudioManager::PlaySFX(const AudioClipPtr& toPlay, VolumeCategory volumeCategory) {
  if (auto* m = Instance()) m->PlayClip(toPlay, nullptr, volumeCategory);
}
void AudioManager::PlaySFX(const AudioClipPtr& toPlay, const AudioSourcePtr& sourceObj, VolumeCategory volumeCategory) {
  // The address is not null even when sourceObj is empty, which is how PlayClip knows to report an
  // error instead of choosing a channel.
  if (auto* m = Instance()) m->PlayClip(toPlay, &sourceObj, volumeCategory);
}
void AudioManager::CancelSFX(const AudioClipPtr& toPlay) {
  if (auto* m = Instance()) m->CancelClip(toPlay);
}

void AudioManager::PlayMusic(const AudioClipPtr& music, float loopIn, float loopOut, bool allowOverlay) {
  // Starts at the loop-in point, so anything before it in the clip is not heard; ResumeMusic can
  // start elsewhere.
  ResumeMusic(music, loopIn, loopIn, loopOut, allowOverlay);
}
void AudioManager::ResumeMusic(const AudioClipPtr& music, float startPos, float loopIn, float loopOut,
                               bool allowOverlay) {
  if (auto* m = Instance()) m->PlayMusicAt(music, startPos, loopIn, loopOut, allowOverlay);
}
void AudioManager::StopMusic(const AudioClipPtr& music, float fadeOut) {
  // An empty clip passed here stops nothing, since channels without a clip are skipped; the
  // overload without a clip stops them all.
  if (auto* m = Instance()) m->StopMusicChannels(&music, fadeOut);
}
void AudioManager::StopMusic(float fadeOut) {
  if (auto* m = Instance()) m->StopMusicChannels(nullptr, fadeOut);
}
void AudioManager::FadeMusic(float targetVolume, float fadeTime) {
  if (auto* m = Instance()) m->StartMusicFade(targetVolume, fadeTime);
}
float AudioManager::GetMusicPos(const AudioClipPtr& music) {
  auto* m = Instance();
  return m != nullptr ? m->MusicPosition(music) : 0.0f;
}

}  // namespace Quorvane
