#pragma once

// What the batch window lists of a source folder, as pure functions: the file listing, the order, the
// file-type groups and the text filter, and the size at which a listed image is loaded.
//
// The list is ordered descending by lower-cased path (plain code-unit comparison). Files load in that
// order and each accepted image is appended to the window's list, whose layout runs bottom to top, so the
// user reads the names ascending from the top.

#include <QSize>
#include <QString>
#include <QStringList>

// Flags of the file-type selector's entries; an entry's data is a set of them.
enum EBatchFileType {
    eBatchJpeg = 1,
    eBatchTiff = 2,
    eBatchHdr = 4,
    eBatchCameraRaw = 8,
    eBatchPng = 16,
    eBatchOther = 32,   // reached only through "all images"
    eBatchAllImages = 63,
};

// The extensions (lower case, with their dot) of every group whose flag is set.
QStringList BatchExtensions(int flags);

// The files of folder: recursively every entry that is not a folder (links to folders are not followed,
// so a link loop ends; unreadable folders are skipped), as full paths; otherwise the files of the folder
// itself matching "*.*" in name order, each as folder + "/" + name. Hidden files count as files. An empty
// or missing folder lists nothing.
QStringList ListBatchFolder(const QString& folder, bool recursive);

// Sorts descending by lower-cased path; equal keys keep their order.
void SortBatchPaths(QStringList& paths);

// The paths, in their order, that end with one of the extensions (any letter case) and whose file name,
// taken with the "/" before it, contains textFilter (any letter case; an empty filter keeps all). A filter
// that starts with "/" therefore matches only names that start with the rest of it. One pass.
QStringList FilterBatchPaths(const QStringList& paths, const QStringList& extensions, const QString& textFilter);

// The size an image of width x height is loaded at: unchanged up to 12,000,000 pixels, above that both sides
// times s = 0.9f * 12,000,000 / (w * h), with s and each product rounded to single precision and the
// products truncated. The factor scales the sides, not the area, so a large image ends well below the limit.
QSize BatchLoadSize(int width, int height);
