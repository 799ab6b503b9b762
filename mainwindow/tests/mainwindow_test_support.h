#pragma once

// Shared helpers of the program's tests: fresh folders, ini reads, unique single-instance keys and the
// one engine start-up of a test process.

#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTranslator>
#include <QVariant>

#include <utility>
#include <vector>

class CExposure;
class CExposureSeries;

// A fresh single-instance key no other test or running program uses.
QString FreshInstanceKey(const char* purpose);

// The value of key in the [General] section of an ini file (invalid when the file or key is missing).
QVariant IniValue(const QString& file, const QString& key);

// Writes text to path (folders on the way are created); true on success.
bool WriteTextFile(const QString& path, const QByteArray& text);
QByteArray ReadTextFile(const QString& path);

// Runs the program's engine start-up once per test process, with a fixture operator catalogue whose one
// slider marks texture slots 5 to 7 installed while it runs; the flag table entries 5..8 seen right after
// are kept. The compiled-in catalogue is back in place afterwards.
void EnsureProgramEngineInitialised();
// The fixture's admitted definition count, then the flag table entries of slots 5, 6, 7 and 8.
const std::vector<int>& TextureFlagsAfterStartup();

// A new 64 x 48 colour exposure (preview 32 x 24) with its buffers: red across, green down, blue constant;
// average luminance 0.4, file path `path`. The caller owns it.
CExposure* MakeColourExposure(const QString& path = QStringLiteral("/data/a b.jpg"));

// The shipped translation of a language installed for the scope's lifetime (German: the program's own file).
class ScopedLanguage
{
public:
    explicit ScopedLanguage(const char* locale);
    ~ScopedLanguage();
    ScopedLanguage(const ScopedLanguage&) = delete;
    ScopedLanguage& operator=(const ScopedLanguage&) = delete;
    bool loaded() const { return m_bLoaded; }

private:
    QTranslator m_Translator;
    bool m_bLoaded = false;
};

// The most frequent colour of the area of image and the share of the area's pixels it covers.
std::pair<QRgb, double> MostFrequentColour(const QImage& image, const QRect& area);

// Writes a binary 16-bit PPM of 12 x 8 pixels, "photo.ppm", into folder: a photo to open on the command line.
// Its path, or an empty text when it could not be written.
QString WriteTestPhoto(const QString& folder);

// A new series of one such exposure, its master chosen and its result calculated. The caller owns it.
CExposureSeries* MakeColourSeries();
