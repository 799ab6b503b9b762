#pragma once

// The main window's link to the opening of images, hand-over files, drops and history entries.

#include "drop_routing.h"
#include "image_loading.h"
#include "message_interpreter.h"

class HDRMainWindow;

// Installs the window's message interpreter on the project seam for its lifetime, so command lines and
// second starts reach the window's loaders through whichever project half is installed.
class MainWindowProjectBridge
{
public:
    explicit MainWindowProjectBridge(HDRMainWindow* window);
    ~MainWindowProjectBridge();
    MainWindowProjectBridge(const MainWindowProjectBridge&) = delete;
    MainWindowProjectBridge& operator=(const MainWindowProjectBridge&) = delete;
};
