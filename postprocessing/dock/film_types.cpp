/*
 * Turns the film-type XML into combo-box rows and the pipeline's film-type table. ReadFilmTypes
 * opens the file and hands its bytes to ParseFilmTypes, which parses them into a DOM document.
 * ReadDocument then walks every element named operator, filters it, and either records a separator
 * row or fills the next table entry through ReadFilmType. kValueAttributes ties each attribute
 * name to one float member of SFilmType, so ReadFilmType fills a whole film type in one loop. The
 * table count and the row ids come from the same counter, so a row's id always indexes a filled
 * entry.
 */
#include "film_types.h"

#include "common/log.h"
#include "operator_definitions.h"

#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QDomNodeList>
#include <QFile>

namespace {

// The attribute of each SFilmType field, in file order.
struct ValueAttribute {
    const char* name;
    float SFilmType::*field;
};
constexpr ValueAttribute kValueAttributes[] = {
    {"gradation", &SFilmType::gradation},       {"brightness", &SFilmType::brightness},
    {"contrast", &SFilmType::contrast},         {"denoisesharp", &SFilmType::denoisesharp},
    {"saturation", &SFilmType::saturation},     {"temperature", &SFilmType::temperature},
    {"grainstrength", &SFilmType::grainstrength}, {"grainsize", &SFilmType::grainsize},
    {"pal_red", &SFilmType::pal_red},           {"pal_ora", &SFilmType::pal_ora},
    {"pal_yel", &SFilmType::pal_yel},           {"pal_grn", &SFilmType::pal_grn},
    {"pal_cya", &SFilmType::pal_cya},           {"pal_blu", &SFilmType::pal_blu},
    {"pal_pur", &SFilmType::pal_pur},           {"pal_mag", &SFilmType::pal_mag},
    {"infrared", &SFilmType::infrared},         {"colorize_i", &SFilmType::colorize_i},
    {"colorize_r", &SFilmType::colorize_r},     {"colorize_g", &SFilmType::colorize_g},
    {"colorize_b", &SFilmType::colorize_b},     {"aura", &SFilmType::aura},
    {"vignette", &SFilmType::vignette},         {"blackpoint", &SFilmType::blackpoint},
    {"whitepoint", &SFilmType::whitepoint}};
// The table must cover every float of SFilmType: 25 names against a 25-float struct pass, while
// adding a field without its attribute, or any member that is not a float, stops the build.
static_assert(sizeof(kValueAttributes) / sizeof(kValueAttributes[0]) * sizeof(float) == sizeof(SFilmType),
              "one attribute per film-type value");

float ReadValue(const QDomElement& e, const char* name)
{
    bool ok = false;
    // Surrounding blanks are trimmed first, so " 1.5 " reads as 1.5; "abc" or a missing attribute
    // fails toFloat and gives 0.0.
    const float v = e.attribute(QString::fromLatin1(name)).trimmed().toFloat(&ok);
    return ok ? v : 0.0f;
}

int ReadVersion(const QDomElement& e)
{
    bool ok = false;
    const int v = e.attribute(QStringLiteral("version")).trimmed().toInt(&ok);
    return ok ? v : 0;
}

SFilmType ReadFilmType(const QDomElement& e)
{
    SFilmType type;
    for (const ValueAttribute& a : kValueAttributes)
        type.*a.field = ReadValue(e, a.name);
    return type;
}

SFilmTypeFile ReadDocument(const QDomDocument& document)
{
    SFilmTypeFile file;
    QByteArray line("filmtypes: ");
    const QDomNodeList candidates = document.documentElement().elementsByTagName(QStringLiteral("operator"));
    int n = 0;
    // n counts film types only, so separators use no table slots; once n reaches
    // kFilmTypeTableSize every later element, separators included, is skipped.
    for (int i = 0; i < candidates.size() && n < kFilmTypeTableSize; ++i) {
        const QDomElement e = candidates.at(i).toElement();
        if (e.attribute(QStringLiteral("visible")) != QLatin1String("1") || ReadVersion(e) > 300)
            continue;
        SFilmTypeRow row;
        row.sName = e.attribute(QStringLiteral("name"));
        if (row.sName.contains(QLatin1String("Separator"))) {
            row.bSeparator = true;
        } else {
            // Set only for film types, so separators keep id -1; operators A, Separator, B give
            // ids 0, -1, 1.
            row.iId = n;
            file.table.entries[size_t(n)] = ReadFilmType(e);
            ++n;
        }
        line += row.sName.toUtf8() + ", ";
        file.rows.push_back(row);
    }
    file.table.iCount = n;
    LogPrintf("%s\n", line.constData());
    return file;
}

} // namespace

QString FilmTypeFilePath()
{
    return QDir::currentPath() + QStringLiteral("/settings/") + QStringLiteral("/filmtypes_zalmo.xml");
}

SFilmTypeFile ParseFilmTypes(const QByteArray& text)
{
    QDomDocument document;
    ParseDefinitionDocument(text, QStringLiteral("filmtypes.xml"), document);   // logs a syntax error
    return ReadDocument(document);
}

SFilmTypeFile ReadFilmTypes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ReadDocument(QDomDocument());
    return ParseFilmTypes(file.readAll());
}
