#pragma once

// The film-type file "filmtypes_zalmo.xml" in the program's settings folder, read without the dock: the rows
// the dock's film-type combo box shows and the film-type table the pipeline reads.
//
// Every element named "operator" below the root is a candidate, in document order (the root's own name is
// not checked). An element is admitted when its `visible` is exactly "1" and its `version` is at most 300
// (missing or not a number: 0), and only while fewer than kFilmTypeTableSize film types were admitted. An
// admitted element whose name contains "Separator" (this letter case) is a separator row with no table entry;
// any other admitted element is the next film type: its id is its index in the table, its 25 values are the
// attributes named after the fields of SFilmType (a missing or unreadable value is 0.0).
//
// Standard output gets "filmtypes: " followed by every admitted name and ", ", then a line end; a file that
// does not parse first gets "ERROR in filmtypes.xml: <message> at line <l> column <c>" and yields nothing.

#include "dock_values.h"

#include <QByteArray>
#include <QString>

#include <vector>

// One row of the combo box: a film type with its table id, or a separator (id -1).
struct SFilmTypeRow
{
    QString sName;
    bool bSeparator = false;
    int iId = -1;
};

struct SFilmTypeFile
{
    std::vector<SFilmTypeRow> rows;   // in file order
    SFilmTypeTable table;             // entries 0 .. table.iCount-1
};

// The current directory followed by "/settings/" and "/filmtypes_zalmo.xml"; the doubled slash is kept (the
// file system reads it as one).
QString FilmTypeFilePath();

// Reads the film-type file at path. A file that cannot be opened gives no rows and an empty table.
SFilmTypeFile ReadFilmTypes(const QString& path);

// The same for the file's text.
SFilmTypeFile ParseFilmTypes(const QByteArray& text);
