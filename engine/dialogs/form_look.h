#pragma once

class QWidget;

namespace gridwise {

// The engine windows' look: the default sans-serif font at 12 pixels,
// blue text; children inherit it.
void ApplyFormLook(QWidget* window, bool bold);

// Centres a top-level window on the primary screen.
void CentreOnScreen(QWidget* window);

}  // namespace gridwise
