// The game: the state of the game window, its event handlers and the named procedures the frame
// tick calls. Like the window it stands for, it keeps all state in its own variables, which every
// handler and procedure reads and writes directly; the form model holds the window's controls, the
// stage is reached only through dispatch, and the machine only through the platform.
//
// Guards: the load handler, the reset, the tick and the stage's MouseDown handler attempt every
// statement (see guard.h); every other procedure ends at its first failure.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "game/core/guard.h"
#include "game/core/platform.h"
#include "game/core/stage_calls.h"
#include "game/form/form_model.h"
#include "game/state/game_state.h"
#include "stage/control/events.h"

namespace kelvane {

class Game : public GameState, public zarvel::ZarvelEvents {
 public:
  // `dataDir` holds the folders pic/ and oth/.
  Game(Platform& platform, zarvel::DispatchTarget& stage, FormModel& form,
       std::filesystem::path dataDir);

  Platform& platform;
  StageCalls stage;
  FormModel& form;
  // The statements the guards skipped, with their reasons.
  FailureLog failures;
  // Ticks run so far; the failure log dates each failure by it.
  long TicksRun() const { return m_ticks; }

  // The stage's events.
  void Timer() override { Zarvel1_Timer(); }
  void MouseDown(int16_t button, int16_t shift, int32_t x, int32_t y) override {
    Zarvel1_MouseDown(button, shift, static_cast<Single>(x), static_cast<Single>(y));
  }
  void MouseMove(int16_t button, int16_t shift, int32_t x, int32_t y) override {
    Zarvel1_MouseMove(button, shift, static_cast<Single>(x), static_cast<Single>(y));
  }
  void MouseUp(int16_t button, int16_t shift, int32_t x, int32_t y) override {
    Zarvel1_MouseUp(button, shift, static_cast<Single>(x), static_cast<Single>(y));
  }

  // What the window does when the user acts on one of its controls, by the control's name: the
  // Qt window and headless scripts both come through here. False when the control has no such
  // action.
  // A button's or check box's press, release and click, in that order; a check box toggles.
  bool UserClick(const std::string& control);
  // A slider, scroll bar, check box or option button moved to `value`, and its change handler.
  bool UserSet(const std::string& control, int value);
  // Text typed into an edit field, one change per character.
  bool UserType(const std::string& control, const std::string& text);

  // Handlers of the window and its controls.
  void Form_Load();
  void Form_Unload();
  void Command2_Click();   // the internal reset
  void Command3_Click();   // start / restart
  void Command13_Click();  // day, evening, night
  void Option3_Click();
  void Option4_Click();
  void Option5_Click();
  void HScroll3_Change();
  void HScroll4_Change();
  void Combo1_Click();
  void Zarvel1_Timer();  // the frame tick
  void Zarvel1_MouseDown(Integer button, Integer shift, Single x, Single y);
  void Zarvel1_MouseMove(Integer button, Integer shift, Single x, Single y);
  void Zarvel1_MouseUp(Integer button, Integer shift, Single x, Single y);

  // Named procedures of the tick.
  void 表示();                    // information display
  void スタートタイマー();        // game clock
  Integer readKeys();             // keyboard poll
  void オープニング();            // opening titles
  void ツールメニューボタン大();  // tool buttons
  void keycase();                 // all-together keys, for the current child
  void 左右はしご();              // the current ladder and child
  void SYUUGOUロープ();           // the current rope
  void SYUUGOU旗();               // the current gathering flag
  void UFO_UP();                  // abduction step
  void キャラクタ死亡();          // death step of the current child
  void 一斉行動操作ボタン中();    // all-together pad
  void 左右スクロールボタン小();  // scroll buttons
  void HScrollJISINN();           // earthquake shift

  // The stage's size in stage pixels (its extender's Width and Height).
  Integer StageWidth() const { return static_cast<Integer>(form.Zarvel1.width); }
  Integer StageHeight() const { return static_cast<Integer>(form.Zarvel1.height); }
  // A picture of the pic/ folder as a full path.
  std::string PicturePath(const std::string& name) const;

 private:
  struct ControlActions {
    std::function<void()> mouseDown, mouseUp, click, change;
  };
  ControlActions* ActionsOf(const std::string& control);
  void RunHandler(const std::function<void()>& handler, const std::string& control,
                  const char* event) noexcept;
  void RegisterActions();

  // Start-up and reset.
  void SetStartValues();
  void StartClock();
  void PlaceStageControl();
  void ColourInfoBoxes();
  void CreateWorldSprites();
  void CreateScenery();
  void CreateApples();
  void CreateButtonsFlagsLadders();
  void CreateChildren();
  void CreateToolsAndOverlays();
  void PlaceAppleAtHome(int i);
  void CloneChildSprites(int i);
  void ReadyDeath(int i, bool clone);
  void ReadyRope(int i, bool clone);
  void PlaceUfo(Entity& ufo);
  void ChooseStartingPlace(Single& x, Single& y);
  void SetChildOff(Entity& child);
  void SetChildSpeedsAndStrip(Entity& child);
  void NextDayPhase();
  void ReadNameList();
  void ReadTopList();

  // Passages of the tick, in their order.
  void TopTenEntryGuard();
  void PlaceLandscape();
  void HeliSound();
  void ChildStep();
  void OptionLock();
  void ApplePass();
  void SceneryAnimation();
  void DayPhases();
  void Earthquake();
  void ModeStep();

  // Passages of the child step.
  void CountChild();
  void SignalLamps();
  void HandHoldClock();
  void RandomTurn();
  void NameListMark();
  void CloudDrift();
  void ChildMotion();
  void MoveChildSprites();
  void ChildShadow();
  void PlaceShadowAndHead(const Entity& child);
  void NameMarker();
  void NoHandNotice();
  void HoverName();
  void HazardsAndGoal();
  void ApplePickUp();
  void LadderPass();
  void LadderScale();
  void LadderSpeeds();
  void HelicopterPass();
  void FlagPass();
  void UfoPass();

  // Child motion, step by step.
  void FreeWalking(Entity& c, Single s);
  void Jumping(Entity& c, Single s);
  void EdgesAndWalls(Entity& c, Single s);
  void InTheAir(Entity& c, Single s);
  void OnTheGround(Entity& c, Single s);
  void KeepMoving(Entity& c, Single s);
  void Position(Entity& c, Single s);
  bool GatheredElsewhere(const Entity& c);
  bool HeadTouchesLandscape();

  // Runs one statement of a guarded handler (see guard.h).
  template <class Statement>
  void Guarded(Statement&& statement,
               const std::source_location& where = std::source_location::current()) noexcept {
    RunGuarded(failures, m_ticks, statement, where);
  }

  // Helpers.
  void PlaySound(Long sound);  // only while sound is on; never restarts a sound
  Single RandomSign() { return platform.Random() > 0.5 ? -1.0f : 1.0f; }
  static void SetStrip(Entity& e, int first);
  void SetStripRandomFrame(Entity& e, int first);
  void MoveAndScale(Integer sprite, double x, double y, double frame, double scale);

  std::filesystem::path m_dataDir;
  long m_ticks = 0;
  std::map<std::string, ControlActions> m_actions;
};

}  // namespace kelvane
