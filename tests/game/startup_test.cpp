// Start-up and the reset on the real pictures: the sprites in drawing order, the first values,
// the tables, and what a change of level does to the sprites.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

#include "assets/generator/contract.h"
#include "game/core/picture_check.h"
#include "game/headless/headless_game.h"
#include "tests/support/fixtures.h"

using namespace kelvane;

namespace {

class Startup : public ::testing::Test {
 protected:
  void SetUp() override { run.Start(); }
  Game& G() { return run.GetGame(); }
  std::string Dump() {
    std::ostringstream out;
    WriteDump(out, G(), run.Messages());
    return out.str();
  }
  HeadlessGame run{KELVANE_BUILD_DATA, 1};
};

TEST_F(Startup, CreatesTheSpritesInDrawingOrder) {
  Game& g = G();
  EXPECT_EQ(g.stage.GetSpriteTotal(), 96) << "96 sprites for 3 children";
  const std::pair<const char*, Integer> fixed[] = {{"cloud", g.sprCloud},
                                                   {"ground line", g.sprMainLine},
                                                   {"sea", g.sprSea},
                                                   {"landscape", g.sprMainPic},
                                                   {"river", g.sprRiver},
                                                   {"river flow", g.sprRiverFlow},
                                                   {"pond", g.sprPond},
                                                   {"wave", g.sprWave},
                                                   {"waterfall", g.sprFall},
                                                   {"castle", g.sprGoal},
                                                   {"pointer", g.sprPointer},
                                                   {"shoes", g.sprShoesBtn},
                                                   {"hand icon", g.sprHandIcon},
                                                   {"scroll buttons", g.sprScrollBtn},
                                                   {"pad", g.sprPad},
                                                   {"title A", g.sprTitleA},
                                                   {"title B", g.sprTitleB},
                                                   {"veil", g.sprVeil}};
  const Integer expected[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 89, 90, 91, 92, 93, 94, 95, 96};
  for (size_t i = 0; i < std::size(fixed); ++i)
    EXPECT_EQ(fixed[i].second, expected[i]) << fixed[i].first;
  // Each table: its template, then its clones. The field's sprites keep the order they were
  // made in; the tool buttons and the tools at home on them were lifted over the field, under
  // the pointer and the pictures on the tool bar.
  struct TableOrder {
    const char* name;
    const Table& table;
    Integer first;  // the template's
    Integer firstClone;
  };
  const TableOrder tables[] = {{"apples", g.apples, 11, 12}, {"buttons", g.buttons, 64, 65},
                               {"flags", g.flags, 42, 71},   {"ladders", g.ladders, 43, 73},
                               {"deaths", g.deaths, 56, 57}, {"helis", g.helis, 60, 85},
                               {"ropes", g.ropes, 61, 87},   {"ufos", g.ufos, 62, 63}};
  for (const TableOrder& t : tables) {
    EXPECT_EQ(t.table[0].sprite, t.first) << t.name;
    for (int i = 1; i <= t.table.Count(); ++i)
      EXPECT_EQ(t.table[i].sprite, t.firstClone + i - 1) << t.name << " " << i;
  }
  EXPECT_EQ(g.shadows[0].sprite, 44);
  EXPECT_EQ(g.shadowCaps[0].sprite, 45);
  EXPECT_EQ(g.children[0].sprite, 46);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(g.shadows[i].sprite, 44 + 3 * i) << "shadow, head point and child, child by child";
    EXPECT_EQ(g.shadowCaps[i].sprite, 45 + 3 * i);
    EXPECT_EQ(g.children[i].sprite, 46 + 3 * i);
  }
}

