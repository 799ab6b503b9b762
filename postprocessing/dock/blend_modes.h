#pragma once

// The list of layer methods the user may choose for an operator's blend element (and for the selective
// painter's layer effects): 60 entries in groups divided by separators.

class QComboBox;

// Appends the 60 entries and 14 separators to the end of box, without clearing it. Each entry has an empty
// icon, the text translated in context "HDRPostProcessingDockWidget" and the engine's layer method number
// as int user data (Qt::UserRole). A null box is left alone. Callers map rows and methods only through the
// user data (box->findData(method) finds the first entry of a method).
void FillBlendModeCombo(QComboBox* box);
