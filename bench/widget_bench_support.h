#pragma once

// What the widget benchmark programs share: one offscreen application for the whole program, made on first
// use, so a window can be built without a display.

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace tessaro_bench {

// Makes the program's QApplication once (offscreen unless the caller chose a platform); later calls and
// programs that already have one leave it alone. The application lives until the program ends.
inline void ensureApplication(const char* programName)
{
    if (QApplication::instance()) return;
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[64] = {};
    std::snprintf(name, sizeof name, "%s", programName);
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

}   // namespace tessaro_bench
