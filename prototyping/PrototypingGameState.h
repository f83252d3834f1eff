#pragma once
// The prototype keeps nothing between runs: an empty state record for its game manager.
namespace Quorvane::Prototyping {

struct PrototypingGameState {
  template <class S, class V>
  static void VisitFieldsOf(S&, V&) {}
};

}  // namespace Quorvane::Prototyping
