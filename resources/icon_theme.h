#pragma once

// The program's compiled-in icon theme "silk" (16 x 16 icons), under ":/icons/silk".
namespace Resources {

// Makes "silk" the current icon theme (search path ":/icons"), so QIcon::fromTheme finds the program's
// icons by name ("ProgressWait", "ProgressContinue", "ProgressStop", ...). The main window calls it in its
// constructor; tests call it before they look icons up. GUI thread.
void selectIconTheme();

}  // namespace Resources
