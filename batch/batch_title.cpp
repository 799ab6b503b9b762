#include "hdr_batch_exposure_widget.h"

QString BatchSeriesTitle(const QString& fileName, bool withExtension)
{
    // Titles name the result files, so they keep every letter: two names that differ only outside ASCII
    // must not end up with one title.
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString base = dot < 0 ? fileName : fileName.left(dot);
    const QString extension = dot < 0 ? fileName : fileName.mid(dot + 1);
    return withExtension ? base + QLatin1Char('_') + extension : base;
}
