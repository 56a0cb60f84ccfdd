// The game: the state of the game window, its event handlers and the named procedures the frame
// tick calls. Like the window it stands for, it keeps all state in its own variables, which every
// handler and procedure reads and writes directly; the form model holds the window's controls, the
// stage is reached only through dispatch, and the machine only through the platform.
//
// The declarations come in sections, one per part of the game, each naming the file that holds
// its definitions. The procedures keep the names the game's rules give them, Japanese ones
// included; each says what it does in English, with its romanised spelling.
//
// Guards: the load handler, the reset, the tick, the stage's MouseDown handler and the help
// button attempt every statement (see guard.h); every other procedure ends at its first failure.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "game/core/guard.h"
#include "game/core/platform.h"
#include "game/core/stage_calls.h"
#include "game/core/tool_pass_state.h"
#include "game/form/form_model.h"
#include "game/state/codes.h"
#include "game/state/game_state.h"
#include "stage/control/events.h"

namespace kelvane {

// The level a fresh start has, the day's background and where a thing waits out of view.
inline constexpr int kStartLevel = 3;
inline constexpr const char* kDayBackground = "BGhiru22.gif";
inline constexpr Single kParkedX = -5000;
// The title of the game's message boxes.
inline constexpr const char* kProgramTitle = "Kelvane";

class Game : public GameState, public zarvel::ZarvelEvents {
 public:
  // `dataDir` holds the folders pic/ and oth/.
  Game(Platform& platform, zarvel::DispatchTarget& stage, FormModel& form,
       std::filesystem::path dataDir);

  Platform& platform;
  StageCalls stage;
  FormModel& form;
  // The statements the guards skipped, with their reasons, dated by the tick.
  FailureLog failures;
  // The ladder loop leaves out the helicopter and flag passes where they would repeat passes that
  // changed nothing (see tool_pass_state.h). Turned off, every pass runs: the game is the same.
  bool skipRepeatedToolPasses = true;

  // ---- The stage's events -------------------------------------------------------------------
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

  // ---- The user's actions on the window's controls (core/form_actions.cpp) --------------------
  // What the window does when the user acts on one of its controls, by the control's name: the
  // Qt window and headless scripts both come through here. False when the control has no such
  // action.
  // A button's or check box's press, release and click, in that order; a check box toggles.
  bool UserClick(const std::string& control);
  // A slider, scroll bar, check box or option button moved to `value`, and its change handler.
  bool UserSet(const std::string& control, int value);
  // Text typed into an edit field: for each character its key press, then the change.
  bool UserType(const std::string& control, const std::string& text);
  // A double click on a control.
  bool UserDblClick(const std::string& control);
  // A key pressed or let go while `form.focus` holds the focus: its key-down or key-up handler.
  // Enter going down on a focused button, or Space coming up, is that button's click alone.
  // Backspace and Delete going down in an edit field erase, as EraseInField says.
  void UserKey(int virtualKey, bool down, int shift = 0);
  // The user moved the keyboard focus to a control (a click on it, Tab).
  bool UserFocus(const std::string& control);
  // The caret or selection of an edit field moved: `length` characters from `start`.
  bool UserSelect(const std::string& control, int start, int length);
  // One frame of a game the player has paused; false when the game is not paused so
  // (controls/toolbar.cpp).
  bool StepFrame();

  // ---- Start-up and closing (core/startup.cpp, core/game_flow.cpp) ----------------------------
  void Form_Load();
  void Form_Unload();

  // ---- The reset (core/reset.cpp) ------------------------------------------------------------
  void Command2_Click();  // the internal reset

  // ---- Information display and score (core/display.cpp) --------------------------------------
  void 表示();  // 表示 (hyouji): display; the counters, distance, clock and score on the panel
  Single RunningScore() const;

  // ---- Game flow, modes and clock (core/game_flow.cpp) ---------------------------------------
  void Command1_Click();      // END
  void Command3_MouseDown();  // the start button pressed: a new game asked for
  void Command3_MouseUp();
  void Command3_Click();         // start / restart: clears the field, then the reset
  void GameOver();               // every child lost in a game: the question, and what follows
  void StartOver(Integer mode);  // after a game: a new one (mode 1 or 2) or the demo (0 or 3)
  void Slider2_Scroll();         // the game level
  void スタートタイマー();  // スタートタイマー (sutaato taimaa): start timer; the game clock
  void StopClock();         // the clock stands still: a pause, a dialog, the count-up
  void オープニング();      // オープニング (oopuningu): opening; the titles of the demo

