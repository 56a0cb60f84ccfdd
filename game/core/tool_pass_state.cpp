#include "game/core/tool_pass_state.h"

#include <cstring>
#include <span>
#include <type_traits>

#include "game/core/game.h"

namespace kelvane {

namespace {

// Hands each piece of what the passes read and write to `piece` as bytes: the helicopters, ropes
// and flags, every child (a rope's row counts them all), the holding and gathering, the counts and
// stocks, the loop indices other than the ladder's, the sprites they are tested against, the
// window's pointer and stage height, the stage's own changes, and the failures noted.
template <class Piece>
void EachPiece(const Game& game, Piece&& piece) {
  const auto bytes = [&](const auto& value) {
    static_assert(std::is_trivially_copyable_v<std::remove_cvref_t<decltype(value)>>);
    piece(std::as_bytes(std::span(&value, 1)));
  };
  for (const Table* table : {&game.helis, &game.ropes, &game.flags, &game.children})
    piece(std::as_bytes(table->Entries()));
  bytes(static_cast<const HoldingState&>(game));
  bytes(static_cast<const GatheringState&>(game));
  bytes(static_cast<const ModeState&>(game));
  bytes(static_cast<const ScoreState&>(game));
  const Integer counts[] = {game.heliCount, game.ropeCount,  game.flagCount,
                            game.iChild,    game.iHeli,      game.iRope,
                            game.iFlag,     game.sprMainPic, game.sprMainLine};
  bytes(counts);
  const uint64_t changes[] = {game.form.revision.Count(),
                              static_cast<uint64_t>(game.form.Zarvel1.height), game.stage.Changes(),
                              game.failures.Total()};
  bytes(changes);
}

}  // namespace

void ToolPassState::Take(const Game& game) {
  size_t at = 0;
  EachPiece(game, [&](std::span<const std::byte> piece) {
    if (m_bytes.size() < at + piece.size()) m_bytes.resize(at + piece.size());
    std::memcpy(m_bytes.data() + at, piece.data(), piece.size());
    at += piece.size();
  });
  m_bytes.resize(at);
}

bool ToolPassState::Unchanged(const Game& game) const {
  size_t at = 0;
  bool same = true;
  EachPiece(game, [&](std::span<const std::byte> piece) {
    same = same && at + piece.size() <= m_bytes.size() &&
           std::memcmp(m_bytes.data() + at, piece.data(), piece.size()) == 0;
    at += piece.size();
  });
  return same && at == m_bytes.size();
}

}  // namespace kelvane
