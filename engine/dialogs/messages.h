#pragma once

namespace gridwise {

// True when the process has a QApplication: only then does the engine
// show windows. A program that drives the engine without one still gets
// the whole document cycle, headless.
bool HaveGui();

// A modal box with one OK button, or a line on standard error without GUI.
void ShowMessage(const char* message);

// Lets Qt handle pending events so the engine's windows repaint during
// long work; does nothing without GUI.
void DispatchMessages();

}  // namespace gridwise
