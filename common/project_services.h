#pragma once

// What the program start-up and the main window use of the project half (loading what a command line or a
// second start names, saving a project), long before the project controller exists.
//
// The project controller derives from this class and installs itself with setInstance(this) (and
// setInstance(nullptr) when it goes); tests install recording fakes. Callers go through instance() and
// skip the call when it returns null. GUI thread only.

#include <QString>

class ProjectServices
{
public:
    virtual ~ProjectServices();

    // The installed instance; null while none is installed.
    static ProjectServices* instance();
    // Installs (or with nullptr removes) the process-wide instance. Not owned.
    static void setInstance(ProjectServices* services);

    // Interprets text as a command line: the arguments of a start joined with single blanks (startUp true)
    // or a message handed over by a second start (startUp false). The default loads nothing.
    virtual void interpretReceivedMessage(const QString& text, bool startUp)
    {
        (void)text;
        (void)startUp;
    }
    // Saves the open project to path; true when a project was open and its save was carried out. The
    // default answers false: no project can be open.
    virtual bool saveProjectTo(const QString& path)
    {
        (void)path;
        return false;
    }
};
