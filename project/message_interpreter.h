#pragma once

// Opens what a text names: the program's command line, the arguments of a second start, or a dropped
// hand-over file. The text is the arguments joined with single blanks and may hold the switch
// "-rawdevelopment ", one project file, one hand-over file (".lif") or image files of one extension.
// A hand-over file of plug-in type "FILTER" puts the program into filter mode, but only from the start-up
// command line. GUI thread only.

#include <QString>
#include <QStringList>

class CImageLoading;

class CMessageInterpreter
{
public:
    // The loads go through loading (not owned), which must outlive the interpreter.
    explicit CMessageInterpreter(CImageLoading& loading);

    // bStartUp: the text is the start-up command line (or the recovery project); false for a second start
    // and a drop.
    void InterpretReceivedMessage(QString message, bool bStartUp);

    // The image extensions in the order they are tried, lower case.
    static const QStringList& extensionTable();
    // Where extension occurs in lowerText as the end of a name: followed by the end of the text or by a
    // blank. (An occurrence inside a longer ending, ".jpe" in ".jpeg" or ".tif" in "photo.tif.tiff", is not
    // a name's end.)
    static QList<qsizetype> extensionEnds(const QString& lowerText, const QString& extension);

private:
    void readHandOverFile(const QString& path, bool bStartUp, QString& message);
    void restoreGroupStates() const;

    CImageLoading& m_Loading;
    bool m_bAutoRawDev = true;   // the options' "RAW development on import", read once per text
};
