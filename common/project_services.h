#pragma once

// What the program start-up and the main window use of the project half (loading what a command line or a
// second start names, saving a project), long before the project controller exists.
//
// The project controller derives from this class and installs itself with setInstance(this) (and
// setInstance(nullptr) when it goes); tests install recording fakes. Callers go through instance() and
// skip the call when it returns null. GUI thread only.

#include <QString>

#include <functional>

class ProjectServices
{
public:
    virtual ~ProjectServices();

    // The installed instance; null while none is installed.
    static ProjectServices* instance();
    // Installs (or with nullptr removes) the process-wide instance. Not owned.
    static void setInstance(ProjectServices* services);

    // Interprets text as a command line: the arguments of a start joined with single blanks (startUp true)
    // or a message handed over by a second start (startUp false). The default hands it to the installed
    // message interpreter and loads nothing without one.
    virtual void interpretReceivedMessage(const QString& text, bool startUp);

    // The interpreter of command lines and messages, installed by its owner (an empty function removes it).
    using MessageInterpreter = std::function<void(const QString& text, bool startUp)>;
    static void setMessageInterpreter(MessageInterpreter interpreter);
    // Saves the open project to path; true when a project was open and its save was carried out. The
    // default answers false: no project can be open.
    virtual bool saveProjectTo(const QString& path)
    {
        (void)path;
        return false;
    }

    // What opening images, hand-over files, drops and history entries ask of the project half.
    // True while the program works for a host's filter plug-in (hand-over type "FILTER"). False by default.
    virtual bool IsFilterMode() const { return false; }
    // Opens the project file at path (an empty path asks for one). Nothing by default.
    virtual void openProject(const QString& path) { (void)path; }
    // Closes the current project (asking to save it while the save prompt is on); false when the user
    // cancelled. True by default: there is no project to close.
    virtual bool newProject() { return true; }
    // Shows the filter-mode notice of number iCase. Nothing by default.
    virtual void showFilterPluginModeInfo(int iCase) { (void)iCase; }
    // Keeps the name of the application that handed images over and shows its export buttons.
    virtual void setImportApplication(const QString& application, const QString& pluginType)
    {
        (void)application;
        (void)pluginType;
    }
    // The hand-over record of the last accepted hand-over file: its plug-in type (stored before its images
    // load, so filter mode holds while they load) and its four paths (stored after the load, since closing
    // the previous project empties them). Nothing by default.
    virtual void setHandOverPluginType(const QString& pluginType) { (void)pluginType; }
    virtual void setHandOverPaths(const QString& sourcePath, const QString& exportImage, const QString& importPath,
                                  const QString& exportPath)
    {
        (void)sourcePath;
        (void)exportImage;
        (void)importPath;
        (void)exportPath;
    }
};
