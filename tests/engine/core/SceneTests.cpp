/*
 * Loads and unloads scenes that are registered by name with a builder function, and checks the
 * order of what happens. The builders attach a component that reports its own lifecycle to a
 * shared event list, and the fixture's listeners add the load and unload notices to that same
 * list, so a single comparison covers both. Asynchronous requests return operations, and the tests
 * step frames by hand to see when those finish.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

using namespace Quorvane::Engine;

namespace {

// Components made inside a builder know nothing of the fixture, so they reach its list through
// this pointer. It is null outside a test, and Marker checks for that before writing.
std::vector<std::string>* Events = nullptr;

struct Marker : Component {
  std::string Tag;
  explicit Marker(std::string tag) : Tag(std::move(tag)) {}
  void Awake() override {
    if (Events) Events->push_back(Tag + ":Awake");
  }
  void OnDestroy() override {
    if (Events) Events->push_back(Tag + ":OnDestroy");
  }
};

class SceneTest : public ::testing::Test {
 protected:
  SceneTest() {
    Events = &events;
    SceneManager::Register("TestA", [](Scene& s) {
      Object* root = Object::Create("RootA", s);
      Object::Create("Child", root)->AddComponent<Marker>("a");
    });
    SceneManager::Register("TestB", [](Scene&) { Object::Create("RootB")->AddComponent<Marker>("b"); });
    app.Scenes().SceneLoaded.AddListener([this](Scene* s) { events.push_back("loaded:" + s->Name()); });
    app.Scenes().SceneUnloaded.AddListener([this](const std::string& n) { events.push_back("unloaded:" + n); });
  }
  // Runs before the members are destroyed, so markers torn down along with the application no
  // longer write to the list.
  ~SceneTest() override { Events = nullptr; }
  // Declared before `app` and therefore destroyed after it, as the listeners registered on the
  // application push into this list.
  std::vector<std::string> events;
  Application app;
};

TEST_F(SceneTest, AsyncLoadCompletesInALaterFrameAndHonoursActivation) {
  auto op = app.Scenes().LoadSceneAsync("TestA");
  // While activation is held back the load stops at 0.9, and the builder's objects do not wake:
  // the event list stays empty.
  op->SetAllowSceneActivation(false);
  EXPECT_FALSE(op->IsDone());
  EXPECT_FALSE(app.Scenes().IsLoaded("TestA"));
  app.RunFrames(5);
  EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
  EXPECT_FALSE(op->IsDone());
  EXPECT_TRUE(events.empty());

  auto second = app.Scenes().LoadSceneAsync("TestB");
  app.RunFrames(3);
  EXPECT_FALSE(second->IsDone()) << "a load waiting for activation holds the ones after it";

  int completions = 0;
  op->OnCompleted([&](AsyncOperation& o) {
    ++completions;
    EXPECT_TRUE(o.Succeeded());
  });
  // Releasing the hold lets the load finish within one frame. The objects wake first, then the
  // loaded notice is sent.
  op->SetAllowSceneActivation(true);
  app.RunFrame();
  EXPECT_TRUE(op->IsDone());
  EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
  EXPECT_EQ(completions, 1);
  ASSERT_TRUE(app.Scenes().IsLoaded("TestA"));
  EXPECT_NE(app.Scenes().GetScene("TestA")->Find("RootA/Child"), nullptr);
  EXPECT_EQ(events, (std::vector<std::string>{"a:Awake", "loaded:TestA"}));
  app.RunFrames(3);
  EXPECT_TRUE(second->IsDone());
  EXPECT_NE(app.Scenes().GetScene("TestB")->FindRoot("RootB"), nullptr) << "roots made without a scene go to the one being built";
}

TEST_F(SceneTest, UnloadDestroysTheScenesObjectsAndKeepsPersistentOnes) {
  app.Scenes().LoadScene("TestA");
  Object* keeper = Object::Create("Keeper", *app.Scenes().GetScene("TestA"));
  SceneManager::DontDestroyOnLoad(keeper);
  // A Ref turns false once its object is destroyed, whereas a plain pointer would be left
  // dangling.
  Ref<Object> child(app.Scenes().GetScene("TestA")->Find("RootA/Child"));
  // Drops the events of the load, so the later comparison sees the unload alone.
  events.clear();
  auto op = app.Scenes().UnloadSceneAsync("TestA");
  // The unload is only requested at this point. The scene stays loaded until the next frame.
  EXPECT_TRUE(app.Scenes().IsLoaded("TestA"));
  app.RunFrame();
  EXPECT_TRUE(op->IsDone());
  EXPECT_FALSE(app.Scenes().IsLoaded("TestA"));
  EXPECT_FALSE(child);
  EXPECT_EQ(events, (std::vector<std::string>{"a:OnDestroy", "unloaded:TestA"}));
  EXPECT_EQ(app.Scenes().PersistentScene().FindRoot("Keeper"), keeper);
  EXPECT_EQ(keeper->GetScene(), &app.Scenes().PersistentScene());
}

TEST_F(SceneTest, LoadThenUnloadInOrderAndARoutineWaitsForTheLoad) {
  struct Loader : Component {};
  // The loader lives in the persistent scene, so unloading TestB does not end the routine that
  // waits for it.
  Loader* loader = Object::Create("Loader", app.Scenes().PersistentScene())->AddComponent<Loader>();
  std::vector<std::string> order;
  auto flow = [&]() -> Routine {
    auto load = app.Scenes().LoadSceneAsync("TestB");
    // The unload is requested before the scene has been loaded. It still succeeds, because the
    // requests are carried out in the order they were made.
    auto unload = app.Scenes().UnloadSceneAsync("TestB");
    co_await load;
    // The routine resumes while the scene is still there, ahead of the queued unload.
    order.push_back(std::string("after load, loaded=") + (app.Scenes().IsLoaded("TestB") ? "1" : "0"));
    co_await unload;
    order.push_back(std::string("after unload, loaded=") + (app.Scenes().IsLoaded("TestB") ? "1" : "0"));
  };
  loader->StartRoutine(flow());
  app.RunFrames(8);
  EXPECT_EQ(order, (std::vector<std::string>{"after load, loaded=1", "after unload, loaded=0"}));
  EXPECT_EQ(events, (std::vector<std::string>{"b:Awake", "loaded:TestB", "b:OnDestroy", "unloaded:TestB"}));
}

TEST_F(SceneTest, UnknownScenesFailWithoutCrashing) {
  CaptureLogSink capture;
  auto op = app.Scenes().LoadSceneAsync("Nowhere");
  // An unknown name gives an operation that is already done and failed, without a frame having
  // run.
  EXPECT_TRUE(op->IsDone());
  EXPECT_FALSE(op->Succeeded());
  auto unload = app.Scenes().UnloadSceneAsync("Nowhere");
  EXPECT_TRUE(unload->IsDone());
  EXPECT_FALSE(unload->Succeeded());
  EXPECT_EQ(app.Scenes().LoadScene("Nowhere"), nullptr);
  EXPECT_TRUE(capture.Contains("Nowhere"));
  app.Scenes().LoadScene("TestA");
  EXPECT_EQ(app.Scenes().LoadScene("TestA"), nullptr) << "no second copy";
}

}  // namespace
