#pragma once

// The selective painter's share of a project: the folder "SelectivePainter" in the project's data folder
// with the settings file "SelectivePainter.ini" (every mask's, composite image's and brush's values) and one
// buffer file per occupied mask and composite image. Writing and reading show nothing: the outcome comes
// back as a report whose message the caller shows. GUI thread only.

#include <QString>
#include <QStringList>

#include <functional>

class CSePa_MaskContainer;
class CSePa_ImageContainer;
class CSePa_PaintParamSet;

// What a save or load works on; a null part is neither written nor read.
struct SSePa_ProjectParts
{
    CSePa_MaskContainer* masks = nullptr;
    CSePa_ImageContainer* images = nullptr;
    CSePa_PaintParamSet* paint = nullptr;
};

struct SSePa_ProjectReport
{
    enum EOutcome {
        kNothing,  // load: no folder or no settings file; the parts are cleared
        kDone,
        kDamaged,  // load: some masks or images could not be read and stay empty, the rest is loaded
        kRefused,  // load: the settings file cannot be used (unreadable, newer version, a link); all cleared
        kFailed,   // save: nothing written, the previous folder untouched; load: all cleared
    };

    EOutcome outcome = kNothing;
    // The files concerned, full paths.
    QStringList files;
    // For the user; empty when there is nothing to say.
    QString message;
};

class CSePa_ProjectData
{
public:
    enum class Step { SettingsWrite, Rename };
    using FaultHook = std::function<bool(Step step, const QString& target)>;

    static constexpr int kVersionMajor = 2;
    static constexpr int kVersionMinor = 0;

    // "<folder>/SelectivePainter.ini".
    static QString IniFileName(const QString& folder);
    // The painter's folder in a project's data folder.
    static QString FolderOf(const QString& dataFolder);

    // Writes the parts into a new folder that replaces the previous one only when it is complete and
    // checked; on any failure the previous folder is left as it was.
    static SSePa_ProjectReport Save(const QString& dataFolder, const SSePa_ProjectParts& parts);
    // Clears the parts, then reads them back; every part ends either loaded or cleared. Never throws.
    static SSePa_ProjectReport Load(const QString& dataFolder, const SSePa_ProjectParts& parts);

    // While set, a step for which the hook answers true fails (target: the file or folder concerned).
    static void SetFaultHookForTest(FaultHook hook);
};
