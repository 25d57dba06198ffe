#pragma once

// Accessible names of the controls that show no text of their own (page controls, grids, text
// boxes, icon-only buttons), so that a screen reader can say what each one is.

class QWidget;

namespace vorn {

// Names every control of the table below root (by object name) that has no accessible name yet.
void GiveAccessibleNames(QWidget* root);

}  // namespace vorn
