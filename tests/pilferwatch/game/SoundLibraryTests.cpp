/*
 * Drives SoundLibrary and SoundCategory with generated tones and hand-stepped frames, checking
 * which clips start, when, and what length each call returns. Sounds, lists and caption keys all
 * go through the active set, and names that cannot be found are observed through captured log
 * lines. Tone lengths are multiples of 1/64, the length of one frame, so the frame in which a list
 * moves on can be worked out exactly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "pilferwatch/game/SoundLibrary.h"
#include "tests/pilferwatch/game/GameTestSupport.h"

namespace Quorvane::Pilferwatch::GameTest {
namespace {

using Engine::CaptureLogSink;
using Engine::LogLevel;
using Volume = AudioManager::VolumeCategory;

// Two sets whose clips are named set:sound, of lengths that are whole frame counts.
class SoundLibraryTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    std::vector<SoundCategory> sets;
    // TIP is a known name without a clip, which is a different case from a name the set lacks.
    sets.emplace_back("MODERN", std::vector<SoundCategory::SoundInfo>{{"FLOOR", Tone("MODERN:FLOOR", 0.25)},
                                                                        {"SUBWAY", Tone("MODERN:SUBWAY", 0.5)},
                                                                        {"STREET", Tone("MODERN:STREET", 0.75)},
                                                                        {"TIP", nullptr}});
    // FLOOR and STREET differ in length from those in MODERN, so a returned length alone tells
    // which set answered.
    sets.emplace_back("CLASSIC", std::vector<SoundCategory::SoundInfo>{{"FLOOR", Tone("CLASSIC:FLOOR", 0.125)},
                                                                         {"STREET", Tone("CLASSIC:STREET", 0.25)}});
    sets.emplace_back("MODERN", std::vector<SoundCategory::SoundInfo>{{"FLOOR", Tone("SECOND-MODERN:FLOOR", 1.0)}});
    _sounds = std::make_unique<SoundLibrary>(std::move(sets));
    // The base fixture gets a plain pointer; _sounds keeps ownership.
    _library = _sounds.get();
  }
  std::unique_ptr<SoundLibrary> _sounds;
};

TEST_F(SoundLibraryTest, FirstSetIsActiveAndOnlyAnExactNameSwitches) {
  EXPECT_EQ(_sounds->ActiveCagtegory(), "MODERN");
  _sounds->ActiveCagtegory("CLASSIC");
  EXPECT_EQ(_sounds->ActiveCagtegory(), "CLASSIC");

  for (const char* unknown : {"NOPE", "classic", "MODERN ", ""}) {
    // A fresh sink on each turn keeps the error for one name from satisfying the check for the
    // next.
    CaptureLogSink log;
    _sounds->ActiveCagtegory(unknown);
    EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("Could not find sound category ") + unknown)) << unknown;
    EXPECT_EQ(_sounds->ActiveCagtegory(), "CLASSIC") << unknown;
  }

  // The first set of a repeated name is the one made active.
  _sounds->ActiveCagtegory("MODERN");
  EXPECT_FLOAT_EQ(_sounds->PlaySound("FLOOR", Volume::Effects), 0.25f);
}

TEST_F(SoundLibraryTest, CaptionKeysFollowTheActiveSet) {
  EXPECT_EQ(_sounds->GetCaptionKey("FLOOR"), "CAPTION_MODERN_FLOOR");
  // Keys are put together from the names alone: MODERN has no REGION_PARK here, and CLASSIC below
  // has no KEYPAD-4, yet both get a key.
  EXPECT_EQ(_sounds->GetCaptionKey("REGION_PARK"), "CAPTION_MODERN_REGION_PARK");
  _sounds->ActiveCagtegory("CLASSIC");
  EXPECT_EQ(_sounds->GetCaptionKey("KEYPAD-4"), "CAPTION_CLASSIC_KEYPAD-4");
  EXPECT_EQ(SoundLibrary::DisplayNameKey("CLASSIC"), "SOUND_CATEGORY_CLASSIC");
}

TEST_F(SoundLibraryTest, PlaySoundStartsTheActiveSetsClipAndReturnsItsLength) {
  EXPECT_FLOAT_EQ(_sounds->PlaySound("STREET", Volume::Effects), 0.75f);
  _sounds->ActiveCagtegory("CLASSIC");
  EXPECT_FLOAT_EQ(_sounds->PlaySound("STREET", Volume::Effects), 0.25f);
  // One frame later both starts are on record, so switching sets does not drop a sound that was
  // already asked for.
  Frames(1);
  EXPECT_EQ(StartedNames(), (std::vector<std::string>{"MODERN:STREET", "CLASSIC:STREET"}));
}

TEST_F(SoundLibraryTest, MissingSoundsAndEmptyClipsPlayNothingAndAreReported) {
  struct Case {
    const char* sound;
    const char* warning;
  };
  // The two wordings separate a name the set lacks from a name whose clip is null; the last case
  // shows that names compare with case.
  for (const Case& c : {Case{"NOPE", "Category MODERN has no sound NOPE"},
                        Case{"TIP", "Category MODERN has a null sound clip for sound TIP"},
                        Case{"floor", "Category MODERN has no sound floor"}}) {
    CaptureLogSink log;
    EXPECT_EQ(_sounds->PlaySound(c.sound, Volume::Effects), 0.0f) << c.sound;
    EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning)) << c.sound;
  }
  // CLASSIC has no SUBWAY even though MODERN has.
  _sounds->ActiveCagtegory("CLASSIC");
  EXPECT_EQ(_sounds->PlaySound("SUBWAY", Volume::Effects), 0.0f);
  // Frames run before the check so that a sound starting late would still be caught.
  Frames(2);
  EXPECT_TRUE(Started().empty());
}

TEST_F(SoundLibraryTest, ListPlaysBackToBackFromTheNextFrameAndReturnsTheSum) {
  // The sum 0.5 + 0.75 is returned at once, before either clip has started.
  EXPECT_FLOAT_EQ(_sounds->PlaySounds({"SUBWAY", "STREET"}, Volume::Effects), 1.25f);
  EXPECT_TRUE(Started().empty());
  Frames(1);
  EXPECT_EQ(StartedNames(), std::vector<std::string>{"MODERN:SUBWAY"});
  // SUBWAY starts in frame 1 and lasts 0.5, which is 32 frames, so STREET is due in frame 33.
  // After 1 + 31 frames it must still be silent, and the next frame starts it.
  Frames(31);
  EXPECT_EQ(StartedNames(), std::vector<std::string>{"MODERN:SUBWAY"});
  Frames(1);
  const auto started = Started();
  ASSERT_EQ(started.size(), 2u);
  EXPECT_EQ(started[1].first, "MODERN:STREET");
  EXPECT_NEAR(started[1].second - started[0].second, 0.5, 1e-6);
  // STREET's 0.75 takes 48 frames, after which the list must no longer count as running.
  Frames(48);
  EXPECT_EQ(_sounds->ActiveSet()->RunningSoundLists(), 0);
  EXPECT_EQ(Started().size(), 2u);
}

TEST_F(SoundLibraryTest, ListSkipsMissingAndEmptyNamesWithoutWaiting) {
  CaptureLogSink log;
  // NOPE and TIP add nothing to the sum: 0.25 + 0.75 = 1.0.
  EXPECT_FLOAT_EQ(_sounds->PlaySounds({"NOPE", "FLOOR", "TIP", "STREET"}, Volume::Effects), 1.0f);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Category MODERN has no sound NOPE"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Category MODERN has a null sound clip for sound TIP"));
  // One frame starts FLOOR and 16 more cover its 0.25. STREET starting right then shows that the
  // null TIP between them cost no frame.
  Frames(1 + 16);
  const auto started = Started();
  ASSERT_EQ(started.size(), 2u);
  EXPECT_EQ(started[0].first, "MODERN:FLOOR");
  EXPECT_EQ(started[1].first, "MODERN:STREET");
  EXPECT_NEAR(started[1].second - started[0].second, 0.25, 1e-6);
}

TEST_F(SoundLibraryTest, AListKeepsPlayingItsOwnSetAfterTheActiveSetChanges) {
  _sounds->PlaySounds({"FLOOR", "STREET"}, Volume::Effects);
  Frames(1);
  // STREET is still pending at this point and exists in both sets, so the prefix of its clip name
  // shows which set the list took it from.
  _sounds->ActiveCagtegory("CLASSIC");
  Frames(16);
  EXPECT_EQ(StartedNames(), (std::vector<std::string>{"MODERN:FLOOR", "MODERN:STREET"}));
}

TEST_F(SoundLibraryTest, RepeatedSoundNameKeepsTheLaterClip) {
  // Within a set the later duplicate wins, whereas among sets of the same name the first one is
  // made active.
  SoundCategory set("X", {{"DOOR", Tone("first", 0.25)}, {"DOOR", Tone("second", 0.5)}});
  ASSERT_TRUE(set.HasSound("DOOR"));
  EXPECT_EQ(set.Clip("DOOR")->Name(), "second");
  EXPECT_FLOAT_EQ(set.PlaySound("DOOR", Volume::Effects), 0.5f);
}

TEST_F(SoundLibraryTest, ALibraryWithoutSetsPlaysNothing) {
  // With no active set, each call has to cope without one: playing returns 0 and the active name
  // is an empty optional.
  SoundLibrary empty({});
  EXPECT_FALSE(empty.ActiveCagtegory().has_value());
  CaptureLogSink log;
  empty.ActiveCagtegory("MODERN");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not find sound category MODERN"));
  EXPECT_EQ(empty.PlaySound("FLOOR", Volume::Effects), 0.0f);
  EXPECT_EQ(empty.PlaySounds({"FLOOR", "STREET"}, Volume::Effects), 0.0f);
  EXPECT_EQ(empty.GetCaptionKey("FLOOR"), "");
  Frames(2);
  EXPECT_TRUE(Started().empty());
}

TEST_F(SoundLibraryTest, SetsComeFromAManifestThroughTheLoader) {
  MemoryClipLoader loader;
  loader.Add("A/FLOOR.ogg", Tone("a-floor", 0.25));
  loader.Add("B/FLOOR.ogg", Tone("b-floor", 0.5));
  const std::string manifest = R"({
    "sets": [
      {"name": "A", "sounds": [{"name": "FLOOR", "file": "A/FLOOR.ogg"}, {"name": "DOOR", "file": "A/DOOR.ogg"}]},
      {"name": "B", "sounds": [{"name": "FLOOR", "file": "B/FLOOR.ogg"}]}
    ]})";
  auto library = SoundLibrary::FromManifestText(manifest, loader);
  ASSERT_TRUE(library);
  ASSERT_EQ(library->Categories().size(), 2u);
  EXPECT_EQ(library->ActiveCagtegory(), "A");
  // The loader was given no A/DOOR.ogg. The name still enters the set with a null clip, so
  // HasSound alone does not promise something playable.
  EXPECT_TRUE(library->Categories()[0].HasSound("DOOR"));
  EXPECT_EQ(library->Categories()[0].Clip("DOOR"), nullptr);
  library->ActiveCagtegory("B");
  EXPECT_FLOAT_EQ(library->PlaySound("FLOOR", Volume::Effects), 0.5f);

  // Created after the valid load, so the error checked below can only come from the malformed
  // text.
  CaptureLogSink log;
  EXPECT_EQ(SoundLibrary::FromManifestText("{ nope", loader), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "clue sound manifest"));
}

}  // namespace
}  // namespace Quorvane::Pilferwatch::GameTest
