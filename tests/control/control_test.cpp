// The control as a widget: properties and the frame timer, events from real Qt input, painting,
// window destruction, the property page, the class factory and registration.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <fstream>

#include "stage/control/class_factory.h"
#include "stage/control/dialogs.h"
#include "stage/control/registration.h"
#include "stage/control/type_info.h"
#include "stage/control/zarvel_ctrl.h"
#include "stage/media/media.h"
#include "tests/support/fixtures.h"

using namespace testing_support;
using namespace zarvel;

namespace {

// Runs the Qt event loop until `ms` milliseconds have passed, handing it slices of at most 5 ms,
// so timers and posted events fire while a test waits; `Pump(0)` returns without processing
// anything.
void Pump(int ms) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < ms)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Records the events; optionally calls back into the control from inside Timer.
struct Recorder : ZarvelEvents {
  // Counts every timer event. With `control` set, it moves sprite 1 to x = the new count and
  // updates the stage from inside the event; `AHostMayCallBackFromInsideTimer` then expects sprite
  // 1's `oldX` to equal the count.
  void Timer() override {
    ++timers;
    if (control) {
      control->GetStage().MoveSprite(1, static_cast<int16_t>(timers), 0, 0);
      control->GetStage().UpdateStage();
    }
  }
  // Each handler appends one line to `log`, in arrival order, so tests compare the whole sequence,
  // including events that must not appear.
  void Click() override { log.push_back("Click"); }
  void DblClick() override { log.push_back("DblClick"); }
  void MouseDown(int16_t b, int16_t s, int32_t x, int32_t y) override { Mouse("Down", b, s, x, y); }
  void MouseUp(int16_t b, int16_t s, int32_t x, int32_t y) override { Mouse("Up", b, s, x, y); }
  // `key` is taken by reference, as the event interface declares it; the recorder only reads it.
  void KeyDown(int16_t& key, int16_t shift) override {
    log.push_back("KeyDown " + std::to_string(key) + " " + std::to_string(shift));
  }
  // Formats "what button shift x,y"; for example a right press with Shift and Control at (30, 40)
  // logs "Down 2 3 30,40".
  void Mouse(const char* what, int16_t b, int16_t s, int32_t x, int32_t y) {
    log.push_back(std::string(what) + " " + std::to_string(b) + " " + std::to_string(s) + " " +
                  std::to_string(x) + "," + std::to_string(y));
  }
  int timers = 0;
  std::vector<std::string> log;
  // Null by default, in which case `Timer` only counts.
  CZarvelCtrl* control = nullptr;
};

// Reads a property through the dispatch path with no arguments, failing the test unless the status
// is `Ok`; returns `v` as `Invoke` left it.
Variant Get(CZarvelCtrl& c, int32_t id) {
  Variant v;
  EXPECT_EQ(c.Invoke(id, Access::PropertyGet, {}, &v), DispStatus::Ok);
  return v;
}

// Writes a property through the dispatch path with `v` as the single argument, expecting `Ok`.
void Put(CZarvelCtrl& c, int32_t id, Variant v) {
  EXPECT_EQ(c.Invoke(id, Access::PropertyPut, {v}), DispStatus::Ok);
}

// Closes the message box a test triggers and remembers its text.
void AnswerNextMessageBox(QString* text) {
  // A zero-delay single shot runs at the next pass of an event loop, which is the message box's
  // own modal loop once it opens. It must therefore be queued before the call that shows the box.
  // If the active modal widget is not a `QMessageBox`, nothing is recorded. `text` must outlive
  // that pass.
  QTimer::singleShot(0, [text] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      *text = box->text();
      box->accept();
    }
  });
}

class Control : public ::testing::Test {
 protected:
  // The events sink is attached before anything runs. The files are a 120 x 80 patterned
  // background and a 20 x 20 sprite of the single value 9.
  void SetUp() override {
    control.SetEvents(&events);
    ASSERT_TRUE(WriteGif(dir.Path("bg.gif"), PatternPicture(120, 80, 256, 3)));
    ASSERT_TRUE(WriteGif(dir.Path("sprite.gif"), SolidPicture(20, 20, 9)));
  }
  TempDir dir;
  CZarvelCtrl control;
  Recorder events;
};

