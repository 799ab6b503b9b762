/*
 * Builds the preset gallery's HTML page and the names and texts that go into it.
 * GallerySafeFileName turns a name into one file-name component. GalleryHtmlText and
 * GalleryUrlPath escape texts and link paths. GalleryPageText assembles the page line by line from
 * an SGalleryPage with these helpers and GalleryCameraText. PresetActionClock keeps one
 * process-wide time source that falls back to the system's local time while it is empty.
 */
#include "preset_gallery_page.h"

#include <QUrl>

// Works in two passes. First every separator or control character becomes '_', so the name can no
// longer reach into another folder. Then whole characters are appended while their UTF-8 total
// stays within 200 bytes. Example: a name of 70 '€' signs (3 bytes each) keeps 66 of them, 198
// bytes, because the 67th would make 201.
QString GallerySafeFileName(const QString& name)
{
    QString safe;
    safe.reserve(name.size());
    for (const QChar c : name) {
        const bool separator = c == QLatin1Char('/') || c == QLatin1Char('\\');
        // Other_Control is the Unicode control category, so it also catches 0x80..0x9F, which the
        // two value tests do not cover.
        const bool control = c.unicode() < 0x20 || c.unicode() == 0x7F || c.category() == QChar::Other_Control;
        safe.append(separator || control ? QChar('_') : c);
    }
    // Cut at 200 bytes without splitting a character (a surrogate pair is one character).
    QString cut;
    int bytes = 0;
    for (int i = 0; i < safe.size(); ++i) {
        // A high surrogate followed by a low one is measured and kept as one unit, so a character
        // outside the basic plane is never cut in half; a lone surrogate is taken on its own.
        const bool pair = safe.at(i).isHighSurrogate() && i + 1 < safe.size() && safe.at(i + 1).isLowSurrogate();
        const QString one = safe.mid(i, pair ? 2 : 1);
        const int size = int(one.toUtf8().size());
        // The loop stops at the first character that would pass 200 bytes. A shorter character
        // after it is not squeezed in, so the result is always a prefix of the cleaned name.
        if (bytes + size > 200) break;
        bytes += size;
        cut += one;
        if (pair) ++i;
    }
    return cut;
}

// Iterates whole code points (toUcs4), so a character outside the basic plane becomes a single
// reference such as "&#128512;" rather than two surrogate halves. The five markup characters
// become entities. All other ASCII, control characters included, passes unchanged, which keeps the
// page pure ASCII.
QString GalleryHtmlText(const QString& text)
{
    QString out;
    const QList<uint> codePoints = text.toUcs4();
    for (const uint cp : codePoints) {
        switch (cp) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        case '\'': out += QLatin1String("&#39;"); break;
        default:
            if (cp < 0x80)
                out += QChar(char16_t(cp));
            else
                out += QStringLiteral("&#%1;").arg(cp);
        }
    }
    return out;
}

// Splitting on '/' keeps the separators literal while everything else in a segment is
// percent-encoded as UTF-8. For example "images/Mein Bild/1.jpg" becomes
// "images/Mein%20Bild/1.jpg". Empty segments stay empty, so leading or doubled slashes survive.
QString GalleryUrlPath(const QString& path)
{
    const QStringList segments = path.split(QLatin1Char('/'));
    QStringList encoded;
    for (const QString& s : segments) encoded << QString::fromLatin1(QUrl::toPercentEncoding(s));
    return encoded.join(QLatin1Char('/'));
}

QString GalleryCameraText(const QString& cameraLabel, const QString& isoLabel, const QString& model, int iso)
{
    // A model of a single character counts as no model. For example, model "X" with ISO 0 gives an
    // empty text, and model "D5" with ISO 200 gives "<cameraLabel>: D5 - <isoLabel> 200".
    const bool hasModel = model.size() > 1;
    const bool hasIso = iso > 0;
    if (!hasModel && !hasIso) return QString();
    QString text = cameraLabel + QStringLiteral(": ");
    if (hasModel) text += model;
    if (hasModel && hasIso) text += QStringLiteral(" - ");
    if (hasIso) text += isoLabel + QStringLiteral(" ") + QString::number(iso);
    return text;
}

