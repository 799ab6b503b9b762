#pragma once

// The hand-over file ("Data.lif") a host application's plug-in writes before it starts the program: which
// images it handed over, where they lie, where the result goes and whether the program works as the host's
// filter. A pure reader: it opens no image and changes no state of the program.
//
// The file is XML. Every start element of the document is looked at in order, whatever its nesting; the
// names below are compared case-sensitively and all other elements are passed over. A later occurrence of
// a value replaces the earlier one. The reader stops at the first XML error and keeps what it read so far.

#include <QString>
#include <QStringList>

struct SHandOverFile
{
    QString sourceApplication;
    int imageCount = 1;        // "ImageCount"; a text that is no number gives 0
    QString importPath;        // folder of the handed-over images
    QString exportPath;        // folder of the result
    QString pluginType;        // "FILTER" selects filter mode
    QString exportImage;       // file name of the result
    QString sourcePath;        // folder of the host's source file with "/" appended; empty for "NA"
    QStringList images;        // importPath + "/" + the value of each image element taken
    bool invalidToken = false; // the reader stopped at an XML error
};

class CHandOverFile
{
public:
    // Reads the hand-over text. Each value is the element's text as XML gives it (entities and character
    // references decoded) without leading and trailing whitespace; inner whitespace stays, since it is part
    // of a file name. An element "Image<digits>" whose number N written as "%04d" gives the same name is
    // image N; it is taken while N is below the count read so far, so the count must come first.
    static SHandOverFile Parse(const QString& text);
    // Reads the file whole, decoded in the local 8-bit encoding; a file that cannot be opened reads as an
    // empty text.
    static SHandOverFile Read(const QString& path);
};
