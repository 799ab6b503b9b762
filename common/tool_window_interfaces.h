#pragma once

// What the main window asks of the tool windows whose own classes come later: the RAW adjustment window,
// the batch window (which is also the image browser) and the benchmark window. Each later class implements
// its interface; until then the window holds none and the slot that needs one skips that step.

#include <QStringList>

#include <vector>

class CShortcutManager;
class QDialog;
struct SExp;
using VecSExp = std::vector<SExp>;

class IRawModule
{
public:
    virtual ~IRawModule() = default;
    // Shows the RAW adjustment window and, when the user confirms, develops the series.
    virtual void Run() = 0;
    // Creates the window's shortcuts from the manager (nothing with a null manager).
    virtual void InitShortcuts(CShortcutManager* manager) = 0;
    // Closes the window without developing anything (the project is being reset).
    virtual void OnClose() = 0;
};

class IBatchWindow
{
public:
    virtual ~IBatchWindow() = default;
    // The window to run modally (through the program's modal hook).
    virtual QDialog* dialog() = 0;
    virtual void SetBrowserMode(bool browser) = 0;
    virtual void SetFusionMode(bool fusion) = 0;
    // What the last run handed back: series with exposure values, or plain files; either may be empty.
    virtual VecSExp handedBackSeries() const = 0;
    virtual QStringList handedBackFiles() const = 0;
    // A folder the next show opens (a folder dropped on the main window); nothing by default.
    virtual void SetSourcePath(const QString& folder) { (void)folder; }
};
