/*
 * Keeps the usage counters in a fixed table of names, an int array guarded by one mutex, and the
 * ini text built from them. Each Add looks the name up, either sums into the counter or raises it,
 * and rewrites the whole file through a temporary file. Load reads whatever keys the file has and
 * tolerates malformed values. The constructor loads and then saves, so the header is current.
 * GetReport turns a chosen subset of counters into translated HTML under the same lock.
 */
#include "hdr_statistic.h"

#include "common/program_version.h"

#include <QCoreApplication>
#include <QFile>
#include <QSettings>

#include <climits>
#include <cmath>
#include <cstdio>

namespace {

// A name's position here is the counter's index in m_Counters and its place in the file. The list
// needs exactly CounterCount names. Each name is both the exact key in the file and the exact name
// that Add and Counter accept.
const std::array<const char*, HDRStatistic::CounterCount> kNames = {
    "m_iProgramStarted",
    "m_iSCPImports", "m_iSCPImagesLoaded", "m_iSCPLogFilesSaved",
    "m_iSCPZoom100", "m_iSCPZoom200", "m_iSCPZoom300", "m_iSCPZoom400", "m_iSCPZoom500",
    "m_iSCPZoom600", "m_iSCPZoom700", "m_iSCPZoom800", "m_iSCPZoom900", "m_iSCPZoom1000",
    "m_iSCPQuality1", "m_iSCPQuality2", "m_iSCPQuality3", "m_iSCPQuality4", "m_iSCPQuality5",
    "m_iSCPQuality6", "m_iSCPQuality7",
    "m_iImagesSaved", "m_iExposureSeriesLoaded", "m_iSingleImagesLoaded",
    "m_iLIFImports", "m_iLIFImagesLoaded",
    "m_iProjectsLoaded", "m_iProjectsSaved",
    "m_iUndoLoaded", "m_iUndoSaved",
    "m_iImagesExported", "m_iExposureSeriesExported", "m_iPanoramaViewerOpened", "m_iHDRPainterOpened",
    "m_iImageBrowserOpened", "m_iBatchProcessingOpened",
    "m_iDragDropLoadProject", "m_iDragDropLoadImage", "m_iDragDropLoadSeries", "m_iDragDropLoadFolder",
    "m_iImagesFromPlugin",
    "m_iBenchmarkOpened", "m_iHomepageOpened", "m_iHelpOpened", "m_iAboutOpened", "m_iOptionsOpened",
    "m_iWindowsResetted",
    "m_iHMirrorClicked", "m_iVMirrorClicked", "m_iRotateLeftClicked", "m_iRotateRightClicked",
    "m_iAlignScrollClicked", "m_iAlignRotateClicked", "m_iAlignZoomClicked", "m_iAlignDetailClicked",
    "m_iAlignMikroDetailClicked",
    "m_iPresetCombinerOpened", "m_iPresetGalleryCreated", "m_iPresetCreated", "m_iPresetDeleted",
    "m_iPresetsImported", "m_iPresetsExported",
    "m_iAddonImported", "m_iAddonDeleted",
    "m_iExifViewed", "m_iHistogramViewed", "m_iCompareWindowViewed", "m_iBorderPixelViewed",
    "m_iLuminanceMapViewed",
    "m_iLargestImageLoaded",
    "m_iExposureSeriesImagesLoaded",
    "m_iSeriesHighestImageAmount",
    "m_iAnimModeUsed",
    "m_iHDRDynamicHighUsed", "m_iHDRDynamicOptimalUsed", "m_iHDRDynamicCompressedUsed",
    "m_iHighestPPCalcTime",
    "m_iPresetRenamed", "m_iPresetResorted",
    "m_iRawDevMotiv0", "m_iRawDevMotiv1", "m_iRawDevMotiv2", "m_iRawDevMotiv3", "m_iRawDevMotiv4",
    "m_iRawDevMotiv5", "m_iRawDevMotiv6", "m_iRawDevMotiv7", "m_iRawDevMotiv8", "m_iRawDevMotiv9",
    "m_iWebAnimCreated", "m_iVideoCreated",
    "m_iVrmlCreated",
    "m_iRawWindowOpened", "m_iStencilWindowOpened", "m_iSelectivePaintWindowOpened",
    "m_iColorModuleOpened",
    "m_iHistoryBrowserOpened", "m_iOriginalImageCropOpened", "m_iSequencePlayerOpened",
};

// Linear, case-sensitive search over the table; -1 means the name is not a counter. The table is
// constant, so the search itself needs no lock.
int IndexOf(const QString& name)
{
    for (int i = 0; i < HDRStatistic::CounterCount; ++i)
        if (name == QLatin1String(kNames[static_cast<size_t>(i)])) return i;
    return -1;
}

// These three counters record a peak rather than a count, so Add keeps the larger value for them
// instead of summing.
bool IsMaximumCounter(const char* name)
{
    return qstrcmp(name, "m_iLargestImageLoaded") == 0 || qstrcmp(name, "m_iSeriesHighestImageAmount") == 0 ||
           qstrcmp(name, "m_iHighestPPCalcTime") == 0;
}

// Clamps a 64-bit value into the int range: 3000000000 gives INT_MAX (2147483647) instead of a
// wrapped negative number.
int Saturated(qint64 v)
{
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

// Translates in the "Statistic" context, the same context under which the QT_TRANSLATE_NOOP
// markers in GetReport register their texts.
QString Tr(const char* source) { return QCoreApplication::translate("Statistic", source); }

// A counter as the file holds it. Beyond the int range it saturates rather than wraps (4294967297 would read
// 1); a number written in another form ("1e12") counts as that number; text, "nan" and "inf" read as 0, a
// fresh counter.
int CounterFromFile(const QVariant& value)
{
    // Trimmed so that " 42 " still parses as a whole number.
    const QString text = value.toString().trimmed();
    bool ok = false;
    const qint64 whole = text.toLongLong(&ok);
    if (ok) return Saturated(whole);
    const double number = text.toDouble(&ok);
    // Anything that is neither an integer nor a finite number becomes 0.
    if (!ok || !std::isfinite(number)) return 0;
    if (number >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (number <= static_cast<double>(INT_MIN)) return INT_MIN;
    // The cast truncates toward zero: "12.7" gives 12 and "-3.9" gives -3.
    return static_cast<int>(number);
}

}  // namespace

HDRStatistic::HDRStatistic(const QString& folder) : m_Folder(folder)
{
    // Load comes before Save, so the save writes the loaded counters back under the current
    // version header. In the other order the file would be overwritten with zeros.
    Load();
    Save();
}

HDRStatistic::~HDRStatistic() = default;

const std::array<const char*, HDRStatistic::CounterCount>& HDRStatistic::CounterNames() { return kNames; }

QString HDRStatistic::folder() const
{
    // Returns a copy taken under the lock, since SetFolder may run on another thread.
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Folder;
}

// Reads the folder through folder(), so under the lock. "statistic.ini" is appended directly, so
// the folder must already end in a separator.
QString HDRStatistic::filePath() const { return folder() + QStringLiteral("statistic.ini"); }

void HDRStatistic::SetFolder(const QString& folder)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Only changes where later saves and loads go. The counters in memory stay as they are, and
    // the new folder is not touched until the next Load, Save or Add.
    m_Folder = folder;
}

int HDRStatistic::Counter(const QString& name) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    const int i = IndexOf(name);
    return i < 0 ? 0 : Value(i);
}