TEST_F(Startup, GivesTheFirstValues) {
  Game& g = G();
  EXPECT_EQ(g.childCount, 3);
  EXPECT_EQ(g.stockHand, 6);
  EXPECT_EQ(g.scrollX, 11);
  EXPECT_EQ(g.gameMode, kModeDemo);
  EXPECT_EQ(g.speed, 50);
  EXPECT_EQ(g.stockLadderR, 5);
  EXPECT_EQ(g.heldChild, -1);
  EXPECT_EQ(g.tuneHopeStarted, 1);
  for (const Table* t : {&g.children, &g.shadows, &g.shadowCaps, &g.deaths})
    EXPECT_EQ(t->Count(), 3);
  EXPECT_EQ(g.ropes.Count(), 2);
  EXPECT_EQ(g.apples.Count(), 30);
  EXPECT_EQ(g.ladders.Count(), 12);
  EXPECT_EQ(g.form.width, 1040);
  EXPECT_EQ(g.form.height, 729);
  EXPECT_EQ(g.form.Text2.backColor, Rgb(255, 255, 0));
  EXPECT_EQ(g.form.ProgressBar1.max, 2016);
  EXPECT_EQ(g.deaths[2].y, 850) << "death animations wait below the stage";
  EXPECT_EQ(g.ufos[1].y, 88);
  EXPECT_FLOAT_EQ(g.ufos[1].scale, 15.488f);
  EXPECT_EQ(g.helis[1].scale, 25);
  EXPECT_EQ(g.ropes[2].scale, 15);
  // Ladders 1..6 face left in button 4, 7..12 right in button 5.
  EXPECT_EQ(g.ladders[6].x, 176);
  EXPECT_EQ(g.ladders[7].x, 231);
  EXPECT_EQ(g.ladders[7].frame, 1);
  // Apple 10 hangs at (577, 287): its scale comes from its depth on the landscape.
  EXPECT_EQ(g.apples[10].frameFirst, 577);
  EXPECT_EQ(g.apples[10].frameLast, 287);
  EXPECT_FLOAT_EQ(g.apples[10].scale, DepthScale(287 + 86, 50, 100));
  for (int i = 1; i <= 3; ++i) {
    const Entity& c = g.children[i];
    EXPECT_EQ(c.status, 1);
    EXPECT_TRUE(c.frameFirst == 32 || c.frameFirst == 48);
    EXPECT_EQ(c.frameFirst == 32, c.vx < 0) << "walks the way its strip shows";
    EXPECT_FLOAT_EQ(std::abs(c.vx), 0.02f * c.scale);
    EXPECT_FLOAT_EQ(g.shadows[i].y, c.y + 0.65f * c.scale);
  }
  // The sounds were made from the resources and tune 1 loops.
  const RecordingSoundLibrary& sound = run.Platform().Recorder();
  for (Long* handle : g.SoundHandles())
    EXPECT_NE(sound.Find(*handle), nullptr);
  EXPECT_EQ(sound.Find(g.sndTuneHope)->state, RecordingSoundLibrary::State::Looping);
}

TEST_F(Startup, AResetAtTheSameLevelClonesNothing) {
  const Integer ropeSprite = G().ropes[1].sprite;
  G().Command2_Click();
  EXPECT_EQ(G().stage.GetSpriteTotal(), 96);
  EXPECT_EQ(G().ropes[1].sprite, ropeSprite);
  EXPECT_EQ(run.Control().GetStage().Sprite(G().apples[5].sprite)->x, -5000)
      << "apples wait off the stage for the next tick";
  EXPECT_EQ(G().apples[5].x, 547) << "at home for the next tick";
  EXPECT_EQ(G().iChild, 3) << "a caller's loop over the children stops after the reset";
  EXPECT_EQ(G().form.focus, "Command3");
  EXPECT_EQ(G().dayPhase, kPhaseDay) << "a new game starts in the day";
}

TEST_F(Startup, TheDayEveningNightButtonGoesToTheNextPhase) {
  Game& g = G();
  const std::pair<Integer, const char*> after[] = {{kPhaseEvening, "Option4"},
                                                   {kPhaseNight, "Option5"},
                                                   {kPhaseDawn, "Option4"},
                                                   {kPhaseDay, "Option3"}};
  g.scrollX = 2016;
  g.elapsedMs = 1234;
  for (const auto& [phase, option] : after) {
    g.Command13_Click();
    EXPECT_EQ(g.dayPhase, phase);
    EXPECT_EQ(g.form.Find(option)->value, 1) << option;
    EXPECT_EQ(g.dayPhaseStartMs, 1234);
  }
  EXPECT_EQ(g.scrollX, 2015);
  EXPECT_EQ(g.stage.GetSpriteTotal(), 96) << "the sprites stay with each background";
  g.form.Check3.value = 0;
  g.elapsedMs = 5000;
  g.Command13_Click();
  EXPECT_EQ(g.dayPhase, kPhaseDay) << "with the cycle off only its clock restarts";
  EXPECT_EQ(g.dayPhaseStartMs, 5000);
}

