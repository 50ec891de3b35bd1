#include <QApplication>
#include <cstdlib>

#include <gtest/gtest.h>

// The front-end tests need the one QApplication; without a display they run
// on Qt's offscreen platform.
int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
