#pragma once

// The program's version numbers: the one place that says which release this build is. Preset files,
// the family registration, the single-instance key, the about window and the IPTC tags of written images
// all read them from here.

#include <QChar>
#include <QString>

namespace ProgramVersion {

constexpr int Family = 2;   // the product family's generation
constexpr int Version = 3;  // the product line inside the family
constexpr int Major = 6;
constexpr int Minor = 63;
constexpr int Build = 3376;

}  // namespace ProgramVersion

// The version as users see it: "V", major, ".", minor with two digits, ".", build with five digits,
// e.g. "V6.63.03376".
inline QString ProgramVersionText()
{
    return QStringLiteral("V%1.%2.%3")
        .arg(ProgramVersion::Major)
        .arg(ProgramVersion::Minor, 2, 10, QChar('0'))
        .arg(ProgramVersion::Build, 5, 10, QChar('0'));
}