TEST_F(Startup, LevelChangesCloneSpritesOnlyForChildrenThatWereNotThere) {
  Game& g = G();
  const Integer first[3] = {g.children[1].sprite, g.children[2].sprite, g.children[3].sprite};
  g.form.Slider2.value = 5;
  g.Command2_Click();
  ASSERT_EQ(g.children.Count(), 5);
  EXPECT_EQ(g.stage.GetSpriteTotal(), 106);
  for (int i = 1; i <= 3; ++i)
    EXPECT_EQ(g.children[i].sprite, first[i - 1]) << "child " << i;
  for (int i : {4, 5}) {
    EXPECT_EQ(g.shadowCaps[i].scale, 100) << "a new child's head point, as at start-up";
    EXPECT_EQ(g.shadowCaps[i].frame, 0);
  }
  // The new sprites came at the end, and the tool bar was lifted over them again: the field
  // ends with the two parked ropes, children 4 and 5 and their deaths, under the buttons (74..).
  EXPECT_EQ(g.shadows[4].sprite, 66);
  EXPECT_EQ(g.shadowCaps[4].sprite, 67);
  EXPECT_EQ(g.children[4].sprite, 68);
  EXPECT_EQ(g.children[5].sprite, 71);
  EXPECT_EQ(g.deaths[4].sprite, 72);
  EXPECT_EQ(g.deaths[5].sprite, 73);
  EXPECT_EQ(g.buttons[0].sprite, 74);
  EXPECT_EQ(g.ropes[1].sprite, 97) << "the ropes are drawn over the new children";
  EXPECT_EQ(g.ropes[2].sprite, 98);
  EXPECT_EQ(g.sprVeil, 106);
  EXPECT_EQ(g.stockHand, 10);

  // Lowered: the tables shrink and no child sprite is cloned; the ropes take new sprites again,
  // as on every change of level.
  g.form.Slider2.value = 3;
  g.Command2_Click();
  EXPECT_EQ(g.children.Count(), 3);
  EXPECT_EQ(g.deaths.Count(), 3);
  EXPECT_EQ(g.shadows.Count(), 3);
  EXPECT_EQ(g.shadowCaps.Count(), 3);
  EXPECT_EQ(g.stage.GetSpriteTotal(), 108);
  EXPECT_EQ(g.ropes[1].sprite, 99) << "the new ropes at home, in the tool bar from 76 on";

  // Raised again: fresh sprites for children 4 and 5, after the four ropes parked so far.
  g.form.Slider2.value = 5;
  g.Command2_Click();
  EXPECT_EQ(g.shadows[4].sprite, 78);
  EXPECT_EQ(g.children[5].sprite, 83);
  EXPECT_EQ(g.deaths[5].sprite, 85);
  EXPECT_EQ(g.ropes[2].sprite, 110);
  EXPECT_EQ(g.stage.GetSpriteTotal(), 118);
  EXPECT_EQ(g.sprVeil, 118);
}

TEST_F(Startup, TheSameSeedAndScriptGiveTheSameDump) {
  std::vector<ScriptAction> script;
  std::istringstream text(
      "3 set Slider1 30\n5 click Check1\n7 key 37 down\n9 mouse down left 100 200\n");
  zarvel::LineReader lines(text);
  std::string error;
  ASSERT_TRUE(ReadScript(lines, script, error)) << error;
  auto play = [&](uint64_t seed) {
    HeadlessGame other(KELVANE_BUILD_DATA, seed);
    other.Start();
    size_t next = 0;
    for (long tick = 1; tick <= 300; ++tick) {
      for (; next < script.size() && script[next].tick <= tick; ++next)
        EXPECT_TRUE(other.Perform(script[next], error)) << error;
      other.Tick();
    }
    std::ostringstream out;
    WriteDump(out, other.GetGame(), other.Messages());
    return out.str();
  };
  const std::string first = play(7);
  EXPECT_EQ(first, play(7));
  EXPECT_NE(first, play(8));
  EXPECT_NE(first.find("\"speed\": 30"), std::string::npos);
}

TEST_F(Startup, DuringTheTopTenEntryTheWorldHaltsAndALongNameBlinksTheSaveButton) {
  Game& g = G();
  g.gameMode = kModeNameEntry;
  g.form.Combo2.SetText("短い名前");
  run.Tick();
  EXPECT_EQ(g.speed, 0) << "the name is being typed";
  EXPECT_EQ(g.form.Combo2.selLength, 4) << "characters, not bytes";
  g.form.Combo2.SetText("1234567890123456");
  const Color kRed = Rgb(255, 128, 128), kBlue = Rgb(128, 128, 255);
  ASSERT_EQ(g.form.Command14.backColor, kRed) << "as the window starts";
  std::vector<Color> colours;
  for (int i = 0; i < 3; ++i) {
    run.Tick();
    colours.push_back(g.form.Command14.backColor);
  }
  EXPECT_EQ(colours, (std::vector<Color>{kBlue, kRed, kBlue}));
  g.gameMode = kModeDemo;
  run.Tick();
  EXPECT_EQ(g.form.Command14.backColor, kBlue) << "steady again";
}

