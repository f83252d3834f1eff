/*
 * Moves one thief over a board of numbered spaces and answers questions about its trail. MoveThief
 * chooses the next space, from an escape path or by the thief's settings, and each move ends in
 * MoveTo, which appends to History and records a crime. CrimeTurns and SubwayTurns hold indexes
 * into History, and the clue queries compare these indexes to tell what happened last. The
 * hundreds of a space id give its building (1 to 4) or outside area (5 and up). A thief needs a
 * place on the board, for instance from PlaceNewThief, before it can move freely.
 */
#include "pilferwatch/model/PilferwatchModel.h"

#include <algorithm>
#include <deque>
#include <unordered_set>

#include "engine/base/Random.h"

namespace Quorvane::Pilferwatch {

using Engine::Log;
using Engine::Random;

namespace {

// Stands in for a thief without settings. The static object lives until the program ends, so
// callers may keep the reference.
const ThiefSettings& DefaultSettings() {
  static const ThiefSettings settings;
  return settings;
}

bool Contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

int Count(const std::vector<int>& list) { return static_cast<int>(list.size()); }

// An edge position of a building: next to the street, off limits to a thief that has just come in.
bool IsEdgePosition(int tileId) {
  // The last two digits are row and column: rows 1 and 8 and columns 1 and 8 count as the edge.
  // Space 245 gives 45 and is inside; 218 (row 1) and 341 (column 1) are edges.
  int p = tileId % 100;
  return p % 10 == 8 || (p >= 80 && p <= 89) || (p >= 10 && p <= 19) || p % 10 == 1;
}

// The upper bound of Range is exclusive, so the roll is 0 to 99: 0 percent fails on each roll and
// 100 percent passes on each.
bool PercentTest(int percent) { return Random::Range(0, 100) < percent; }

}  // namespace

PilferwatchModel::PilferwatchModel(const GameBoard& board, Thief& thief, GameMode mode)
    : _board(&board), _thief(&thief), _gameMode(mode) {}

// --- movement -------------------------------------------------------------------------------

int PilferwatchModel::MoveThief() {
  return IsCoopMode(_gameMode) ? MoveAlongCoopPath() : MoveFreely();
}

// History doubles as the position on the path: with n entries recorded, the next space is path[n].
// At the end nothing is recorded and the thief stands still, which is the state IsCoopModeLost
// reports.
int PilferwatchModel::MoveAlongCoopPath() {
  Thief& thief = *_thief;
  int n = Count(thief.History);
  if (n >= Count(_coopPath)) return thief.CurrentTile;
  int next = _coopPath[static_cast<size_t>(n)];
  const auto& subway = _board->SubwayTiles();
  // Two stations in a row count as a ride. The value n is the index MoveTo is about to give the
  // new entry.
  if (Contains(subway, thief.CurrentTile) && Contains(subway, next)) thief.SubwayTurns.push_back(n);
  MoveTo(next);
  return thief.CurrentTile;
}

// Applies the rules in a fixed order of priority: nearby crime, subway ride, run to a station,
// stay, then a random neighbour. The first rule that applies makes the move and returns. A thief
// whose space is not on the board does not move and gets no History entry.
int PilferwatchModel::MoveFreely() {
  Thief& thief = *_thief;
  const ThiefSettings& s = thief.settings ? *thief.settings : DefaultSettings();
  const BoardTile* curTile = _board->GetTile(thief.CurrentTile);
  if (!curTile) {
    Log::Error("The thief is on tile {0}, which is not on the board; it cannot move", thief.CurrentTile);
    return thief.CurrentTile;
  }
  const BoardTile& cur = *curTile;
  const int curId = cur.TileId;
  const TileType curType = cur.TileType();
  const bool onStreet = curType == TileType::STREET || curType == TileType::SUBWAY;
  const bool onDoorway = IsDoorway(curType);
  const auto& history = thief.History;
  const int n = Count(history);

  // 1. How long the thief has stayed here and been in this building.
  int stayCount = 0;
  // Counts earlier entries, without the current one. With History 212, 213, 213, 213 the thief has
  // stayed 2 times on 213 and has 3 earlier turns in building 2. Each count stops at the first
  // entry that breaks its run.
  int turnsInBuilding = 0;
  {
    const int low = cur.BuildingNumber() * 100;
    const int high = low + 99;
    bool staying = true;
    bool inBuilding = true;
    for (int i = n - 2; i >= 0 && (staying || inBuilding); --i) {
      int id = history[static_cast<size_t>(i)];
      if (staying && id == curId) ++stayCount;
      else staying = false;
      if (inBuilding && id >= low && id <= high) ++turnsInBuilding;
      else inBuilding = false;
    }
  }

  // 2. The space the thief came from.
  int previous = curId;
  // Stays are skipped, so this is the space left on the last real move. It remains curId when the
  // history shows no other space.
  for (int i = n - 2; i >= 0; --i) {
    if (history[static_cast<size_t>(i)] != curId) {
      previous = history[static_cast<size_t>(i)];
      break;
    }
  }

  // 3. Candidates, in the order of the connections.
  std::vector<int> candidates;
  candidates.reserve(cur.ConnectedTiles.size());
  for (int d : cur.ConnectedTiles) {
    if (!_board->GetTile(d)) {
      Log::Error("Tile {0} has connection to missing tile {1}", curId, d);
      continue;
    }
    // At 100 percent, passing through the door is a requirement, so neighbours on the side the
    // thief came from are struck here, before the crime and subway rules can pick them.
    if (s.goThroughDoorProbability == 100 && onDoorway) {
      if (!IsDestinationThroughDoorway(previous, curId, d)) {
        Decide("Eliminating tile {0} : is not through doorway. Previous move was {1} to {2}", d, previous, curId);
        continue;
      }
      Decide("Keeping tile {0} : is through doorway or doorway is not required with previous move from {1} to {2}",
             d, previous, curId);
    }
    if (d != previous) {
      candidates.push_back(d);
      continue;
    }
    // Counts how long the thief has been going back and forth, by comparing entries two apart.
    // History 212, 213, 212, 213 gives 2, so with maxRetrack 2 another step back to 212 is
    // refused. A maxRetrack of 0 keeps the step back out of the candidates altogether.
    int retraced = 0;
    while (n - 3 - retraced >= 0 &&
           history[static_cast<size_t>(n - 3 - retraced)] == history[static_cast<size_t>(n - 1 - retraced)]) {
      ++retraced;
    }
    if (retraced < s.maxRetrack) {
      candidates.push_back(d);
    } else {
      Decide("Eliminating tile {0} : is a retrack and have retraced steps {1} (out of max {2}) times already.",
             previous, retraced, s.maxRetrack);
    }
  }

  // 4. A neighbouring crime that has not been committed yet is irresistible.
  if (s.attractedToAdjacentCrime && !s.canRepeatCrimes) {
    for (int d : candidates) {
      if (IsCrimeAvailableAtTile(d)) {
        Decide("Attracted to available crime at adjacent tile {0}", d);
        MoveTo(d);
        return d;
      }
    }
  }

  // 5. Does the thief want the subway this turn?
  bool wantsSubway = thief.RunningToSubway;
  if (!wantsSubway && s.canRideSubway && s.runToSubwayProbability > 0) {
    wantsSubway = PercentTest(s.runToSubwayProbability);
  }

  // 6. Ride.
  if (curType == TileType::SUBWAY && s.canRideSubway && HasCommittedCrimeSinceLastSubwayRide() &&
      (s.alwaysUseSubway || wantsSubway)) {
    const auto& stations = _board->SubwayTiles();
    bool otherStation = std::any_of(stations.begin(), stations.end(), [&](int id) { return id != curId; });
    // Without this check the redraws below could not succeed when the current station is the sole
    // one. The thief then goes on to the later rules.
    if (stations.empty() || (!s.canExitAtSameSubway && !otherStation)) {
      Log::Warning("Cannot ride the subway from {0}: there is no other station to exit at", curId);
    } else {
      int destination = stations[static_cast<size_t>(Random::Range(0, Count(stations)))];
      for (int redraws = 0; !s.canExitAtSameSubway && destination == curId; ++redraws) {
        // Bounds the redraws. The search finds a station, since otherStation was checked above;
        // otherwise dereferencing its result would be invalid.
        if (redraws == MaxSubwayRedraws) {
          destination = *std::find_if(stations.begin(), stations.end(), [&](int id) { return id != curId; });
          break;
        }
        destination = stations[static_cast<size_t>(Random::Range(0, Count(stations)))];
      }
      Decide("Riding subway from {0} to {1}", curId, destination);
      // The ride is recorded under the index of the entry MoveTo adds next.
      // LastMoveSoundCategories relies on this match to tell a ride from a walk.
      thief.SubwayTurns.push_back(n);
      MoveTo(destination);
      thief.RunningToSubway = false;
      return destination;
    }
  }

  // 7. Run toward a station.
  if (thief.RunningToSubway ||
      (s.runToSubwayRange > 0 && onStreet && HasCommittedCrimeSinceLastSubwayRide() && wantsSubway)) {
    int distance = -1;
    int station = 0;
    std::vector<int> path;
    // A distance of 0 means the thief already stands on a station, so there is no step to take.
    // path[0] is the current space and path[1] the next step, which must still be a candidate so
    // that a run cannot break the door and retrack rules.
    if (FindNearestSubway(curId, s.runToSubwayRange, distance, station, path) && distance >= 1 &&
        distance <= s.runToSubwayRange && path.size() >= 2 && Contains(candidates, path[1])) {
      // Keeps the run going on later turns without a new roll, until a ride clears it.
      thief.RunningToSubway = true;
      Decide("Running toward subway at {0} range {1} via {2} from {3}", station, distance, path[1], curId);
      MoveTo(path[1]);
      return path[1];
    }
  }

  // 8. Stay.
  if (s.maxTurnsOnSameSpace >= 0 && stayCount < s.maxTurnsOnSameSpace && (s.canStayInDoorway || !onDoorway)) {
    int roll = Random::Range(0, 100);
    if (s.stayProbability > 0 && roll < s.stayProbability) {
      Decide("Staying. Have stayed for {0} out of {1} turns, random roll is {2} on a chance of {3}", stayCount,
             s.maxTurnsOnSameSpace, roll, s.stayProbability);
      // Staying is recorded as a move onto the same space, so it uses up a turn and raises
      // stayCount next time.
      MoveTo(curId);
      return curId;
    }
  }

  // Every neighbour was ruled out (a dead end one may not step back from, or a door whose far
  // side is unknown): nothing to choose among, so draw from all neighbours.
  if (candidates.empty()) {
    Decide("No candidate destinations from {0} - selecting from all possible destinations", curId);
    return MoveToAnyNeighbour(cur, false);
  }

  // 9. Choose a neighbour, relaxing the rules once the options run out.
  std::vector<int> options = candidates;
  // Rolled once for the whole turn, so the wish to go through a door does not change between
  // picks.
  const int doorRoll = Random::Range(0, 100);
  bool wantsDoor = doorRoll < s.goThroughDoorProbability;
  bool relaxed = false;
  for (int attempt = 0; attempt < MaxPickAttempts; ++attempt) {
    if (options.empty()) {
      Log::Info("Ran out of possible options - starting over with reduced restrictions");
      // The refill drops the building-exit, door-wish and short-loop rules, but a door passage
      // required at 100 percent still holds.
      options = candidates;
      wantsDoor = false;
      relaxed = true;
    }
    const int pick = options[static_cast<size_t>(Random::Range(0, Count(options)))];
    // Each pick leaves the pool, so a space refused by a rule is not drawn again before the
    // refill.
    options.erase(std::find(options.begin(), options.end(), pick));

    // With a minimum of 3, a thief with 2 earlier turns in the building may not yet step onto an
    // edge space.
    if (!onStreet && !relaxed && turnsInBuilding < s.minTurnsBeforeExitingBuilding && IsEdgePosition(pick)) {
      Decide("Skipping tile {0} : too soon ({1}/{2}) for exiting building.", pick, turnsInBuilding,
             s.minTurnsBeforeExitingBuilding);
      continue;
    }
    if (onDoorway) {
      bool through = IsDestinationThroughDoorway(previous, curId, pick);
      if (s.goThroughDoorProbability == 100 && !through) {
        Decide("Skipping tile {0} : not through doorway, and passing through doorway is required.", pick);
        continue;
      }
      if (!through && wantsDoor && s.goThroughDoorProbability > 0) {
        Decide("Skipping tile {0} : want to go through door on a roll of {1} with chance {2}", pick, doorRoll,
               s.goThroughDoorProbability);
        continue;
      }
    }
    if (!relaxed && s.tryNotToShortLoop && TurnsSinceTile(pick) <= 2) {
      // Looks at the options still in the pool, the pick itself having been taken out.
      bool otherChoice = std::any_of(options.begin(), options.end(), [&](int o) { return TurnsSinceTile(o) > 2; });
      if (otherChoice) {
        Decide("Retaining potential destination {0}: is within short loop range, but other choices are available.",
               pick);
        // Put back rather than struck, so it serves as a last resort once the other options are
        // refused. It may be drawn again and again, which is one reason the loop has a fixed
        // number of attempts.
        options.push_back(pick);
        continue;
      }
      Decide("Moving to {0} : only remaining options are within a short loop.", pick);
    } else {
      Decide("Moving to {0}: is a valid selection.", pick);
    }
    MoveTo(pick);
    return thief.CurrentTile;
  }

  // 10. No pick survived the rules.
  return MoveToAnyNeighbour(cur, true);
}

// The fallback of MoveFreely: door, retrack and loop rules are ignored, and just connections to
// spaces missing from the board are left out. A thief with nowhere to go still gets a History
// entry, so the turn counts.
int PilferwatchModel::MoveToAnyNeighbour(const BoardTile& cur, bool afterAttempts) {
  std::vector<int> all;
  all.reserve(cur.ConnectedTiles.size());
  for (int d : cur.ConnectedTiles) {
    if (_board->GetTile(d)) all.push_back(d);
  }
  if (all.empty()) {
    Log::Error("Tile {0} has no connections; the thief stays", cur.TileId);
    MoveTo(cur.TileId);
    return _thief->CurrentTile;
  }
  int pick = all[static_cast<size_t>(Random::Range(0, Count(all)))];
  if (afterAttempts) {
    Decide("Failed to select any valid destination after several attempts - just selecting {0} from all possible "
           "destinations",
           pick);
  }
  MoveTo(pick);
  return _thief->CurrentTile;
}

// Keeps the record consistent: CorrectBuilding is the building last entered and AltBuilding the
// decoy. Going from building 2 to space 312 makes 3 correct and 2 the decoy. Spaces from 500 up
// leave both unchanged, so the street does not erase the building.
void PilferwatchModel::MoveTo(int tileId) {
  Thief& thief = *_thief;
  auto inBuildings = [](int b) { return b >= 1 && b <= 4; };
  if (!inBuildings(thief.AltBuilding) || !inBuildings(thief.CorrectBuilding)) {
    thief.CorrectBuilding = tileId / 100;
    SelectRandomAltBuilding();
  } else if (tileId >= 100 && tileId <= 499 && tileId / 100 != thief.CorrectBuilding) {
    thief.AltBuilding = thief.CorrectBuilding;
    thief.CorrectBuilding = tileId / 100;
  }
  int n = Count(thief.History);
  thief.CurrentTile = tileId;
  bool newSpace = n == 0 || tileId != thief.History.back();
  // Must run before the push below: IsCrimeAvailableAtTile searches History, and the space would
  // already count as visited. A stay commits no new crime, even when crimes can repeat.
  if (newSpace && IsCrimeAvailableAtTile(tileId)) thief.CrimeTurns.push_back(n);
  thief.History.push_back(tileId);
}

// One-vs-many and cooperative modes allow one crime per space, whatever the settings say. In the
// other modes a first visit to a crime space is enough, and later visits depend on canRepeatCrimes
// and resetCrimesOnBuildingExit. Spaces from 500 up are never reset by leaving a building.
bool PilferwatchModel::IsCrimeAvailableAtTile(int tileId) const {
  const Thief& thief = *_thief;
  const ThiefSettings& s = thief.settings ? *thief.settings : DefaultSettings();
  const bool crimeSpace = Contains(_board->CrimeLocationList(), tileId);
  const bool visited = Contains(thief.History, tileId);
  if (crimeSpace && (_gameMode == GameMode::ONEVSMANY || IsCoopMode(_gameMode))) return !visited;
  if (s.canRepeatCrimes || !visited) return crimeSpace;
  if (tileId >= 500 || !s.resetCrimesOnBuildingExit) return false;
  // Available again once the thief has been outside this building since its last visit.
  const int building = tileId / 100;
  for (auto it = thief.History.rbegin(); it != thief.History.rend() && *it != tileId; ++it) {
    // For crime space 245 and History 245, 238, 512, 238, the walk back meets 512 before 245, so
    // the crime is available again. Without 512 it would reach 245 and end in false.
    if (*it / 100 != building) return crimeSpace;
  }
  return false;
}

bool PilferwatchModel::HasCommittedCrimeSinceLastSubwayRide() const {
  const Thief& thief = *_thief;
  int lastCrime = thief.CrimeTurns.empty() ? -1 : thief.CrimeTurns.back();
  int lastRide = thief.SubwayTurns.empty() ? -1 : thief.SubwayTurns.back();
  // With no ride yet, a crime on turn 0 beats -1. A crime on the arrival turn of a ride has the
  // same index and does not count as newer.
  return lastCrime > lastRide;
}

// Tells whether destination lies on the other side of the door from source. The board's special
// cases win; otherwise a short search from source that does not cross doorways decides: reaching
// destination means the same side. With source equal to door the side is unknown, and the answer
// is true so that no exit is blocked.
bool PilferwatchModel::IsDestinationThroughDoorway(int source, int door, int destination) const {
  Decide("Checking if destination {0} is through doorway with previous move from {1} to door at {2}", destination,
         source, door);
  bool through = false;
  if (_board->TryDoorException(door, source, destination, through)) {
    Decide("Found a special case for door {0}: {1} {2} through door from {3}", door, destination,
           through ? "is" : "is not", source);
    return through;
  }
  if (source == door) {
    if (LogDecisionProcess) Log::Warning("Could not find a previous tile from door at {0}?", door);
    return true;
  }
  // Is the destination reachable from the source within a few moves without passing a doorway?
  // Spaces are not marked, so the search is bounded by depth rather than by a visited set.
  std::deque<int> queue{source};
  int depth = 0;
  int leftInLevel = 1;
  while (!queue.empty()) {
    int levelSize;
    // The previous level is used up, so what is queued now forms the next one.
    if (leftInLevel == 0) {
      ++depth;
      levelSize = static_cast<int>(queue.size());
    } else {
      levelSize = leftInLevel;
    }
    int id = queue.front();
    queue.pop_front();
    if (const BoardTile* tile = _board->GetTile(id)) {
      for (int next : tile->ConnectedTiles) {
        // Compared before the doorway test, so a destination that is itself a doorway is still
        // found.
        if (next == destination) {
          Decide("Found a path of length {0} from {1} to {2} that does not go through doors", depth, source,
                 destination);
          return false;
        }
        if (!IsDoorway(_board->TypeOf(next))) queue.push_back(next);
      }
    }
    // Tested after expanding a space: those up to two moves from source are expanded in full, and
    // one at three moves. A destination further away counts as through the door.
    if (depth > 2) break;
    leftInLevel = levelSize - 1;
  }
  Decide("Destination {0} is through the door at {1} starting from {2}", destination, door, source);
  return true;
}

// Gives 0 for the current space and 1 for the one before. A space not in History gets the same
// value as the oldest entry: with 212, 213, 214 recorded, both 212 and 230 give 2.
int PilferwatchModel::TurnsSinceTile(int tileId) const {
  const auto& history = _thief->History;
  int last = Count(history) - 1;
  int i = 0;
  while (i < last && history[static_cast<size_t>(last - i)] != tileId) ++i;
  return i;
}

bool PilferwatchModel::IsTileOnStreet(int tileId) const {
  TileType type = _board->TypeOf(tileId);
  return type == TileType::STREET || type == TileType::SUBWAY;
}

// Searches outward level by level over street and station spaces, carrying whole routes, so the
// first station met is a nearest one. A station as start gives distance 0. On failure distance is
// -1, station 0 and path empty.
bool PilferwatchModel::FindNearestSubway(int start, int maxDistance, int& distance, int& station,
                                         std::vector<int>& path) const {
  distance = -1;
  station = 0;
  path.clear();
  if (!IsTileOnStreet(start) || maxDistance < 0) return false;
  std::vector<std::vector<int>> frontier{{start}};
  std::unordered_set<int> visited;
  for (int level = 0;; ++level) {
    std::vector<std::vector<int>> next;
    for (const auto& route : frontier) {
      int t = route.back();
      visited.insert(t);
      if (_board->IsSubwayTile(t)) {
        distance = level;
        station = t;
        path = route;
        return true;
      }
      if (const BoardTile* tile = _board->GetTile(t)) {
        for (int neighbour : tile->ConnectedTiles) {
          if (IsTileOnStreet(neighbour) && !visited.count(neighbour)) {
            next.push_back(route);
            next.back().push_back(neighbour);
          }
        }
      }
    }
    // With maxDistance 3, levels 0 to 3 are examined.
    if (level + 1 > maxDistance || next.empty()) break;
    frontier = std::move(next);
  }
  return false;
}

void PilferwatchModel::SelectRandomAltBuilding() {
  const BoardTile* tile = _board->GetTile(_thief->CurrentTile);
  if (!tile) return;
  int base = tile->BuildingNumber();
  if (base < 1 || base > 4) base = Random::Range(1, 5);
  // Picks one of the two neighbours in the ring 1-2-3-4: building 1 gives 4 or 2, building 4 gives
  // 3 or 1. The building opposite is not drawn. From outside, the base itself is random.
  int v = base + 2 * Random::Range(0, 2) - 1;
  _thief->AltBuilding = v <= 0 ? 4 : (v >= 5 ? 1 : v);
}

// --- clue and decoy queries ----------------------------------------------------------------

void PilferwatchModel::LastMoveSoundCategories(std::vector<std::string>& list) const {
  const Thief& thief = *_thief;
  TileType type = _board->TypeOf(thief.CurrentTile);
  // -2 rather than -1, because an empty history makes n - 1 equal to -1 and would otherwise pass
  // for a crime.
  int lastCrime = thief.CrimeTurns.empty() ? -2 : thief.CrimeTurns.back();
  int n = Count(thief.History);
  bool justRode = !thief.SubwayTurns.empty() && thief.SubwayTurns.back() == n - 1;
  // Walking onto a station sounds like the street; the subway sound is kept for a ride.
  if (type == TileType::SUBWAY && !justRode) type = TileType::STREET;
  bool moved = n <= 1 || thief.CurrentTile != thief.History[static_cast<size_t>(n - 2)] || justRode;
  list.clear();
  if (lastCrime == n - 1) {
    list.emplace_back("CRIME");
  } else if (justRode) {
    list.emplace_back("SUBWAY");
    list.emplace_back("STREET");
  } else if (moved) {
    list.emplace_back(TileTypeName(type));
  } else {
    list.emplace_back("STAY");
  }
}

int PilferwatchModel::LastCrimeLocation() const {
  const Thief& thief = *_thief;
  if (thief.CrimeTurns.empty()) {
    Log::Warning("The thief has not committed a crime yet");
    return 0;
  }
  int index = thief.CrimeTurns.back();
  if (index < 0 || index >= Count(thief.History)) {
    Log::Error("Crime turn {0} is not in the thief's history", index);
    return 0;
  }
  return thief.History[static_cast<size_t>(index)];
}

// Converts a number of real moves back into a number of History entries back. With 212, 213, 213,
// 214 and turnsBack 1, the stay is passed over and the result is 2, the arrival on 213. A ride
// that ends at its starting station counts as a move. With too few moves the result points at the
// first entry.
int PilferwatchModel::GetNonStayTurnOffset(int turnsBack) const {
  const Thief& thief = *_thief;
  const auto& history = thief.History;
  int n = Count(history);
  if (turnsBack >= n) return turnsBack + 1;
  if (turnsBack < 0 || n == 0) return -1;
  int counted = -1;
  int walked = 0;
  for (int i = n - 1; i >= 0; --i) {
    ++walked;
    bool move = i == 0 || history[static_cast<size_t>(i)] != history[static_cast<size_t>(i - 1)] ||
                Contains(thief.SubwayTurns, i);
    if (move) {
      ++counted;
    } else {
      Log::Info("Skipping turn {0}: thief stayed", i);
    }
    if (counted == turnsBack) break;
  }
  return walked - 1;
}

// Draws a decoy space. Inside a building it has the same type as the thief's space, in the decoy
// building or the thief's own; outside it lies in another area, so from 512 in area 6, 7 or 8. It
// may redraw AltBuilding, so calling it can change the thief. With no match it falls back to a
// random space of the whole board.
int PilferwatchModel::FindAltThiefLocation(bool useAltBuilding) {
  Thief& thief = *_thief;
  int b = thief.CurrentTile / 100;
  if (b >= 1 && b <= 4) {
    if (thief.AltBuilding == b || thief.AltBuilding < 1 || thief.AltBuilding > 4) SelectRandomAltBuilding();
    int target = useAltBuilding ? thief.AltBuilding : b;
    TileType type = _board->TypeOf(thief.CurrentTile);
    std::vector<int> matches;
    for (int id : _board->TilesForBuilding(target)) {
      if (id != thief.CurrentTile && _board->TypeOf(id) == type) matches.push_back(id);
    }
    if (!matches.empty()) return matches[static_cast<size_t>(Random::Range(0, Count(matches)))];
  } else {
    int area = Random::Range(5, 9);
    while (area == b) area = Random::Range(5, 9);
    const auto& spaces = _board->TilesForBuilding(area);
    if (!spaces.empty()) return spaces[static_cast<size_t>(Random::Range(0, Count(spaces)))];
    Log::Error("Outside area {0} has no spaces", area);
  }
  if (_board->Tiles.empty()) return thief.CurrentTile;
  int index = Random::Range(0, static_cast<int>(_board->Tiles.size()));
  return _board->Tiles[static_cast<size_t>(index)].TileId;
}

// Returns the first region the thief's space shares with a freshly drawn decoy, so the clue fits
// both. Repeated calls can give different answers.
std::optional<std::string> PilferwatchModel::FindThiefRegion() {
  int decoy = FindAltThiefLocation(true);
  const BoardTile* here = _board->GetTile(_thief->CurrentTile);
  const BoardTile* there = _board->GetTile(decoy);
  if (!here || !there) return std::nullopt;
  for (const auto& region : here->RegionCategories) {
    if (std::find(there->RegionCategories.begin(), there->RegionCategories.end(), region) !=
        there->RegionCategories.end()) {
      return region;
    }
  }
  return std::nullopt;
}

bool PilferwatchModel::IsCoopModeLost() const {
  return IsCoopMode(_gameMode) && Count(_thief->History) >= Count(_coopPath);
}

// The thief object is overwritten in place, so pointers to it remain valid. The voice is drawn at
// random, whatever the settings passed in say.
int PilferwatchModel::PlaceNewThief(const ThiefSettings& settings, const std::vector<std::vector<int>>& escapePaths) {
  Thief& thief = *_thief;
  thief = Thief();
  thief.settings = settings;
  thief.settings->useMaleVoice = Random::Value() > 0.5f;
  if (_gameMode == GameMode::ONEVSMANY) return -1;
  if (!IsCoopMode(_gameMode)) {
    const auto& crimes = _board->CrimeLocationList();
    if (crimes.empty()) {
      Log::Error("The board has no crime locations to place a thief on");
      return -1;
    }
    // Going through MoveTo makes the placement entry 0 of History and its crime turn 0.
    MoveTo(crimes[static_cast<size_t>(Random::Range(0, Count(crimes)))]);
    // Repeated here because MoveTo draws a decoy before it updates CurrentTile; this draw starts
    // from the space just taken.
    SelectRandomAltBuilding();
    return -1;
  }
  // Validation just logs; it does not take a path out of the draw.
  for (size_t i = 0; i < escapePaths.size(); ++i) ValidateCoopPath(static_cast<int>(i), escapePaths[i]);
  if (escapePaths.empty()) {
    Log::Error("There are no escape paths to place a thief on");
    _coopPath.clear();
    return -1;
  }
  int index = Random::Range(0, static_cast<int>(escapePaths.size()));
  _coopPath = escapePaths[static_cast<size_t>(index)];
  if (_coopPath.empty()) {
    Log::Error("Coop path {0} is empty", index);
    return index;
  }
  // Makes the path's start entry 0, so the first turn continues with path[1].
  MoveTo(_coopPath.front());
  SelectRandomAltBuilding();
  return index;
}

bool PilferwatchModel::ValidateCoopPath(int pathIdx, const std::vector<int>& path) const {
  std::vector<std::string> lines;
  for (size_t i = 0; i + 1 < path.size(); ++i) {
    int a = path[i];
    int b = path[i + 1];
    const BoardTile* from = _board->GetTile(a);
    const BoardTile* to = _board->GetTile(b);
    if (!from || !to) {
      lines.push_back(Engine::Format("Coop Path {0} references invalid tile {1}", pathIdx, from ? b : a));
      continue;
    }
    bool connected = Contains(from->ConnectedTiles, b);
    // Stations need no direct connection, since the subway links them.
    bool ride = !from->ConnectedTiles.empty() && from->TileType() == TileType::SUBWAY &&
                to->TileType() == TileType::SUBWAY;
    if (!connected && !ride) {
      lines.push_back(Engine::Format("Coop Path {0} has an invalid connection from {1} to {2}", pathIdx, a, b));
    }
  }
  if (lines.empty()) return true;
  std::string message;
  for (const auto& line : lines) {
    if (!message.empty()) message += '\n';
    message += line;
  }
  Log::Error("{0}", message);
  return false;
}

}  // namespace Quorvane::Pilferwatch
