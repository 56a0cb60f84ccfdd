/*
 * Makes the typed stage calls. Each one goes through Call, which first sends any held moves and
 * scales and counts every call that is not a question in m_changes, and then through Send, which
 * turns a failed dispatch into a GameFailure. Moves and scales keep a per-sprite record in
 * m_handed of what was last handed, so a repeat is answered from that record. While holding, they
 * are queued in m_held and flushed by SendHeld. Each call that makes, removes or reorders a sprite
 * calls Forget before sending, which flushes what is held and drops the records and the remembered
 * collision tests.
 */
#include "game/core/stage_calls.h"

#include <algorithm>

namespace kelvane {

namespace {

using zarvel::Access;
using zarvel::Variant;
namespace id = zarvel::dispid;

Variant N(double v) {
  return Variant::Double(v);
}
Variant S(const std::string& v) {
  return Variant::String(v);
}
Variant B(bool v) {
  return Variant::Bool(v);
}

// Sprite 0 is no sprite: the index a picture that failed to load leaves. The stage would take it
// for sprite 1, so a call about it is refused here, as the stage refuses an unknown sprite.
bool NoSprite(double index) {
  // Rounded the way the stage rounds, so 0.5 and -0.5 both count as sprite 0 and are refused too.
  return RoundHalfEven(index) == 0;
}

}  // namespace

Variant StageCalls::Call(int32_t dispid, Access access, Args args) {
  // Flushing first means the stage has every held move before any call reaches it, questions such
  // as HitTest included.
  SendHeld();
  // A question changes nothing; any other call may have changed the stage, even one that fails.
  const bool question = access == Access::PropertyGet || dispid == id::kHitTest ||
                        dispid == id::kCollisionCheck || dispid == id::kGetSpriteTotal;
  // Counted before the send, so a call that then throws still ends every answer that was
  // remembered up to now.
  if (!question) ++m_changes;
  return Send(dispid, access, args);
}

Variant StageCalls::Send(int32_t dispid, Access access, Args args) {
  Variant result;
  const zarvel::DispStatus status = m_stage.Invoke(dispid, access, args, &result);
  if (status != zarvel::DispStatus::Ok)
    throw GameFailure("stage call " + std::to_string(dispid) + " failed");
  return result;
}

bool StageCalls::MayHold(const Handed* handed, std::initializer_list<double> numbers) const {
  // A held call returns true without reaching the stage, so it may only be held when the sprite's
  // last move or scale succeeded and every number fits the stage's integers.
  if (!m_holding || !handed) return false;
  const bool reached =
      (handed->move && handed->move->result) || (handed->scale && handed->scale->result);
  if (!reached) return false;
  return std::all_of(numbers.begin(), numbers.end(), FitsInteger);
}

void StageCalls::Hold(Handed& handed, double index, bool& held) {
  // A held move counts as a change as if it had been sent, so a remembered collision test of this
  // sprite no longer matches.
  handed.change = ++m_changes;
  // A record is queued only the first time it gets a move or scale held, so each record appears
  // once in m_held, in the order it was first held.
  if (!handed.moveHeld && !handed.scaleHeld) m_held.push_back(RecordNumber(index));
  held = true;
}

void StageCalls::SendHeld() {
  if (m_held.empty()) return;
  // Taken out first: a send that failed would otherwise leave it to be sent again.
  std::vector<size_t> held;
  held.swap(m_held);
  for (const size_t k : held) {
    Handed& handed = m_handed[k];
    const double index = static_cast<double>(k);
    if (handed.moveHeld) {
      handed.moveHeld = false;
      Send(id::kMoveSprite, Access::Method,
           {N(index), N(handed.move->x), N(handed.move->y), N(handed.move->frame)});
    }
    if (handed.scaleHeld) {
      handed.scaleHeld = false;
      Send(id::kScaleSprite, Access::Method, {N(index), N(handed.scale->percent)});
    }
  }
  held.clear();
  // Hands the emptied buffer back so that its capacity is reused for the next hold.
  if (m_held.empty()) m_held.swap(held);  // keeps the storage
}

bool StageCalls::Bool(int32_t dispid, Args args) {
  return Call(dispid, Access::Method, args).boolValue;
}

Integer StageCalls::Int(int32_t dispid, Args args) {
  return static_cast<Integer>(Call(dispid, Access::Method, args).intValue);
}

bool StageCalls::UpdateStage() {
  return Bool(id::kUpdateStage, {});
}
Integer StageCalls::CreateSprite(const std::string& pic, double w, double h) {
  Forget();
  return Int(id::kCreateSprite, {S(pic), N(w), N(h)});
}
Integer StageCalls::HitTest(double x, double y) {
  return Int(id::kHitTest, {N(x), N(y)});
}
void StageCalls::Forget() {
  SendHeld();
  m_handed.clear();
  std::fill(m_tested.begin(), m_tested.end(), Tested{});
}

bool StageCalls::SendMove(double index, double x, double y, double frame) {
  Handed* handed = HandedTo(index);  // a whole number from 1 on: never sprite 0
  // A fractional index has no record. One that rounds to a sprite, such as 2.5 to 2, is still
  // sent, but it is never remembered.
  if (!handed && NoSprite(index)) return false;
  if (MayHold(handed, {x, y, frame})) {
    handed->move = Move{x, y, frame, true};
    Hold(*handed, index, handed->moveHeld);
    return true;
  }
  const bool result = Bool(id::kMoveSprite, {N(index), N(x), N(y), N(frame)});
  if (handed) {
    // A failed result is remembered too, so repeating the same numbers returns false without
    // calling the stage. m_changes is the count that Call has just raised.
    handed->move = Move{x, y, frame, result};
    handed->change = m_changes;
  }
  return result;
}
bool StageCalls::DeleteSprite(double index) {
  if (NoSprite(index)) return false;
  Forget();
  return Bool(id::kDeleteSprite, {N(index)});
}
Integer StageCalls::CloneSprite(double src, double x, double y) {
  if (NoSprite(src)) return 0;
  Forget();
  return Int(id::kCloneSprite, {N(src), N(x), N(y)});
}
bool StageCalls::CollisionCheck(double index1, double index2, bool accurate) {
  const size_t i1 = RecordNumber(index1), i2 = RecordNumber(index2);
  const Handed* first = RecordAt(i1);
  const Handed* second = RecordAt(i2);
  const uint64_t change1 = first ? first->change : 0;
  const uint64_t change2 = second ? second->change : 0;
  // An index with no record, for example 0, 4096 or 1.5, never has its test remembered.
  if (change1 == 0 || change2 == 0) {
    if (NoSprite(index1) || NoSprite(index2)) return false;
    return Bool(id::kCollisionCheck, {N(index1), N(index2), B(accurate)});
  }
  // Both sprites are as the stage was last told: the answer stands while neither changes.
  const uint64_t key = uint64_t{i1} << 32 | uint64_t{i2} << 1 | (accurate ? 1 : 0);
  // For the same test, the slot is (183 + 10 + 1) % 1024 = 194. A different key landing in the
  // same slot replaces the old test.
  Tested& known = m_tested[(i1 * 61 + i2 * 2 + (accurate ? 1 : 0)) % kTestSlots];
  if (known.key == key && known.change1 == change1 && known.change2 == change2) return known.result;
  const bool result = Bool(id::kCollisionCheck, {N(index1), N(index2), B(accurate)});
  known = {key, change1, change2, result};
  return result;
}
bool StageCalls::PasteSprite(double index, double x, double y, double frame) {
  if (NoSprite(index)) return false;
  return Bool(id::kPasteSprite, {N(index), N(x), N(y), N(frame)});
}
void StageCalls::PlayMusicFile(const std::string& name) {
  Call(id::kPlayMusicFile, Access::Method, {S(name)});
}
void StageCalls::PlaySoundFile(const std::string& name) {
  Call(id::kPlaySoundFile, Access::Method, {S(name)});
}
Integer StageCalls::GetSpriteTotal() {
  return Int(id::kGetSpriteTotal, {});
}
void StageCalls::DrawFullStage() {
  Call(id::kDrawFullStage, Access::Method, {});
}
bool StageCalls::MoveBackground(double x, double y) {
  return Bool(id::kMoveBackground, {N(x), N(y)});
}
bool StageCalls::SendScale(double index, double percent) {
  Handed* handed = HandedTo(index);  // a whole number from 1 on: never sprite 0
  if (!handed && NoSprite(index)) return false;
  // A scale below 0 is refused: only one the stage takes is held.
  if (RoundHalfEven(percent) >= 0 && MayHold(handed, {percent})) {
    handed->scale = Scale{percent, true};
    Hold(*handed, index, handed->scaleHeld);
    return true;
  }
  const bool result = Bool(id::kScaleSprite, {N(index), N(percent)});
  if (handed) {
    handed->scale = Scale{percent, result};
    handed->change = m_changes;
  }
  return result;
}
bool StageCalls::LoadBackground(const std::string& name, bool keepSprites) {
  Forget();
  return Bool(id::kLoadBackground, {S(name), B(keepSprites)});
}
bool StageCalls::LoadScrollingBackground(const std::string& name, bool keepSprites, double width,
                                         double height) {
  Forget();
  return Bool(id::kLoadScrollingBackground, {S(name), B(keepSprites), N(width), N(height)});
}
bool StageCalls::ZOrderSprite(double index, double zorder) {
  if (NoSprite(index)) return false;
  Forget();
  return Bool(id::kZOrderSprite, {N(index), N(zorder)});
}

Integer StageCalls::Fps() {
  // A property get is a question, so reading Fps leaves Changes as it was. Setting it through
  // PropertyPut counts as a change.
  return static_cast<Integer>(Call(id::kFps, Access::PropertyGet, {}).intValue);
}
void StageCalls::SetFps(double fps) {
  Call(id::kFps, Access::PropertyPut, {N(fps)});
}
Integer StageCalls::Width() {
  return static_cast<Integer>(Call(id::kWidth, Access::PropertyGet, {}).intValue);
}
Integer StageCalls::Height() {
  return static_cast<Integer>(Call(id::kHeight, Access::PropertyGet, {}).intValue);
}

}  // namespace kelvane
