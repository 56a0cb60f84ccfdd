// Headless runs: options, scripts, the window's controls acted on by name, and the JSON dump.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/headless/headless_game.h"
#include "game/headless/headless_run.h"
#include "game/headless/json_writer.h"
#include "tests/support/fixtures.h"

using namespace kelvane;

namespace {

// A script read from text, as a file would give it.
bool Read(const std::string& text, std::vector<ScriptAction>& actions, std::string& error) {
  // Wraps the text in a stream and a LineReader so ReadScript parses it exactly as it would a
  // file; on the first bad line it returns false and sets error.
  std::istringstream in(text);
  zarvel::LineReader lines(in);
  return ReadScript(lines, actions, error);
}

// One script that uses every verb, along with comments, a blank line, CR LF line ends and
// non-ASCII text, so each typed field of ScriptAction can be checked.
TEST(Script, ReadsTypedActions) {
  std::vector<ScriptAction> a;
  std::string error;
  ASSERT_TRUE(
      Read("\xEF\xBB\xBF# a comment\n"
           "\n"
           "1 click Command3   # start\r\n"
           "2 set Slider2 -5\n"
           "3 key 37 down\n"
           "4 mouse move none -32768 32767\n"
           "5 type Combo2  Taro Yamada#1 # a name\n"
           "6 answer yes\n"
           "0 mouse up 4 1 2\n"
           "7 type Text1 名前\n"
           "8 step\n",
           a, error))
      << error;
  // Nine actions from eleven lines: the comment line and the blank line yield no action.
  ASSERT_EQ(a.size(), 9u);
  EXPECT_EQ(a[0].line, 3);
  EXPECT_EQ(a[0].tick, 1);
  EXPECT_EQ(a[0].verb, ScriptVerb::Click);
  EXPECT_EQ(a[0].control, "Command3");
  EXPECT_EQ(a[1].verb, ScriptVerb::Set);
  // The reader takes any 32-bit value; the window's own range for Slider2 is applied only by
  // CheckScript.
  EXPECT_EQ(a[1].value, -5) << "the window's range is checked later";
  EXPECT_EQ(a[2].verb, ScriptVerb::Key);
  EXPECT_EQ(a[2].key, 37);
  EXPECT_TRUE(a[2].down);
  EXPECT_EQ(a[3].verb, ScriptVerb::Mouse);
  EXPECT_EQ(a[3].mouse, MouseAction::Move);
  // The button word none reads as 0, and both ends of the 16-bit coordinate range are accepted.
  EXPECT_EQ(a[3].button, 0);
  EXPECT_EQ(a[3].x, -32768);
  EXPECT_EQ(a[3].y, 32767);
  EXPECT_EQ(a[4].verb, ScriptVerb::Type);
  // Everything after the one blank that follows the control name is kept, including the second
  // blank and the '#' glued to text; only the '#' that follows a blank starts a comment, and that
  // blank is dropped too.
  EXPECT_EQ(a[4].text, " Taro Yamada#1") << "one blank parts the text from the control";
  EXPECT_EQ(a[5].answer, MessageAnswer::Yes);
  // Index 6 is the tick-0 line, which comes after tick 6 in the file: actions keep file order and
  // are not sorted by tick.
  EXPECT_EQ(a[6].mouse, MouseAction::Up);
  // A button given as the number 4 reads as the same value as kMiddleButton.
  EXPECT_EQ(a[6].button, zarvel::kMiddleButton);
  EXPECT_EQ(a[6].y, 2);
  // Multi-byte UTF-8 text passes through unchanged.
  EXPECT_EQ(a[7].text, "名前");
  EXPECT_EQ(a[8].verb, ScriptVerb::Step);
}

// Each bad script is paired with the expected start of its error; only that start is compared, so
// some entries give just enough words to name the rule broken.
TEST(Script, NamesTheLineOfABadAction) {
  // The "1 type Combo2 " prefix plus kMaxLine bytes makes a line one prefix longer than the limit.
  const std::string tooLong = "1 type Combo2 " + std::string(zarvel::LineReader::kMaxLine, 'x');
  const std::pair<std::string, const char*> bad[] = {
      {"x click Command3",
       "line 1: a line starts with the tick it runs before, a whole number from 0 to "
       "9223372036854775807, not x"},
      {"-1 click Command3", "line 1: a line starts with the tick"},
      {"99999999999999999999 click Command3", "line 1: a line starts with the tick"},
      {"# first\n\n3 jump", "line 3: unknown action \"jump\""},
      {"1 # no action", "line 1: unknown action \"\""},
      {"1 click", "line 1: click takes a control"},
      {"1 click Command3 Command5", "line 1: click takes a control"},
      {"1 set Slider1", "line 1: set takes a control and a value"},
      {"1 set Slider1 fast",
       "line 1: set takes a whole number from -2147483648 to 2147483647, not fast"},
      {"1 set Slider2 99999999999",
       "line 1: set takes a whole number from -2147483648 to 2147483647, not 99999999999"},
      {"1 key 300 down", "line 1: key takes a virtual key code from 1 to 255, not 300"},
      {"1 key 37 sideways", "line 1: key takes down or up"},
      {"1 mouse drag left 1 2", "line 1: mouse takes down, move or up"},
      {"1 mouse down thumb 1 2", "line 1: mouse takes a button: left, right, middle, none or 0..7"},
      {"1 mouse down 8 1 2", "line 1: mouse takes a button"},
      {"1 mouse down left 1.5 2",
       "line 1: mouse takes stage pixels X and Y from -32768 to 32767, not 1.5"},
      {"1 mouse down left 99999999999 5",
       "line 1: mouse takes stage pixels X and Y from -32768 to 32767, not 99999999999"},
      {"1 mouse down left 1 32768",
       "line 1: mouse takes stage pixels X and Y from -32768 to "
       "32767, not 32768"},
      {"1 mouse down left 1 2#", "line 1: mouse takes stage pixels X and Y"},
      {"1 type Combo2", "line 1: type takes a control and the text to type"},
      {"1 type Combo2  # a comment, no text", "line 1: type takes a control and the text"},
      {"1 answer maybe", "line 1: answer takes yes, no or ok"},
      {"1 step twice", "line 1: step takes nothing"},
      {"1 click Command3\n2 type Combo2 \xE5\x90", "line 2: not UTF-8 text, at byte 15"},
      {"1 click Command3\n" + tooLong, "line 2: longer than 65536 bytes"},
  };
  // Each script must be refused, and its error must begin with the listed message.
  for (const auto& [script, message] : bad) {
    std::vector<ScriptAction> actions;
    std::string error;
    EXPECT_FALSE(Read(script, actions, error)) << script;
    // substr clamps to the error's length, so an error shorter than the message just fails the
    // comparison.
    EXPECT_EQ(error.substr(0, std::string(message).size()), message) << script;
  }
}

// The first script uses every kind of action the window allows and must pass whole; each of the
// others holds one error, and that error is compared in full.
TEST(Script, IsCheckedWholeAgainstTheWindowsControls) {
  // A misspelt name is caught even at tick 30000, because the whole script is checked against the
  // controls before anything runs.
  const std::pair<const char*, const char*> cases[] = {
      {"1 click Command3\n1 click Check1\n1 click Option3\n1 set Slider2 1\n1 set Slider2 10\n"
       "1 set HScroll3 0\n1 set Check1 0\n1 set Option5 1\n1 type Combo2 x\n1 type Text1 x\n"
       "1 key 37 down\n1 mouse down left 1 2\n1 answer no\n1 click Slider1\n1 focus Combo2\n"
       "1 dblclick Combo1\n1 set Combo1 3",
       ""},
      {"1 click Command3\n30000 click Comand3", "line 2: there is no control named Comand3"},
      {"1 click Label9", "line 1: Label9 is not a button, check box, option or slider"},
      {"1 focus Label9", "line 1: Label9 cannot take the keyboard focus"},
      {"1 set Combo1 -1", "line 1: Combo1 takes an entry of its list counted from 0, not -1"},
      {"1 set Slider2 0", "line 1: Slider2 takes a value from 1 to 10, not 0"},
      {"1 set Slider2 11", "line 1: Slider2 takes a value from 1 to 10, not 11"},
      {"1 set Check1 2", "line 1: Check1 is a check box and takes 0 or 1, not 2"},
      {"1 set Option5 0", "line 1: Option5 is an option and takes only 1 (chosen), not 0"},
      {"1 set Command3 1",
       "line 1: Command3 is not a slider, scroll bar, check box, option or combo list"},
      {"1 type Command3 x", "line 1: Command3 is not an edit field or combo box"},
  };
  for (const auto& [script, expected] : cases) {
    std::vector<ScriptAction> actions;
    std::string error;
    // Every script here parses; any failure must come from CheckScript.
    ASSERT_TRUE(Read(script, actions, error)) << error;
    // A fresh FormModel supplies the control names, kinds and ranges that CheckScript checks
    // against.
    FormModel form;
    // An empty expected message means the script must be accepted.
    EXPECT_EQ(CheckScript(actions, form, error), *expected == '\0') << script;
    if (*expected) {
      EXPECT_EQ(error, expected) << script;
    }
  }
}

// Values follow their flags; --quiet, --frame-clock and --hold stand alone.
TEST(Options, ReadTheHeadlessOptions) {
  HeadlessOptions o;
  std::string error;
  ASSERT_TRUE(
      ParseHeadlessOptions({"--seed", "12", "--ticks", "5", "--quiet", "--data", "/d"}, o, error));
  EXPECT_EQ(o.seed, 12u);
  EXPECT_EQ(o.ticks, 5);
  EXPECT_TRUE(o.quiet);
  EXPECT_EQ(o.dataDir, "/d");
  // Flags that were not given stay false.
  EXPECT_FALSE(o.frameClock || o.hold);
  // Parsed into the same struct; only the two flags set here are checked.
  ASSERT_TRUE(ParseHeadlessOptions({"--frame-clock", "--ticks", "5", "--hold"}, o, error));
  EXPECT_TRUE(o.frameClock && o.hold);
  // Refused: a negative tick count, a flag with no value after it, a non-numeric seed and an
  // unknown flag. Each is parsed into a fresh struct.
  for (const std::vector<std::string>& bad :
       {std::vector<std::string>{"--ticks", "-1"}, {"--seed"}, {"--seed", "x"}, {"--fast"}}) {
    HeadlessOptions other;
    EXPECT_FALSE(ParseHeadlessOptions(bad, other, error)) << bad[0];
  }
}

// ParseHeadlessOptions accepts every list here; OptionsProblem then judges the combination for a
// headless or a windowed run, so the same options can pass one way and fail the other.
TEST(Options, EachWayOfRunningTakesItsOwnOptions) {
  struct Case {
    std::vector<std::string> args;
    bool headless;
    const char* problem;  // a word of the problem; empty: taken
  };
  const Case cases[] = {
      {{}, false, ""},
      {{"--data", "/d", "--seed", "4", "--lang", "en", "--no-settings"}, false, ""},
      {{"--replay", "game.txt"}, false, ""},
      {{"--replay", "game.txt", "--dump", "d.json"}, true, ""},
      {{"--frame-clock", "--lang", "ja", "--ticks", "5", "--hold"}, false, ""},
      {{"--ticks", "5"}, false, "--frame-clock"},
      {{"--dump", "d.json"}, false, "--frame-clock"},
      {{"--frame-clock", "--hold"}, false, "--hold"},
      {{"--frame-clock"}, true, "headless run has it anyway"},
      {{"--lang", "en"}, true, "--lang"},
      {{"--no-settings"}, true, "--no-settings"},
      {{"--replay", "game.txt", "--script", "s.txt"}, true, "--replay"},
      {{"--replay", "game.txt", "--frame-clock"}, false, "--replay"},
      {{"--replay", "game.txt", "--dump", "d.json", "--ticks", "5", "--quiet"}, false, ""},
      {{"--replay", "game.txt", "--seed", "3"}, true, "--replay"},
      {{"--replay", "game.txt", "--seed", "3"}, false, "--replay"},
  };
  for (const Case& c : cases) {
    HeadlessOptions o;
    std::string error;
    // Parsing must succeed, so any problem comes from OptionsProblem alone.
    ASSERT_TRUE(ParseHeadlessOptions(c.args, o, error)) << error;
    // OptionsProblem returns an empty string when the options are taken, and otherwise a message
    // that must contain the case's word.
    const std::string problem = OptionsProblem(o, c.headless);
    if (*c.problem == '\0')
      EXPECT_EQ(problem, "") << c.args.size() << " options, headless " << c.headless;
    else
      EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
  }
  HeadlessOptions o;
  std::string error;
  // An unknown language is refused at parse time, unlike the combinations above, and its error is
  // compared whole.
  EXPECT_FALSE(ParseHeadlessOptions({"--lang", "fr"}, o, error));
  EXPECT_EQ(error, "--lang takes ja or en");
  // --help and --version parse together without a problem.
  ASSERT_TRUE(ParseHeadlessOptions({"--help", "--version"}, o, error));
  EXPECT_TRUE(o.help && o.version);
}

// Each test gets an empty temporary folder as its data folder and a HeadlessGame built on it; form
// and game are references into that game.
class Controls : public ::testing::Test {
 protected:
  testing_support::TempDir empty;
  HeadlessGame run{empty.Root(), 1};
  // Members are initialised in declaration order, so run must stay declared before these
  // references that bind into it.
  FormModel& form = run.Form();
  Game& game = run.GetGame();
};

TEST_F(Controls, ActOnTheWindowsControlsByName) {
  // Check1 starts ticked in a fresh game, as the key test below shows, so one click leaves 0.
  EXPECT_TRUE(game.UserClick("Check1"));
  EXPECT_EQ(form.Check1.value, 0) << "a click toggles a check box";
  // Option5 shares a frame with Option3, while Option1 lies in another frame.
  EXPECT_TRUE(game.UserSet("Option5", 1));
  EXPECT_EQ(form.Option3.value, 0) << "options of one frame exclude each other";
  EXPECT_EQ(form.Option5.value, 1);
  EXPECT_EQ(form.Option1.value, 1) << "the other frame keeps its choice";
  EXPECT_TRUE(game.UserSet("Slider2", 10));
  EXPECT_EQ(form.Slider2.value, 10);
  // A value outside the slider's range is refused with false.
  EXPECT_FALSE(game.UserSet("Slider2", 11)) << "out of range";
  EXPECT_FALSE(game.UserSet("Text1", 1)) << "not a control with a value";
  EXPECT_FALSE(game.UserClick("Label9"));
  EXPECT_FALSE(game.UserClick("NoSuchControl"));
  // The enabled flag is written straight on the form to make the control disabled.
  form.Check2.enabled = false;
  EXPECT_FALSE(game.UserClick("Check2")) << "a disabled control takes no clicks";
}

TEST_F(Controls, TypingReplacesTheSelectionOneCharacterAtATime) {
  // The selection and caret count characters, not UTF-8 bytes.
  form.Combo2.SetText("名前です");
  form.Combo2.selStart = 0;
  form.Combo2.selLength = 2;
  // Three characters replace the two selected ones, so the caret ends at 0 + 3 = 3, just after the
  // typed text.
  EXPECT_TRUE(game.UserType("Combo2", "太郎x"));
  EXPECT_EQ(form.Combo2.Text(), "太郎xです");
  EXPECT_EQ(form.Combo2.selStart, 3);
  // A button cannot be typed into.
  EXPECT_FALSE(game.UserType("Command3", "a"));

  // Typing in the middle, a long text at once: the caret walks on with each character.
  form.Text24.SetText("前後");
  // The caret sits between the two characters, with nothing selected.
  form.Text24.selStart = 1;
  form.Text24.selLength = 0;
  std::string typed;
  // 20000 characters that alternate between one and three UTF-8 bytes, so byte and character
  // counts differ.
  for (int i = 0; i < 20000; ++i)
    typed += i % 2 ? "x" : "字";
  EXPECT_TRUE(game.UserType("Text24", typed));
  EXPECT_EQ(form.Text24.Text(), "前" + typed + "後");
  // Worked number: the caret starts at 1 and moves one place per character, so 1 + 20000 = 20001.
  EXPECT_EQ(form.Text24.selStart, 20001);
}

// Keys go to the control with the focus: Enter going down on a focused button, or Space coming
// up, is its click alone; elsewhere they are the control's own.
TEST_F(Controls, KeysGoToTheFocusedControl) {
  struct Case {
    const char* focus;
    int key;
    bool down;
    int helpShown;  // the help button's click shows the help
    int check1;     // a check box is toggled by its click only
  };
  // Enter down on the help button shows the help, but Enter up does not; Space shows it only going
  // up; 0x41 does nothing. Check1 stays 1 in every case, so neither key toggles the check box, and
  // Space on Command3 shows no help.
  const Case cases[] = {
      {"Command12", 0x0D, true, 1, 1}, {"Command12", 0x0D, false, 0, 1},
      {"Command12", 0x20, true, 0, 1}, {"Command12", 0x20, false, 1, 1},
      {"Command12", 0x41, true, 0, 1}, {"Check1", 0x0D, true, 0, 1},
      {"Check1", 0x20, false, 0, 1},   {"Command3", 0x20, false, 0, 1},
  };
  for (const Case& c : cases) {
    // A fresh game per case keeps the help count and Check1 from carrying over from one case to
    // the next.
    HeadlessGame fresh{empty.Root(), 1};
    Game& g = fresh.GetGame();
    // A nonzero speed keeps the game out of the paused case, in which the help test shows the help
    // button shows nothing.
    g.speed = 50;
    ASSERT_TRUE(g.UserFocus(c.focus));
    g.UserKey(c.key, c.down);
    EXPECT_EQ(fresh.Platform().HelpShown(), c.helpShown) << c.focus << " " << c.key;
    EXPECT_EQ(fresh.Form().Check1.value, c.check1) << c.focus << " " << c.key;
  }
  // These checks use the fixture's game.
  EXPECT_FALSE(game.UserFocus("Label9")) << "a label takes no focus";
  form.Text41.enabled = false;
  EXPECT_FALSE(game.UserFocus("Text41")) << "nor does a disabled control";
  // A click moves the focus as well as acting on the control.
  EXPECT_TRUE(game.UserClick("Check2"));
  EXPECT_EQ(form.focus, "Check2") << "a click gives the control the focus";
}

// A slider's click gives the start button its focus back; the speed slider takes effect at once
// while the world runs, and only when it resumes while it is paused.
TEST_F(Controls, TheSlidersActOnTheSpeedAndTheFocus) {
  // While running, the speed follows the slider at once.
  game.speed = 50;
  EXPECT_TRUE(game.UserSet("Slider1", 20));
  EXPECT_EQ(game.speed, 20);
  // A speed of 0 is the paused state: the slider takes the value, but the speed stays 0.
  game.speed = 0;
  EXPECT_TRUE(game.UserSet("Slider1", 30));
  EXPECT_EQ(game.speed, 0) << "paused: the speed waits";
  // Whichever slider is clicked, the focus moves from Check1 back to Command3.
  for (const char* slider : {"Slider1", "Slider2"}) {
    form.focus = "Check1";
    EXPECT_TRUE(game.UserClick(slider));
    EXPECT_EQ(form.focus, "Command3") << slider;
  }
}

// The day/evening/night option moves to the next phase when it is ticked, and to none when
// it is unticked.
TEST_F(Controls, TheDayPhaseOptionMovesToTheNextPhaseWhenTicked) {
  // Precondition: the option starts ticked, so the first click unticks it.
  ASSERT_EQ(form.Check3.value, 1);
  const Integer phase = game.dayPhase;
  EXPECT_TRUE(game.UserClick("Check3"));  // unticked
  // Unticking leaves the phase unchanged.
  EXPECT_EQ(game.dayPhase, phase);
  EXPECT_TRUE(game.UserClick("Check3"));  // ticked
  // The phase wraps modulo 4, so phase 3 moves on to 0.
  EXPECT_EQ(game.dayPhase, (phase + 1) % 4);
}

// A list entry picked fills the edit field.
TEST_F(Controls, AListPickFillsTheEditField) {
  // The list is filled straight on the form; set counts entries from 0.
  form.Combo1.list = {"001 ● 太郎", "002 ● 花子"};
  EXPECT_TRUE(game.UserSet("Combo1", 1));
  EXPECT_EQ(form.Combo1.listIndex, 1);
  EXPECT_EQ(form.Combo1.Text(), "002 ● 花子");
  // Index 2 is past the two entries.
  EXPECT_FALSE(game.UserSet("Combo1", 2)) << "no such entry";
  // Only the acceptance of the double click is checked.
  EXPECT_TRUE(game.UserDblClick("Combo1"));
  EXPECT_FALSE(game.UserDblClick("NoSuchControl"));
}

// The help button pauses the game while the help is shown and resumes at the speed slider's
// value; a game paused with the pause button stays paused.
TEST_F(Controls, TheHelpButtonPausesWhileTheHelpIsShown) {
  // Running at 50 with the slider at 30, so the speed after the help tells the two values apart.
  game.speed = 50;
  form.Slider1.value = 30;
  // elapsedMs is nonzero, yet pauseElapsedMs must read 0 afterwards: the help's pause leaves no
  // mark of a pause-button pause.
  game.elapsedMs = 1234;
  EXPECT_TRUE(game.UserClick("Command12"));
  EXPECT_EQ(run.Platform().HelpShown(), 1);
  EXPECT_EQ(game.speed, 30) << "the slider's value, not the speed before";
  EXPECT_EQ(game.pauseElapsedMs, 0);
  // The pause button's caption must read this text after the help.
  EXPECT_EQ(form.Command5.Text(), "停止");
  EXPECT_EQ(form.focus, "Command3");

  // A nonzero pauseElapsedMs together with speed 0 marks a pause made with the pause button; the
  // help count stays at 1 and the speed at 0.
  game.pauseElapsedMs = 1000;  // paused with the pause button
  game.speed = 0;
  EXPECT_TRUE(game.UserClick("Command12"));
  EXPECT_EQ(run.Platform().HelpShown(), 1) << "no help while paused";
  EXPECT_EQ(game.speed, 0);
}

// Without its pictures there is no game to run: a data folder without a picture folder, or with
// one that holds none of the game's pictures, ends the program at once with one message and
// status 1.
TEST(HeadlessRun, WithoutItsPicturesTheProgramStops) {
  // One data folder with nothing in it, and one whose picture folder holds only a subfolder and a
  // text file.
  testing_support::TempDir none, empty;
  // The subfolder and the readme show that entries which are not the game's pictures do not count.
  std::filesystem::create_directories(empty.Root() / "pic" / "elsewhere");
  std::ofstream(empty.Root() / "pic" / "readme.txt") << "pictures go here";
  const struct {
    std::filesystem::path data;
    std::string message;
  } kCases[] = {
      {none.Root(), "kelvane: there is no picture folder " + (none.Root() / "pic").string() +
                        ": the game cannot be played without its pictures\n"},
      {empty.Root(), "kelvane: the picture folder " + (empty.Root() / "pic").string() +
                         " holds none of the game's pictures: the game cannot be played "
                         "without them\n"},
  };
  // The dump path lies inside the data folder, so the test can show that nothing was written.
  for (const auto& c : kCases) {
    HeadlessOptions o;
    o.dataDir = c.data;
    o.seed = 1;
    o.ticks = 10;
    o.dumpFile = (c.data / "dump.json").string();
    std::ostringstream out, err;
    // Status 1 for missing pictures; script errors below give 2.
    EXPECT_EQ(RunHeadless(o, out, err), 1) << c.data;
    EXPECT_EQ(err.str(), c.message);
    EXPECT_EQ(out.str(), "");
    EXPECT_FALSE(std::filesystem::exists(c.data / "dump.json"));
  }
}

// The END button closes the window: without one, the run ends there.
TEST(HeadlessRun, TheEndButtonEndsTheRun) {
  testing_support::TempDir dir;
  // The action at tick 5 runs before tick 5, so ticks 1 to 4 have run, 4 of the 100 asked for,
  // when the window closes.
  std::ofstream(dir.Path("script.txt")) << "5 click Command1\n";
  HeadlessOptions o;
  o.dataDir = KELVANE_BUILD_DATA;
  o.seed = 1;
  o.ticks = 100;
  o.scriptFile = dir.Path("script.txt");
  std::ostringstream out, err;
  // Closing the window is a normal end and gives status 0.
  EXPECT_EQ(RunHeadless(o, out, err), 0) << err.str();
  EXPECT_NE(err.str().find("the game window was closed after 4 ticks"), std::string::npos)
      << err.str();
  EXPECT_NE(out.str().find("4 ticks"), std::string::npos) << out.str();
}

// Each write a handler makes marks its control changed, and only that control.
TEST_F(Controls, HandlersMarkTheControlsTheyChange) {
  std::vector<uint64_t> seen;
  // The first call records the current state in seen; its result is not checked.
  form.ChangedSince(seen);
  EXPECT_TRUE(game.UserClick("Check1"));
  // Only Check1 is reported, and seen is updated so the next call starts from here.
  EXPECT_EQ(form.ChangedSince(seen), std::vector<Control*>{&form.Check1});
  EXPECT_TRUE(game.UserType("Combo2", "ab"));
  // Two typed characters report Combo2 once in the list.
  EXPECT_EQ(form.ChangedSince(seen), std::vector<Control*>{&form.Combo2});
  // Nothing has changed since the last call.
  EXPECT_TRUE(form.ChangedSince(seen).empty());
}

TEST(Json, EscapesAndNests) {
  std::ostringstream out;
  JsonWriter json(out);
  json.BeginObject();
  json.StringField("text", "a \"quoted\"\\ line\n\x01 名前");
  json.Key("list");
  json.BeginArray();
  json.Int(-3);
  // 0.1f is written with nine significant digits, as 0.100000001.
  json.Real(0.1f);
  json.Bool(true);
  json.BeginObject();
  json.EndObject();
  json.EndArray();
  json.EndObject();
  // Two blanks of indent per level, an empty object as {}, and a newline after the last brace.
  EXPECT_EQ(out.str(),
            "{\n  \"text\": \"a \\\"quoted\\\"\\\\ line\\n\\u0001 名前\",\n  \"list\": [\n"
            "    -3,\n    0.100000001,\n    true,\n    {}\n  ]\n}\n");
}

// Every number of a group is visited: the visited fields tile the group but for padding, which
// is always shorter than the field after it or the group's alignment at its end.
template <class Group>
void ExpectVisitorTiles(const char* name) {
  // A default-built group; only the addresses of its fields are used.
  Group group;
  std::vector<std::pair<const char*, const char*>> spans;  // [begin, end) of each field
  // The callback receives each visited field by reference, so its byte span can be recorded; when
  // the field is an array, sizeof covers the whole array.
  group.VisitNumbers([&](const char*, auto& value) {
    const char* at = reinterpret_cast<const char*>(&value);
    spans.push_back({at, at + sizeof value});
  });
  ASSERT_FALSE(spans.empty()) << name;
  // Sorting by start address makes neighbouring fields adjacent in the list.
  std::sort(spans.begin(), spans.end());
  for (size_t i = 1; i < spans.size(); ++i) {
    // Worked case: an 8-byte field at bytes 0 to 8 and the next visited 8-byte field at 16 leave a
    // gap of 8, which is not less than 8, so an unvisited field could lie there and the check
    // fails.
    const size_t gap = static_cast<size_t>(spans[i].first - spans[i - 1].second);
    EXPECT_LT(gap, static_cast<size_t>(spans[i].second - spans[i].first))
        << name << ": a field the visitor misses lies before visited field " << i;
  }
  const char* end = reinterpret_cast<const char*>(&group) + sizeof group;
  // Tail padding after the last visited field must be shorter than the group's alignment.
  EXPECT_LT(static_cast<size_t>(end - spans.back().second), alignof(Group))
      << name << ": a field the visitor misses lies at the end";
}

TEST(StateVisitor, VisitsEveryNumberOfTheState) {
  ExpectVisitorTiles<WorldTables>("WorldTables");
  ExpectVisitorTiles<LoopIndices>("LoopIndices");
  ExpectVisitorTiles<ModeState>("ModeState");
  ExpectVisitorTiles<ScoreState>("ScoreState");
  ExpectVisitorTiles<ClockState>("ClockState");
  ExpectVisitorTiles<ScrollState>("ScrollState");
  ExpectVisitorTiles<SceneryState>("SceneryState");
  ExpectVisitorTiles<ScreenSprites>("ScreenSprites");
  ExpectVisitorTiles<HoldingState>("HoldingState");
  ExpectVisitorTiles<GatheringState>("GatheringState");
  ExpectVisitorTiles<SoundState>("SoundState");
  // Every group is visited by the whole state's visitor.
  GameState state;
  int numbers = 0;
  // The whole state's visitor must reach 201 numbers, so any number added to or dropped from a
  // group's visitor changes this count.
  state.VisitNumbers([&](const char*, auto&) { ++numbers; });
  EXPECT_EQ(numbers, 201);
}

// A statement of the tick that overflows 16 bits is skipped and noted; the tick goes on.
TEST(HeadlessRun, TheDumpKeepsTheStatementsTheGuardsSkipped) {
  HeadlessGame run(KELVANE_BUILD_DATA, 1);
  // Start comes before the first Tick.
  run.Start();
  Game& game = run.GetGame();
  ASSERT_EQ(game.failures.Total(), 0u);
  // Worked number: -(-32768) is 32768, one more than the 16-bit maximum of 32767.
  game.scrollX = -32768;  // the landscape's base point, -scrollX, does not fit 16 bits
  const Integer waterTick = game.waterTick;
  run.Tick();
  // waterTick still advances, so the statements after the skipped one ran.
  EXPECT_EQ(game.waterTick, waterTick + 1) << "the tick went on after the failure";
  ASSERT_GE(game.failures.Total(), 1u);
  const SkippedStatement& first = game.failures.Recent().front();
  EXPECT_EQ(first.procedure, "Game::PlaceLandscape");
  // One failure only: mainY, placed after mainX, still got its value.
  EXPECT_EQ(game.failures.Total(), 1u) << "only mainX failed; mainY and the pieces were placed";
  EXPECT_EQ(game.mainY, layout::kLandscapeTop + game.shakeY);
  EXPECT_EQ(first.reason, "overflow");
  // The failure is stamped with tick 1, the first tick after Start.
  EXPECT_EQ(first.tick, 1);
  std::ostringstream dump;
  // The dump carries the recorded failures along with the state.
  WriteDump(dump, game, run.Messages());
  EXPECT_NE(dump.str().find("\"procedure\": \"Game::PlaceLandscape\""), std::string::npos);
  EXPECT_NE(dump.str().find("\"reason\": \"overflow\""), std::string::npos);
}

TEST(HeadlessRun, WritesTheDumpAndTheStagePicture) {
  testing_support::TempDir dir;
  // The answer at tick 0 is ready for the next message box; the slider moves before tick 2.
  std::ofstream(dir.Path("script.txt")) << "0 answer yes\n2 set Slider1 25\n";
  HeadlessOptions o;
  o.dataDir = KELVANE_BUILD_DATA;
  o.seed = 1;
  o.ticks = 3;
  o.scriptFile = dir.Path("script.txt");
  o.dumpFile = dir.Path("dump.json");
  o.stageFile = dir.Path("stage.bmp");
  std::ostringstream out, err;
  EXPECT_EQ(RunHeadless(o, out, err), 0) << err.str();
  std::ifstream in(o.dumpFile);
  const std::string dump((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Fragments the dump of this seed, data and script must contain, among them the speed of 25 left
  // by the slider.
  for (const char* expected : {"\"childCount\": 3", "\"stockHand\": 6", "\"scrollX\": 11",
                               "\"gameMode\": 0", "\"spriteTotal\": 96", "\"speed\": 25",
                               "\"Command3\": {", "\"ropes\": [", "\"messages\": []"})
    EXPECT_NE(dump.find(expected), std::string::npos) << expected;
  // 20 ms a frame at speed 50; the slider moved to 25 before the second makes it and the third
  // 40 ms.
  EXPECT_NE(out.str().find("3 ticks, 100 ms"), std::string::npos) << out.str();
  zarvel::CDIB stage;
  EXPECT_TRUE(stage.Load(o.stageFile));
  // The stage picture is written and loads back 672 pixels wide.
  EXPECT_EQ(stage.GetWidth(), 672);

  // The same options with a bad script give status 2; err keeps the earlier run's text, so the
  // message is searched for, not compared whole.
  o.scriptFile = dir.Path("bad.txt");
  std::ofstream(o.scriptFile) << "1 click Nothing\n";
  EXPECT_EQ(RunHeadless(o, out, err), 2);
  EXPECT_NE(err.str().find("line 1: there is no control named Nothing"), std::string::npos);
}

// A headless run on the build's pictures with a script file written by the test.
struct ScriptedRun {
  // Holds the script, the dump and the stage picture of the run.
  testing_support::TempDir dir;
  HeadlessOptions options;
  std::ostringstream out, err;

  explicit ScriptedRun(long ticks) {
    options.dataDir = KELVANE_BUILD_DATA;
    options.seed = 1;
    options.ticks = ticks;
    // Not quiet, so the summary line reaches out, where the tests look for it.
    options.quiet = false;
    options.scriptFile = dir.Path("script.txt");
    options.dumpFile = dir.Path("dump.json");
    options.stageFile = dir.Path("stage.bmp");
  }
  int Run(const std::string& script) {
    // Binary mode writes the script's bytes, CR LF included, unchanged.
    std::ofstream(options.scriptFile, std::ios::binary) << script;
    return RunHeadless(options, out, err);
  }
  std::string Dump() const {
    std::ifstream in(options.dumpFile);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
};

// The value of a control in a dump.
int DumpedValue(const std::string& dump, const std::string& control) {
  // Finds the control's object, then the first "value" after it.
  const size_t at = dump.find("\"" + control + "\": {");
  const size_t value = dump.find("\"value\": ", at);
  // INT32_MIN stands for not found; a search that starts at npos also returns npos.
  if (at == std::string::npos || value == std::string::npos) return INT32_MIN;
  // 9 is the length of "value": with its quotes, colon and blank; stoi stops at the first
  // character that is not part of the number.
  return std::stoi(dump.substr(value + 9));
}

TEST(HeadlessRun, ABadScriptStopsBeforeAnyTickNamingTheLine) {
  // One byte over the limit.
  const std::string tooLong(zarvel::LineReader::kMaxLine + 1, 'x');
  const std::pair<std::string, const char*> cases[] = {
      {"1 set Slider2 99999999999\n",
       "line 1: set takes a whole number from -2147483648 to 2147483647, not 99999999999"},
      {"1 mouse down left 99999999999 5\n",
       "line 1: mouse takes stage pixels X and Y from -32768 to 32767, not 99999999999"},
      {"1 set Slider1 25\n29999 click Comand3\n", "line 2: there is no control named Comand3"},
      {"0 set Slider2 11\n", "line 1: Slider2 takes a value from 1 to 10, not 11"},
      {"1 click Command3\n2 type Combo2 \xFF\n", "line 2: not UTF-8 text, at byte 15"},
      {"1 click Command3\n2 type Combo2 " + tooLong + "\n", "line 2: longer than 65536 bytes"},
  };
  // Every bad script ends with status 2 and one error line that starts with the script's path,
  // writes nothing to out and leaves no dump: the whole script is checked before any tick.
  for (const auto& [script, message] : cases) {
    // 30000 ticks, so the action at tick 29999 lies inside the run and only its bad name refuses
    // it.
    ScriptedRun run(30000);
    EXPECT_EQ(run.Run(script), 2) << message;
    EXPECT_EQ(run.err.str(), "kelvane: " + run.options.scriptFile + ", " + message + "\n");
    EXPECT_EQ(run.out.str(), "") << message;
    EXPECT_FALSE(std::filesystem::exists(run.options.dumpFile)) << message;
  }
}

// Paths that are not regular files are refused with a reason, and the FIFO is never read.
TEST(HeadlessRun, AScriptThatIsNoRegularFileIsRefused) {
  testing_support::TempDir dir;
  std::filesystem::create_directory(dir.Path("folder"));
  const std::string fifo = dir.Path("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Held open with a bad line waiting in it: a run that opened and read the FIFO would fail on
  // that line instead of hanging.
  const int held = open(fifo.c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(held, 0);
  // The two bytes are a line that would be refused if it were read.
  ASSERT_EQ(write(held, "x\n", 2), 2);
  const std::pair<std::string, const char*> cases[] = {
      {dir.Path("folder"), "it is a directory, not a regular file"},
      {fifo, "it is a FIFO, not a regular file"},
      {"/dev/null", "it is a device, not a regular file"},
      {dir.Path("missing.txt"), "No such file or directory"},
  };
  for (const auto& [path, reason] : cases) {
    HeadlessOptions o;
    o.scriptFile = path;
    std::ostringstream out, err;
    EXPECT_EQ(RunHeadless(o, out, err), 2) << path;
    // For the missing file, the reason is the system's own message.
    EXPECT_EQ(err.str(), "kelvane: cannot read the script " + path + ": " + reason + "\n");
  }
  close(held);
}

TEST(HeadlessRun, TheReadmeExampleRunsWithItsComments) {
  // 61 ticks, so the action at tick 60 still runs before the last tick.
  ScriptedRun run(61);
  EXPECT_EQ(run.Run("\xEF\xBB\xBF# the README's example, with a byte-order mark and CR LF\r\n"
                    "12 click Command3            # a button's, check box's or option's press, "
                    "release and click\r\n"
                    "20 set Slider2 5             # a slider or scroll bar in its range, check box "
                    "0|1, option 1\r\n"
                    "30 key 37 down               # virtual key codes 1..255; up lets go\r\n"
                    "40 mouse down left 320 400   # mouse down|move|up on the stage, in stage "
                    "pixels (16-bit)\r\n"
                    "50 type Combo2 Taro          # typing into an edit field or combo, one change "
                    "per character\r\n"
                    "60 answer yes                # the next message box's answer (without one: "
                    "No, said on stderr)\r\n"),
            0)
      << run.err.str();
  // 5 lies inside Slider2's range of 1 to 10.
  EXPECT_EQ(DumpedValue(run.Dump(), "Slider2"), 5);
  EXPECT_NE(run.Dump().find("\"caption\": \"Taro\""), std::string::npos)
      << "typed into the field the new game emptied, without the comment";
}

TEST(HeadlessRun, ActionsOfTickZeroRunWithoutTicks) {
  ScriptedRun run(0);
  // The tick-1 action never runs with 0 ticks and is reported on err.
  EXPECT_EQ(run.Run("0 set Slider1 25\n0 click Check1\n1 set Slider1 30\n"), 0) << run.err.str();
  EXPECT_EQ(DumpedValue(run.Dump(), "Slider1"), 25);
  // Check1 starts ticked, so the tick-0 click leaves 0.
  EXPECT_EQ(DumpedValue(run.Dump(), "Check1"), 0) << "a click toggles the check box";
  EXPECT_NE(run.out.str().find("kelvane: 0 ticks, 0 ms"), std::string::npos) << run.out.str();
  EXPECT_NE(run.err.str().find("1 script action(s) come after the last tick"), std::string::npos);
}

TEST(HeadlessRun, AnActionRefusedDuringTheRunEndsItWithTheStateReachedWritten) {
  ScriptedRun run(5);
  // Text41 passes the check of names before the run but is disabled when tick 3 comes, so the run
  // stops after ticks 1 and 2 with status 2.
  EXPECT_EQ(run.Run("0 set Slider1 25\n3 type Text41 x\n4 set Slider1 30\n"), 2);
  EXPECT_EQ(run.err.str(), "kelvane: " + run.options.scriptFile +
                               ", line 2: Text41 is disabled at this tick\n"
                               "kelvane: the run ends early, after 2 of 5 ticks\n");
  // The tick-0 value stays, since the tick-4 action never ran.
  EXPECT_EQ(DumpedValue(run.Dump(), "Slider1"), 25);
  // 40 ms a frame at 25 from the start.
  EXPECT_NE(run.out.str().find("kelvane: 2 ticks, 80 ms"), std::string::npos) << run.out.str();
  zarvel::CDIB stage;
  // The stage picture is still written for the state the run reached.
  EXPECT_TRUE(stage.Load(run.options.stageFile));
}

}  // namespace
