// Camera data and metadata tables of an exposure record.
#include "exposure.h"

#include "image_input.h"

#include "common/log.h"
#include "mp_state.h"

#include <QStringList>

#include <cstdlib>

namespace {

// The leading integer of a tag text ("300/1" reads 300); a text that does not start with one reads 0.
int LeadingInt(const QString& text)
{
    // strtol reads digits after optional blanks and an optional sign and stops at the first other
    // character, so " -2/3" reads -2 and "abc" reads 0; trimming first drops trailing blanks as
    // well.
    const QByteArray bytes = text.trimmed().toLatin1();
    return int(std::strtol(bytes.constData(), nullptr, 10));
}

// Integer of a whole text part, 0 when it is not one.
int PartInt(const QString& text)
{
    // Unlike LeadingInt, the whole trimmed part must be an integer: "12a" and an empty text both
    // read 0, while "+7" and "-7" read their value.
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : 0;
}

// The tag's display text for the given metadata model, turned into a QString at once; a null
// result from FreeImage becomes an empty QString instead of a crash in fromUtf8.
QString TagText(int model, FITAG* tag)
{
    const char* text = FreeImage_TagToString(FREE_IMAGE_MDMODEL(model), tag);
    return text ? QString::fromUtf8(text) : QString();
}

// Opening tag shared by every model's table; ReadMetadataModel appends one row per tag and the
// closing "</table>".
const char* const kTableStart = "<table border=\"0\" cellspacing=\"0\" cellpadding=\"2\">";

}  // namespace

CExposure::ExifTables CExposure::GetExif()
{
    // The flag is set after any load attempt, even one that found no file or no metadata, so each
    // record reads its file at most once.
    if (!m_bExifLoaded) LoadExif();
    // The tables are handed out as pointers to the record's own maps, so they stay valid only
    // while the record lives and see any later reload.
    return ExifTables{&m_MetadataTitles, &m_MetadataTables};
}

void CExposure::LoadExif()
{
    // The start time only feeds the optional timing line at the end.
    const double start = MP_GetTimestamp();
    const FREE_IMAGE_FORMAT fif = DetectImageFormat(m_strFilePath);
    // -1 marks a format whose metadata is not read; the record then ends with empty tables but is
    // still marked loaded.
    int flags = -1;
    switch (fif) {
    case FIF_JPEG:
    case FIF_PNG:
    case FIF_TIFF:
    // These formats load only the header and metadata when FreeImage supports it, otherwise the
    // full bitmap with flags 0.
    case FIF_GIF: flags = FreeImage_FIFSupportsNoPixels(fif) ? FIF_LOAD_NOPIXELS : 0; break;
    // Raw files load just their embedded preview, which carries the metadata without decoding the
    // sensor data.
    case FIF_RAW: flags = RAW_PREVIEW; break;
    default: break;
    }
    if (flags >= 0) {
        if (FIBITMAP* bitmap = FreeImage_LoadQString(fif, m_strFilePath, flags)) {
            ReadMetadata(bitmap);
            // The tables keep their own strings, so the bitmap can be freed right after reading.
            FreeImage_Unload(bitmap);
        }
    }
    m_bExifLoaded = true;
    if (MP_UI_GetLogOutput()) LogPrintf("%11.4f ms LoadExif()\n", MP_GetElapsedMs(start));
}