TEST(StartupWithoutPictures, TheGameStillRunsWithEveryPictureMissing) {
  testing_support::TempDir empty;
  HeadlessGame run(empty.Root(), 1);
  run.Start();
  for (int i = 0; i < 50; ++i)
    run.Tick();
  Game& g = run.GetGame();
  EXPECT_EQ(g.stage.GetSpriteTotal(), 0);
  EXPECT_EQ(g.sprMainPic, 0);
  EXPECT_EQ(g.childCount, 3);
  EXPECT_NE(g.sndTuneHope, 0) << "the sounds are inside the program";
  ASSERT_EQ(run.Platform().ProblemsReported().size(), 1u)
      << "the missing folder is named, not each picture in it";
  EXPECT_NE(run.Platform().ProblemsReported()[0].find("there is no picture folder " +
                                                      (empty.Root() / "pic").string()),
            std::string::npos)
      << run.Platform().ProblemsReported()[0];
  EXPECT_TRUE(run.Messages().empty()) << "the stage is asked for nothing, and says nothing";
}

// A data folder with the built pictures, less those named: each one a link to the built file.
void LinkPicturesExcept(const std::filesystem::path& data, const std::set<std::string>& except) {
  const std::filesystem::path built = std::filesystem::path(KELVANE_BUILD_DATA) / "pic";
  std::filesystem::create_directory(data / "pic");
  for (const auto& entry : std::filesystem::directory_iterator(built))
    if (!except.contains(entry.path().filename().string()))
      std::filesystem::create_symlink(entry.path(), data / "pic" / entry.path().filename());
}

// Pictures as a damaged install leaves them: each is named once at start-up, with the file and
// the reason, and nothing more is said. One that cannot be read is not handed to the stage (which
// would refuse it with a message of its own); one cut short or of another size is used as it is.
TEST(StartupWithoutPictures, EachDamagedPictureIsNamedOnceWithItsReason) {
  namespace fs = std::filesystem;
  const fs::path built = fs::path(KELVANE_BUILD_DATA) / "pic";
  struct Case {
    const char* file;
    std::function<void(const fs::path&)> damage;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"goal5.gif",
       [](const fs::path& to) {
         ASSERT_TRUE(
             testing_support::WriteGif(to.string(), testing_support::SolidPicture(100, 50, 1)));
       },
       "is 100 x 50 pixels where the game expects 480 x 66; the game uses it as it is"},
      {"Mainpic54.gif",
       [&](const fs::path& to) {
         std::ifstream in(built / "Mainpic54.gif", std::ios::binary);
         const std::string bytes{std::istreambuf_iterator<char>(in), {}};
         std::ofstream(to, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
       },
       "is cut short"},
      {"Apple7.gif", [](const fs::path& to) { std::ofstream(to) << "not a picture"; },
       "is not a GIF picture; the game goes on without it"},
      {"heri.gif", [](const fs::path& to) { ASSERT_EQ(mkfifo(to.c_str(), 0644), 0); },
       "is not a regular file; the game goes on without it"},
      {"Mainline.gif", [](const fs::path&) {}, "is missing; the game goes on without it"},
  };
  testing_support::TempDir data;
  std::set<std::string> damaged;
  for (const Case& c : cases)
    damaged.insert(c.file);
  LinkPicturesExcept(data.Root(), damaged);
  for (const Case& c : cases)
    c.damage(data.Root() / "pic" / c.file);
  HeadlessGame run(data.Root(), 1);
  run.Start();
  for (int i = 0; i < 20; ++i)
    run.Tick();
  const std::vector<std::string>& problems = run.Platform().ProblemsReported();
  EXPECT_EQ(problems.size(), cases.size());
  for (const Case& c : cases) {
    const std::string named = "the picture " + (data.Root() / "pic" / c.file).string() + " ";
    const auto count = std::count_if(problems.begin(), problems.end(), [&](const std::string& p) {
      return p.starts_with(named) && p.find(c.reason) != std::string::npos;
    });
    EXPECT_EQ(count, 1) << c.file << " " << c.reason;
  }
  EXPECT_TRUE(run.Messages().empty()) << "the stage said nothing: " << run.Messages()[0].text;
  const Game& g = run.GetGame();
  EXPECT_NE(g.sprGoal, 0) << "a picture of another size is used";
  EXPECT_NE(g.sprMainPic, 0) << "so is one cut short";
  EXPECT_EQ(g.apples[0].sprite, 0);
  EXPECT_EQ(g.helis[0].sprite, 0);
  EXPECT_EQ(g.sprMainLine, 0);
}

