// Drives the engine's windows the way a person would, from inside the
// modal loops that show them: the action is queued before the call that
// opens the window and runs once that window's loop is running.
#pragma once

#include <QApplication>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

namespace gridwise_test {

// Runs action from the event loop that is running next.
void WhenShown(std::function<void()> action);

// The visible top-level window with that object name, or null.
QWidget* VisibleWindow(const char* objectName);

// Every top-level widget that still exists (shown or hidden).
int TopLevelCount();

// In the file dialog that is showing: choose these existing files, in
// this order, and press Open; or cancel it.
void ChooseFiles(const std::vector<std::string>& paths);
void CancelFileDialog();

// In the main dialog that is showing: check the radio button of that name,
// type the Other text, then press "Batch Convert" and answer the file
// dialog with the files (or cancel it when there are none).
void BatchConvert(const char* radioButton, const QString& otherText,
                  const std::vector<std::string>& files);

// Presses a button of a window by object name.
void Press(QWidget* window, const char* buttonName);

}  // namespace gridwise_test
