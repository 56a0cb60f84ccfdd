// The game's typed calls of the stage, made through its dispatch interface the way a host's
// generated wrapper makes them: numbers go across as reals and the control turns them into 16-bit
// integers, halves to the even neighbour; a number out of range makes the call fail, which is a
// failure of the statement that made it. A refused stage call is only a result (FALSE or 0), and
// so is a call about sprite 0, the index of a picture that could not be loaded: it never reaches
// the stage.
#pragma once

#include <initializer_list>
#include <string>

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

  zarvel::DispatchTarget& m_stage;
};

}  // namespace kelvane
