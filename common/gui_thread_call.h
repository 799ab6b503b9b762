#pragma once

// Calling a function on the GUI thread from another thread.

#include <functional>

// Runs fn on the thread of the application object: at once when called there (or without an application),
// else posted to that thread's event queue, and with wait set the caller blocks until fn has run there (or
// until the call was dropped because the application ended). What the caller wrote before the call is seen
// by fn, and with wait what fn wrote is seen by the caller afterwards.
void CallOnGuiThread(std::function<void()> fn, bool wait);
