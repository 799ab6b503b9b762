#pragma once

// The preset gallery's names and its HTML page, free of the dock so that every rule can be checked on its own.
//
// Names that end up in paths come from preset files and translations, so each becomes one safe file-name
// component first. Everything inserted into the page is escaped: the page is pure ASCII, texts and attribute
// values are HTML-escaped with non-ASCII characters as numeric references, and the path segments of links and
// image sources are percent-encoded (UTF-8).

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

// name as one file-name component: "/", "\" and control characters become "_", and the result is cut to at
// most 200 bytes of UTF-8 at a character boundary.
QString GallerySafeFileName(const QString& name);

// text for the page: HTML-escaped (& < > " ') with every non-ASCII character as a numeric character reference.
QString GalleryHtmlText(const QString& text);
// A relative path for href and src: each "/"-separated segment percent-encoded as UTF-8.
QString GalleryUrlPath(const QString& path);

// The camera line's content between the paragraph tags, or an empty text when there is no camera line: the
// model when longer than 1 character, the ISO part when the ISO is above 0, joined by " - ".
QString GalleryCameraText(const QString& cameraLabel, const QString& isoLabel, const QString& model, int iso);

struct SGalleryPage
{
    QString program;       // P: the program name and edition
    QString galleryWord;   // T: the translated "Gallery"
    QString category;      // C
    QString imageFolder;   // I: "images/" + C + "/"
    QStringList files;     // the written image file names, the unprocessed image first
    QString cameraLabel;   // translated "Kamera"
    QString isoLabel;      // translated "ISO"
    QString cameraModel;
    int iso = 0;
    QString createdWith;   // translated "created with"
    QString homepage;
    QString version;
    QString date;          // the gallery's date in Qt's default text form
};

// The whole page, every line ending with one line feed.
QString GalleryPageText(const SGalleryPage& page);

// The clock of the preset actions (gallery names, elapsed times): the system's local time unless a test
// installs its own.
namespace PresetActionClock {
using Source = std::function<QDateTime()>;
QDateTime now();
// Installs the process-wide clock; an empty function restores the system clock.
void set(Source source);
}  // namespace PresetActionClock