void CExposure::ReadMetadata(FIBITMAP* bitmap)
{
    if (!bitmap) return;
    // 300 is the default for both axes when the file states no resolution.
    m_iDpiX = 300;
    m_iDpiY = 300;
    // Dots per metre over 100 gives dots per centimetre, times 2.54 gives dots per inch, and + 0.5
    // rounds: 11811 reads 118.11 x 2.54 = 299.9994, which becomes 300.
    const int dpiX = int(double(FreeImage_GetDotsPerMeterX(bitmap)) / 100.0 * 2.54 + 0.5);
    const int dpiY = int(double(FreeImage_GetDotsPerMeterY(bitmap)) / 100.0 * 2.54 + 0.5);
    // The larger axis sets both values; when both axes read 0 the default of 300 stays. An
    // XResolution or YResolution tag read later overrides this value.
    const int dpi = std::max(dpiX, dpiY);
    if (dpi > 0) m_iDpiX = m_iDpiY = dpi;

    struct Model { int number; const char* title; };
    // The order of this table is the order in which the tables are built; the maker note has no
    // fixed title because its title is made from the camera's Make tag.
    static const Model models[] = {{FIMD_COMMENTS, "Comments"},
                                   {FIMD_EXIF_MAIN, "Exif - main info"},
                                   {FIMD_EXIF_EXIF, "Exif - advanced info"},
                                   {FIMD_EXIF_GPS, "Exif GPS"},
                                   {FIMD_EXIF_INTEROP, "Exif interoperability"},
                                   {FIMD_EXIF_MAKERNOTE, nullptr},
                                   {FIMD_IPTC, "IPTC/NAA"},
                                   {FIMD_GEOTIFF, "GEOTIFF"}};
    for (const Model& m : models) {
        // Models without tags get no entry at all, so the title and table maps only list models
        // present in the file.
        if (FreeImage_GetMetadataCount(FREE_IMAGE_MDMODEL(m.number), bitmap) == 0) continue;
        if (m.number == FIMD_EXIF_MAKERNOTE) {
            FITAG* make = nullptr;
            // Without a Make tag in the main Exif model the maker note is skipped entirely.
            if (!FreeImage_GetMetadata(FIMD_EXIF_MAIN, bitmap, "Make", &make) || !make) continue;
            // The title becomes the Make text followed by " Makernote"; the byte array must stay
            // alive until ReadMetadataModel returns, because only a pointer into it is passed.
            const QByteArray title = (TagText(FIMD_EXIF_MAIN, make) + " Makernote").toUtf8();
            ReadMetadataModel(bitmap, title.constData(), m.number);
        } else {
            ReadMetadataModel(bitmap, m.title, m.number);
        }
    }
}

void CExposure::ReadMetadataModel(FIBITMAP* bitmap, const char* title, int model)
{
    if (!bitmap) return;
    // Tag texts come from files: they are escaped before they enter the HTML table and are never used
    // as format strings. The record's fields keep the raw text.
    QString table = QString::fromLatin1(kTableStart);
    FITAG* tag = nullptr;
    // When the model has no tags the search is null, and an empty table is still stored under the
    // title.
    FIMETADATA* search = FreeImage_FindFirstMetadata(FREE_IMAGE_MDMODEL(model), bitmap, &tag);
    if (search) {
        do {
            const char* keyText = FreeImage_GetTagKey(tag);
            const QString key = keyText ? QString::fromUtf8(keyText) : QString();
            QString value = TagText(model, tag);
            // The raw text is kept as it stands, while the table and m_fExposureTime get the
            // formatted value.
            if (key == "ExposureTime") {
                SetExposureTimeText(value);
                value = FormatExposureTime(value, &m_fExposureTime);
            } else if (key == "XResolution" || key == "YResolution") {
                // Both axes take the leading integer of whichever resolution tag comes last, so
                // "72/1" sets 72 x 72; a text without a leading number sets 0.
                m_iDpiX = m_iDpiY = LeadingInt(value);
            } else if (key == "ISOSpeedRatings" || key == "Tag 0x8832") {
                // Either key sets the ISO value; when both are present, the later tag wins.
                m_iISO = LeadingInt(value);
            } else if (key == "Make") {
                m_strMake = value;
            } else if (key == "Model") {
                m_strModel = value;
            } else if (key == "FNumber") {
                m_strFNumber = value;
            } else if (key == "FocalLength") {
                m_strFocalLength = value;
            } else if (key == "DateTime") {
                m_strDateTime = value;
            } else if (key == "DateTimeOriginal") {
                m_strDateTimeOriginal = value;
            } else if (key == "GPSLatitudeRef") {
                // Each GPS tag passes only its own value; SetGps ignores empty arguments, so the
                // other three fields keep what earlier tags set.
                SetGps(value, QString(), QString(), QString());
            } else if (key == "GPSLongitudeRef") {
                SetGps(QString(), value, QString(), QString());
            } else if (key == "GPSLatitude") {
                SetGps(QString(), QString(), value, QString());
            } else if (key == "GPSLongitude") {
                SetGps(QString(), QString(), QString(), value);
            }
            // The third column holds the library's description of the tag, or a non-breaking space
            // so the cell still renders.
            const char* description = FreeImage_GetTagDescription(tag);
            table += "<TR><TD width=\"125\">" + key.toHtmlEscaped() + "</TD><TD width=\"200\">" +
                     value.toHtmlEscaped() + "</TD><TD width=\"200\">";
            if (description)
                table += QString::fromUtf8(description).toHtmlEscaped();
            else
                table += "&nbsp;";
            table += "</TD></TR>";
        } while (FreeImage_FindNextMetadata(search, &tag));
        // The search handle is closed only when one was opened.
        FreeImage_FindCloseMetadata(search);
    }
    table += "</table>";
    m_MetadataTitles.insert(model, QString::fromUtf8(title ? title : ""));
    m_MetadataTables.insert(model, table);
}