TEST_F(Control, StartsWithTheDefaults) {
  EXPECT_EQ(Get(control, dispid::kAutoSize), Variant::Bool(true));
  EXPECT_EQ(Get(control, dispid::kWidth), Variant::Int16(400));
  EXPECT_EQ(Get(control, dispid::kHeight), Variant::Int16(300));
  EXPECT_EQ(Get(control, dispid::kFps), Variant::Int16(50));
  // No background has been loaded yet, so no frame timer runs.
  EXPECT_EQ(control.TimerInterval(), 0);
}

TEST_F(Control, NoTimerEventsBeforeABackgroundOrAnFpsWrite) {
  Pump(120);
  EXPECT_EQ(events.timers, 0);
  // Writing `Fps` starts the timer even without a background.
  Put(control, dispid::kFps, Variant::Int16(50));
  Pump(200);
  EXPECT_GT(events.timers, 0);
}

TEST_F(Control, FpsWritesSetTheTimer) {
  ASSERT_TRUE(control.GetStage().LoadBackground(dir.Path("bg.gif"), false));
  EXPECT_EQ(control.TimerInterval(), 20);
  struct Case {
    int16_t write, readBack;
    int interval;
  };
  // Reading the table: 80 reads back as 50 with a 20 ms interval (1000 / 50); 30 gives 33 and 7
  // gives 142 (1000 / fps truncated); 0 stops the timer; -5 reads back unchanged but runs at 100
  // ms, like 10.
  const Case cases[] = {{80, 50, 20}, {30, 30, 33},  {7, 7, 142},
                        {0, 0, 0},    {10, 10, 100}, {-5, -5, 100}};
  for (const Case& c : cases) {
    Put(control, dispid::kFps, Variant::Int16(c.write));
    EXPECT_EQ(Get(control, dispid::kFps), Variant::Int16(c.readBack)) << c.write;
    EXPECT_EQ(control.TimerInterval(), c.interval) << c.write;
  }
  Put(control, dispid::kFps, Variant::Int16(0));
  // Lets events already queued under the old rate drain before the baseline count is taken.
  Pump(50);
  const int before = events.timers;
  Pump(150);
  EXPECT_EQ(events.timers, before) << "Fps 0 stops the events";
  Put(control, dispid::kFps, Variant::Int16(10));
  Pump(350);
  EXPECT_GT(events.timers, before) << "Fps 10 starts them again";
}

TEST_F(Control, WidthResizesTheControlAtOnce) {
  Put(control, dispid::kWidth, Variant::Int16(672));
  EXPECT_EQ(control.size(), QSize(672, 300));
  Put(control, dispid::kHeight, Variant::Int16(550));
  EXPECT_EQ(control.size(), QSize(672, 550));
}

TEST_F(Control, MouseEventsReportButtonsShiftAndStagePixels) {
  control.resize(120, 80);
  control.show();
  // QTest takes the point (0, 0) for "the centre": the top-left pixel goes in as a plain event.
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    // Sent directly because `QTest` would take (0, 0) as the centre. Only the press carries the
    // left button in its held-buttons set.
    QMouseEvent event(type, QPointF(0, 0), control.mapToGlobal(QPointF(0, 0)), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, {});
    QApplication::sendEvent(&control, &event);
  }
  // Button codes are left 1, right 2, middle 4; the shift value is the sum of Shift 1, Control 2
  // and Alt 4. A release of a button other than the one pressed gives no `Click`.
  QTest::mousePress(&control, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier,
                    QPoint(30, 40));
  QTest::mouseRelease(&control, Qt::MiddleButton, Qt::AltModifier, QPoint(31, 41));
  EXPECT_EQ(events.log, (std::vector<std::string>{"Down 1 0 0,0", "Up 1 0 0,0", "Click",
                                                  "Down 2 3 30,40", "Up 4 4 31,41"}));
  events.log.clear();
  QTest::keyPress(&control, Qt::Key_Left);
  QTest::keyPress(&control, Qt::Key_Z, Qt::ShiftModifier);
  // Shift+Z reports the Shift key (16) on its own first, then Z (90) with shift 1.
  EXPECT_EQ(events.log, (std::vector<std::string>{"KeyDown 37 0", "KeyDown 16 1", "KeyDown 90 1"}));
}

