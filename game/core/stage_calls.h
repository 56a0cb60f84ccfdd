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
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/state/types.h"
#include "stage/control/dispatch.h"

namespace kelvane {

class StageCalls {
 public:
  explicit StageCalls(zarvel::DispatchTarget& stage) : m_stage(stage) {}

  bool UpdateStage();
  Integer CreateSprite(const std::string& picName, double width, double height);
  Integer HitTest(double x, double y);
  bool MoveSprite(double index, double x, double y, double frame);
  bool DeleteSprite(double index);
  Integer CloneSprite(double src, double x, double y);
  bool CollisionCheck(double index1, double index2, bool accurate);
  bool PasteSprite(double index, double x, double y, double frame);
  void PlayMusicFile(const std::string& name);
  void PlaySoundFile(const std::string& name);
  Integer GetSpriteTotal();
  void DrawFullStage();
  bool MoveBackground(double x, double y);
  bool ScaleSprite(double index, double percent);
  bool LoadBackground(const std::string& name, bool keepSprites);
  bool LoadScrollingBackground(const std::string& name, bool keepSprites, double width,
                               double height);
  bool ZOrderSprite(double index, double zorder);

  Integer Fps();
  void SetFps(double fps);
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
  };
  struct Tested {
    uint64_t change1, change2;
    bool result;
  };
  // The record of a sprite named by a whole number, or nullptr for any other index.
  Handed* HandedTo(double index);
  // Forgets every record: the sprites were made, removed or reordered.
  void Forget();
  uint64_t m_changes = 0;
  std::vector<Handed> m_handed;
  std::unordered_map<uint64_t, Tested> m_tested;  // by both sprites and the accuracy

  zarvel::DispatchTarget& m_stage;
};

}  // namespace kelvane