void CExposure::SetExposureTimeText(const QString& text) { m_strExposureTime = text; }

// Splits "num/den unit" at the slash and the last blank. For "1/62 sec" the unit is "sec", the
// numerator 1 and the denominator 62; the reciprocal, about 62, lies within 60 ± 2, so the text
// shows "1/60 sec". "2/1 sec" shows "2 sec". "4 sec" keeps its text and yields 4 seconds. Without
// a blank the unit is empty and the text ends in a space.
QString CExposure::FormatExposureTime(const QString& text, float* seconds)
{
    const int slash = text.indexOf('/');
    const int lastBlank = text.lastIndexOf(' ');
    const int bodyEnd = lastBlank >= 0 ? lastBlank : int(text.size());
    const QString unit = lastBlank >= 0 ? text.mid(lastBlank + 1) : QString();
    int numerator = 0, denominator = 0;
    // A slash that falls inside the unit (after the last blank) leaves both parts at 0, and the
    // value reads 0 seconds.
    if (slash >= 0 && slash < bodyEnd) {
        numerator = PartInt(text.left(slash));
        denominator = PartInt(text.mid(slash + 1, bodyEnd - slash - 1));
    } else if (slash < 0) {
        // Whole seconds ("4 sec") read their number into the denominator.
        denominator = PartInt(text.left(bodyEnd));
    }

    QString shown = text;
    if (numerator > 0 && denominator > 0) {
        const float ratio = float(numerator) / float(denominator);
        if (numerator < denominator) {
            int n = int(1.0 / double(ratio));
            struct Pass { int first, last, step, tolerance; };
            static const Pass passes[] = {{10, 100, 5, 2}, {100, 200, 10, 4}, {200, 500, 25, 12},
                                          {500, 1000, 50, 24}, {1000, 10000, 500, 249}};
            // The passes snap the reciprocal to the nearest step within the tolerance: 1/245 lies
            // within 250 ± 12 and shows 1/250, while 1/125 matches no step and stays. The break
            // only ends the current pass, but once a value has snapped, the later passes match it
            // again unchanged.
            for (const Pass& p : passes)
                for (int s = p.first; s <= p.last; s += p.step)
                    if (n >= s - p.tolerance && n <= s + p.tolerance) {
                        n = s;
                        break;
                    }
            shown = QString::asprintf("1/%i ", n) + unit;
        } else {
            shown = QString::asprintf("%i ", int(ratio)) + unit;
        }
    }
    // num/den when both parts are non-zero, the bare number for whole seconds (numerator 0), and 0
    // for "n/0".
    if (seconds) {
        if (numerator != 0 && denominator != 0)
            *seconds = float(numerator) / float(denominator);
        else if (numerator == 0)
            *seconds = float(denominator);
        else
            *seconds = 0.0f;
    }
    return shown;
}

void CExposure::SetGps(const QString& latitudeRef, const QString& longitudeRef, const QString& latitude,
                       const QString& longitude)
{
    // A reference that is exactly the lowercase letter is replaced by the uppercase one; any other
    // text is kept unchanged.
    auto upper = [](const QString& ref, const char* lower, const char* up) {
        return ref == QLatin1String(lower) ? QString::fromLatin1(up) : ref;
    };
    // Only non-empty arguments overwrite a field, which lets each GPS tag set its own field alone.
    if (!latitudeRef.isEmpty()) m_strGpsLatitudeRef = upper(upper(latitudeRef, "n", "N"), "s", "S");
    if (!longitudeRef.isEmpty()) m_strGpsLongitudeRef = upper(upper(longitudeRef, "w", "W"), "e", "E");
    if (!latitude.isEmpty()) m_strGpsLatitude = latitude;
    if (!longitude.isEmpty()) m_strGpsLongitude = longitude;
}