void HDRStatistic::Add(const QString& name, qint64 value)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    const int i = IndexOf(name);
    if (i >= 0) {
        int& counter = m_Counters[static_cast<size_t>(i)];
        // Example: a peak counter at 5000 given 3000 stays at 5000; given 9000 it becomes 9000.
        if (IsMaximumCounter(kNames[static_cast<size_t>(i)])) {
            if (value > counter) counter = Saturated(value);
        } else {
            // Summed in 64 bits and then clamped: 2147483000 plus 1000 gives INT_MAX rather than a
            // negative number. A negative value lowers the count.
            counter = Saturated(static_cast<qint64>(counter) + value);
        }
    }
    // Written while the lock is still held, so saves from the GUI thread and a batch thread cannot
    // interleave on the temporary file.
    SaveLocked();
}

void HDRStatistic::Load()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    const QString path = m_Folder + QStringLiteral("statistic.ini");
    // With no file, the counters keep their current values, which on a fresh object are all 0.
    if (!QFile::exists(path)) return;
    QSettings settings(path, QSettings::IniFormat);
    for (int i = 0; i < CounterCount; ++i) {
        const QString key = QLatin1String(kNames[static_cast<size_t>(i)]);
        // Only keys present in the file replace a value. Counters missing from the file keep what
        // they held, and keys the file has that are not in the table are ignored.
        if (settings.contains(key)) m_Counters[static_cast<size_t>(i)] = CounterFromFile(settings.value(key));
    }
}