TEST_F(Control, PaintsWhiteBeforeABackgroundAndTheStageAfter) {
  control.resize(120, 80);
  QImage before = control.grab().toImage();
  EXPECT_EQ(before.pixelColor(5, 5), QColor(Qt::white));
  ASSERT_TRUE(control.GetStage().LoadBackground(dir.Path("bg.gif"), false));
  control.GetStage().UpdateStage();
  QImage after = control.grab().toImage();
  const CDIB& stage = *control.GetStage().StageBuffer();
  const uint8_t v = *stage.PixelAddress(5, 5);
  // Colour table entries are 4 bytes stored blue, green, red, so `e[2]` is the red channel.
  const uint8_t* e = stage.ColorTable() + v * 4;
  EXPECT_EQ(after.pixelColor(5, 5), QColor(e[2], e[1], e[0]));
}

TEST_F(Control, AHostMayCallBackFromInsideTimer) {
  events.control = &control;
  ASSERT_TRUE(control.GetStage().LoadBackground(dir.Path("bg.gif"), false));
  ASSERT_EQ(control.GetStage().CreateSprite(dir.Path("sprite.gif"), 20, 20), 1);
  Pump(150);
  ASSERT_GT(events.timers, 0);
  // The final position comes from the last call made inside `Timer`.
  EXPECT_EQ(control.GetStage().Sprite(1)->oldX, events.timers);
}

TEST_F(Control, DestroyingTheWindowStopsTheTimerAndTheMusic) {
  ASSERT_TRUE(control.GetStage().LoadBackground(dir.Path("bg.gif"), false));
  ASSERT_TRUE(WriteMidi(dir.Path("tune.mid"), 8));
  control.Invoke(dispid::kPlayMusicFile, Access::Method, {Variant::String(dir.Path("tune.mid"))});
  ASSERT_TRUE(control.Core().GetMedia().Commands().IsOpen("music"));
  ASSERT_NE(control.TimerInterval(), 0);
  // Destroying the window stops the timer, closes the "music" device and unloads the background. A
  // later `CreateSprite` then fails with index 0 and shows the background message.
  control.DestroyWindow();
  EXPECT_EQ(control.TimerInterval(), 0);
  EXPECT_FALSE(control.Core().GetMedia().Commands().IsOpen("music"));
  EXPECT_FALSE(control.GetStage().BackgroundLoaded());
  QString message;
  AnswerNextMessageBox(&message);
  EXPECT_EQ(control.GetStage().CreateSprite(dir.Path("sprite.gif"), 20, 20), 0);
  EXPECT_EQ(message, "You must load a background first");
  const int before = events.timers;
  Pump(100);
  EXPECT_EQ(events.timers, before);
}

TEST_F(Control, PropertyPageRefusesValuesOutOfRangeAndKeepsTheFocus) {
  CZarvelPropPage page(control);
  page.show();
  EXPECT_EQ(page.windowTitle(), "Zarvel Properties General");
  EXPECT_EQ(page.FpsField()->text(), "50");
  EXPECT_EQ(page.WidthField()->text(), "400");
  EXPECT_TRUE(page.AutoSizeBox()->isChecked());
  struct Case {
    QLineEdit* field;
    const char* text;
    const char* message;
  };
  // Each case first resets all three fields to valid values and then breaks just one, so the
  // message and focus can only come from that field. The ranges are 0..50 for Fps, 0..1500 for
  // Width and 0..1000 for Height; non-numbers are refused too.
  const Case cases[] = {{page.FpsField(), "51", "Please enter an integer between 0 and 50."},
                        {page.WidthField(), "1501", "Please enter an integer between 0 and 1500."},
                        {page.HeightField(), "x", "Please enter an integer between 0 and 1000."}};
  for (const Case& c : cases) {
    page.FpsField()->setText("30");
    page.WidthField()->setText("672");
    page.HeightField()->setText("550");
    c.field->setText(c.text);
    QString message;
    AnswerNextMessageBox(&message);
    EXPECT_FALSE(page.Apply()) << c.text;
    EXPECT_EQ(message.toStdString(), c.message);
    EXPECT_EQ(page.focusWidget(), c.field) << c.text;
    // A refused `Apply` writes none of the fields, not even the valid ones.
    EXPECT_EQ(control.GetStage().GetFps(), 50) << "nothing is written";
  }
  // Restores the last broken field so that every value is valid and all four are applied.
  page.HeightField()->setText("550");
  page.AutoSizeBox()->setChecked(false);
  EXPECT_TRUE(page.Apply());
  EXPECT_EQ(control.GetStage().GetFps(), 30);
  EXPECT_EQ(control.GetStage().GetWidth(), 672);
  EXPECT_EQ(control.GetStage().GetHeight(), 550);
  EXPECT_FALSE(control.GetStage().GetAutoSize());
}