QString GalleryPageText(const SGalleryPage& page)
{
    // Escaped once and reused in the title, the heading and the footer.
    const QString program = GalleryHtmlText(page.program);
    const QString word = GalleryHtmlText(page.galleryWord);
    QString out;
    auto line = [&out](const QString& text) { out += text + QLatin1Char('\n'); };
    line(QStringLiteral("<!DOCTYPE html>"));
    line(QStringLiteral("    <html>"));
    line(QStringLiteral("    <font face=\"Arial\">"));
    line(QStringLiteral("    <head>"));
    line(QStringLiteral("        <title>") + program + QStringLiteral(" - ") + word + QStringLiteral("</title>"));
    line(QStringLiteral("    </head>"));
    line(QString());
    line(QStringLiteral("    <h1 align=\"center\">") + program + QStringLiteral(" - ") + word + QStringLiteral(" '") +
         GalleryHtmlText(page.category) + QStringLiteral("'</h1>"));
    line(QStringLiteral("    <hr>"));
    line(QString());
    const QString camera = GalleryCameraText(page.cameraLabel, page.isoLabel, page.cameraModel, page.iso);
    if (!camera.isEmpty()) {
        // The camera text is built from the raw labels and model and escaped here as a whole, so
        // each part is escaped exactly once.
        line(QStringLiteral("    <p align=\"center\">") + GalleryHtmlText(camera) + QStringLiteral("</p>"));
        line(QString());
    }
    line(QStringLiteral("    <body bgcolor=\"#bebebe\">"));
    const int count = int(page.files.size());
    for (int e = 0; e < count; ++e) {
        const QString& file = page.files.at(e);
        const QString link = GalleryUrlPath(page.imageFolder + file);
        // The caption is the file name without its number, underscore and extension.
        const QString caption = file.left(file.size() - 4).mid(4);
        // Every fourth image opens a new table and row, with a blank line between tables. The row
        // is closed after its fourth image or after the last file, so 6 files give a row of 4 and
        // a row of 2.
        if (e % 4 == 0) {
            if (e != 0) line(QString());
            line(QStringLiteral("        <table border=\"2\" bordercolor=\"#2e2e2e\" cellspacing=\"4\" align=\"center\">"));
            line(QStringLiteral("            <tr>"));
        }
        line(QStringLiteral("                <td align=\"center\"><a href=\"") + link + QStringLiteral("\"><img border=\"0\" src=\"") +
             link + QStringLiteral("\" alt=\"") + GalleryHtmlText(file) + QStringLiteral("\" width=\"400\"></a>"));
        line(QStringLiteral("                    <br/> <a href=\"") + link + QStringLiteral("\">") + GalleryHtmlText(caption) +
             QStringLiteral("</a>"));
        line(QStringLiteral("                </td>"));
        if (e % 4 == 3 || e == count - 1) {
            line(QStringLiteral("            </tr>"));
            line(QStringLiteral("        </table>"));
        }
    }
    line(QStringLiteral("    </body>"));
    line(QString());
    line(QStringLiteral("    <hr>"));
    // The homepage goes into the href HTML-escaped, not percent-encoded like the image links.
    line(QStringLiteral("    <p align=\"center\">") + GalleryHtmlText(page.createdWith) + QStringLiteral(" <a href=\"") +
         GalleryHtmlText(page.homepage) + QStringLiteral("\">") + program + QStringLiteral(" ") +
         GalleryHtmlText(page.version) + QStringLiteral("</a> - ") + GalleryHtmlText(page.date) + QStringLiteral("</p>"));
    line(QString());
    line(QStringLiteral("</font>"));
    line(QStringLiteral("</html>"));
    return out;
}

namespace PresetActionClock {

namespace {
// A function-local static, created on first use and shared by now() and set().
Source& CurrentSource()
{
    static Source source;
    return source;
}
}  // namespace

// An empty std::function tests false, so the system's local time is used until a source is
// installed, and again after set() with an empty one.
QDateTime now() { return CurrentSource() ? CurrentSource()() : QDateTime::currentDateTime(); }

void set(Source source) { CurrentSource() = std::move(source); }

}  // namespace PresetActionClock