void HDRStatistic::Save()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // SaveLocked expects its caller to hold the mutex.
    SaveLocked();
}

QByteArray HDRStatistic::FileText() const
{
    QByteArray text;
    // The header plus 99 short counter lines come to about 3 KB, so the appends below rarely
    // reallocate.
    text.reserve(4096);
    // Keys in the General section are read back by QSettings in IniFormat without a group prefix,
    // which is how Load looks them up.
    text += "[General]\n";
    text += "Title=This values are generated for support and debug purposes.\n";
    text += "VERSION_FAMILY=Zalmo ondrel\n";
    text += "VERSION=300\n";
    text += "VERSION_MAJOR=" + QByteArray::number(ProgramVersion::Major) + "\n";
    text += "VERSION_MINOR=" + QByteArray::number(ProgramVersion::Minor) + "\n";
    text += "VERSION_BUILD=" + QByteArray::number(ProgramVersion::Build) + "\n";
    // Counters are written as plain decimals in table order, which CounterFromFile reads back
    // through its whole-number path.
    for (int i = 0; i < CounterCount; ++i) {
        text += kNames[static_cast<size_t>(i)];
        text += '=';
        text += QByteArray::number(Value(i));
        text += '\n';
    }
    return text;
}

void HDRStatistic::SaveLocked()
{
    // The file in the settings class's ini form, written to a temporary file that then replaces the old one,
    // so a failed write leaves the previous counters. Every count rewrites it, so no sync to disk is forced.
    const QString path = m_Folder + QStringLiteral("statistic.ini");
    const QString temporary = path + QStringLiteral(".new");
    QFile file(temporary);
    // If the temporary file cannot be created, nothing is written and the old file stays as it
    // was.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    const QByteArray text = FileText();
    // A short write counts as a failure.
    const bool written = file.write(text) == text.size();
    file.close();
    // After a short write or a failed rename the temporary file is removed, so no stale .new file
    // stays beside the ini.
    if (!written || std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) != 0)
        QFile::remove(temporary);
}

