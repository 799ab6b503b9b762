#pragma once
// Test hook of the main window: while set, a project reset keeps the system textures loaded, so a harness that
// opens many projects in one window loads the program's texture set once instead of at every opening.

void KeepSystemTexturesAcrossResetsForTest(bool keep);
