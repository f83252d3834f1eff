/*
 * Exercises a sound library from clip choice to playback and loading, against the real manager and
 * a virtual output. Most cases build a library from named sets of constant tones, ask it for
 * sounds, and read the result from the output's event list, the manager's channels or the captured
 * log. Sounds started singly are heard at once, while lists run as routines and need the app's
 * frames to advance. Frames last 1/64 s, so clip lengths turn into exact frame counts. Clip choice
 * draws on the engine's shared random generator, which the fixture seeds before each case. The
 * loading cases feed the loaders bytes, ready clips or files in the case's own data folder.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "audio/AudioLibrary.h"
#include "audio/ClipLoader.h"
#include "engine/base/Json.h"
#include "engine/base/Random.h"
#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "tests/audio/AudioFixture.h"

namespace Quorvane::AudioTest {
namespace {

using Engine::AudioClipPtr;
using Engine::AudioEventKind;
using Engine::CaptureLogSink;
using Engine::LogLevel;
using Engine::Random;
using Category = AudioManager::VolumeCategory;
using SoundInfo = AudioLibrary::SoundInfo;

// The index becomes part of the clip name, so a case can ask for "hum0" or "hum1" on the output,
// which knows clips by name only.
std::vector<AudioClipPtr> Tones(const std::string& prefix, int count, double seconds = 0.5) {
  std::vector<AudioClipPtr> clips;
  for (int i = 0; i < count; ++i) clips.push_back(Tone(prefix + std::to_string(i), seconds));
  return clips;
}

// Compares pointers, not names, so an equal-looking clip from elsewhere gives -1. The cases use
// that -1 to tell a set's clips from the pool's.
int IndexIn(const std::vector<AudioClipPtr>& clips, const AudioClipPtr& clip) {
  for (std::size_t i = 0; i < clips.size(); ++i) {
    if (clips[i] == clip) return static_cast<int>(i);
  }
  return -1;
}

// The app's frame loop on a manual clock: the manager steps at the start of each frame, routines
// run, and the output moves on at the end.
class AudioLibraryTest : public AudioFixture {
 protected:
  // The base comes first because it binds the output that the manager is made on. The manager's
  // step and the output's step are both hooked to the app here, so cases must advance time with
  // SceneFrames; the inherited Frames would step audio without running routines.
  void SetUp() override {
    AudioFixture::SetUp();
    _app = std::make_unique<Engine::Application>();
    _app->SetFrameStep(Frame);
    AudioManager::InstallFrameStep(*_app);
    _app->AddPhaseHandler(Engine::FramePhase::Audio, [this] { _audio.Update(_app->DeltaTime()); });
    Manager();
    Random::Seed(20261223);
  }
  // The app goes first: its audio handler captures this fixture and uses the output, and the base
  // then takes the manager and the output binding apart.
  void TearDown() override {
    _app.reset();
    AudioFixture::TearDown();
  }
  // The object's name is what the library calls itself in its log messages, which is why some
  // cases pass a telling one.
  AudioLibrary& Make(const std::string& name, const std::string& any, std::vector<SoundInfo> sets) {
    return *Engine::Object::Create(name)->AddComponent<AudioLibrary>(any, std::move(sets));
  }
  void SceneFrames(int count) { _app->RunFrames(count); }

  std::unique_ptr<Engine::Application> _app;
};

// ---- choosing a clip ----

TEST_F(AudioLibraryTest, RequestsNeverRepeatASetClipAndGoToThePoolAboutOneInFour) {
  const auto steps = Tones("step", 3);
  const auto any = Tones("any", 2);
  AudioLibrary& library = Make("Marble Sounds", "ANY", {{"STEP", steps}, {"ANY", any}});
  ASSERT_TRUE(library.HasAnySoundPool());

  // With three set clips there are four equally likely outcomes, so the pool and each set clip
  // expect 0.25. Over 4000 requests the standard deviation of such a share is about 0.007, well
  // inside the tolerances.
  const int requests = 4000;
  int fromPool = 0;
  int lastSet = -1, lastPool = -1;
  std::map<int, int> setCounts;
  for (int i = 0; i < requests; ++i) {
    const AudioClipPtr clip = library.SelectClip("STEP");
    ASSERT_TRUE(clip);
    // The last set clip and the last pool clip are remembered apart. A pool clip in between does
    // not clear the set's memory: after step1, any0, the next set clip still may not be step1.
    if (const int s = IndexIn(steps, clip); s >= 0) {
      EXPECT_NE(s, lastSet) << "request " << i;
      lastSet = s;
      ++setCounts[s];
    } else {
      const int p = IndexIn(any, clip);
      ASSERT_GE(p, 0);
      EXPECT_NE(p, lastPool) << "request " << i;
      lastPool = p;
      ++fromPool;
    }
  }
  EXPECT_NEAR(static_cast<double>(fromPool) / requests, 0.25, 0.03);
  for (int s = 0; s < 3; ++s) EXPECT_NEAR(static_cast<double>(setCounts[s]) / requests, 0.25, 0.04) << "clip " << s;
}

// The same seed gives the same choices: the draws are made in this order, from the engine's
// generator, so a recorded game replays its sounds alike.
TEST_F(AudioLibraryTest, ChoicesFollowTheEnginesDrawsInOrder) {
  const auto set = Tones("set", 3);
  const auto pool = Tones("pool", 2);
  AudioLibrary& library = Make("Lib", "POOL", {{"SET", set}, {"POOL", pool}});

  Random::Seed(77);
  std::vector<AudioClipPtr> chosen;
  for (int i = 0; i < 300; ++i) chosen.push_back(library.SelectClip("SET"));

  // Seeding again after the library has made its 300 choices lets the loop below replay the same
  // draws by hand. An extra, missing or reordered draw in the library would shift every later
  // number and break the match.
  Random::Seed(77);
  int lastSet = -1, lastPool = -1;
  for (int i = 0; i < 300; ++i) {
    AudioClipPtr expected;
    // The upper bound is exclusive: 0 to 2 name a set clip and 3, one past the set, means the
    // pool.
    int k = Random::Range(0, 4);
    if (k == 3) {
      // The second draw happens only for a pool choice, so a request uses one or two numbers.
      int j = Random::Range(0, 2);
      if (j == lastPool) j = (j + 1) % 2;
      lastPool = j;
      expected = pool[static_cast<std::size_t>(j)];
    } else {
      // A repeat moves on to the next clip instead of drawing again. With lastSet 2 and k 2 the
      // choice becomes (2 + 1) % 3 = 0, and no extra number is used up.
      if (k == lastSet) k = (k + 1) % 3;
      lastSet = k;
      expected = set[static_cast<std::size_t>(k)];
    }
    ASSERT_EQ(chosen[static_cast<std::size_t>(i)], expected) << "request " << i;
  }
}

// One own clip and the pool make two outcomes, so each expects about 200 of 400. The bound of 140
// lies six standard deviations below that. The own clip may repeat here, since stepping on from it
// leads back to it.
TEST_F(AudioLibraryTest, ASetWithOneClipGivesThatClipOrAPoolClip) {
  const auto only = Tone("only", 0.5);
  const auto pool = Tones("pool", 2);
  AudioLibrary& library = Make("Lib", "POOL", {{"ONE", {only}}, {"POOL", pool}});
  int own = 0, fromPool = 0;
  for (int i = 0; i < 400; ++i) {
    const auto clip = library.SelectClip("ONE");
    if (clip == only) ++own;
    else if (IndexIn(pool, clip) >= 0) ++fromPool;
    else ADD_FAILURE() << "a clip from nowhere";
  }
  EXPECT_GT(own, 140);
  EXPECT_GT(fromPool, 140);
  EXPECT_EQ(own + fromPool, 400);
}

// Asking for the pool directly must also work when the pool is the library's sole set.
TEST_F(AudioLibraryTest, ThePoolAskedForByItsOwnNameGivesOnlyPoolClips) {
  const auto pool = Tones("pool", 3);
  AudioLibrary& library = Make("Lib", "POOL", {{"POOL", pool}});
  for (int i = 0; i < 200; ++i) EXPECT_GE(IndexIn(pool, library.SelectClip("POOL")), 0);
}

// The log is captured before the library is made, because the bad pool name is reported during
// construction and not at the first request.
TEST_F(AudioLibraryTest, APoolNameThatNamesNoSetIsReportedAndTheLibraryWorksWithoutAPool) {
  const auto pair = Tones("pair", 2);
  CaptureLogSink log;
  AudioLibrary& library = Make("Marble Sounds", "MISSING", {{"PAIR", pair}});
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "MISSING"));
  EXPECT_FALSE(library.HasAnySoundPool());

  // Without a pool the extra outcome draws again from the set: two clips simply alternate.
  AudioClipPtr last;
  // `last` starts out null, so the first request passes the inequality whichever clip it gives.
  for (int i = 0; i < 200; ++i) {
    const auto clip = library.SelectClip("PAIR");
    ASSERT_GE(IndexIn(pair, clip), 0);
    EXPECT_NE(clip, last) << "request " << i;
    last = clip;
  }
  EXPECT_GT(library.PlaySound("PAIR", Category::Effects), 0.0f);
}

// White space alone counts as blank too. This differs from a name that matches no set, which logs
// an error.
TEST_F(AudioLibraryTest, ABlankPoolNameMeansNoPoolAndNoComplaint) {
  for (const char* blank : {"", "   ", "\t"}) {
    CaptureLogSink log;
    AudioLibrary& library = Make("Lib", blank, {{"A", Tones("a", 1)}});
    EXPECT_FALSE(library.HasAnySoundPool());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
  }
}

// The repeated set is neither merged nor numbered: OTHER gets index 1 and no index 2 is logged. If
// the two DUP sets were merged, `second` would turn up among the 20 choices.
TEST_F(AudioLibraryTest, OnlyTheFirstOfTwoSetsWithTheSameNameIsUsed) {
  const auto first = Tone("first", 0.5);
  const auto second = Tone("second", 0.5);
  CaptureLogSink log;
  AudioLibrary& library = Make("Lib", "", {{"DUP", {first}}, {"OTHER", {second}}, {"DUP", {second}}});
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Category 0 = DUP"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Category 1 = OTHER"));
  EXPECT_FALSE(log.Contains("Category 2"));
  for (int i = 0; i < 20; ++i) EXPECT_EQ(library.SelectClip("DUP"), first);
}

// ---- playing ----

TEST_F(AudioLibraryTest, PlaySoundPlaysAnEffectAndReturnsItsLength) {
  AudioLibrary& library = Make("Lib", "", {{"GONG", {Tone("gong", 1.25)}}});
  // Music is set to 0.5 while effects stay at 1.0, so the level of 0.5 below shows that the sound
  // took the category passed in, although it plays on an effect channel.
  AudioManager::SetMusicVolume(0.5f);
  EXPECT_FLOAT_EQ(library.PlaySound("GONG", Category::Music), 1.25f);
  EXPECT_TRUE(IsSounding("gong"));
  const auto& channel = AudioManager::Instance()->EffectChannel(0);
  EXPECT_TRUE(AudioManager::Instance()->IsMusicLevelEffect(channel));
  EXPECT_NEAR(channel->Volume(), 0.5f, 1e-6);
}

TEST_F(AudioLibraryTest, AnUnknownSoundPlaysNothingAndSaysSoTwice) {
  AudioLibrary& library = Make("Marble Sounds", "", {{"GONG", {Tone("gong", 1.0)}}});
  // The capture starts after the library is made, since construction logs its categories and would
  // upset the exact count of two entries.
  CaptureLogSink log;
  EXPECT_EQ(library.PlaySound("BELL", Category::Effects), 0.0f);
  EXPECT_TRUE(Playing().empty());
  ASSERT_EQ(log.Entries().size(), 2u);
  EXPECT_EQ(log.Entries()[0].Level, LogLevel::Info);
  EXPECT_EQ(log.Entries()[0].Message, "Failed to look up sound BELL");
  EXPECT_EQ(log.Entries()[1].Level, LogLevel::Warning);
  EXPECT_EQ(log.Entries()[1].Message, "Library Marble Sounds has a null sound clip for sound BELL");
}

// A set without clips and a set holding a null clip are told apart in the log, yet both return 0
// and start nothing.
TEST_F(AudioLibraryTest, AnEmptySetOrAnEmptySlotPlaysNothing) {
  AudioLibrary& library = Make("Lib", "", {{"EMPTY", {}}, {"HOLE", {nullptr}}});
  CaptureLogSink log;
  EXPECT_EQ(library.PlaySound("EMPTY", Category::Effects), 0.0f);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Library Lib has no sounds for EMPTY."));
  EXPECT_EQ(library.PlaySound("HOLE", Category::Effects), 0.0f);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Library Lib has a null sound clip for sound HOLE"));
  EXPECT_TRUE(Playing().empty());
}

TEST_F(AudioLibraryTest, AListReturnsItsLengthAtOnceAndPlaysClipAfterClip) {
  AudioLibrary& library = Make("Lib", "", {{"ONE", {Tone("one", 1.5)}}, {"TWO", {Tone("two", 2.0)}}});
  EXPECT_FLOAT_EQ(library.PlaySounds({"ONE", "TWO"}, Category::Effects), 3.5f);
  EXPECT_TRUE(Playing().empty());

  SceneFrames(1);  // the next frame: the first clip starts
  EXPECT_TRUE(IsSounding("one"));
  EXPECT_FALSE(IsSounding("two"));
  // The first clip starts in frame 1 and lasts 1.5 * 64 = 96 frames, so the second is due in frame
  // 97. These 95 frames stop one short of it.
  SceneFrames(95);
  EXPECT_FALSE(IsSounding("two"));
  SceneFrames(1);  // 1.5 s after the first
  EXPECT_TRUE(IsSounding("two"));

  const auto starts = Events(AudioEventKind::Start);
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_EQ(starts[0].Clip, "one");
  EXPECT_EQ(starts[1].Clip, "two");
  EXPECT_NEAR(starts[1].Time - starts[0].Time, 1.5, 1e-9);

  EXPECT_EQ(_app->Routines().RunningCount(), 1u);
  // The second clip started in frame 97 and lasts 128 frames, so the routine is still alive after
  // 127 more and ends with the next one.
  SceneFrames(127);
  EXPECT_EQ(_app->Routines().RunningCount(), 1u);  // still waiting out the last clip
  SceneFrames(1);
  EXPECT_EQ(_app->Routines().RunningCount(), 0u);
  EXPECT_EQ(Events(AudioEventKind::Start).size(), 2u);
}

TEST_F(AudioLibraryTest, AListSkipsMissingSoundsWithoutWaiting) {
  AudioLibrary& library = Make("Lib", "", {{"ONE", {Tone("one", 0.5)}}, {"TWO", {Tone("two", 0.25)}}});
  CaptureLogSink log;
  // Missing names add nothing to the total: 0.5 + 0.25. Both warnings are already there before a
  // frame runs, so the names are looked up during the call and not when their turn comes.
  EXPECT_FLOAT_EQ(library.PlaySounds({"NOPE", "ONE", "NOPE", "TWO"}, Category::Effects), 0.75f);
  EXPECT_EQ(log.Count("Library Lib has a null sound clip for sound NOPE"), 2);
  SceneFrames(1);
  EXPECT_TRUE(IsSounding("one"));
  // 0.5 s is 32 frames. Had the second missing name cost a wait, the second clip would start later
  // than this.
  SceneFrames(32);
  EXPECT_TRUE(IsSounding("two"));
  const auto starts = Events(AudioEventKind::Start);
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_NEAR(starts[1].Time - starts[0].Time, 0.5, 1e-9);
}

TEST_F(AudioLibraryTest, ListsPlayInTheirOwnCategory) {
  AudioLibrary& library = Make("Lib", "", {{"TUNE", {Tone("tune", 0.5)}}});
  AudioManager::SetMusicVolume(0.25f);
  library.PlaySounds({"TUNE"}, Category::Music);
  SceneFrames(1);
  ASSERT_TRUE(IsSounding("tune"));
  EXPECT_NEAR(AudioManager::Instance()->EffectChannel(0)->Volume(), 0.25f, 1e-6);
}

TEST_F(AudioLibraryTest, CancelStopsTheSetsClipsButNotAList) {
  const auto hums = Tones("hum", 2, 4.0);
  AudioLibrary& library = Make("Lib", "", {{"HUM", hums}, {"TICK", {Tone("tick", 0.25)}}});
  // The hums are started through the manager because the library would pick between them by
  // chance, and the case needs both sounding.
  AudioManager::PlaySFX(hums[0], Category::Effects);
  AudioManager::PlaySFX(hums[1], Category::Effects);
  library.PlaySounds({"TICK", "TICK"}, Category::Effects);
  SceneFrames(2);
  library.CancelSound("HUM");
  EXPECT_EQ(CountSounding("hum0") + CountSounding("hum1"), 0);
  EXPECT_TRUE(IsSounding("tick"));
  // The first tick starts in frame 1 and lasts 16 frames, so the second starts in frame 17. By now
  // 18 frames have run, which shows that the list went on after the cancel.
  SceneFrames(16);
  EXPECT_EQ(Events(AudioEventKind::Start).size(), 4u);  // two hums, two ticks

  CaptureLogSink log;
  library.CancelSound("BUZZ");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Library Lib has no sound BUZZ"));
}

TEST_F(AudioLibraryTest, ARunningListEndsWithItsLibrary) {
  AudioLibrary& library = Make("Lib", "", {{"A", {Tone("a", 0.25)}}, {"B", {Tone("b", 0.25)}}});
  library.PlaySounds({"A", "B"}, Category::Effects);
  SceneFrames(1);
  Engine::Object::Destroy(&library.GetObject());
  // The second clip would be due in frame 17, so 40 frames are ample to catch a list that outlived
  // its library.
  SceneFrames(40);
  EXPECT_EQ(Events(AudioEventKind::Start).size(), 1u);
  EXPECT_EQ(_app->Routines().RunningCount(), 0u);
}

TEST_F(AudioLibraryTest, AnInactiveLibraryStartsNoList) {
  AudioLibrary& library = Make("Lib", "", {{"A", {Tone("a", 0.25)}}});
  library.GetObject().SetActive(false);
  // The length is returned even though nothing will play, so a result above zero from a list is no
  // proof that it started.
  EXPECT_FLOAT_EQ(library.PlaySounds({"A"}, Category::Effects), 0.25f);
  SceneFrames(4);
  EXPECT_TRUE(Playing().empty());
}

TEST_F(AudioLibraryTest, TheAppStaysAwakeWhileMusicPlaysOrFades) {
  auto song = Tone("song", 4.0);
  SceneFrames(1);
  EXPECT_TRUE(_app->IsIdle());
  AudioManager::PlayMusic(song, 1.0f, 2.0f, false);
  // The music starts at 1.0 and reaches the loop-out at 2.0 after 64 frames; 16 more put it near
  // 1.25. Without the manager's step it would have passed 2.0.
  SceneFrames(80);  // the manager steps in the app's frames: the loop-out jump is met
  EXPECT_FALSE(_app->IsIdle());
  EXPECT_LT(AudioManager::GetMusicPos(song), 2.0f);
  EXPECT_GT(AudioManager::GetMusicPos(song), 1.0f);
  AudioManager::StopMusic(0.25f);
  SceneFrames(17);
  EXPECT_TRUE(Playing().empty());
  EXPECT_TRUE(_app->IsIdle());
  // Nothing plays any more, yet the shared fade alone must keep the app awake for its 0.5 s, which
  // is 32 frames.
  AudioManager::FadeMusic(0.5f, 0.5f);
  SceneFrames(1);
  EXPECT_FALSE(_app->IsIdle());
  SceneFrames(32);
  EXPECT_TRUE(_app->IsIdle());
}

// ---- loading ----

// A 16-bit mono WAV of `frames` samples at `rate`, built by hand.
std::string Wav(int rate, int frames, short value) {
  // Numbers go out low byte first, so put32(8000) writes 0x40, 0x1F, 0, 0.
  std::string out;
  auto put32 = [&](unsigned v) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF)); };
  auto put16 = [&](unsigned v) { for (int i = 0; i < 2; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF)); };
  const unsigned data = static_cast<unsigned>(frames) * 2;
  out += "RIFF";
  // Counts the bytes after this field: 4 for "WAVE", 24 for the format chunk, 8 for the data
  // chunk's header, then the samples at two bytes each.
  put32(36 + data);
  out += "WAVEfmt ";
  put32(16);
  put16(1);
  put16(1);
  put32(static_cast<unsigned>(rate));
  put32(static_cast<unsigned>(rate) * 2);
  put16(2);
  put16(16);
  out += "data";
  put32(data);
  for (int i = 0; i < frames; ++i) put16(static_cast<unsigned short>(value));
  return out;
}

TEST_F(AudioLibraryTest, ALibraryIsBuiltFromItsDefinitionAndTheContentsBytes) {
  const std::map<std::string, std::string> files = {
      {"sounds/bell.wav", Wav(8000, 8000, 8000)},
      {"sounds/gong.wav", Wav(8000, 4000, 8000)},
      {"sounds/broken.wav", "not a sound file"},
  };
  BytesClipLoader loader(
      [&](std::string_view path) -> std::optional<std::string_view> {
        const auto it = files.find(std::string(path));
        if (it == files.end()) return std::nullopt;
        // The view points into `files`, which therefore has to outlive the loader and stay
        // unchanged while it is in use.
        return std::string_view(it->second);
      },
      _audio);
  const auto definition = Engine::Json::FromText<AudioLibraryDefinition>(R"({
    "AnyCategory": "",
    "Categories": [
      {"Category": "BELL", "Sounds": ["sounds/bell.wav"]},
      {"Category": "GONG", "Sounds": ["sounds/gong.wav", "sounds/missing.wav", "sounds/broken.wav"]}
    ]})");
  ASSERT_TRUE(definition);

  CaptureLogSink log;
  AudioLibrary* library = AudioLibrary::AddFromDefinition(*Engine::Object::Create("Marble Sounds"), *definition, loader);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "sounds/missing.wav"));
  ASSERT_EQ(library->Categories().size(), 2u);
  const auto& gong = library->Categories()[1].Sounds;
  // Sounds that fail to load keep their place as null slots, so positions still match the
  // definition. That is why BELL, and not GONG, is played below: a draw from GONG could hit a
  // null.
  ASSERT_EQ(gong.size(), 3u);
  ASSERT_TRUE(gong[0]);
  EXPECT_EQ(gong[0]->Name(), "gong");
  EXPECT_FALSE(gong[1]);
  EXPECT_FALSE(gong[2]);

  EXPECT_NEAR(library->PlaySound("BELL", Category::Effects), 1.0f, 1e-4);
  EXPECT_TRUE(IsSounding("bell"));
}

TEST_F(AudioLibraryTest, MemoryLoaderHandsOutTheClipsItWasGiven) {
  MemoryClipLoader loader;
  const auto click = Tone("click", 0.1);
  loader.Add("click", click);
  AudioLibraryDefinition definition{"", {{"CLICK", {"click", "clack"}}}};
  AudioLibrary* library = AudioLibrary::AddFromDefinition(*Engine::Object::Create("UI"), definition, loader);
  ASSERT_EQ(library->Categories()[0].Sounds.size(), 2u);
  EXPECT_EQ(library->Categories()[0].Sounds[0], click);
  // A name the loader was never given leaves a null slot, just as a missing file does.
  EXPECT_FALSE(library->Categories()[0].Sounds[1]);
}

TEST_F(AudioLibraryTest, FileLoaderReadsSoundsBelowItsFolder) {
  // The inner block closes the stream, so the bytes are on disk before the loader reads them. The
  // folder is made first because an output stream does not create one.
  std::filesystem::create_directories(_dataDir + "/sounds");
  {
    std::ofstream out(_dataDir + "/sounds/tick.wav", std::ios::binary);
    out << Wav(8000, 2000, 4000);
  }
  FileClipLoader loader(_dataDir, _audio);
  const auto tick = loader.Load("sounds/tick.wav");
  ASSERT_TRUE(tick);
  EXPECT_NEAR(tick->Length(), 0.25, 1e-3);
  EXPECT_EQ(tick->SampleRate(), _audio.GetMixer().OutputRate());  // decoded for the output
  CaptureLogSink log;
  EXPECT_FALSE(loader.Load("sounds/tock.wav"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "tock.wav"));
}

// Needs no fixture, as only text is handled. Both kinds of slash end a folder, only the last
// extension is dropped, and a leading dot is part of the name.
TEST(ClipNames, AreTheFileNamesWithoutFolderOrExtension) {
  EXPECT_EQ(ClipNameFromPath("sounds/click.wav"), "click");
  EXPECT_EQ(ClipNameFromPath("a\\b\\gong.final.ogg"), "gong.final");
  EXPECT_EQ(ClipNameFromPath("plain"), "plain");
  EXPECT_EQ(ClipNameFromPath(".hidden"), ".hidden");
}

}  // namespace
}  // namespace Quorvane::AudioTest