  // ---- The frame tick (sim/tick.cpp) ---------------------------------------------------------
  void Zarvel1_Timer();

  // ---- Pointer input (controls/pointer.cpp) --------------------------------------------------
  void Zarvel1_MouseDown(Integer button, Integer shift, Single x, Single y);
  void Zarvel1_MouseMove(Integer button, Integer shift, Single x, Single y);
  void Zarvel1_MouseUp(Integer button, Integer shift, Single x, Single y);
  bool HoldingAnything() const;
  // The first child under the pointer pressed at (x, y): grabbed, or the no-hand notice.
  bool GrabChild(Single x, Single y);
  bool GrabTools(Single x, Single y);  // the first ladder, helicopter and flag under the pointer
  void Release(Integer button);        // a press while something is held lets it go
  void ToolButtonsUnderPress(Integer button);
  void JumpShoes(Integer button);
  void LetGo(Entity& child, bool toRight);
  void ShowHandPicture(Integer button);
  void FlagsHome();

  // ---- Tool bar, pad, scrolling and keys (controls/toolbar.cpp) ------------------------------
  Integer readKeys();  // the keyboard poll
  // ツールメニューボタン大 (tsuuru menyuu botan dai): tool menu buttons, large; the tool bar
  void ツールメニューボタン大();
  void keycase();  // the all-together keys, applied to the current child
  // 一斉行動操作ボタン中 (issei koudou sousa botan chuu): all-together action button, middle;
  // the pad that steers every child
  void 一斉行動操作ボタン中();
  // 左右スクロールボタン小 (sayuu sukurooru botan shou): left-right scroll buttons, small
  void 左右スクロールボタン小();
  void HScrollChange();  // after a scroll step: what stands in the landscape moves with it
  bool ButtonUsedUp(Integer button) const;  // its tool is used up
  void ShowPauseButton(bool paused);
  void Command5_MouseDown();  // the pause button: pause or resume
  void Command5_MouseUp();

  // ---- Rescue tools (controls/ladders.cpp, helicopter.cpp, flag.cpp) -------------------------
  void 左右はしご();     // 左右はしご (sayuu hashigo): ladders; the current ladder and child
  void LadderScale();    // the current ladder's scale follows its depth
  void LadderSpeeds();   // the current child moves by its climbing state
  void SYUUGOUロープ();  // SYUUGOUロープ (shuugou roopu): gathering rope; the current rope
  void SYUUGOU旗();      // SYUUGOU旗 (shuugou hata): gathering flag; the current flag
  void FlagPass();       // every flag, with the current child
  void DrawFlag(Entity& flag);  // its scale, frame, sprite and footing
  void GatherAtFlag();          // binds the current child to the current flag and gathers it

  // ---- The world's own events (sim/ufo.cpp, earthquake.cpp, death.cpp) -----------------------
  void UFO_UP();         // the UFO's abduction step of the current child
  void HScrollJISINN();  // HScrollJISINN (jishin): earthquake; the quake's sideways shift
  void キャラクタ死亡();  // キャラクタ死亡 (kyarakuta shibou): character death; the current child

  // ---- The top-10 entry (records/top_ten.cpp) ------------------------------------------------
  void TopTenCheck();  // once the final score is counted up: its rank, and the entry
  void Combo2_Click();
  void Combo2_Change();
  void Combo2_DblClick();
  void Combo2_KeyDown(int key, int shift);
  void Command14_Click();  // saves the table, then a new game

  // ---- The name list (records/name_list.cpp) --------------------------------------------------
  void Combo1_Click();
  void Combo1_Change();
  void Combo1_DblClick();
  void Combo1_KeyPress();
  void Command4_Click();  // saves the names