TEST(TypeInformation, NamesIdentifiersAndDeclaredOrder) {
  const TypeLibraryDesc& lib = ZarvelTypeLibrary();
  EXPECT_EQ(lib.name, "ZARVELLib");
  EXPECT_EQ(lib.majorVersion, 1);
  EXPECT_EQ(lib.minorVersion, 0);
  EXPECT_EQ(lib.help, "Zarvel OLE Control module");
  EXPECT_EQ(lib.dispatch.name, "_DZarvel");
  EXPECT_EQ(lib.dispatch.help, "Dispatch interface for Zarvel Control");
  EXPECT_EQ(lib.events.help, "Event interface for Zarvel Control");
  EXPECT_EQ(lib.control.help, "Zarvel Control");
  EXPECT_EQ(lib.control.progId, "ZARVEL.ZarvelCtrl.1");
  EXPECT_EQ(lib.propertyPage.progId, "ZARVEL.ZarvelPropPage.1");
  EXPECT_EQ(lib.className, "ZARVELLib.Zarvel");
  EXPECT_EQ(lib.miscStatus, 0x20191u);
  // The four other identifiers equal the library's except `data1`, which is the library's `data1`
  // plus 1, 2, 3 and 4 in this order.
  const Guid guids[] = {lib.guid, lib.dispatch.guid, lib.events.guid, lib.control.guid,
                        lib.propertyPage.guid};
  for (int i = 1; i < 5; ++i) {
    EXPECT_EQ(guids[i].data1, guids[0].data1 + i);
    Guid same = guids[i];
    same.data1 = guids[0].data1;
    EXPECT_EQ(same, guids[0]);
  }
  std::vector<std::string> names;
  for (const FuncDesc& f : lib.dispatch.members)
    names.push_back(f.name);
  const std::vector<std::string> declared = {
      "AutoSize",       "Width",         "Height",         "Fps",
      "UpdateStage",    "CreateSprite",  "HitTest",        "MoveSprite",
      "DeleteSprite",   "CloneSprite",   "CollisionCheck", "PasteSprite",
      "PlayMusicFile",  "PlaySoundFile", "DrawFullStage",  "GetSpriteTotal",
      "MoveBackground", "ScaleSprite",   "LoadBackground", "LoadScrollingBackground",
      "ZOrderSprite",   "AboutBox"};
  EXPECT_EQ(names, declared);
  EXPECT_EQ(lib.dispatch.members.back().dispid, -552);
  std::vector<int32_t> events;
  for (const FuncDesc& f : lib.events.members)
    events.push_back(f.dispid);
  EXPECT_EQ(events, (std::vector<int32_t>{1, -600, -601, -602, -604, -605, -606, -607}));
  // Index 3 is the event with identifier -602 in the list above; its first parameter must be
  // passed by reference.
  EXPECT_TRUE(lib.events.members[3].params[0].byReference);  // KeyDown's KeyCode
  Guid parsed{};
  // The string form of a `Guid` parses back to an equal value.
  ASSERT_TRUE(Guid::Parse(lib.control.guid.ToString(), parsed));
  EXPECT_EQ(parsed, lib.control.guid);
}

