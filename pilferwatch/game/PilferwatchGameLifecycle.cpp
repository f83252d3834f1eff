/*
 * Starts, resumes and resets a thief-chase game on the state that the host keeps. NewGame only
 * notes the mode and keypad choice; StartGame or StartCustomGame then prepares the parameters and
 * goes through BeginGame, which fills the state, places a thief and saves. GameLoaded takes the
 * mode back from a loaded state instead. Movement and path checks go through Model(), which points
 * one shared model at the current board and thief.
 */
#include "pilferwatch/game/PilferwatchGameLifecycle.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "pilferwatch/model/CoopPathSpec.h"

namespace Quorvane::Pilferwatch {

using Engine::Log;

PilferwatchGameLifecycle::PilferwatchGameLifecycle(GameStateHost& host, PilferwatchContent content,
                                                   SoundLibrary* soundLibrary,
                                                   const CustomDifficultyManager* customDifficulties)
    : _host(host),
      _content(std::move(content)),
      _soundLibrary(soundLibrary),
      _selection(_content.DefaultDifficulties, customDifficulties),
      _model(_noBoard, _noThief) {}

void PilferwatchGameLifecycle::NewGame(Pilferwatch::GameMode mode, bool useKeypad) {
  _gameMode = mode;
  _useKeypad = useKeypad;
}

void PilferwatchGameLifecycle::NewGame() { Log::Error("ERROR: cannot start a new game with no mode."); }

void PilferwatchGameLifecycle::ActivateSoundSet(const std::string& name) {
  if (_soundLibrary) _soundLibrary->ActiveCagtegory(name);
}

void PilferwatchGameLifecycle::StartGame(GameDifficulty difficulty) {
  GameParameters parameters = _content.DefaultDifficulties.ForDifficulty(difficulty);
  const std::string boardText = BoardData(parameters.mapType);
  ActivateSoundSet(parameters.soundCategory);
  BeginGame(difficulty, "", boardText, std::move(parameters));
}

void PilferwatchGameLifecycle::StartCustomGame(GameParameters parameters, std::string customId) {
  const std::string boardText = BoardData(parameters.mapType);
  // The adjustments change the parameters and also yield the sound set's name, so they must run
  // before the parameters are moved into BeginGame.
  ActivateSoundSet(parameters.ApplySetupAdjustments());
  BeginGame(GameDifficulty::CUSTOM, std::move(customId), boardText, std::move(parameters));
}

void PilferwatchGameLifecycle::BeginGame(GameDifficulty difficulty, std::string customId,
                                         std::string_view boardText, GameParameters parameters) {
  _host.BeginNewGame();
  // Fetched only after BeginNewGame, which replaces the state; a pointer taken earlier would refer
  // to the old one.
  PilferwatchGameState* state = _host.GameState();
  if (!state) {
    Log::Error("GameState is null");
    return;
  }
  state->Initialize(difficulty, std::move(customId), _gameMode, boardText, std::move(parameters));
  state->useKeypad = _useKeypad;
  ValidateConnections();
  StartNewThief();
  // BeginNewGame has saved a default state only, so this save records the parameters, the board
  // and the placed thief.
  _host.SaveGame();
}

void PilferwatchGameLifecycle::GameLoaded() {
  PilferwatchGameState* state = _host.GameState();
  if (!state) {
    Log::Error("GameState is null");
    return;
  }
  ActivateSoundSet(state->Parameters.ApplySetupAdjustments());
  // Later calls such as ResetBoard place thieves by _gameMode, so it has to follow the loaded
  // game.
  _gameMode = state->GameMode;
  if (!IsCoopMode(_gameMode)) return;
  std::string error;
  auto pathSpec = Engine::Json::FromText<CoopPathSpec>(_content.CoopPathData, &error);
  if (!pathSpec) {
    Log::Error("Failed to read the escape paths: {0}", error);
    // Clears a path that an earlier game may have left in the model.
    _model.SetCoopPath({});
    return;
  }
  std::vector<int> path = pathSpec->Path(state->CoopPathIndex);
  _model.SetCoopPath(path);
  // The result is not used: a bad path is logged, and the game resumes with it.
  ValidateCoopPath(state->CoopPathIndex, path);
}

void PilferwatchGameLifecycle::ResetBoard() {
  PilferwatchGameState* state = _host.GameState();
  if (!state) {
    Log::Error("GameState is null");
    return;
  }
  state->Reset(BoardData(state->Parameters.mapType));
  StartNewThief();
}

bool PilferwatchGameLifecycle::ReadEscapePaths(std::vector<std::vector<int>>& paths) const {
  Engine::Json::Value json;
  if (!Engine::Json::Parse(_content.CoopPathData, json) || !json.is_object()) {
    Log::Info("pathSpecs is null");
    return false;
  }
  const auto members = json.find("paths");
  // A missing list is only logged and the method still returns true; false is kept for data that
  // is no JSON object.
  if (members == json.end() || !members->is_array()) Log::Info("pathSpecs.paths is null");
  CoopPathSpec pathSpec;
  Engine::Json::FromValue(json, pathSpec);
  paths.clear();
  for (const auto& text : pathSpec.paths) paths.push_back(CoopPathSpec::ParsePath(text));
  return true;
}

void PilferwatchGameLifecycle::StartNewThief() {
  PilferwatchGameState* state = _host.GameState();
  if (!state) {
    Log::Info("GameState is null");
    return;
  }
  if (!state->_thief) state->_thief.emplace();
  PilferwatchModel& model = Model();
  model.SetMode(_gameMode);

  std::vector<std::vector<int>> paths;
  if (IsCoopMode(_gameMode)) {
    if (!ReadEscapePaths(paths)) {
      // Nothing to walk: the thief is renewed but stays unplaced.
      Thief& thief = *state->_thief;
      // Assigned in place, so the thief the model was just pointed at keeps its address.
      thief = Thief();
      thief.settings = state->Parameters.thief;
      thief.settings->useMaleVoice = Engine::Random::Value() > 0.5f;
      state->Parameters.thief.useMaleVoice = thief.settings->useMaleVoice;
      return;
    }
    // Only a notice: placing goes on with all paths and chooses an index of its own.
    if (state->CoopPathIndex >= static_cast<int>(paths.size())) {
      Log::Info("Coop path {0} does not exist", state->CoopPathIndex);
    }
  }
  const int pathIndex = model.PlaceNewThief(state->Parameters.thief, paths);
  // The voice is drawn per thief, and the arrest pages read it from the game's parameters.
  state->Parameters.thief.useMaleVoice = state->_thief->settings->useMaleVoice;
  // A negative index means no path was chosen, and the stored one then stays.
  if (IsCoopMode(_gameMode) && pathIndex >= 0) state->CoopPathIndex = pathIndex;
}

void PilferwatchGameLifecycle::SetThiefParameters(const ThiefSettings& settings) {
  PilferwatchGameState* state = _host.GameState();
  if (!state || !state->_thief) {
    Log::Warning("There is no thief to give settings to");
    return;
  }
  // Changes the present thief alone; the next one is again made from state->Parameters.thief.
  state->_thief->settings = settings;
}

bool PilferwatchGameLifecycle::ValidateCoopPath(int pathIdx, const std::vector<int>& path) {
  return Model().ValidateCoopPath(pathIdx, path);
}

void PilferwatchGameLifecycle::ValidateConnections() {
  PilferwatchGameState* state = _host.GameState();
  if (state && state->Board()) state->Board()->ValidateConnections();
}

// Repoints the model on each call, because the host may have replaced the state since the last
// one. Call it again after a new game or a load rather than keep using an earlier setup. The
// escape path is not touched here and lasts between calls, while a change of LogDecisionProcess
// reaches the model with the next call.
PilferwatchModel& PilferwatchGameLifecycle::Model() {
  PilferwatchGameState* state = _host.GameState();
  GameBoard* board = state ? state->Board() : nullptr;
  Thief* thief = state ? state->Thief() : nullptr;
  _model.SetBoard(board ? *board : _noBoard);
  _model.SetThief(thief ? *thief : _noThief);
  _model.SetMode(state ? state->GameMode : _gameMode);
  _model.LogDecisionProcess = LogDecisionProcess;
  return _model;
}

}  // namespace Quorvane::Pilferwatch
