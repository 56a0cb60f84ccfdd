// All the state of a running game: the tables of entities and every variable of the game window,
// read and written directly by the handlers and by the procedures the frame tick calls. It is
// made of groups, one per concern, each keeping its variables, their start values and its part of
// the by-name visitor together; the groups are bases, so every handler names a variable plainly
// (childCount, children[iChild]).
//
// Start values: a variable with an initializer keeps its value from game to game unless a
// handler changes it; a group's StartGame gives the others the values every game starts with.
#pragma once

#include "game/state/clock_state.h"
#include "game/state/landscape_state.h"
#include "game/state/mode_state.h"
#include "game/state/records_state.h"
#include "game/state/screen_sprites.h"
#include "game/state/sound_state.h"
#include "game/state/tools_state.h"
#include "game/state/world_tables.h"

namespace kelvane {

struct GameState : WorldTables,
                   LoopIndices,
                   ModeState,
                   ScoreState,
                   ClockState,
                   ScrollState,
                   SceneryState,
                   ScreenSprites,
                   HoldingState,
                   GatheringState,
                   SoundState,
                   RecordsState {
  // Every group's start values of a new game.
  void StartGame() {
    WorldTables::StartGame();
    LoopIndices::StartGame();
    ModeState::StartGame();
    ScoreState::StartGame();
    ClockState::StartGame();
    ScrollState::StartGame();
    HoldingState::StartGame();
    GatheringState::StartGame();
  }

  // Every number of the state by name, group by group: visit(name, value&). The tables and the
  // records have visitors of their own.
  template <class Visit>
  void VisitNumbers(Visit&& visit) {
    WorldTables::VisitNumbers(visit);
    LoopIndices::VisitNumbers(visit);
    ModeState::VisitNumbers(visit);
    ScoreState::VisitNumbers(visit);
    ClockState::VisitNumbers(visit);
    ScrollState::VisitNumbers(visit);
    SceneryState::VisitNumbers(visit);
    ScreenSprites::VisitNumbers(visit);
    HoldingState::VisitNumbers(visit);
    GatheringState::VisitNumbers(visit);
    SoundState::VisitNumbers(visit);
  }
};

}  // namespace kelvane
