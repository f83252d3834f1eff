/*
 * Pins down how the audio manager hands out its effect and music channels, mixes volumes, clamps
 * and loops music, and fades it. Cases act through the static calls, then look at the manager's
 * channels and at the virtual output's list of sounds and events. Time moves only through the
 * fixture's Frames, which steps the manager before the output; 64 frames make one second. The
 * expected level of a channel is the master volume times its category's volume, scaled by any
 * fade. Channel numbers in the checks rely on the first free channel being taken, so the order of
 * the play calls matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "core/AppSettings.h"
#include "tests/audio/AudioFixture.h"

namespace Quorvane::AudioTest {
namespace {

using Engine::AudioClipPtr;
using Engine::AudioEventKind;
using Engine::CaptureLogSink;
using Engine::LogLevel;
using Category = AudioManager::VolumeCategory;

// Adds nothing to the fixture but a suite name of its own. There is no app here, so no routines
// run.
class AudioManagerTest : public AudioFixture {};

// ---- life cycle ----

TEST_F(AudioManagerTest, MadeOnFirstUseWithTheSettingsVolumesAndNamedChannels) {
  // These must be set before the first Instance() call, because the manager takes its volumes from
  // the settings when it is made. The helper Manager() is avoided here, as it would overwrite
  // them.
  AppSettings::Instance()->SetMasterVolume(0.5f);
  AppSettings::Instance()->SetMusicVolume(0.4f);
  AppSettings::Instance()->SetSoundEffectVolume(0.3f);

  AudioManager* manager = AudioManager::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(AudioManager::Instance(), manager);
  EXPECT_FLOAT_EQ(AudioManager::GetMasterVolume(), 0.5f);
  EXPECT_FLOAT_EQ(AudioManager::GetMusicVolume(), 0.4f);
  EXPECT_FLOAT_EQ(AudioManager::GetSoundEffectVolume(), 0.3f);
  for (int i = 0; i < AudioManager::SFX_CHANNELS; ++i) {
    EXPECT_EQ(manager->EffectChannel(i)->Name(), "SFX Source " + std::to_string(i));
    // Master 0.5 times effects 0.3. Channels carry their level before they have played anything.
    EXPECT_NEAR(manager->EffectChannel(i)->Volume(), 0.15f, 1e-6);
  }
  for (int i = 0; i < AudioManager::MUSIC_SOURCES; ++i) {
    const auto& music = manager->MusicChannel(i);
    EXPECT_EQ(music.source->Name(), "Music Source " + std::to_string(i));
    EXPECT_FALSE(music.ending);
    EXPECT_FALSE(music.loopWhileFading);
  }
  // 32 effect channels and 4 music channels, all made on the bound output.
  EXPECT_EQ(_audio.GetMixer().SourceCount(), 36u);
}

TEST_F(AudioManagerTest, NoNewManagerAfterQuittingAndStaticsDoNothing) {
  ASSERT_NE(AudioManager::Instance(), nullptr);
  // From here on Instance() returns null instead of making a new manager. The calls below must
  // cope with that, and Frames then moves only the output.
  AudioManager::DestroyInstance();
  EXPECT_TRUE(AudioManager::IsApplicationQuitting());
  EXPECT_EQ(AudioManager::Instance(), nullptr);
  EXPECT_EQ(_audio.GetMixer().SourceCount(), 0u);

  auto clip = Tone("late", 1.0);
  AudioManager::PlaySFX(clip, Category::Effects);
  AudioManager::PlayMusic(clip, 0.0f, 1.0f, false);
  AudioManager::SetMusicVolume(0.9f);
  Frames(2);
  EXPECT_TRUE(Playing().empty());
  EXPECT_EQ(AudioManager::GetMusicVolume(), 0.0f);
  EXPECT_EQ(AudioManager::GetMusicPos(clip), 0.0f);
}

TEST_F(AudioManagerTest, WithoutABoundOutputItStillPlaysOnAPrivateOne) {
  // The output is unbound before Manager() makes the manager, so the manager has to find its own
  // and warns about it.
  AudioManager::SetAudioSystem(nullptr);
  CaptureLogSink log;
  AudioManager& manager = Manager();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no audio system"));
  auto clip = Tone("quiet", 1.0);
  AudioManager::PlaySFX(clip, Category::Effects);
  EXPECT_TRUE(manager.EffectChannel(0)->IsPlaying());
  EXPECT_TRUE(Playing().empty());  // not on the bound test output
}

// ---- effects ----

TEST_F(AudioManagerTest, TheThirtyThirdEffectIsDroppedAndTheOthersPlayOn) {
  AudioManager& manager = Manager();
  std::vector<AudioClipPtr> clips;
  for (int i = 0; i < 32; ++i) {
    // Clip 5 lasts 0.25 s, or 16 frames, and the others 4 s. Channel 5 is therefore the first and
    // only one to come free during the case.
    clips.push_back(Tone("fx" + std::to_string(i), i == 5 ? 0.25 : 4.0));
    AudioManager::PlaySFX(clips.back(), Category::Effects);
  }
  Frames(1);
  EXPECT_EQ(Playing().size(), 32u);

  CaptureLogSink log;
  auto extra = Tone("extra", 1.0);
  AudioManager::PlaySFX(extra, Category::Effects);
  EXPECT_EQ(log.Count("No available audio sources."), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "No available audio sources."));
  Frames(1);
  EXPECT_EQ(Playing().size(), 32u);
  EXPECT_FALSE(IsSounding("extra"));

  // Once channel 5's short clip has ended, the next effect takes that channel; the rest are untouched.
  Frames(16);
  ASSERT_FALSE(IsSounding("fx5"));
  AudioManager::PlaySFX(extra, Category::Effects);
  // The new effect lands on the freed channel and the count is back at 32, so no running effect
  // was cut short to make room.
  EXPECT_EQ(manager.EffectChannel(5)->Clip(), extra);
  EXPECT_TRUE(IsSounding("extra"));
  EXPECT_EQ(Playing().size(), 32u);
  EXPECT_EQ(Events(AudioEventKind::Stop).size(), 1u);  // only fx5, at its end
}

TEST_F(AudioManagerTest, EffectsPlayOnceFromTheStart) {
  AudioManager& manager = Manager();
  auto clip = Tone("once", 0.5);
  AudioManager::PlaySFX(clip, Category::Effects);
  const auto& channel = manager.EffectChannel(0);
  EXPECT_DOUBLE_EQ(channel->Time(), 0.0);
  // 0.5 s is 32 frames: after 31 the clip still plays, and two more take it past its end. The
  // absence of loop events shows that it did not start over.
  Frames(31);
  EXPECT_TRUE(channel->IsPlaying());
  Frames(2);
  EXPECT_FALSE(channel->IsPlaying());
  EXPECT_TRUE(Events(AudioEventKind::Loop).empty());
}

TEST_F(AudioManagerTest, AGivenChannelPlaysUnlessItIsMissingOrBusy) {
  AudioManager& manager = Manager(0.5f, 1.0f, 0.5f);
  auto own = _audio.CreateSource("Caller Channel");
  auto first = Tone("first", 2.0);
  auto second = Tone("second", 2.0);

  AudioManager::PlaySFX(first, own, Category::Effects);
  EXPECT_EQ(own->Clip(), first);
  EXPECT_TRUE(own->IsPlaying());
  // The caller's own channel gets the same mix as the manager's: master 0.5 times effects 0.5.
  EXPECT_NEAR(own->Volume(), 0.25f, 1e-6);
  EXPECT_FALSE(manager.EffectChannel(0)->IsPlaying());

  Frames(8);
  AudioManager::PlaySFX(second, own, Category::Effects);  // busy: dropped without a word
  EXPECT_EQ(own->Clip(), first);
  // 8 frames are 0.125 s. A position of 0 here would mean that the second request had restarted
  // the channel.
  EXPECT_NEAR(own->Time(), 0.125, 1e-9);

  CaptureLogSink log;
  // A null channel is an error and the sound is dropped; it does not fall back to one of the
  // manager's free channels.
  AudioManager::PlaySFX(second, Engine::AudioSourcePtr(), Category::Effects);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("cannot play audio"));
  EXPECT_FALSE(IsSounding("second"));
}

TEST_F(AudioManagerTest, CancelStopsOnlyTheFirstChannelPlayingTheClip) {
  AudioManager& manager = Manager();
  auto clip = Tone("twice", 3.0);
  auto other = Tone("other", 3.0);
  // Played first so that it holds channel 0, which puts the two copies of the clip on channels 1
  // and 2.
  AudioManager::PlaySFX(other, Category::Effects);
  AudioManager::PlaySFX(clip, Category::Effects);
  AudioManager::PlaySFX(clip, Category::Effects);
  Frames(4);
  AudioManager::CancelSFX(clip);
  EXPECT_FALSE(manager.EffectChannel(1)->IsPlaying());
  EXPECT_TRUE(manager.EffectChannel(2)->IsPlaying());
  EXPECT_TRUE(manager.EffectChannel(0)->IsPlaying());
  EXPECT_EQ(CountSounding("twice"), 1);
  // One call stops one copy, so a caller that started a clip twice has to cancel it twice.
  AudioManager::CancelSFX(clip);
  EXPECT_EQ(CountSounding("twice"), 0);
  EXPECT_TRUE(IsSounding("other"));
}

TEST_F(AudioManagerTest, EffectsInTheMusicCategoryFollowTheMusicVolume) {
  // Uneven volumes make each product distinct: music effects play at 0.5 * 0.8 = 0.4 and plain
  // effects at 0.5 * 0.6 = 0.3. A mixed-up category would show at once.
  AudioManager& manager = Manager(0.5f, 0.8f, 0.6f);
  auto song = Tone("jingle", 0.25);
  auto click = Tone("click", 1.0);
  AudioManager::PlaySFX(song, Category::Music);
  AudioManager::PlaySFX(click, Category::Effects);
  const auto& musicLevel = manager.EffectChannel(0);
  const auto& effectLevel = manager.EffectChannel(1);
  EXPECT_NEAR(musicLevel->Volume(), 0.4f, 1e-6);
  EXPECT_NEAR(effectLevel->Volume(), 0.3f, 1e-6);
  EXPECT_TRUE(manager.IsMusicLevelEffect(musicLevel));

  AudioManager::SetMusicVolume(0.2f);
  EXPECT_NEAR(musicLevel->Volume(), 0.1f, 1e-6);
  EXPECT_NEAR(effectLevel->Volume(), 0.3f, 1e-6);
  AudioManager::SetSoundEffectVolume(1.0f);
  EXPECT_NEAR(musicLevel->Volume(), 0.1f, 1e-6);
  EXPECT_NEAR(effectLevel->Volume(), 0.5f, 1e-6);
  AudioManager::SetMasterVolume(1.0f);
  EXPECT_NEAR(musicLevel->Volume(), 0.2f, 1e-6);
  EXPECT_NEAR(effectLevel->Volume(), 1.0f, 1e-6);

  // The jingle ends; the next effect lands on the same channel and is an effect again.
  Frames(17);
  // The jingle lasts 16 frames and 17 have run, while the click on channel 1 plays on. Channel 0
  // is thus the first free one for the next effect.
  ASSERT_FALSE(musicLevel->IsPlaying());
  AudioManager::PlaySFX(click, Category::Effects);
  EXPECT_TRUE(musicLevel->IsPlaying());
  // The music mark belongs to the sound, not to the channel. If it stayed after reuse, the music
  // volume of 0.1 set below would pull this effect down from 0.7.
  EXPECT_FALSE(manager.IsMusicLevelEffect(musicLevel));
  AudioManager::SetSoundEffectVolume(0.7f);
  AudioManager::SetMusicVolume(0.1f);
  EXPECT_NEAR(musicLevel->Volume(), 0.7f, 1e-6);
}

TEST_F(AudioManagerTest, ACallersChannelInTheMusicCategoryIsForgottenWhenItGoes) {
  AudioManager& manager = Manager(1.0f, 0.5f, 1.0f);
  auto own = _audio.CreateSource("Sound Board Pad");
  AudioManager::PlaySFX(Tone("pad", 1.0), own, Category::Music);
  EXPECT_TRUE(manager.IsMusicLevelEffect(own));
  AudioManager::SetMusicVolume(0.25f);
  EXPECT_NEAR(own->Volume(), 0.25f, 1e-6);
  // This has to be the last owner of the channel. If the manager kept an owning pointer for its
  // music mark, the count below would be 37 instead of 36.
  own.reset();
  AudioManager::SetMusicVolume(0.75f);  // must not touch the gone channel
  EXPECT_EQ(_audio.GetMixer().SourceCount(), 36u);
}

// ---- music: choosing channels ----

TEST_F(AudioManagerTest, PlayingTheSameMusicWithoutOverlayKeepsItGoing) {
  AudioManager& manager = Manager();
  auto song = Tone("theme", 8.0);
  AudioManager::PlayMusic(song, 0.0f, 8.0f, false);
  Frames(64);
  AudioManager::PlayMusic(song, 0.0f, 8.0f, false);
  EXPECT_EQ(CountSounding("theme"), 1);
  // One second has passed since the first call, so a position of 1.0 shows that the second call
  // did not restart the piece.
  EXPECT_NEAR(AudioManager::GetMusicPos(song), 1.0f, 1e-4);
  EXPECT_EQ(Events(AudioEventKind::Start).size(), 1u);
  EXPECT_FALSE(manager.MusicChannel(1).source->Clip());
}

TEST_F(AudioManagerTest, PlayingMusicThatIsFadingOutRescuesItAtItsPresentLevel) {
  AudioManager& manager = Manager(1.0f, 0.8f);
  auto song = Tone("theme", 8.0);
  AudioManager::PlayMusic(song, 0.0f, 8.0f, false);
  AudioManager::StopMusic(song, 2.0f);
  Frames(64);  // half way down
  const auto& channel = manager.MusicChannel(0);
  ASSERT_TRUE(channel.ending);
  // The 2 s fade takes 128 frames, so after 64 the level is half of 0.8.
  EXPECT_NEAR(channel.source->Volume(), 0.4f, 1e-4);

  AudioManager::PlayMusic(song, 0.0f, 8.0f, false);
  EXPECT_FALSE(channel.ending);
  // The fade had 64 frames left, so 192 would have finished it. The level stays at the 0.4 it had
  // when rescued and does not climb back to 0.8; the position, 256 frames or 4 s, shows unbroken
  // play.
  Frames(192);  // well past where the fade-out would have ended
  EXPECT_TRUE(IsSounding("theme"));
  EXPECT_NEAR(channel.source->Volume(), 0.4f, 1e-4);
  EXPECT_NEAR(AudioManager::GetMusicPos(song), 4.0f, 1e-3);
}

TEST_F(AudioManagerTest, OverlayPlaysTheSameMusicTwiceAndTheFifthFindsNoChannel) {
  AudioManager& manager = Manager();
  auto song = Tone("theme", 8.0);
  AudioManager::PlayMusic(song, 0.0f, 8.0f, true);
  Frames(32);
  AudioManager::PlayMusic(song, 0.0f, 8.0f, true);
  EXPECT_EQ(CountSounding("theme"), 2);
  EXPECT_NEAR(manager.MusicChannel(0).source->Time(), 0.5, 1e-6);
  EXPECT_NEAR(manager.MusicChannel(1).source->Time(), 0.0, 1e-6);

  // With the two copies of the theme on channels 0 and 1, these take the last two music channels,
  // and the next request finds none.
  AudioManager::PlayMusic(Tone("b", 8.0), 0.0f, 8.0f, true);
  AudioManager::PlayMusic(Tone("c", 8.0), 0.0f, 8.0f, true);
  CaptureLogSink log;
  AudioManager::PlayMusic(Tone("d", 8.0), 0.0f, 8.0f, true);
  EXPECT_EQ(log.Count("No available music sources."), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "No available music sources."));
  EXPECT_FALSE(IsSounding("d"));
  EXPECT_EQ(Playing().size(), 4u);
}

TEST_F(AudioManagerTest, WithoutOverlayAPlayingCopyOnALaterChannelIsStillFound) {
  Manager();
  auto first = Tone("first", 8.0);
  auto song = Tone("theme", 8.0);
  AudioManager::PlayMusic(first, 0.0f, 8.0f, false);
  AudioManager::PlayMusic(song, 0.0f, 8.0f, false);
  AudioManager::StopMusic(first, 0.0f);  // channel 0 is free again, the theme is on channel 1
  // Every channel has to be searched for the clip before a free one is taken. Stopping at the free
  // channel 0 would start a second copy beside the one on channel 1.
  AudioManager::PlayMusic(song, 0.0f, 8.0f, false);
  EXPECT_EQ(CountSounding("theme"), 1);
  EXPECT_FALSE(AudioManager::Instance()->MusicChannel(0).source->Clip());
}

// ---- music: clamping and loop points ----

struct ClampCase {
  const char* Name;
  // Times are in seconds, for a clip of 4 s.
  float Start, LoopIn, LoopOut;
  float ExpectStart, ExpectLoopIn, ExpectLoopOut;
  // True for the cases whose loop-out ends up at the clip's end, where the source loops by itself
  // instead of the manager jumping back.
  bool WholeClipLoop;
};

TEST_F(AudioManagerTest, RequestTimesAreClampedToTheClip) {
  // The loop-in is clamped before the loop-out is compared with it. For -1 up to 0, the loop-in
  // first becomes 0; the loop-out of 0 is then not after it and moves to the end, 4. Compared with
  // the raw -1, it would have been left at 0.
  const ClampCase cases[] = {
      {"inside", 1.0f, 0.5f, 3.0f, 1.0f, 0.5f, 3.0f, false},
      {"start beyond the clip", 9.0f, 0.5f, 3.0f, 0.0f, 0.5f, 3.0f, false},
      {"negative start", -2.0f, 0.5f, 3.0f, 0.0f, 0.5f, 3.0f, false},
      {"negative loop-in", 1.0f, -1.0f, 3.0f, 1.0f, 0.0f, 3.0f, false},
      {"loop-in beyond the clip", 1.0f, 7.0f, 9.0f, 1.0f, 0.0f, 4.0f, true},
      {"loop-out beyond the clip", 1.0f, 0.5f, 10.0f, 1.0f, 0.5f, 4.0f, true},
      {"loop-out below loop-in", 1.0f, 2.0f, 1.0f, 1.0f, 2.0f, 4.0f, true},
      {"loop-out equal to loop-in", 1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 4.0f, true},
      {"negative loop-in up to loop-out 0", 1.0f, -1.0f, 0.0f, 1.0f, 0.0f, 4.0f, true},
      {"loop-out at the end", 0.0f, 0.0f, 4.0f, 0.0f, 0.0f, 4.0f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case needs a new manager, because a channel that has looped a whole clip keeps its Loop
    // flag and would spoil the check of a later case.
    AudioManager::ResetForTesting();
    AudioManager& manager = Manager();
    auto song = Tone("song", 4.0);
    AudioManager::ResumeMusic(song, c.Start, c.LoopIn, c.LoopOut, false);
    const auto& channel = manager.MusicChannel(0);
    EXPECT_NEAR(AudioManager::GetMusicPos(song), c.ExpectStart, 1e-6);
    EXPECT_FLOAT_EQ(channel.loopInTime, c.ExpectLoopIn);
    EXPECT_FLOAT_EQ(channel.loopOutTime, c.ExpectLoopOut);
    EXPECT_EQ(channel.source->Loop(), c.WholeClipLoop);
    EXPECT_TRUE(channel.loopWhileFading);
    AudioManager::StopMusic(0.0f);
  }
}

TEST_F(AudioManagerTest, PlayMusicStartsAtTheLoopIn) {
  Manager();
  auto song = Tone("song", 4.0);
  // PlayMusic takes no start time and begins at the loop-in; ResumeMusic is the call that takes
  // both.
  AudioManager::PlayMusic(song, 1.5f, 3.0f, false);
  EXPECT_NEAR(AudioManager::GetMusicPos(song), 1.5f, 1e-6);
  Frames(32);
  EXPECT_NEAR(AudioManager::GetMusicPos(song), 2.0f, 1e-6);
}

TEST_F(AudioManagerTest, ALoopOutThatIsNotAfterTheLoopInLoopsTheWholeClip) {
  Manager();
  auto song = Tone("song", 2.0);
  CaptureLogSink log;
  AudioManager::PlayMusic(song, 0.0f, 0.0f, false);
  Frames(64);
  EXPECT_NEAR(AudioManager::GetMusicPos(song), 1.0f, 1e-4);  // moving, not held at the start
  EXPECT_EQ(log.Count("Looping clip"), 0);
  // 160 frames in all are 2.5 s, which on a clip of 2 s is 0.5 into the second round.
  Frames(96);
  EXPECT_TRUE(IsSounding("song"));
  EXPECT_NEAR(AudioManager::GetMusicPos(song), 0.5f, 1e-3);
  EXPECT_TRUE(AudioManager::Instance()->MusicChannel(0).source->Loop());
}

TEST_F(AudioManagerTest, MusicJumpsBackAtTheLoopOutPoint) {
  Manager();
  auto song = Tone("song", 4.0);
  CaptureLogSink log;
  AudioManager::PlayMusic(song, 1.0f, 2.0f, false);
  float highest = 0.0f;
  for (int frame = 0; frame < 200; ++frame) {
    Frames(1);
    highest = std::max(highest, AudioManager::GetMusicPos(song));
  }
  // Three jumps in 200 frames: every 64 frames, each from the loop-out point back to the loop-in.
  const auto seeks = Events(AudioEventKind::Seek);
  // The loop from 1 to 2 lasts 64 frames, and the start itself is recorded as a seek too.
  ASSERT_GE(seeks.size(), 4u);  // the start position, then the jumps
  int jumps = 0;
  for (const auto& e : seeks) {
    // The start position also seeks to 1.0, so the origin decides: a jump comes from the loop-out
    // or just past it.
    if (e.From >= 2.0 - 1e-6 && std::abs(e.To - 1.0) < 1e-6) ++jumps;
  }
  EXPECT_EQ(jumps, 3);
  EXPECT_EQ(log.Count("Looping clip from 2 to 1 with loop out 2"), 3);
  // The manager steps before the output moves, so the music can run past the loop-out by up to a
  // frame before the next step sees it.
  EXPECT_LE(highest, 2.0f + Frame + 1e-4f);
  // Loop events come from a source looping a whole clip by itself. Jumps between loop points are
  // seeks and leave the source's Loop flag off.
  EXPECT_TRUE(Events(AudioEventKind::Loop).empty());
  EXPECT_FALSE(AudioManager::Instance()->MusicChannel(0).source->Loop());
}

TEST_F(AudioManagerTest, AWholeClipLoopRunsOnPastTheEnd) {
  Manager();
  auto song = Tone("song", 1.0);
  AudioManager::PlayMusic(song, 0.0f, 1.0f, false);
  // 1.5 s on a clip of 1 s: the source wraps once and stands at 0.5.
  Frames(96);
  EXPECT_TRUE(IsSounding("song"));
  EXPECT_NEAR(AudioManager::GetMusicPos(song), 0.5f, 1e-4);
  EXPECT_EQ(Events(AudioEventKind::Loop).size(), 1u);
}

TEST_F(AudioManagerTest, AChannelThatOnceLoopedWholeClipsKeepsDoingSo) {
  AudioManager& manager = Manager();
  AudioManager::PlayMusic(Tone("whole", 2.0), 0.0f, 2.0f, false);
  AudioManager::StopMusic(0.0f);
  // On a fresh channel these loop points would leave the Loop flag off. It is on here because
  // channel 0 is reused and starting a piece does not clear the flag.
  AudioManager::PlayMusic(Tone("part", 4.0), 1.0f, 2.0f, false);
  EXPECT_TRUE(manager.MusicChannel(0).source->Loop());
}

TEST_F(AudioManagerTest, MusicPositionIsZeroForMusicThatIsNotPlaying) {
  Manager();
  auto song = Tone("song", 4.0);
  EXPECT_EQ(AudioManager::GetMusicPos(song), 0.0f);
  AudioManager::ResumeMusic(song, 2.5f, 0.0f, 4.0f, false);
  EXPECT_NEAR(AudioManager::GetMusicPos(song), 2.5f, 1e-6);
  EXPECT_EQ(AudioManager::GetMusicPos(Tone("song", 4.0)), 0.0f);  // same name, another clip
  AudioManager::StopMusic(0.0f);
  EXPECT_EQ(AudioManager::GetMusicPos(song), 0.0f);
}

// ---- music: stopping and fading ----

TEST_F(AudioManagerTest, StopMusicWithoutFadeStopsAtOnceAndClearsTheChannel) {
  AudioManager& manager = Manager();
  auto song = Tone("song", 4.0);
  auto other = Tone("other", 4.0);
  AudioManager::PlayMusic(song, 0.0f, 4.0f, false);
  AudioManager::PlayMusic(other, 0.0f, 4.0f, false);
  // No frame runs in this case, so a stop without a fade has to take effect inside the call. The
  // negative fade time below is treated in the same way.
  AudioManager::StopMusic(song, 0.0f);
  EXPECT_FALSE(manager.MusicChannel(0).source->Clip());
  EXPECT_FALSE(manager.MusicChannel(0).source->IsPlaying());
  EXPECT_TRUE(IsSounding("other"));
  AudioManager::StopMusic(-1.0f);
  EXPECT_TRUE(Playing().empty());
}

TEST_F(AudioManagerTest, StopMusicFadesInAStraightLineThenClearsTheChannel) {
  AudioManager& manager = Manager(1.0f, 0.8f);
  auto song = Tone("song", 8.0);
  AudioManager::PlayMusic(song, 0.0f, 8.0f, false);
  AudioManager::StopMusic(2.0f);
  const auto& channel = manager.MusicChannel(0);
  // The fade takes 128 frames, so each 32 remove a quarter: 0.6, then 0.4, then 0.2.
  for (int step = 1; step <= 3; ++step) {
    Frames(32);
    EXPECT_NEAR(channel.source->Volume(), 0.8f * (1.0f - 0.25f * step), 1e-4) << "after " << step * 0.5 << " s";
  }
  Frames(31);
  EXPECT_TRUE(channel.source->IsPlaying());
  // After 127 of 128 frames, 1/128 of the level is left and the source still plays. The channel is
  // cleared only with the last frame.
  EXPECT_NEAR(channel.source->Volume(), 0.8f / 128.0f, 1e-4);
  Frames(1);
  EXPECT_FALSE(channel.source->Clip());
  EXPECT_TRUE(Playing().empty());
  // The channel is free for the next piece, at full level again.
  AudioManager::PlayMusic(song, 0.0f, 8.0f, false);
  // The faded level must not stick to the channel: a new piece starts from master times music
  // volume again.
  EXPECT_NEAR(channel.source->Volume(), 0.8f, 1e-6);
  EXPECT_FALSE(channel.ending);
}

TEST_F(AudioManagerTest, TheLoopOutJumpGoesOnDuringAFadeOut) {
  Manager();
  auto song = Tone("song", 4.0);
  AudioManager::PlayMusic(song, 0.5f, 1.0f, false);
  AudioManager::StopMusic(song, 2.0f);
  CaptureLogSink log;
  Frames(120);
  // The loop from 0.5 to 1.0 lasts 32 frames, so 120 frames hold at least three jumps. Without
  // them the music would have run past the loop-out. The fade ends 8 frames later, at 128.
  EXPECT_GE(log.Count("Looping clip"), 3);
  EXPECT_TRUE(IsSounding("song"));
  EXPECT_LE(AudioManager::GetMusicPos(song), 1.0f + Frame);
  Frames(8);
  EXPECT_FALSE(IsSounding("song"));
}

TEST_F(AudioManagerTest, StopMusicOfOneClipLeavesTheOthers) {
  AudioManager& manager = Manager();
  auto song = Tone("song", 4.0);
  auto other = Tone("other", 4.0);
  AudioManager::PlayMusic(song, 0.0f, 4.0f, true);
  AudioManager::PlayMusic(other, 0.0f, 4.0f, true);
  AudioManager::PlayMusic(song, 0.0f, 4.0f, true);
  // Reaches both copies, on channels 0 and 2, whereas cancelling an effect stops just the first
  // copy found.
  AudioManager::StopMusic(song, 1.0f);
  EXPECT_TRUE(manager.MusicChannel(0).ending);
  EXPECT_FALSE(manager.MusicChannel(1).ending);
  EXPECT_TRUE(manager.MusicChannel(2).ending);
  Frames(64);
  EXPECT_EQ(CountSounding("song"), 0);
  EXPECT_TRUE(IsSounding("other"));
  EXPECT_NEAR(manager.MusicChannel(1).source->Volume(), 1.0f, 1e-6);
}

TEST_F(AudioManagerTest, TheSharedFadeTakesItsTimeHoweverManyChannelsPlay) {
  AudioManager& manager = Manager(1.0f, 0.8f);
  for (const char* name : {"a", "b", "c"}) AudioManager::PlayMusic(Tone(name, 8.0), 0.0f, 8.0f, true);
  AudioManager::FadeMusic(0.0f, 1.0f);
  Frames(32);
  // The time left has to go down once per frame, not once per channel. Taken off three times a
  // frame, the second would be used up after about 21 frames and the channels would already be
  // silent here.
  EXPECT_NEAR(manager.MusicFadeTimeLeft(), 0.5f, 1e-5);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(manager.MusicChannel(i).source->Volume(), 0.4f, 1e-4) << "channel " << i;
  Frames(31);
  for (int i = 0; i < 3; ++i) EXPECT_GT(manager.MusicChannel(i).source->Volume(), 0.0f) << "channel " << i;
  Frames(1);
  // Checked for exact zero: the last step has to land on the target and not merely near it.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(manager.MusicChannel(i).source->Volume(), 0.0f) << "channel " << i;
  EXPECT_EQ(Playing().size(), 3u);  // a fade to silence does not stop the music
}

TEST_F(AudioManagerTest, FadingBackToTheMusicVolumeRestoresTheLoudnessUnderALowMaster) {
  AudioManager& manager = Manager(0.5f, 0.8f);
  AudioManager::PlayMusic(Tone("song", 8.0), 0.0f, 8.0f, false);
  const auto& channel = *manager.MusicChannel(0).source;
  EXPECT_NEAR(channel.Volume(), 0.4f, 1e-6);

  // This is 0.8, without the master volume, and fade targets are on the same scale. The fade must
  // apply the master of 0.5 itself, so fading back to 0.8 ends at a channel level of 0.4, where it
  // began.
  const float before = AudioManager::GetMusicVolume();
  AudioManager::FadeMusic(0.0f, 0.5f);
  Frames(32);
  EXPECT_EQ(channel.Volume(), 0.0f);
  AudioManager::FadeMusic(before, 0.5f);
  Frames(16);
  EXPECT_NEAR(channel.Volume(), 0.2f, 1e-4);
  Frames(16);
  EXPECT_NEAR(channel.Volume(), 0.4f, 1e-5);
  // Another second after the fade shows that the level stays put once the target is reached.
  Frames(64);
  EXPECT_NEAR(channel.Volume(), 0.4f, 1e-5);
}

TEST_F(AudioManagerTest, AFadingChannelIsLeftToItsFadeOutByTheSharedFade) {
  AudioManager& manager = Manager(1.0f, 0.8f);
  auto leaving = Tone("leaving", 8.0);
  AudioManager::PlayMusic(leaving, 0.0f, 8.0f, true);
  AudioManager::PlayMusic(Tone("staying", 8.0), 0.0f, 8.0f, true);
  AudioManager::StopMusic(leaving, 1.0f);
  // Both fades run over the same 64 frames. If the shared one also drove channel 0, its level at
  // half time would not be the plain half of 0.8.
  AudioManager::FadeMusic(0.4f, 1.0f);
  Frames(32);
  EXPECT_NEAR(manager.MusicChannel(0).source->Volume(), 0.4f, 1e-4);  // fade-out: half of 0.8
  EXPECT_NEAR(manager.MusicChannel(1).source->Volume(), 0.6f, 1e-4);  // half way from 0.8 to 0.4
  Frames(32);
  EXPECT_FALSE(IsSounding("leaving"));
  EXPECT_NEAR(manager.MusicChannel(1).source->Volume(), 0.4f, 1e-5);
}

TEST_F(AudioManagerTest, SetMusicVolumeCancelsARunningFade) {
  AudioManager& manager = Manager(0.5f, 1.0f);
  AudioManager::PlayMusic(Tone("a", 8.0), 0.0f, 8.0f, true);
  AudioManager::PlayMusic(Tone("b", 8.0), 0.0f, 8.0f, true);
  AudioManager::FadeMusic(0.0f, 1.0f);
  Frames(16);
  // A quarter of the fade has run, from 0.5 down to 0.375. The check makes sure that there is a
  // running fade to cancel.
  ASSERT_LT(manager.MusicChannel(0).source->Volume(), 0.45f);
  AudioManager::SetMusicVolume(0.6f);
  EXPECT_EQ(manager.MusicFadeTimeLeft(), 0.0f);
  for (int i = 0; i < 2; ++i) EXPECT_NEAR(manager.MusicChannel(i).source->Volume(), 0.3f, 1e-6);
  // Long enough for the cancelled fade to have reached silence, had it gone on behind the new
  // volume.
  Frames(64);
  for (int i = 0; i < 2; ++i) EXPECT_NEAR(manager.MusicChannel(i).source->Volume(), 0.3f, 1e-6);
}

TEST_F(AudioManagerTest, VolumeChangesReachEveryChannelThatHoldsAClip) {
  AudioManager& manager = Manager(1.0f, 0.5f, 0.5f);
  auto song = Tone("song", 8.0);
  AudioManager::PlayMusic(song, 2.0f, 3.0f, false);
  AudioManager::PlaySFX(Tone("fx", 8.0), Category::Effects);
  Frames(10);
  const float position = AudioManager::GetMusicPos(song);
  // Kept as a reading rather than a fixed number, because the point is only that a music channel
  // without a clip is left alone. Such a channel gets its level when a piece starts on it.
  const float idleMusic = manager.MusicChannel(1).source->Volume();
  AudioManager::SetMasterVolume(0.5f);
  EXPECT_NEAR(manager.MusicChannel(0).source->Volume(), 0.25f, 1e-6);
  EXPECT_NEAR(manager.EffectChannel(0)->Volume(), 0.25f, 1e-6);
  EXPECT_NEAR(manager.EffectChannel(1)->Volume(), 0.25f, 1e-6);  // idle effect channels too
  EXPECT_EQ(manager.MusicChannel(1).source->Volume(), idleMusic);  // no clip: untouched
  // Volumes do not move the music.
  EXPECT_EQ(AudioManager::GetMusicPos(song), position);
  EXPECT_FLOAT_EQ(manager.MusicChannel(0).loopOutTime, 3.0f);
}

TEST_F(AudioManagerTest, InstancePropertiesActLikeTheStaticSetters) {
  AudioManager& manager = Manager(1.0f, 1.0f, 1.0f);
  AudioManager::PlayMusic(Tone("song", 8.0), 0.0f, 8.0f, false);
  AudioManager::FadeMusic(0.0f, 1.0f);
  // The instance setter has to cancel the running fade as well; otherwise the next frame would
  // overwrite the new volume.
  manager.MusicVolume(0.5f);
  EXPECT_EQ(manager.MusicFadeTimeLeft(), 0.0f);
  EXPECT_FLOAT_EQ(AudioManager::GetMusicVolume(), 0.5f);
  manager.SoundVolume(0.25f);
  EXPECT_FLOAT_EQ(AudioManager::GetSoundEffectVolume(), 0.25f);
  manager.MasterVolume(0.5f);
  EXPECT_FLOAT_EQ(AudioManager::GetMasterVolume(), 0.5f);
  // Master 0.5 times music 0.5, and on the next line master 0.5 times effects 0.25. The master was
  // set last, so it must be applied to the levels chosen before it.
  EXPECT_NEAR(manager.MusicChannel(0).source->Volume(), 0.25f, 1e-6);
  EXPECT_NEAR(manager.EffectChannel(0)->Volume(), 0.125f, 1e-6);
}

}  // namespace
}  // namespace Quorvane::AudioTest
