#pragma once

// The two series exports of the result: every exposure of the current series as a numbered TIFF layer
// (exportExposureSeries), and an artificial exposure series computed from the current result by a gamma
// curve or the exposure-value operator (createExposureSeries). Both write numbered files next to one chosen
// base name and open them together in the external editor. The main window forwards its slots here.
// GUI thread only.

#include <QPoint>
#include <QString>
#include <QStringList>

class CExposureSeriesExport
{
public:
    // Interactive with an empty path (save dialog); otherwise the base path with its ending.
    static void exportExposureSeries(QString FilePath = QString());
    static void createExposureSeries(QString FilePath = QString());

    // ---- Pure helpers ----
    // "<path without its last dot and what follows>_<number, at least two digits>.<what follows the dot>".
    static QString NumberedName(const QString& path, int number);
    // The gamma curve of one synthetic image: entry v holds trunc((v * 1/65535)^gamma * 65535), in single
    // precision. table has 65536 entries.
    static void BuildGammaTable(float gamma, unsigned short* table);
    // Maps every sample of source (RGB48, width x height) through table into target, row bands on the
    // engine's task runner.
    static void MapThroughTable(const unsigned short* source, unsigned short* target, int width, int height,
                                const unsigned short* table);
    // The gamma and the operator parameter of image k of count, for the range choice 0..3.
    static float GammaOf(int range, int k, int count);
    static float ExposureParameterOf(int range, int k, int count);
    // Where the questions' box number 0..2 is put: 50 pixels above the window's centre, left of it by 360,
    // 425 and 255 pixels.
    static QPoint QuestionTopLeft(const QPoint& windowCentre, int box);
};