// Without the day background the stage makes no sprite at all: the background is named once,
// with its reason, and the stage is asked for none, so it does not refuse each in a message.
TEST(StartupWithoutPictures, AMissingBackgroundIsNamedOnceAndTheStageIsAskedForNothing) {
  testing_support::TempDir data;
  LinkPicturesExcept(data.Root(), {"BGhiru22.gif"});
  HeadlessGame run(data.Root(), 1);
  run.Start();
  for (int i = 0; i < 20; ++i)
    run.Tick();
  ASSERT_EQ(run.Platform().ProblemsReported().size(), 1u);
  EXPECT_EQ(run.Platform().ProblemsReported()[0],
            "the picture " + (data.Root() / "pic" / "BGhiru22.gif").string() +
                " is missing; the game goes on without it");
  EXPECT_EQ(run.Messages().size(), 0u);
}

// A picture that cannot be read costs only that picture: its sprite index stays 0, which is
// never handed to the stage (the stage would take it for sprite 1, the cloud).
TEST(StartupWithoutPictures, AMissingPictureCostsOnlyThatPicture) {
  testing_support::TempDir data;
  const std::filesystem::path built = std::filesystem::path(KELVANE_BUILD_DATA) / "pic";
  std::filesystem::create_directory(data.Root() / "pic");
  for (const auto& entry : std::filesystem::directory_iterator(built))
    if (entry.path().filename() != "Mainline.gif")
      std::filesystem::create_symlink(entry.path(), data.Root() / "pic" / entry.path().filename());
  HeadlessGame run(data.Root(), 1);
  run.Start();
  Game& g = run.GetGame();
  EXPECT_EQ(g.sprMainLine, 0);
  ASSERT_EQ(g.sprCloud, 1);
  for (int i = 0; i < 20; ++i)
    run.Tick();
  const zarvel::CSprite& cloud = *run.Control().GetStage().Sprite(g.sprCloud);
  EXPECT_EQ(cloud.x, g.cloudX) << "the cloud stays where the cloud goes";
  EXPECT_EQ(cloud.y, 88);
  EXPECT_EQ(cloud.frameWidth, 1500);
  for (int i = 1; i <= g.childCount; ++i)
    EXPECT_NE(g.children[i].contact, kContactLine) << "no ground line, no ledge: child " << i;
  ASSERT_EQ(run.Platform().ProblemsReported().size(), 1u) << "named once";
  EXPECT_NE(run.Platform().ProblemsReported()[0].find("Mainline.gif"), std::string::npos);
}

// The sizes the game checks its pictures against are those the generator draws them to, for every
// picture of pic/, and the built pictures pass the check.
TEST(ExpectedPictures, AreThoseTheGeneratorDraws) {
  std::map<std::string, std::pair<int, int>> drawn, expected;
  for (const assets::PictureContract& c : assets::PictureContracts())
    if (c.folder == assets::Folder::Pic)
      drawn[c.file] = {assets::SheetWidth(c), assets::SheetHeight(c)};
  for (const ExpectedPicture& picture : ExpectedPictures())
    expected[picture.file] = {picture.width, picture.height};
  EXPECT_EQ(expected, drawn);
  const std::filesystem::path built = std::filesystem::path(KELVANE_BUILD_DATA) / "pic";
  for (const ExpectedPicture& picture : ExpectedPictures()) {
    const PictureCheck check = CheckPicture(built / picture.file, picture.width, picture.height);
    EXPECT_TRUE(check.usable) << picture.file;
    EXPECT_EQ(check.problem, "") << picture.file;
  }
}

// A picture cut short anywhere is named: within its header as no GIF at all, after it as cut
// short, down to the last byte, the trailer.
TEST(ExpectedPictures, APictureCutAnywhereIsNamed) {
  const std::filesystem::path built = std::filesystem::path(KELVANE_BUILD_DATA) / "pic";
  std::ifstream in(built / "goal5.gif", std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  ASSERT_GT(bytes.size(), 800u);
  testing_support::TempDir dir;
  const std::filesystem::path file = dir.Root() / "goal5.gif";
  for (size_t cut : {size_t{0}, size_t{6}, size_t{12}, size_t{13}, size_t{780}, bytes.size() / 2,
                     bytes.size() - 2, bytes.size() - 1}) {
    std::ofstream(file, std::ios::binary) << bytes.substr(0, cut);
    const PictureCheck check = CheckPicture(file, 480, 66);
    EXPECT_EQ(check.problem, cut < 13 ? "is not a GIF picture"
                                      : "is cut short (" + std::to_string(cut) + " bytes)")
        << cut;
    EXPECT_EQ(check.usable, cut >= 13) << cut;
  }
}

}  // namespace
