#pragma once

// The texts of a batch run that depend on nothing but their arguments: the result file names and the
// progress line with its remaining-time estimate. Pure functions, so every rule is tried without a run.

#include <QString>

#include <functional>

// Looks up the translation of a source text (the caller's context); the tests pass the identity.
using BatchTranslate = std::function<QString(const char* source)>;

// The result's file name: the series title followed by the extension (with its dot).
QString BatchOutputName(const QString& title, const QString& extension);

// The first name that names no existing file in target: the plain name, else "%1_%2%3" with the title,
// the counter 0, 1, 2, ... and the extension. exists defaults to a look at the file system.
QString BatchUniqueOutputName(const QString& target, const QString& title, const QString& extension,
                              const std::function<bool(const QString& path)>& exists = {});

// The full path of a name in the target folder.
QString BatchOutputPath(const QString& target, const QString& name);

// " - <remaining>: 1 Minute 2 Sekunden" for a remaining time in milliseconds; empty below one second.
QString BatchRemainingTimeText(double remainingMs, const BatchTranslate& translate);

// "<done>/<active> abgeschlossen" followed by the remaining-time text.
QString BatchProgressLine(int done, int active, double remainingMs, const BatchTranslate& translate);