// Reads "deg:min:sec.frac", with the fraction counted in hundredths of a second: "48:8:30.50"
// gives 48 + 8/60 + 30/3600 + 50/360000 = 48.14180556. A missing separator hands the rest to the
// current part, so "48" reads 48.00000000. The result has no sign, because the reference letters
// are kept in their own fields.
QString CExposure::GpsToDecimal(const QString& text)
{
    if (text.isEmpty()) return QString();
    QString rest = text;
    auto takeBefore = [&rest](QChar separator) {
        const int at = rest.indexOf(separator);
        QString part;
        if (at < 0) {
            part = rest;
            rest.clear();
        } else {
            part = rest.left(at);
            rest = rest.mid(at + 1);
        }
        return PartInt(part);
    };
    const int degrees = takeBefore(':');
    const int minutes = takeBefore(':');
    const int secs = takeBefore('.');
    const int fraction = PartInt(rest);
    float value = float(degrees);
    value += float(minutes) / 60.0f;
    value += float(secs) / 3600.0f;
    value += float(fraction) / 360000.0f;
    return QString::asprintf("%.8f", double(value));
}

QString CExposure::GetGpsLatitudeDecimal() const { return GpsToDecimal(m_strGpsLatitude); }
QString CExposure::GetGpsLongitudeDecimal() const { return GpsToDecimal(m_strGpsLongitude); }

// Blanks become colons, so "YYYY:MM:DD HH:MM:SS" splits into six parts. Only the last six parts
// are read, so extra leading parts are ignored. The result counts seconds since 1980-01-01 00:00
// and is -1 for fewer than six parts or a year outside 1980..2054.
std::int64_t CExposure::ParseExifTimeStamp(const QString& text)
{
    QString t = text;
    t.replace(' ', ':');
    const QStringList parts = t.split(':');
    if (parts.size() < 6) return -1;
    const int n = int(parts.size());
    const int seconds = PartInt(parts[n - 1]);
    const int minutes = PartInt(parts[n - 2]);
    const int hours = PartInt(parts[n - 3]);
    const int day = PartInt(parts[n - 4]);
    const int month = PartInt(parts[n - 5]);
    const int year = PartInt(parts[n - 6]);
    // Within this range every fourth year is a leap year (2000 included), so the simple rule below
    // counts leap days correctly.
    if (year < 1980 || year > 2054) return -1;
    static const int monthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Example: "1981:03:01 00:00:10" gives 365 days plus one leap day for 1980, plus 31 + 28 for
    // January and February, so 425 days, and 425 x 86400 + 10 = 36720010.
    std::int64_t days = std::int64_t(year - 1980) * 365;
    for (int y = 1980; y < year; ++y)
        if (y % 4 == 0) ++days;
    // The current year's 29 February is counted only from March on.
    if (year % 4 == 0 && month >= 3) ++days;
    // The m <= 12 test keeps the month table index in range for a month above 12.
    for (int m = 1; m < month && m <= 12; ++m) days += monthDays[m - 1];
    days += day - 1;
    // 64-bit days keep the products from overflowing; the largest value, for 2054, is about 2.3e9
    // seconds.
    return ((days * 24 + hours) * 60 + minutes) * 60 + seconds;
}

void CExposure::ReadExifTimeStamp(FIBITMAP* bitmap)
{
    // -1 is set first, so every early return below leaves the record without a time stamp.
    m_iTimeStamp = -1;
    FITAG* tag = nullptr;
    if (!bitmap || !FreeImage_GetMetadata(FIMD_EXIF_MAIN, bitmap, "DateTime", &tag) || !tag) return;
    const char* raw = static_cast<const char*>(FreeImage_GetTagValue(tag));
    const unsigned length = FreeImage_GetTagLength(tag);
    if (!raw || length == 0) return;
    // qstrnlen stops at the tag's stated length, so a value without a terminating zero is never
    // read past its end.
    m_iTimeStamp = ParseExifTimeStamp(QString::fromLatin1(raw, int(qstrnlen(raw, length))));
}
