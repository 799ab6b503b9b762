// The mainwindow tests run inside the program's own application object, so that the busy filter and the
// exception barrier are the real ones. Its key is the test process's own.
#include "hdr_application.h"

#include "test_doubles.h"

#include <unistd.h>

QApplication* TessaroCreateTestApplication(int& argc, char** argv)
{
    return new HDRApplication(argc, argv, QStringLiteral("tessaro-mainwindow-tests-%1").arg(getpid()));
}
