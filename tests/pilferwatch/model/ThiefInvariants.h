/*
 * CheckThief replays a recorded history and reports where it breaks the movement, subway and crime
 * rules set by the thief's settings and the game mode. Structural checks come first: an empty
 * history, a wrong current tile or a badly ordered or out-of-range turn list ends the check before
 * the rules are looked at. One pass then judges the step into each entry as a ride, a stay or a
 * move. A second pass works out which arrivals should be crimes and compares that with CrimeTurns.
 */
#pragma once
// Properties every thief record must have after any number of moves, whatever the draws were.
// Returns one line per violation, so a failing run says what went wrong and where.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "pilferwatch/model/GameBoard.h"
#include "pilferwatch/model/GameEnums.h"
#include "pilferwatch/model/Thief.h"

namespace Quorvane::Pilferwatch::Testing {

inline std::vector<std::string> CheckThief(const GameBoard& board, const Thief& thief, GameMode mode,
                                           const std::vector<int>& coopPath = {}) {
  std::vector<std::string> faults;
  auto fault = [&](const std::string& text) {
    if (faults.size() < 20) faults.push_back(text);
  };
  const auto& h = thief.History;
  // A thief saved without settings is judged by the defaults of ThiefSettings.
  const ThiefSettings s = thief.settings.value_or(ThiefSettings());
  auto has = [](const std::vector<int>& list, int v) { return std::find(list.begin(), list.end(), v) != list.end(); };
  auto isCrime = [&](int id) { return has(board.CrimeLocations, id); };
  auto ascendingUnique = [](const std::vector<int>& list) {
    for (size_t i = 1; i < list.size(); ++i)
      if (list[i] <= list[i - 1]) return false;
    return true;
  };
  const int n = static_cast<int>(h.size());
  if (h.empty()) return {"empty history"};
  if (h.back() != thief.CurrentTile) fault("CurrentTile is not the last history entry");
  if (!ascendingUnique(thief.CrimeTurns)) fault("CrimeTurns not ascending");
  if (!ascendingUnique(thief.SubwayTurns)) fault("SubwayTurns not ascending");
  for (int i : thief.CrimeTurns)
    if (i < 0 || i >= n) fault("crime index out of range " + std::to_string(i));
  for (int i : thief.SubwayTurns)
    if (i < 1 || i >= n) fault("subway index out of range " + std::to_string(i));
  if (!faults.empty()) return faults;

  const bool coop = IsCoopMode(mode);
  // The size test must come first: std::equal reads as many path entries as the history has and
  // would run past the end of a shorter path. With coopPath left at its default, a cooperative
  // history is reported here.
  if (coop && (h.size() > coopPath.size() || !std::equal(h.begin(), h.end(), coopPath.begin())))
    fault("history is not a prefix of the escape path");

  // Every step is a stay, a connection or a recorded ride between stations.
  int stays = 0;
  for (int i = 1; i < n; ++i) {
    int a = h[size_t(i - 1)], b = h[size_t(i)];
    bool ride = has(thief.SubwayTurns, i);
    const BoardTile* from = board.GetTile(a);
    if (!from || !board.GetTile(b)) {
      fault("entry " + std::to_string(i) + " is off the board");
      continue;
    }
    if (ride) {
      if (!board.IsSubwayTile(a) || !board.IsSubwayTile(b)) fault("ride between non-stations at " + std::to_string(i));
      if (!coop && !s.canExitAtSameSubway && a == b) fault("ride back to the same station at " + std::to_string(i));
      if (!coop && !s.canRideSubway) fault("ride although riding is off");
      // A ride needs a crime after the previous ride.
      int previousRide = -1;
      // SubwayTurns is known to be ascending by now, so the last match is the nearest earlier
      // ride. With crimes {0, 5} and rides {3, 6}, the ride at 6 finds ride 3 and the crime at 5
      // after it. Without an earlier ride, -1 lets a crime at entry 0 count.
      for (int r : thief.SubwayTurns)
        if (r < i) previousRide = r;
      bool crimeSince = std::any_of(thief.CrimeTurns.begin(), thief.CrimeTurns.end(),
                                    [&](int c) { return c > previousRide && c < i; });
      if (!coop && !crimeSince) fault("ride at " + std::to_string(i) + " without a crime since the last ride");
      stays = 0;
    } else if (a == b) {
      // With a limit of 2, entries 7 7 7 pass with stays at 2, and a fourth 7 is a fault.
      ++stays;
      if (stays > std::max(0, s.maxTurnsOnSameSpace))
        fault("stayed " + std::to_string(stays) + " turns on " + std::to_string(a) + " at " + std::to_string(i));
      if (!coop && !s.canStayInDoorway && IsDoorway(board.TypeOf(a)))
        fault("stayed in a doorway at " + std::to_string(i));
    } else {
      stays = 0;
      if (!has(from->ConnectedTiles, b))
        fault("move " + std::to_string(a) + " -> " + std::to_string(b) + " is no connection (entry " +
              std::to_string(i) + ")");
    }
  }

  // Crimes: only arrivals on crime spaces; which arrivals count depends on the mode and settings.
  std::set<int> seen;
  for (int i = 0; i < n; ++i) {
    int id = h[size_t(i)];
    bool arrival = i == 0 || id != h[size_t(i - 1)];
    bool recorded = has(thief.CrimeTurns, i);
    // Must be read before the insert below, which would make it false for every entry.
    bool first = !seen.count(id);
    seen.insert(id);
    if (recorded && (!arrival || !isCrime(id))) fault("crime recorded at " + std::to_string(i) + " on " + std::to_string(id));
    if (!arrival || !isCrime(id)) continue;
    bool expected;
    if (coop || mode == GameMode::ONEVSMANY) expected = first;
    else if (s.canRepeatCrimes) expected = true;
    else if (!s.resetCrimesOnBuildingExit) expected = first;
    else if (first) expected = true;
    else {
      // Available again only after the thief has been outside this building since its last visit.
      int j = i - 1;
      while (h[size_t(j)] != id) --j;
      bool left = false;
      // The id divided by 100 names the building. For 203 301 203 the entry between gives 3, not
      // 2, so the thief has left; for 203 204 203 it has not. The walk back always ends, because a
      // repeated id has an earlier entry.
      for (int k = j + 1; k < i; ++k) left = left || h[size_t(k)] / 100 != id / 100;
      expected = id < 500 && left;
    }
    if (recorded != expected)
      fault("crime at " + std::to_string(i) + " on " + std::to_string(id) + (recorded ? " recorded" : " missing"));
  }
  return faults;
}

}  // namespace Quorvane::Pilferwatch::Testing
