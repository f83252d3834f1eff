/*
 * Pins how records that list their members in QV_FIELDS become JSON text and come back. ToText
 * writes, FromText fills a default-built object and returns it as an optional, and
 * FromTextOverwrite changes an object the caller already has. Reading is lenient about members,
 * since absent, unknown or wrongly typed ones leave the fields as they were. It is strict about
 * form: malformed text or an array at the top fails.
 */
#include <gtest/gtest.h>

#include "engine/base/Json.h"

using namespace Quorvane::Engine;

namespace {

// Written as its number, Kind::B as 1, so reordering the values would change the meaning of stored
// text.
enum class Kind { A, B, C };

struct Inner {
  int Id = 7;
  std::string Name = "inner";
  QV_FIELDS(Id, Name)
};

// Zeta stands before Alpha on purpose: a writer that sorted its keys would fail the declaration
// order test.
struct Outer {
  int Zeta = 1;
  float Alpha = 0.5f;
  bool Flag = true;
  Kind Type = Kind::B;
  std::string Text = "default";
  std::vector<int> Numbers;
  Inner Child;
  std::vector<Inner> Children;
  QV_FIELDS(Zeta, Alpha, Flag, Type, Text, Numbers, Child, Children)
};

}  // namespace

TEST(Json, WritesFieldsInDeclarationOrder) {
  Outer o;
  o.Numbers = {3, 1};
  o.Children = {Inner{1, "a"}};
  EXPECT_EQ(Json::ToText(o),
            R"({"Zeta":1,"Alpha":0.5,"Flag":true,"Type":1,"Text":"default","Numbers":[3,1],)"
            R"("Child":{"Id":7,"Name":"inner"},"Children":[{"Id":1,"Name":"a"}]})");
}

struct FloatRecord {
  // 0.1f is not exactly 0.1; widened to double it would print as 0.10000000149011612.
  float V = 0.1f;
  QV_FIELDS(V)
};

TEST(Json, FloatsAreWrittenInTheirShortestForm) {
  using F = FloatRecord;
  EXPECT_EQ(Json::ToText(F{}), R"({"V":0.1})");
}

TEST(Json, AbsentMembersKeepDefaultsAndUnknownAreIgnored) {
  // Child names only one of its members, so its Id must keep 7: defaults hold inside nested
  // records too.
  auto o = Json::FromText<Outer>(R"({"Text":"x","Unknown":{"deep":[1,2]},"Child":{"Name":"c"}})");
  ASSERT_TRUE(o);
  EXPECT_EQ(o->Text, "x");
  EXPECT_EQ(o->Zeta, 1);
  EXPECT_FLOAT_EQ(o->Alpha, 0.5f);
  EXPECT_EQ(o->Child.Id, 7);
  EXPECT_EQ(o->Child.Name, "c");
}

TEST(Json, ReadsNestedArraysOfRecordsAndRoundTrips) {
  Outer o;
  o.Zeta = 42;
  o.Type = Kind::C;
  o.Numbers = {5, 6, 7};
  o.Children = {Inner{1, "a"}, Inner{2, "b"}};
  auto back = Json::FromText<Outer>(Json::ToText(o));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Zeta, 42);
  EXPECT_EQ(back->Type, Kind::C);
  EXPECT_EQ(back->Numbers, (std::vector<int>{5, 6, 7}));
  ASSERT_EQ(back->Children.size(), 2u);
  EXPECT_EQ(back->Children[1].Name, "b");
  // Comparing the texts also covers the fields not checked one by one.
  EXPECT_EQ(Json::ToText(*back), Json::ToText(o));
}

TEST(Json, ReadOverExistingObjectKeepsWhatTheTextLacks) {
  Outer o;
  // Differs from the default of 1, so a reader that reset the object first would be noticed.
  o.Zeta = 99;
  o.Text = "kept";
  ASSERT_TRUE(Json::FromTextOverwrite(R"({"Flag":false})", o));
  EXPECT_EQ(o.Zeta, 99);
  EXPECT_EQ(o.Text, "kept");
  EXPECT_FALSE(o.Flag);
}

TEST(Json, WrongTypedMemberKeepsDefault) {
  auto o = Json::FromText<Outer>(R"({"Zeta":"nine","Numbers":{"a":1},"Text":3})");
  ASSERT_TRUE(o);
  EXPECT_EQ(o->Zeta, 1);
  EXPECT_TRUE(o->Numbers.empty());
  EXPECT_EQ(o->Text, "default");
}

TEST(Json, MalformedTextGivesAClearError) {
  for (const char* text : {"", "{", R"({"Zeta":})", "[1,2", "nul", "\xff\xfe"}) {
    std::string error;
    auto o = Json::FromText<Outer>(text, &error);
    EXPECT_FALSE(o) << text;
    EXPECT_NE(error.find("JSON"), std::string::npos) << error;
  }
  // Well-formed JSON, but an array cannot fill a record.
  Outer o;
  auto r = Json::FromTextOverwrite("[1,2,3]", o);
  EXPECT_FALSE(r);
}
