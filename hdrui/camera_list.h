#pragma once

// The cameras whose RAW files the program reads, as data built into the program, and the rich text the
// camera list window shows and exports. No widgets: the window keeps the lists and hands its maker choice in.
//
// A camera entry is the maker word (no blank inside), one blank and the model designation. The maker list
// holds each maker word once, in the order of first appearance. The list text is one HTML text without line
// ends: the title with the number of entries, the version line, for one chosen maker a filter line, then one
// group per listed maker (a heading with the maker and its number of models, then one paragraph per model).
// Texts are translated in the context "HDRRawformatWindow".

#include <QString>
#include <QStringList>

// The built-in entries, grouped by maker, in the order the list shows them.
QStringList CameraList();

// The text of entry before its first blank; the whole entry when it has none.
QString CameraMakerWord(const QString& entry);

// The maker words of cameras in order of first appearance; a word that differs from one already listed only
// in letter case does not enter, so the first spelling met is kept.
QStringList CameraMakers(const QStringList& cameras);

// The model line of entry: every occurrence (in any letter case) of the entry's own text up to and including
// its first blank removed. An entry without a blank stays as it is.
QString CameraModelLine(const QString& entry);

// The list text for the maker box's index: 0 lists every maker, 2 + i the maker makers[i] alone. A maker's
// group takes every entry that starts with its word (letter case counts). An index that names no maker (the
// separator at 1, or one past the list) gives the title and the version line only.
QString CameraListText(const QStringList& cameras, const QStringList& makers, int index);