QString HDRStatistic::GetReport() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Looks a counter up by name; each name passed in below comes from the table.
    auto value = [this](const char* name) { return Value(IndexOf(QLatin1String(name))); };
    QString r;
    auto row = [&](const char* label, const char* name) {
        // Each row is the translated label, a colon and the value, for example "Programmstarts:
        // 17<br/>" before translation.
        r += Tr(label) + QStringLiteral(": %1").arg(value(name)) + QStringLiteral("<br/>");
    };
    auto gap = [&] { r += QStringLiteral("<br/>"); };
    auto section = [&](const char* title) { r += QStringLiteral("<b>") + Tr(title) + QStringLiteral("</b><br/><br/>"); };

    r += QStringLiteral("<center><font size=\"5\">");
    // The heading joins the program name, edition and version text with the translated title.
    r += QCoreApplication::translate("Program", "VERSION_NAME ZALMO") + QStringLiteral(" ") +
         QCoreApplication::translate("Program", "ZALMO VERSION_PRO") + QStringLiteral(" - ") + ProgramVersionText() +
         QStringLiteral(" - ") + Tr("Statistik") + QStringLiteral("<br/><br/>");
    r += QStringLiteral("</font><font size=\"4\">");

    row(QT_TRANSLATE_NOOP("Statistic", "Programmstarts"), "m_iProgramStarted");
    gap();
    section(QT_TRANSLATE_NOOP("Statistic", "Laden & Speichern"));
    row(QT_TRANSLATE_NOOP("Statistic", "Einzelbilder eingeladen"), "m_iSingleImagesLoaded");
    row(QT_TRANSLATE_NOOP("Statistic", "Ergebnisbilder gespeichert"), "m_iImagesSaved");
    gap();
    row(QT_TRANSLATE_NOOP("Statistic", "Bestehende Projekte eingeladen"), "m_iProjectsLoaded");
    row(QT_TRANSLATE_NOOP("Statistic", "Neue Projekte angelegt"), "m_iProjectsSaved");
    gap();
    // The peak is stored in pixels and shown in megapixels: 24000000 gives " 24.00", padded to six
    // characters.
    r += Tr(QT_TRANSLATE_NOOP("Statistic", "Größte geladene Bilddatei (in Megapixel)")) +
         QString::asprintf(": %6.2f", static_cast<double>(value("m_iLargestImageLoaded")) / 1000000.0) +
         QStringLiteral("<br/>");
    gap();
    row(QT_TRANSLATE_NOOP("Statistic", "An Externe Programme übertragene Bilddateien"), "m_iImagesExported");
    row(QT_TRANSLATE_NOOP("Statistic", "Vom Plugin importierte Bilddateien"), "m_iImagesFromPlugin");
    gap();
    row(QT_TRANSLATE_NOOP("Statistic", "Gesicherte Wiederherstellungspunkte"), "m_iUndoSaved");
    row(QT_TRANSLATE_NOOP("Statistic", "Geladene Wiederherstellungspunkte"), "m_iUndoLoaded");
    gap();
    row(QT_TRANSLATE_NOOP("Statistic", "Einzelbilder per Drag & Drop geladen"), "m_iDragDropLoadImage");
    row(QT_TRANSLATE_NOOP("Statistic", "Projekte per Drag & Drop geladen"), "m_iDragDropLoadProject");
    row(QT_TRANSLATE_NOOP("Statistic", "Ordner per Drag & Drop geladen"), "m_iDragDropLoadFolder");
    gap();
    row(QT_TRANSLATE_NOOP("Statistic", "Addons importiert"), "m_iAddonImported");
    row(QT_TRANSLATE_NOOP("Statistic", "Addons entfernt"), "m_iAddonDeleted");
    gap();
    gap();
    section(QT_TRANSLATE_NOOP("Statistic", "Post-Processing & Voreinstellungen"));
    // The value is stored in thousandths and shown in seconds: 1500 gives "1.50".
    r += Tr(QT_TRANSLATE_NOOP("Statistic", "Aufwendigste Berechnung (in Sekunden)")) +
         QString::asprintf(": %.2f", static_cast<double>(value("m_iHighestPPCalcTime")) / 1000.0) +
         QStringLiteral("<br/>");
    row(QT_TRANSLATE_NOOP("Statistic", "Echtzeit Animationsmodus"), "m_iAnimModeUsed");
    gap();
    row(QT_TRANSLATE_NOOP("Statistic", "Voreinstellungen erzeugt"), "m_iPresetCreated");
    row(QT_TRANSLATE_NOOP("Statistic", "Voreinstellungen gelöscht"), "m_iPresetDeleted");
    row(QT_TRANSLATE_NOOP("Statistic", "Voreinstellungen importiert"), "m_iPresetsImported");
    row(QT_TRANSLATE_NOOP("Statistic", "Voreinstellungen exportiert"), "m_iPresetsExported");
    row(QT_TRANSLATE_NOOP("Statistic", "Voreinstellungen umbenannt"), "m_iPresetRenamed");
    gap();
    row(QT_TRANSLATE_NOOP("Statistic", "Preset-Combiner"), "m_iPresetCombinerOpened");
    row(QT_TRANSLATE_NOOP("Statistic", "Preset-Gallery erstellt"), "m_iPresetGalleryCreated");
    gap();
    gap();
    section(QT_TRANSLATE_NOOP("Statistic", "Modulnutzung"));
    row(QT_TRANSLATE_NOOP("Statistic", "Bilddaten-Browser geöffnet"), "m_iImageBrowserOpened");
    row(QT_TRANSLATE_NOOP("Statistic", "Stapelverarbeitung geöffnet"), "m_iBatchProcessingOpened");
    row(QT_TRANSLATE_NOOP("Statistic", "Panoramaviewer geöffnet"), "m_iPanoramaViewerOpened");
    row(QT_TRANSLATE_NOOP("Statistic", "EXIF-Informationen geöffnet"), "m_iExifViewed");
    row(QT_TRANSLATE_NOOP("Statistic", "Histogramm geöffnet"), "m_iHistogramViewed");
    row(QT_TRANSLATE_NOOP("Statistic", "Vergleichsfenster geöffnet"), "m_iCompareWindowViewed");
    row(QT_TRANSLATE_NOOP("Statistic", "RAW-Entwicklung geöffnet"), "m_iRawWindowOpened");
    row(QT_TRANSLATE_NOOP("Statistic", "Kratzer & Sensorfehlerkorrektur geöffnet"), "m_iStencilWindowOpened");
    row(QT_TRANSLATE_NOOP("Statistic", "lokale Anpassungen geöffnet"), "m_iSelectivePaintWindowOpened");
    row(QT_TRANSLATE_NOOP("Statistic", "Verlaufs-Browser geöffnet"), "m_iHistoryBrowserOpened");
    gap();
    row(QT_TRANSLATE_NOOP("Statistic", "Grenzpixelanzeige angesehen"), "m_iBorderPixelViewed");
    gap();
    row(QT_TRANSLATE_NOOP("Statistic", "Einstellungen geöffnet"), "m_iOptionsOpened");
    row(QT_TRANSLATE_NOOP("Statistic", "Benchmark geöffnet"), "m_iBenchmarkOpened");
    row(QT_TRANSLATE_NOOP("Statistic", "Hilfe geöffnet"), "m_iHelpOpened");
    row(QT_TRANSLATE_NOOP("Statistic", "Homepage aufgerufen"), "m_iHomepageOpened");
    row(QT_TRANSLATE_NOOP("Statistic", "About Fenster angezeigt"), "m_iAboutOpened");
    gap();
    row(QT_TRANSLATE_NOOP("Statistic", "Fenster zurückgesetzt"), "m_iWindowsResetted");
    gap();
    gap();
    section(QT_TRANSLATE_NOOP("Statistic", "Zusatzfunktionen"));
    row(QT_TRANSLATE_NOOP("Statistic", "Eingangsbilddaten zugeschnitten"), "m_iOriginalImageCropOpened");
    gap();
    row(QT_TRANSLATE_NOOP("Statistic", "Belichtungsreihe horizontal gespiegelt"), "m_iHMirrorClicked");
    row(QT_TRANSLATE_NOOP("Statistic", "Belichtungsreihe vertikal gespiegelt"), "m_iVMirrorClicked");
    row(QT_TRANSLATE_NOOP("Statistic", "Belichtungsreihe nach links rotiert"), "m_iRotateLeftClicked");
    row(QT_TRANSLATE_NOOP("Statistic", "Belichtungsreihe nach rechts rotiert"), "m_iRotateRightClicked");
    r += QStringLiteral("</font></center>");
    // The report is kept in m_Report, which is mutable and guarded by the mutex, and returned by
    // value.
    m_Report = r;
    return m_Report;
}
