// The catalogue-wide guard over the shipped operator definitions: every admitted definition names a kernel
// key the engine can run, and its parameter elements land on the rows the engine reads. Each operator group
// keeps its own detailed test of its entries; this one keeps the whole file honest as groups are added.
//
// The file is read here with its own small reader (not the catalogue's), so a definition the catalogue would
// tame or refuse still shows up as a fault of the file.

#include "dispatch.h"
#include "kernel_traits.h"
#include "pipeline_test_support.h"

#include <QDomDocument>
#include <QFile>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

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
    {QStringLiteral("MP_calcPixelStructureStone"), 7},
};
const std::map<QString, int> kSplineRowExceptions = {
    {QStringLiteral("MP_calcPixelMaskLocalContrast"), 7},
    {QStringLiteral("MP_calcPixelSoftBorderlight"), 6},
};

// Admitted operators whose engine family has not landed yet: the dock offers them and they run as "no
// driver" until then. Each family's issue removes its keys here when its drivers register.
const QSet<QString> kPendingDriverKeys = {
    QStringLiteral("MP_calcPixelChannelSmooth"), QStringLiteral("MP_calcPixelImageSmooth"),
    QStringLiteral("MP_calcPixelGaussSmooth"),   QStringLiteral("MP_calcPixelGaussAura"),
    QStringLiteral("MP_calcPixelVeilingGlare"),  QStringLiteral("MP_calcPixelBalanceChroma"),
    QStringLiteral("MP_calcPixelLocalContour"),  QStringLiteral("MP_calcPixelColorContrast"),
    QStringLiteral("MP_calcPixelColorClouds"),   QStringLiteral("MP_calcPixelDeNoiseBanding"),
    QStringLiteral("MP_calcPixelDeNoiseColor"),  QStringLiteral("MP_calcPixelDeNoiseFlatten"),
    QStringLiteral("MP_calcPixelDeNoiseRecover"), QStringLiteral("MP_calcPixelColorSmooth"),
    QStringLiteral("MP_calcPixelImageBloom"),    QStringLiteral("MP_calcPixelNeonLight"),
    QStringLiteral("MP_calcPixelSharpen"),       QStringLiteral("MP_calcPixelGradientHDSharpen"),
    QStringLiteral("MP_calcPixelGradientSoften"),
};

struct Definition
{
    QString kernel;
    QString type;
    int line = 0;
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

std::vector<Definition> AdmittedDefinitions(const QDomElement& root)
{
    std::vector<Definition> out;
    for (QDomElement op = root.firstChildElement(QStringLiteral("operator")); !op.isNull();
         op = op.nextSiblingElement(QStringLiteral("operator"))) {
        if (!IsAdmitted(op)) continue;
        Definition def;
        def.kernel = op.attribute(QStringLiteral("kernel"));
        def.type = op.attribute(QStringLiteral("type"));
        def.line = op.lineNumber();
        for (const char* tag : kParameterOrder)
            for (QDomElement e = op.firstChildElement(QLatin1String(tag)); !e.isNull();
                 e = e.nextSiblingElement(QLatin1String(tag)))
                def.rows.push_back(QLatin1String(tag));
        out.push_back(std::move(def));
    }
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

// Every fault of the admitted definitions against the engine, one line each ("<key> (line n): what").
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
        else if (kPendingDriverKeys.contains(def.kernel)) {
            if (MP_GetDriver(key.constData())) fault("driver registered: take the key off the pending list");
        } else if (!MP_GetDriver(key.constData())) {
            fault("no driver registered: the entry landed without it");
        }
        if (seen.contains(def.kernel)) fault("admitted twice");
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

std::string Joined(const std::vector<std::string>& lines)
{
    std::string out;
    for (const std::string& line : lines) out += line + "\n";
    return out;
}

TEST(OperatorResource, EveryAdmittedDefinitionFitsTheEngine)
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
    const std::vector<Definition> definitions = AdmittedDefinitions(document.documentElement());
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
        if (!MP_GetDriver(MP_GetKernelKey(i)) && !kPendingDriverKeys.contains(QString::fromLatin1(MP_GetKernelKey(i))))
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
        Definition d = def(key.constData(), "smooth", {});
        const int geometry = MP_getKernelGeometryIdx(key.constData());
        const int spline = MP_getKernelSplineIdx(key.constData());
        for (int i = 0; i < geometry - 1; ++i)
            d.rows.push_back(i == spline ? QStringLiteral("spline") : QStringLiteral("slider"));
        d.rows.push_back(QStringLiteral("combo"));
        d.rows.push_back(QStringLiteral("geometry"));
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
    EXPECT_NE(Joined(FaultsOf({sound, sound})).find("admitted twice"), std::string::npos);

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

}  // namespace
