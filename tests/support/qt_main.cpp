// Test main for suites that need a QApplication: widgets run on the offscreen platform unless
// the environment chooses another one.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // No sound card is needed: OpenAL Soft plays into a silent output.
  setenv("ALSOFT_DRIVERS", "null", 0);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