  // ---- Sound controls (sound/sound_controls.cpp) ---------------------------------------------
  void Option1_Click();    // sound on
  void Option2_Click();    // sound off
  void Option3_Click();    // tune 1
  void Option4_Click();    // tune 2
  void Option5_Click();    // tune 3
  void HScroll3_Change();  // the tunes' volume
  void HScroll4_Change();  // the effects' volume
  void HScroll5_Change();  // the tunes' pitch
  void HScroll6_Change();  // the tunes' balance

  // ---- Settings panel (settings/panel.cpp) ---------------------------------------------------
  void Command13_Click();  // day, evening, night
  void Check3_Click();     // the day/evening/night option
  void Slider1_Change();   // the game speed
  void SliderClick();      // either slider or a sound option: the start button takes the focus
  void Check2_Click();     // the earthquake option

  // ---- The help button (settings/help_button.cpp) --------------------------------------------
  void Command12_Click();  // pauses the game and shows the help window

  // The stage's size in stage pixels (its extender's Width and Height).
  Integer StageWidth() const { return static_cast<Integer>(form.Zarvel1.width); }
  Integer StageHeight() const { return static_cast<Integer>(form.Zarvel1.height); }
  // A picture of the pic/ folder as a full path.
  std::string PicturePath(const std::string& name) const;
  // A record file (records::kScoreFile, records::kNameFile) as a full path, in the folder the
  // records are read from and saved to. When the player's own folder was wanted and could not be
  // made, `folderProblem` (if given) says which and why.
  std::filesystem::path RecordPath(const char* file, std::string* folderProblem = nullptr) const;
  // When set, the folder the records are read from and saved to instead (a replay's copy).
  std::filesystem::path recordFolder;

 private:
  // ---- Acting on controls (core/form_actions.cpp) --------------------------------------------
  struct ControlActions {
    std::function<void()> mouseDown, mouseUp, click, change, dblClick, keyPress;
    std::function<void(int key, int shift)> keyDown, keyUp;
  };
  ControlActions* ActionsOf(const std::string& control);
  void RegisterActions();
  void RunHandler(const std::function<void()>& handler, const std::string& control,
                  const char* event) noexcept;
  void EraseInField(Control& control, bool backward);

  // ---- Start-up and reset (core/startup.cpp, core/reset.cpp) ---------------------------------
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
  void MoveInDrawingOrder(Integer from, Integer to);
  void KeepToolBarOnTop();
  void PlaceAppleAtHome(int i);
  void PutLadderHome(int i);
  void CloneChildSprites(int i);
  void ReadyDeath(int i, bool clone);
  void ReadyRope(int i, bool clone);
  void PlaceUfo(Entity& ufo);
  void ChooseStartingPlace(Single& x, Single& y);
  void SetChildOff(Entity& child);
  void SetChildSpeedsAndStrip(Entity& child);

  // ---- Pictures (core/pictures.cpp) ----------------------------------------------------------
  // A sprite made from a picture of pic/ (0 when it cannot be made), and the scrolling
  // background; a picture that cannot be used is reported once.
  Integer SpriteFromPicture(const char* picture, int frameWidth, int frameHeight);
  bool LoadBackground(const char* picture);
  void ReportPicture(const char* picture);
  // Checks every picture against what the game expects of it and names each one that differs.
  void CheckPictures();

  // ---- Sound controls (sound/sound_controls.cpp) ---------------------------------------------
  void ChooseTune(int tune);  // 0..2, the tune options' one rule

  // ---- Settings panel (settings/panel.cpp) ---------------------------------------------------
  void NextDayPhase();

  // ---- Records (records/lists.cpp, top_ten.cpp, name_list.cpp) -------------------------------
  void ReadNameList();
  void ReadTopList();
  bool SaveTopList();  // false, said in a message, when the file could not be written
  bool SaveNameList();
  void SaySaveFailed(const std::string& reason, const std::string& folderProblem);
  bool NewEntryInList() const;  // the new top-10 entry, with the final score, is in the list
  void ChangeText(Control& combo, const std::string& text, void (Game::*onChange)());
  void SelectFrom(Control& combo, int start);
  void PickName(int index);  // the name list's entry picked by the game, as by a click
  void NameListMark();
  void NameMarker();
  void HoverName();