TEST(ClassFactory, CreatesTheControlByEveryNameItHas) {
  const TypeLibraryDesc& lib = ZarvelTypeLibrary();
  // `DllCanUnloadNow` returns 0 while no factory-made control is alive and 1 while one is; each
  // `unique_ptr` deletes its control before the next name is tried.
  EXPECT_EQ(DllCanUnloadNow(), 0u);
  for (const std::string& name : {lib.control.progId, lib.className, lib.control.guid.ToString()}) {
    std::unique_ptr<CZarvelCtrl> control(CreateControl(name));
    ASSERT_TRUE(control) << name;
    EXPECT_EQ(DllCanUnloadNow(), 1u);
  }
  EXPECT_EQ(DllCanUnloadNow(), 0u);
  // An unknown version of the prog id and the library's own identifier both yield null, since
  // neither names a creatable class.
  EXPECT_EQ(CreateControl("ZARVEL.ZarvelCtrl.2"), nullptr);
  EXPECT_EQ(DllGetClassObject(lib.guid), nullptr);
  CZarvelCtrl control;
  std::unique_ptr<QWidget> page(
      DllGetClassObject(lib.propertyPage.guid)->CreateInstance(nullptr, &control));
  EXPECT_TRUE(dynamic_cast<CZarvelPropPage*>(page.get()));
}

TEST(Registration, RecordsAndRemovesTheLibrary) {
  TempDir dir;
  // `ZARVEL_REGISTRY` redirects all registry files into the temporary folder; it is unset at the
  // end so later tests see the default.
  setenv("ZARVEL_REGISTRY", dir.Path("registry").c_str(), 1);
  const TypeLibraryDesc& lib = ZarvelTypeLibrary();
  EXPECT_EQ(DllRegisterServer(), kRegistrationOk);
  EXPECT_EQ(RegisteredClassOf("ZARVEL.ZarvelCtrl.1"), lib.control.guid.ToString());
  EXPECT_EQ(RegisteredClassOf("ZARVEL.ZarvelPropPage.1"), lib.propertyPage.guid.ToString());
  // A name shaped like a path is not resolved outside the registry and reads as unregistered.
  EXPECT_EQ(RegisteredClassOf("../registry"), "");
  // The library recorded for hosts is the one whose class factory creates the control.
  Dl_info factory{};
  // `dladdr` gives the file of the loaded object that holds the factory function; the recorded
  // path must be its absolute form.
  ASSERT_NE(dladdr(reinterpret_cast<void*>(&DllGetClassObject), &factory), 0);
  const std::string library = std::filesystem::absolute(factory.dli_fname).string();
  for (const std::string& entry : {"classes/" + lib.control.guid.ToString() + ".ini",
                                   "typelib/" + lib.guid.ToString() + ".ini"}) {
    std::ifstream in(dir.Path("registry/" + entry));
    std::string line, recorded;
    while (std::getline(in, line))
      if (line.rfind("library=", 0) == 0) recorded = line.substr(8);
    EXPECT_EQ(recorded, library) << entry;
  }
  EXPECT_EQ(DllUnregisterServer(), kRegistrationOk);
  EXPECT_EQ(RegisteredClassOf("ZARVEL.ZarvelCtrl.1"), "");
  // A registration folder that cannot be made fails at the type library.
  ASSERT_TRUE(WriteFile(dir.Path("blocked"), {1}));
  setenv("ZARVEL_REGISTRY", dir.Path("blocked").c_str(), 1);
  EXPECT_EQ(DllRegisterServer(), kTypeLibraryRegistrationFailed);
  // Classes that cannot be written fail at the classes.
  setenv("ZARVEL_REGISTRY", dir.Path("partial").c_str(), 1);
  std::filesystem::create_directories(dir.Path("partial"));
  // Here the folder exists but "classes" is a file, and the result names the class step rather
  // than the type library.
  ASSERT_TRUE(WriteFile(dir.Path("partial/classes"), {1}));
  EXPECT_EQ(DllRegisterServer(), kClassRegistrationFailed);
  unsetenv("ZARVEL_REGISTRY");
}

}  // namespace
