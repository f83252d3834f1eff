/*
 * Tests the listener list behind language changes: the order of calls, removal by token, and
 * changes made to the list by a listener while the event is being raised.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "localization/LanguageChangedEvent.h"

using namespace Quorvane;

TEST(LanguageChangedEvent, ListenersRunInOrderUntilRemoved) {
  LanguageChangedEvent event;
  std::vector<std::string> calls;
  const auto a = event.AddListener([&] { calls.push_back("a"); });
  const auto b = event.AddListener([&] { calls.push_back("b"); });
  // A token is never 0 here, so 0 can stand for no listener, as the starting values in the next
  // test do.
  EXPECT_NE(a, 0u);
  EXPECT_NE(a, b);
  event.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(event.RemoveListener(a));
  EXPECT_FALSE(event.RemoveListener(a)) << "a token removes once";
  calls.clear();
  event.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"b"}));
  event.RemoveAllListeners();
  EXPECT_FALSE(event.HasListeners());
  EXPECT_FALSE(event.RemoveListener(b));
  calls.clear();
  event.Invoke();
  EXPECT_TRUE(calls.empty());
}

TEST(LanguageChangedEvent, ListenersMayChangeTheListWhileItIsRaised) {
  LanguageChangedEvent event;
  std::vector<std::string> calls;
  LanguageChangedEvent::Token self = 0, victim = 0;
  // "self" removes itself and the later "victim"; it also adds "late".
  self = event.AddListener([&] {
    calls.push_back("self");
    event.RemoveListener(self);
    event.RemoveListener(victim);
    event.AddListener([&] { calls.push_back("late"); });
  });
  victim = event.AddListener([&] { calls.push_back("victim"); });
  event.AddListener([&] { calls.push_back("last"); });

  event.Invoke();
  // "victim" is removed before its turn and is skipped, while "late" joins too late for this
  // round.
  EXPECT_EQ(calls, (std::vector<std::string>{"self", "last"}));
  calls.clear();
  event.Invoke();
  // "self" is gone, so no second "late" is added, and the first one runs after "last".
  EXPECT_EQ(calls, (std::vector<std::string>{"last", "late"}));
}

TEST(LanguageChangedEvent, AListenerMayClearEveryListener) {
  LanguageChangedEvent event;
  int later = 0;
  event.AddListener([&] { event.RemoveAllListeners(); });
  event.AddListener([&] { ++later; });
  event.Invoke();
  // Clearing the list from the first listener also cancels the later ones in the same round.
  EXPECT_EQ(later, 0);
  EXPECT_EQ(event.ListenerCount(), 0u);
}