  // ---- The frame tick's passages, in their order (sim/tick.cpp) ------------------------------
  void TopTenEntryGuard();
  void PlaceLandscape();
  void HeliSound();
  void ChildStep();
  void OptionLock();
  void ApplePass();                 // sim/apples.cpp
  void MoveApple(Entity& apple);    // sim/apples.cpp: the current apple of the pass
  void SceneryAnimation();          // sim/scenery.cpp
  void DayPhases();                 // sim/scenery.cpp
  void Earthquake();                // sim/earthquake.cpp
  void ModeStep();                  // core/game_flow.cpp: an empty field turns into the next mode
  void ShowStartButton(bool demo);  // core/game_flow.cpp
  bool RequestStart(const char* pointer);
  void SendOff(Integer child);
  void HelicoptersHome();

  // ---- The child step's passages (sim/tick.cpp and the files named) --------------------------
  void CountChild();
  void SignalLamps();    // sim/scenery.cpp
  void HandHoldClock();  // controls/pointer.cpp
  void RandomTurn();     // sim/child_motion.cpp
  void CloudDrift();     // sim/scenery.cpp
  void ChildMotion();    // sim/child_motion.cpp
  void MoveChildSprites();
  void ChildShadow();     // sim/child_motion.cpp
  void NoHandNotice();    // controls/pointer.cpp
  void HazardsAndGoal();  // sim/hazards.cpp
  void ApplePickUp();     // sim/apples.cpp
  // The hazards' own steps (sim/hazards.cpp).
  bool WithinHazardsReach(const Entity& c) const;
  void River(Entity& c);
  void StillWaters(Entity& c);
  void CastleGoal(Entity& c);
  void LadderPass();
  // The helicopter and flag passes of the current child and ladder, unless they would repeat
  // passes that changed nothing; `repeatable` says whether the last ones changed nothing.
  void ToolPasses(bool& repeatable);
  void HelicopterPass();  // controls/helicopter.cpp
  void UfoPass();         // sim/ufo.cpp
  // sim/ufo.cpp: once a tick while nothing is in the beam, the UFO's frames, its vanishing
  // and its coming back.
  void UfoCruise(Entity& ufo);

  // ---- Helicopters and ropes, step by step (controls/helicopter.cpp) -------------------------
  void RopePass();  // the rope iRope inside the pass of the helicopter iHeli
  void ApproachRope(Entity& c);
  void HangOnRope(Entity& c);
  Integer RowUnderHook(const Entity& c);  // its place in the row under the hook, 0 the nearest
  Integer ChildrenOnRopes() const;
  void FlyHome(Entity& heli);

  // ---- Child motion, step by step (sim/child_motion.cpp) -------------------------------------
  void FreeWalking(Entity& c, Single s);
  void Jumping(Entity& c, Single s);
  void EdgesAndWalls(Entity& c, Single s);
  void InTheAir(Entity& c, Single s);
  void OnTheGround(Entity& c, Single s);
  void KeepMoving(Entity& c, Single s);
  void Position(Entity& c, Single s);
  void PlaceShadowAndHead(const Entity& child);
  bool GatheredElsewhere(const Entity& c);
  bool ShadowTouches(Integer other);  // the current child's feet touch a sprite
  bool HeadTouchesLandscape();

  // ---- Helpers (core/game.cpp) ---------------------------------------------------------------
  // Runs one statement of a guarded handler (see guard.h).
  template <class Statement>
  void Guarded(Statement&& statement,
               const std::source_location& where = std::source_location::current()) noexcept {
    RunGuarded(failures, m_ticks, statement, where);
  }
  void PlaySound(Long sound);  // only while sound is on; never restarts a sound
  Single RandomSign() { return platform.Random() > 0.5 ? -1.0f : 1.0f; }
  // The one way a child's animation strip changes: strip `first`, from its first frame or from
  // a random one.
  static void SetStrip(Entity& e, Integer first);
  void SetStripRandomFrame(Entity& e, Integer first);

  std::filesystem::path m_dataDir;
  std::set<std::string> m_reportedPictures;
  std::set<std::string> m_unusablePictures;  // found by CheckPictures: never handed to the stage
  bool m_backgroundMissing = false;
  long m_ticks = 0;               // ticks run so far
  ToolPassState m_toolPassState;  // as the last tool passes that ran found it
  std::map<std::string, ControlActions> m_actions;
};

}  // namespace kelvane
