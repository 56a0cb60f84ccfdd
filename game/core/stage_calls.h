// The game's typed calls of the stage, made through its dispatch interface the way a host's
// generated wrapper makes them: numbers go across as reals and the control turns them into 16-bit
// integers, halves to the even neighbour; a number out of range makes the call fail, which is a
// failure of the statement that made it. A refused stage call is only a result (FALSE or 0), and
// so is a call about sprite 0, the index of a picture that could not be loaded: it never reaches
// the stage.
//
// The tick hands the stage the same place and scale of a sprite many times over: the helicopters,
// ropes and flags are drawn once for every child and ladder. The stage keeps what it was last
// given, so a move or scale that would change nothing is not sent again, and a collision test
// of two sprites that have not changed since it was last made gives the answer it gave then.
// Everything that makes, removes or reorders sprites forgets what was handed.
//
// While moves are held (HoldMoves), a move or scale of a sprite the stage is known to have, with
// numbers it takes, is not sent at once: it is sent just before the next call that reaches the
// stage, or when the hold ends. The stage then has, whenever it is called, what it would have had,
// and a sprite moved many times between two calls is sent its last place once.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "game/state/types.h"
#include "stage/control/dispatch.h"

namespace kelvane {

class StageCalls {
 public:
  explicit StageCalls(zarvel::DispatchTarget& stage) : m_stage(stage) {}
  StageCalls(const StageCalls&) = delete;
  StageCalls& operator=(const StageCalls&) = delete;

  // Holds moves and scales from now on, until ReleaseMoves sends the held ones and ends the hold.
  void HoldMoves() { m_holding = true; }
  void ReleaseMoves() {
    m_holding = false;
    SendHeld();
  }

  bool UpdateStage();
  Integer CreateSprite(const std::string& picName, double width, double height);
  Integer HitTest(double x, double y);
  // Inline, the part that finds the stage already has the move: the tick asks thousands of
  // times, and most of the time it has.
  bool MoveSprite(double index, double x, double y, double frame) {
    if (const Handed* handed = Record(index); handed && handed->move && handed->move->x == x &&
                                              handed->move->y == y && handed->move->frame == frame)
      return handed->move->result;
    return SendMove(index, x, y, frame);
  }
  bool DeleteSprite(double index);
  Integer CloneSprite(double src, double x, double y);
  bool CollisionCheck(double index1, double index2, bool accurate);
  bool PasteSprite(double index, double x, double y, double frame);
  void PlayMusicFile(const std::string& name);
  void PlaySoundFile(const std::string& name);
  Integer GetSpriteTotal();
  void DrawFullStage();
  bool MoveBackground(double x, double y);
  bool ScaleSprite(double index, double percent) {
    if (const Handed* handed = Record(index);
        handed && handed->scale && handed->scale->percent == percent)
      return handed->scale->result;
    return SendScale(index, percent);
  }
  bool LoadBackground(const std::string& name, bool keepSprites);
  bool LoadScrollingBackground(const std::string& name, bool keepSprites, double width,
                               double height);
  bool ZOrderSprite(double index, double zorder);

  Integer Fps();
  void SetFps(double fps);

  // How many calls so far may have changed the stage: while it stands, every question about the
  // stage has the answer it had.
  uint64_t Changes() const { return m_changes; }
  Integer Width();
  Integer Height();

 private:
  // The arguments are written out in each call and live on the stack for it.
  using Args = std::initializer_list<zarvel::Variant>;
  zarvel::Variant Call(int32_t dispid, zarvel::Access access, Args args);
  bool Bool(int32_t dispid, Args args);
  Integer Int(int32_t dispid, Args args);

  // What the stage was last given for a sprite, and the change it was: the game's own numbers,
  // before the stage rounds them, so that the same numbers are known to give the same result.
  struct Move {
    double x, y, frame;
    bool result;
  };
  struct Scale {
    double percent;
    bool result;
  };
  struct Handed {
    std::optional<Move> move;
    std::optional<Scale> scale;
    uint64_t change = 0;  // the stage's change that last set this sprite; 0: none known
    bool moveHeld = false, scaleHeld = false;  // handed but not sent yet
  };
  // A collision test remembered: which (both sprites and the accuracy), when (both sprites'
  // changes) and its answer. The tests are kept in a table of kTestSlots places, each test in
  // the place its key picks; a test that picks a taken place takes it over, so a test is only
  // ever asked of the stage again, never answered wrongly.
  struct Tested {
    uint64_t key = 0;  // 0: an empty place (sprite 0 is never tested)
    uint64_t change1 = 0, change2 = 0;
    bool result = false;
  };
  static constexpr size_t kTestSlots = 1024;
  // The record number of a sprite named by a whole number, or 0 for any other index. Inline, as
  // what uses it: the tick asks thousands of times.
  static size_t RecordNumber(double index) {
    if (!(index >= 1 && index < kMostSprites)) return 0;
    const int k = static_cast<int>(index);
    return k == index ? static_cast<size_t>(k) : 0;
  }
  // The record of a sprite, made when missing, or nullptr when the index has none.
  Handed* HandedTo(double index) {
    const size_t k = RecordNumber(index);
    if (k == 0) return nullptr;
    if (k >= m_handed.size()) m_handed.resize(k + 1);
    return &m_handed[k];
  }
  // The record of a sprite, or nullptr when the index has none yet.
  const Handed* Record(double index) const { return RecordAt(RecordNumber(index)); }
  // The record numbered k, or nullptr when there is none (k 0 is none).
  const Handed* RecordAt(size_t k) const {
    return k != 0 && k < m_handed.size() ? &m_handed[k] : nullptr;
  }
  // A move or scale the stage may not have: sent, and its answer kept.
  bool SendMove(double index, double x, double y, double frame);
  bool SendScale(double index, double percent);
  // Forgets every record: the sprites were made, removed or reordered. Sends what is held first.
  void Forget();
  // Whether a move or scale may be held: moves are held, the sprite's last move or scale reached
  // it, and every number is one the stage takes, so that the call is known to succeed.
  bool MayHold(const Handed* handed, std::initializer_list<double> numbers) const;
  // Notes a move or scale of the sprite numbered index as held (`held`: which of the two).
  void Hold(Handed& handed, double index, bool& held);
  // Sends the held moves and scales, in the order they were first held.
  void SendHeld();
  // The call itself, as the stage answers it.
  zarvel::Variant Send(int32_t dispid, zarvel::Access access, Args args);
  // The stage's sprite numbers are 16-bit; the records cover the numbers a game uses.
  static constexpr double kMostSprites = 4096;
  uint64_t m_changes = 0;  // calls handed to the stage that were not questions, held ones too
  std::vector<Handed> m_handed;
  bool m_holding = false;
  std::vector<size_t> m_held;  // the records with a move or scale held
  std::vector<Tested> m_tested = std::vector<Tested>(kTestSlots);

  zarvel::DispatchTarget& m_stage;
};

}  // namespace kelvane
