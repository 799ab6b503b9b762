// The catalogue-wide guard over the shipped operator definitions: every admitted definition names a kernel
// key the engine can run, and its parameter elements land on the rows the engine reads. Each operator group
// keeps its own detailed test of its entries; this one keeps the whole file honest as groups are added.
//
// The file is read here with its own small reader (not the catalogue's), so a definition the catalogue would
// tame or refuse still shows up as a fault of the file.

#include "pending_operator_keys.h"
#include "dispatch.h"
#include "engine_test_support.h"
#include "kernel_traits.h"
#include "mp_state.h"
#include "operator_definitions.h"
#include "pipeline_test_support.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QFile>
#include <QTranslator>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

namespace {

const char* const kResourcePath = ":/operators/PPOperators.xml";

// Parameter elements in the order their parameters stand in a record (and in the engine's rows).
const char* const kParameterOrder[] = {"slider", "position", "line", "spline", "color", "combo", "geometry"};

const QStringList kTypeTexts = {QStringLiteral("tonemapping"), QStringLiteral("enhance"),
                                QStringLiteral("geometry"),    QStringLiteral("exposure"),
                                QStringLiteral("color"),       QStringLiteral("smooth"),
                                QStringLiteral("artwork"),     QStringLiteral("mask")};

// Keys whose definitions place an element elsewhere than the engine's trait table says; the operator reads
// that row itself. The row here is where the definition puts the element.
const std::map<QString, int> kGeometryRowExceptions = {
    {QStringLiteral("MP_calcPixelBokehBlur"), 7},
    {QStringLiteral("MP_calcPixelBokehLight"), 7},
};
const std::map<QString, int> kSplineRowExceptions = {
    {QStringLiteral("MP_calcPixelMaskLocalContrast"), 7},
    {QStringLiteral("MP_calcPixelSoftBorderlight"), 6},
};


// Keys that the file lists more than once on purpose; the catalogue keeps the first of them.
const QSet<QString> kRepeatedKeys = {QStringLiteral("MP_calcPixelUnderWater")};

struct Definition
{
    QString kernel;
    QString type;
    int line = 0;
    bool admitted = true;
    std::vector<QString> rows;   // element tag of each parameter row
};

// Admission as the program does it: visible "1" and a version of at most 3 (no number counts as 0).
bool IsAdmitted(const QDomElement& op)
{
    bool ok = false;
    int version = op.attribute(QStringLiteral("version")).toInt(&ok);
    if (!ok) version = 0;
    return op.attribute(QStringLiteral("visible")) == QLatin1String("1") && version <= 3;
}

// Every definition of the document, admitted or not, in document order.
std::vector<Definition> AllDefinitions(const QDomElement& root)
{
    std::vector<Definition> out;
    for (QDomElement op = root.firstChildElement(QStringLiteral("operator")); !op.isNull();
         op = op.nextSiblingElement(QStringLiteral("operator"))) {
        Definition def;
        def.kernel = op.attribute(QStringLiteral("kernel"));
        def.type = op.attribute(QStringLiteral("type"));
        def.line = op.lineNumber();
        def.admitted = IsAdmitted(op);
        for (const char* tag : kParameterOrder)
            for (QDomElement e = op.firstChildElement(QLatin1String(tag)); !e.isNull();
                 e = e.nextSiblingElement(QLatin1String(tag)))
                def.rows.push_back(QLatin1String(tag));
        out.push_back(std::move(def));
    }
    return out;
}

std::vector<Definition> AdmittedDefinitions(const QDomElement& root)
{
    std::vector<Definition> out;
    for (Definition& def : AllDefinitions(root))
        if (def.admitted) out.push_back(std::move(def));
    return out;
}

int RowOf(const Definition& def, const char* tag)
{
    for (std::size_t i = 0; i < def.rows.size(); ++i)
        if (def.rows[i] == QLatin1String(tag)) return int(i);
    return -1;
}

int CountOf(const Definition& def, const char* tag)
{
    int n = 0;
    for (const QString& t : def.rows) n += t == QLatin1String(tag) ? 1 : 0;
    return n;
}

std::string Where(const Definition& def)
{
    return def.kernel.toStdString() + " (line " + std::to_string(def.line) + ")";
}

// Every fault of the definitions against the engine, one line each ("<key> (line n): what"). Definitions that
// are not offered are held to the same keys and rows (a later version may offer them); only the offered ones
// need a driver.
std::vector<std::string> FaultsOf(const std::vector<Definition>& definitions)
{
    QSet<QString> tableKeys;
    for (int i = 0; i < MP_GetKernelKeyCount(); ++i) tableKeys.insert(QString::fromLatin1(MP_GetKernelKey(i)));

    std::vector<std::string> faults;
    QSet<QString> seen;
    for (const Definition& def : definitions) {
        auto fault = [&](const std::string& what) { faults.push_back(Where(def) + ": " + what); };
        const QByteArray key = def.kernel.toLatin1();

        // A leading part of a key, or an empty one, would run every table entry it begins.
        if (!tableKeys.contains(def.kernel)) fault("not a key of the dispatch table");
        else if (!def.admitted) {
        } else if (kPendingDriverKeys.contains(def.kernel)) {
            if (MP_GetDriver(key.constData())) fault("driver registered: take the key off the pending list");
        } else if (!MP_GetDriver(key.constData())) {
            fault("no driver registered: the entry landed without it");
        }
        if (seen.contains(def.kernel) && !kRepeatedKeys.contains(def.kernel)) fault("defined twice");
        seen.insert(def.kernel);
        if (!kTypeTexts.contains(def.type)) fault("type \"" + def.type.toStdString() + "\"");

        if (def.rows.size() > 11) fault(std::to_string(def.rows.size()) + " parameters, the record has 11 rows");
        if (CountOf(def, "combo") != 1 || CountOf(def, "geometry") != 1) {
            fault("not exactly one combo and one geometry");
            continue;
        }
        if (RowOf(def, "combo") != RowOf(def, "geometry") - 1) fault("combo not right before the geometry");

        const auto geometryException = kGeometryRowExceptions.find(def.kernel);
        const int geometryRow = geometryException != kGeometryRowExceptions.end()
                                    ? geometryException->second
                                    : MP_getKernelGeometryIdx(key.constData());
        if (RowOf(def, "geometry") != geometryRow)
            fault("geometry at row " + std::to_string(RowOf(def, "geometry")) + ", the engine reads row " +
                  std::to_string(geometryRow));

        const auto splineException = kSplineRowExceptions.find(def.kernel);
        const int splineRow = splineException != kSplineRowExceptions.end() ? splineException->second
                                                                            : MP_getKernelSplineIdx(key.constData());
        // -1: the kernel reads no curve row (some operators read a curve of their own).
        if (splineRow >= 0 && (std::size_t(splineRow) >= def.rows.size() ||
                               def.rows[std::size_t(splineRow)] != QLatin1String("spline")))
            fault("no curve at row " + std::to_string(splineRow) + ", where the engine reads it");
    }
    return faults;
}

// Rows that put the curve and the geometry where the engine (or an exception above) reads them.
std::vector<QString> SoundRowsFor(const QString& kernel)
{
    const QByteArray key = kernel.toLatin1();
    const auto geometryException = kGeometryRowExceptions.find(kernel);
    const int geometry = geometryException != kGeometryRowExceptions.end() ? geometryException->second
                                                                         : MP_getKernelGeometryIdx(key.constData());
    const auto splineException = kSplineRowExceptions.find(kernel);
    const int spline = splineException != kSplineRowExceptions.end() ? splineException->second
                                                                     : MP_getKernelSplineIdx(key.constData());
    std::vector<QString> rows;
    for (int i = 0; i < geometry - 1; ++i)
        rows.push_back(i == spline ? QStringLiteral("spline") : QStringLiteral("slider"));
    rows.push_back(QStringLiteral("combo"));
    rows.push_back(QStringLiteral("geometry"));
    return rows;
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string out;
    for (const std::string& line : lines) out += line + "\n";
    return out;
}

TEST(OperatorResource, EveryDefinitionFitsTheEngine)
{
    EnsurePipelineEngine();   // every built family has registered its drivers
    QFile file(QString::fromLatin1(kResourcePath));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << kResourcePath;
    QDomDocument document;
    QString message;
    int line = 0, column = 0;
    ASSERT_TRUE(document.setContent(file.readAll(), &message, &line, &column))
        << message.toStdString() << " at line " << line << " column " << column;
    ASSERT_EQ(document.documentElement().tagName(), QStringLiteral("operators"));
    EXPECT_EQ(document.doctype().name(), QStringLiteral("operators"));   // the internal type declaration
    const std::vector<Definition> definitions = AllDefinitions(document.documentElement());
    ASSERT_FALSE(definitions.empty());

    const std::vector<std::string> faults = FaultsOf(definitions);
    EXPECT_TRUE(faults.empty()) << Joined(faults);
}

// The guard finds what it is there to find: one broken definition per row, each beside a sound one.
TEST(OperatorResource, GuardReportsEachKindOfFault)
{
    EnsurePipelineEngine();
    // A table key whose family has not registered its drivers yet, when there is one.
    QString undriven;
    for (int i = 0; i < MP_GetKernelKeyCount() && undriven.isEmpty(); ++i)
        if (!MP_GetDriver(MP_GetKernelKey(i)) && MP_getKernelGeometryIdx(MP_GetKernelKey(i)) >= 1 &&
            !kPendingDriverKeys.contains(QString::fromLatin1(MP_GetKernelKey(i))))
            undriven = QString::fromLatin1(MP_GetKernelKey(i));

    auto def = [](const char* kernel, const char* type, std::vector<QString> rows) {
        Definition d;
        d.kernel = QString::fromLatin1(kernel);
        d.type = QString::fromLatin1(type);
        d.rows = std::move(rows);
        return d;
    };
    using Rows = std::vector<QString>;
    // Sound: LocalContrast reads its curve at row 2 and its geometry at row 4.
    const Rows localContrast = {"slider", "slider", "spline", "combo", "geometry"};
    const Definition sound = def("MP_calcPixelLocalContrast", "enhance", localContrast);

    struct Case
    {
        const char* what;
        Definition broken;
        const char* fault;   // part of the expected line
    };
    std::vector<Case> cases = {
        {"leading part of a key", def("MP_calcPixelLocal", "enhance", localContrast), "not a key"},
        {"empty key", def("", "enhance", localContrast), "not a key"},
        {"type outside the eight", def("MP_calcPixelLocalContrast", "contrast", localContrast), "type"},
        {"twelve parameters",
         def("MP_calcPixelLocalContrast", "enhance",
             {"slider", "slider", "spline", "slider", "slider", "slider", "slider", "slider", "slider", "slider",
              "combo", "geometry"}),
         "12 parameters"},
        {"no combo", def("MP_calcPixelLocalContrast", "enhance", {"slider", "slider", "spline", "geometry"}),
         "exactly one combo"},
        {"two geometries",
         def("MP_calcPixelLocalContrast", "enhance", {"slider", "slider", "spline", "combo", "geometry", "geometry"}),
         "exactly one combo"},
        {"geometry one row late",
         def("MP_calcPixelLocalContrast", "enhance", {"slider", "slider", "spline", "slider", "combo", "geometry"}),
         "geometry at row 5, the engine reads row 4"},
        {"curve moved",
         def("MP_calcPixelLocalContrast", "enhance", {"slider", "spline", "slider", "combo", "geometry"}),
         "no curve at row 2"},
        {"exception key at the trait's row",
         def("MP_calcPixelBokehBlur", "artwork", {"slider", "slider", "slider", "slider", "slider", "combo",
                                                 "geometry"}),
         "geometry at row 6, the engine reads row 7"},
    };
    if (!undriven.isEmpty()) {
        const QByteArray key = undriven.toLatin1();
        Definition d = def(key.constData(), "enhance", {});
        const int geometry = MP_getKernelGeometryIdx(key.constData());
        for (int i = 0; i < geometry - 1; ++i) d.rows.push_back(QStringLiteral("slider"));
        d.rows.push_back(QStringLiteral("combo"));
        d.rows.push_back(QStringLiteral("geometry"));
        cases.push_back({"key without a driver", d, "no driver"});
    }
    for (const QString& pending : kPendingDriverKeys) {
        // A pending key whose driver has landed must leave the list; one still without a driver passes.
        const QByteArray key = pending.toLatin1();
        const Definition d = def(key.constData(), "smooth", SoundRowsFor(pending));
        const std::string faults = Joined(FaultsOf({d}));
        if (MP_GetDriver(key.constData()))
            EXPECT_NE(faults.find("pending list"), std::string::npos) << pending.toStdString();
        else
            EXPECT_TRUE(faults.empty()) << faults;
    }

    EXPECT_TRUE(FaultsOf({sound}).empty()) << Joined(FaultsOf({sound}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> faults = FaultsOf({sound, c.broken});
        ASSERT_FALSE(faults.empty());
        EXPECT_NE(Joined(faults).find(c.fault), std::string::npos) << Joined(faults);
    }
    EXPECT_NE(Joined(FaultsOf({sound, sound})).find("defined twice"), std::string::npos);
    Definition underWater = def("MP_calcPixelUnderWater", "artwork", {"slider", "combo", "geometry"});
    underWater.admitted = false;   // driver or not, the repeat alone is no fault
    EXPECT_TRUE(FaultsOf({underWater, underWater}).empty()) << Joined(FaultsOf({underWater, underWater}));

    // A definition that is not offered needs no driver, yet its key and rows must fit all the same.
    const QString hiddenKey = undriven.isEmpty() ? QStringLiteral("MP_calcPixelLocalContrast") : undriven;
    Definition hidden = def(hiddenKey.toLatin1().constData(), "enhance", SoundRowsFor(hiddenKey));
    hidden.admitted = false;
    EXPECT_TRUE(FaultsOf({hidden}).empty()) << Joined(FaultsOf({hidden}));
    Definition hiddenBadKey = def("MP_calcPixelLocal", "enhance", localContrast);
    hiddenBadKey.admitted = false;
    EXPECT_NE(Joined(FaultsOf({hiddenBadKey})).find("not a key"), std::string::npos);
    Definition hiddenBadRows = def("MP_calcPixelLocalContrast", "enhance", {"slider", "spline", "slider", "combo", "geometry"});
    hiddenBadRows.admitted = false;
    EXPECT_NE(Joined(FaultsOf({hiddenBadRows})).find("no curve at row 2"), std::string::npos);

    // The documented places of the exceptions pass.
    const Definition bokeh = def("MP_calcPixelBokehBlur", "artwork",
                                 {"slider", "slider", "slider", "slider", "slider", "slider", "combo", "geometry"});
    const std::string bokehFaults = Joined(FaultsOf({bokeh}));   // its driver may not be built yet
    EXPECT_EQ(bokehFaults.find("geometry"), std::string::npos) << bokehFaults;
    const Definition softBorderlight = def("MP_calcPixelSoftBorderlight", "artwork",
                                           {"slider", "slider", "slider", "slider", "slider", "slider", "spline",
                                            "combo", "geometry"});
    const std::string softFaults = Joined(FaultsOf({softBorderlight}));
    EXPECT_EQ(softFaults.find("curve"), std::string::npos) << softFaults;
    EXPECT_EQ(softFaults.find("geometry"), std::string::npos) << softFaults;
}

// The reader above is what the guard relies on: pin it on a small document.
TEST(OperatorResourceReader, RowsFollowTheParameterOrderAndAdmissionRule)
{
    QDomDocument document;
    ASSERT_TRUE(document.setContent(QByteArray(
        "<operators>"
        "<operator visible=\"1\" version=\"0\" kernel=\"A\" type=\"mask\">"
        "  <geometry/><combo/><color/><spline/><slider/><line/><position/><slider/>"
        "</operator>"
        "<operator visible=\"1\" version=\"4\" kernel=\"B\"><combo/><geometry/></operator>"
        "<operator visible=\"0\" version=\"0\" kernel=\"C\"><combo/><geometry/></operator>"
        "<operator visible=\"1\" version=\"x\" kernel=\"D\"><combo/><geometry/></operator>"
        "</operators>")));
    const std::vector<Definition> defs = AdmittedDefinitions(document.documentElement());
    ASSERT_EQ(defs.size(), 2u);
    EXPECT_EQ(defs[0].kernel, QStringLiteral("A"));
    EXPECT_EQ(defs[1].kernel, QStringLiteral("D"));
    const std::vector<QString> expected = {"slider", "slider", "position", "line", "spline", "color", "combo",
                                           "geometry"};
    EXPECT_EQ(defs[0].rows, expected);
    EXPECT_EQ(RowOf(defs[0], "spline"), 4);
    EXPECT_EQ(RowOf(defs[0], "geometry"), 7);
}

QDomDocument ShippedDocument()
{
    QFile file(QString::fromLatin1(kResourcePath));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << kResourcePath;
    QDomDocument document;
    EXPECT_TRUE(document.setContent(file.readAll()));
    return document;
}

// Totals over the whole shipped file.
struct Totals
{
    int definitions = 0;
    int sliders = 0;
    int splines = 0;
    int positions = 0;
    int colours = 0;
    int lines = 0;
    int version4 = 0;
    int version14 = 0;
    int offeredKeys = 0;   // distinct keys of the definitions the catalogue admits

    bool operator==(const Totals&) const = default;
};

Totals operator+(Totals a, const Totals& b)
{
    a.definitions += b.definitions;
    a.sliders += b.sliders;
    a.splines += b.splines;
    a.positions += b.positions;
    a.colours += b.colours;
    a.lines += b.lines;
    a.version4 += b.version4;
    a.version14 += b.version14;
    a.offeredKeys += b.offeredKeys;
    return a;
}

std::ostream& operator<<(std::ostream& os, const Totals& t)
{
    return os << t.definitions << " definitions, " << t.sliders << " sliders, " << t.splines << " splines, "
              << t.positions << " positions, " << t.colours << " colours, " << t.lines << " lines, " << t.version4
              << " of version 4, " << t.version14 << " of version 14, " << t.offeredKeys << " offered";
}

// The totals the definition format documents for the shipped file.
const Totals kDocumentedTotals = {246, 781, 85, 48, 37, 10, 4, 104, 138};

// Where the entries, as each operator's own description gives them, depart from those totals.
struct Departure
{
    const char* key;
    const char* what;
    const char* why;
    Totals delta;
};
const Departure kDepartures[] = {
    {"MP_calcPixelUnderWater", "listed twice, one slider each",
     "its operator's entry table lists it twice; the documented totals count it once", {1, 1, 0, 0, 0, 0, 0, 0, 0}},
    {"(version attributes)", "43 definitions of version 14 instead of 104, 61 more offered",
     "an operator's entry names its version for about 45 definitions; every other one carries 0",
     {0, 0, 0, 0, 0, 0, 0, -61, 61}},
    {"MP_calcPixelSkySmooth", "visible 0 with version 0",
     "its operator's entry marks it invisible; the documented totals offer every definition of version 0",
     {0, 0, 0, 0, 0, 0, 0, 0, -1}},
};

TEST(OperatorResource, TotalsAreTheDocumentedOnesPlusTheDepartures)
{
    const QDomDocument document = ShippedDocument();
    Totals actual;
    QSet<QString> offered;
    for (QDomElement op = document.documentElement().firstChildElement(QStringLiteral("operator")); !op.isNull();
         op = op.nextSiblingElement(QStringLiteral("operator"))) {
        const std::string where = op.attribute(QStringLiteral("kernel")).toStdString() + " (line " +
                                  std::to_string(op.lineNumber()) + ")";
        ++actual.definitions;
        actual.sliders += op.elementsByTagName(QStringLiteral("slider")).count();
        actual.splines += op.elementsByTagName(QStringLiteral("spline")).count();
        actual.positions += op.elementsByTagName(QStringLiteral("position")).count();
        actual.colours += op.elementsByTagName(QStringLiteral("color")).count();
        actual.lines += op.elementsByTagName(QStringLiteral("line")).count();
        actual.version4 += op.attribute(QStringLiteral("version")) == QLatin1String("4") ? 1 : 0;
        actual.version14 += op.attribute(QStringLiteral("version")) == QLatin1String("14") ? 1 : 0;
        if (IsAdmitted(op)) offered.insert(op.attribute(QStringLiteral("kernel")));

        // Parameter elements only, at most 11, ending with exactly one combo and then one geometry.
        QStringList tags;
        for (QDomElement e = op.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) tags << e.tagName();
        EXPECT_LE(tags.size(), PP_MAX_DEFINITION_PARAMETERS) << where;
        EXPECT_EQ(tags.count(QStringLiteral("combo")), 1) << where;
        EXPECT_EQ(tags.count(QStringLiteral("geometry")), 1) << where;
        EXPECT_EQ(tags.mid(tags.size() - 2), QStringList({"combo", "geometry"})) << where;
        for (const QString& tag : tags)
            EXPECT_TRUE(std::find(std::begin(kParameterOrder), std::end(kParameterOrder), tag.toStdString()) !=
                        std::end(kParameterOrder))
                << where << ": " << tag.toStdString();
    }
    actual.offeredKeys = int(offered.size());

    Totals expected = kDocumentedTotals;
    for (const Departure& d : kDepartures) expected = expected + d.delta;
    EXPECT_EQ(actual, expected);
}

// Definitions whose operator entry names version 14 (described but not offered) or 4; every other one carries 0.
const QSet<QString> kVersion14Keys = {
    "MP_calcPixelPolfilter", "MP_calcPixelPastell", "MP_calcPixelToneCalibrate", "MP_calcPixelAutoRGBTransform",
    "MP_calcPixelFlattenLuminance", "MP_calcPixelRGBTransform", "MP_calcPixelWeighedRGB", "MP_calcPixelKirlian",
    "MP_calcPixelFire", "MP_calcPixelSmoke", "MP_calcPixelTMfattal", "MP_calcPixelMandelbrot", "MP_calcPixelC64",
    "MP_calcPixelFotoMosaik", "MP_calcPixelThemeMosaik", "MP_calcPixelPopart", "MP_calcPixelPsycho",
    "MP_calcPixelTrapez", "MP_calcPixelChromaticMove", "MP_calcPixelStyleButtercream", "MP_calcPixelStyleHolga",
    "MP_calcPixelStyleOrton", "MP_calcPixelStyleLomo", "MP_calcPixelStyleDragan", "MP_calcPixelStyleLithPrint",
    "MP_calcPixelStyleInfrared", "MP_calcPixelStyleHighKey", "MP_calcPixelStyleLowKey", "MP_calcPixelStyleCross",
    "MP_calcPixelStyleIndianSummer", "MP_calcPixelStars", "MP_calcPixelMoon", "MP_calcPixelRegenbogen",
    "MP_calcPixelPolarLight", "MP_calcPixelAquaPaintbrush", "MP_calcPixelStructureTone",
    "MP_calcPixelStructureDust", "MP_calcPixelStructureLight", "MP_calcPixelStructureDouble",
    "MP_calcPixelStructureFilmframe", "MP_calcPixelStructureProjection", "MP_calcPixelStructureVignette",
    "MP_calcPixelStructureStone",
};
const QSet<QString> kVersion4Keys = {"MP_calcPixelFlags", "MP_calcPixelMotiv", "MP_calcPixelHWMotiv",
                                     "MP_calcPixelColorPencilPaint"};

TEST(OperatorResource, VersionsAreTheOnesEachOperatorNames)
{
    const QDomDocument document = ShippedDocument();
    QSet<QString> seen;
    for (QDomElement op = document.documentElement().firstChildElement(QStringLiteral("operator")); !op.isNull();
         op = op.nextSiblingElement(QStringLiteral("operator"))) {
        const QString key = op.attribute(QStringLiteral("kernel"));
        seen.insert(key);
        const char* expected = kVersion14Keys.contains(key) ? "14" : kVersion4Keys.contains(key) ? "4" : "0";
        EXPECT_EQ(op.attribute(QStringLiteral("version")).toStdString(), expected) << key.toStdString();
    }
    // Every listed key has its definition in the file.
    for (const QString& key : kVersion14Keys + kVersion4Keys) EXPECT_TRUE(seen.contains(key)) << key.toStdString();
}

TEST(OperatorResource, TypesFirstAppearInTheListOrderAndNoToneMappingIsOffered)
{
    const QDomDocument document = ShippedDocument();
    QStringList firstAppearance;
    QStringList toneMapping;
    for (const Definition& def : AllDefinitions(document.documentElement())) {
        if (def.type == QLatin1String("tonemapping")) toneMapping << def.kernel + (def.admitted ? " offered" : "");
        if (def.admitted && !firstAppearance.contains(def.type)) firstAppearance << def.type;
    }
    EXPECT_EQ(firstAppearance,
              QStringList({"mask", "enhance", "geometry", "exposure", "color", "smooth", "artwork"}));
    EXPECT_EQ(toneMapping, QStringList({"MP_calcPixelTMfattal"}));

    const COperatorCatalogue catalogue = COperatorCatalogue::FromResource();
    for (const SOperatorDefinition& def : catalogue.Definitions())
        EXPECT_NE(def.eType, eOpToneMapping) << def.sKernel.toStdString();
}

TEST(OperatorResource, WorkedExamples)
{
    const COperatorCatalogue catalogue = COperatorCatalogue::FromResource();

    // "Drehung": three sliders on rows 0 to 2, the centre on row 3, blend mode row 4, geometry sets row 5.
    const SOperatorDefinition* rotate = catalogue.Find(QStringLiteral("MP_calcPixelRotate"));
    ASSERT_NE(rotate, nullptr);
    EXPECT_EQ(rotate->sName, QStringLiteral("Drehung"));
    std::vector<int> kinds;
    for (const SParameterElement& e : rotate->parameters) kinds.push_back(int(e.eKind));
    EXPECT_EQ(kinds, std::vector<int>({eSLIDER, eSLIDER, eSLIDER, ePOS, eCOMBO, eGEO}));

    // "Maske - Luminanz": five sliders, then a hidden combo and a hidden geometry.
    const SOperatorDefinition* mask = catalogue.Find(QStringLiteral("MP_calcPixelMaskLuminance"));
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->sName, QStringLiteral("Maske - Luminanz"));
    kinds.clear();
    for (const SParameterElement& e : mask->parameters) kinds.push_back(int(e.eKind));
    EXPECT_EQ(kinds, std::vector<int>({eSLIDER, eSLIDER, eSLIDER, eSLIDER, eSLIDER, eCOMBO, eGEO}));
    EXPECT_FALSE(mask->parameters[5].IsShown());
    EXPECT_FALSE(mask->parameters[6].IsShown());

    // The texture choosers: their ranges name texture slots.
    const struct
    {
        const char* key;
        int min, max;
    } ranges[] = {{"MP_calcPixelAnalogGrain", 900, 917}, {"MP_calcPixelStructureCloth", 4, 10}};
    for (const auto& r : ranges) {
        const SOperatorDefinition* def = catalogue.Find(QString::fromLatin1(r.key));
        ASSERT_NE(def, nullptr) << r.key;
        EXPECT_TRUE(def->parameters[0].HasTextureRange()) << r.key;
        EXPECT_EQ(def->parameters[0].Int(QStringLiteral("min")), r.min) << r.key;
        EXPECT_EQ(def->parameters[0].Int(QStringLiteral("max")), r.max) << r.key;
    }

    // Marking the shipped catalogue's ranges asks the loader for exactly those slots around them; the
    // stone structure (200 to 227) is not offered and asks for none.
    EnsureEngineInitialised();
    std::array<int, MP_MAX_TEXTURES> saved{};
    for (int i = 0; i < MP_MAX_TEXTURES; ++i) {
        saved[size_t(i)] = MP_UI_GetFlagTableEntry(unsigned(i));
        MP_UI_SetFlagTableEntry(unsigned(i), 0);
    }
    catalogue.MarkTextureRanges();
    std::array<int, MP_MAX_TEXTURES> flags{};
    for (int i = 0; i < MP_MAX_TEXTURES; ++i) {
        flags[size_t(i)] = MP_UI_GetFlagTableEntry(unsigned(i));
        MP_UI_SetFlagTableEntry(unsigned(i), saved[size_t(i)]);
    }
    for (int slot = 900; slot <= 917; ++slot) EXPECT_EQ(flags[size_t(slot)], 1) << slot;
    for (int slot = 4; slot <= 10; ++slot) EXPECT_EQ(flags[size_t(slot)], 1) << slot;
    for (int slot : {3, 899, 918, 200, 227}) EXPECT_EQ(flags[size_t(slot)], 0) << slot;
}

// Every operator name of the shipped file, and the description of every offered operator, is in each of the
// three compiled translation files; German, the source language, keeps its texts.
TEST(OperatorResource, NamesAndDescriptionsAreTranslated)
{
    const QDomDocument document = ShippedDocument();
    QStringList names;
    QStringList descriptions;
    for (QDomElement op = document.documentElement().firstChildElement(QStringLiteral("operator")); !op.isNull();
         op = op.nextSiblingElement(QStringLiteral("operator"))) {
        names << op.attribute(QStringLiteral("name"));
        if (IsAdmitted(op)) descriptions << QStringLiteral("tooltip ") + op.attribute(QStringLiteral("kernel"));
    }
    for (const char* language : {"en_GB", "fr_FR", "de_DE"}) {
        SCOPED_TRACE(language);
        QTranslator translator;
        ASSERT_TRUE(translator.load(QCoreApplication::applicationDirPath() +
                                    QStringLiteral("/translations/hdrondrel_%1.qm").arg(QLatin1String(language))));
        for (const QString& text : names + descriptions) {
            const QString translated = translator.translate("PPOperators.xml", text.toUtf8().constData());
            EXPECT_FALSE(translated.isEmpty()) << text.toStdString();
            if (QLatin1String(language) == QLatin1String("de_DE") && !text.startsWith(QLatin1String("tooltip "))) {
                EXPECT_EQ(translated, text);
            }
        }
    }
    QTranslator english;
    ASSERT_TRUE(english.load(QCoreApplication::applicationDirPath() + QStringLiteral("/translations/hdrondrel_en_GB.qm")));
    EXPECT_EQ(english.translate("PPOperators.xml", "Drehung"), QStringLiteral("Rotation"));
    EXPECT_EQ(english.translate("PPOperators.xml", "Maske - Luminanz"), QStringLiteral("Mask - luminance"));
    EXPECT_EQ(english.translate("PPOperators.xml", "tooltip MP_calcPixelRotate"), QStringLiteral("Rotates the picture."));
}

}  // namespace
