/*
 * Tests the operator catalogue. XML definition documents go through ParseDefinitionDocument, are
 * admitted into a COperatorCatalogue by AddDefinitions, and are then looked up by kernel key. The
 * tests check the admission rules (visibility, version, dispatchable key, parameter count, finite
 * defaults), first-wins handling of duplicate keys, clamping, parameter row order and the exact
 * lines logged to stdout. Small fixtures are built as text by DocumentText, Op and Keyed and
 * turned into catalogues by CatalogueOf. Later tests read the compiled-in resource and compare it
 * with an independent streaming parse. They also exercise the process-wide catalogue shared by
 * CurrentOperatorCatalogue, InstallOperatorCatalogue and the preset lookup, and put back whatever
 * shared state they change.
 */
#include "operator_definitions.h"

#include "engine_test_support.h"
#include "mp_state.h"
#include "preset_file.h"

#include <QDomDocument>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

// A definition document around the given operator elements, with an internal DOCTYPE like the resource's.
QByteArray DocumentText(const QString& operators)
{
    // The text is encoded as UTF-8 so that non-ASCII attribute values such as "Stärke" reach the
    // parser unchanged.
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<!DOCTYPE operators [\n<!ELEMENT operators (operator*)>\n"
                           "<!ELEMENT operator (slider|position|line|spline|color|combo|geometry)*>\n]>\n"
                           "<operators>\n") +
            operators + QStringLiteral("</operators>\n"))
        .toUtf8();
}

// A parse failure is only an EXPECT, so the test goes on with a catalogue built from whatever the
// document holds. No source path is passed to AddDefinitions, which is why log lines in these
// tests name PPOperators.xml.
COperatorCatalogue CatalogueOf(const QString& operators)
{
    QDomDocument doc;
    EXPECT_TRUE(ParseDefinitionDocument(DocumentText(operators), QStringLiteral("fixture"), doc));
    COperatorCatalogue catalogue;
    catalogue.AddDefinitions(doc);
    return catalogue;
}

// One operator element with the given attributes; body defaults to the combo and geometry every one ends with.
QString Op(const QString& attributes, const QString& body = QStringLiteral("<combo/><geometry/>"))
{
    return QStringLiteral("<operator ") + attributes + QStringLiteral(">") + body + QStringLiteral("</operator>\n");
}

// An admitted definition of the key; typed as enhance unless `more` gives a type or a version.
QString Keyed(const QString& key, const QString& more = QString())
{
    QString attributes = QStringLiteral("visible=\"1\" kernel=\"%1\" %2").arg(key, more);
    // The checks are plain substring tests on `more`. For example, Keyed("K", "name=\"b\"") gives
    // visible="1" kernel="K" name="b" version="0" type="enhance", while a `more` holding
    // type="mask" keeps that type and only gains the version.
    if (!more.contains(QLatin1String("version=")))
        attributes += QStringLiteral(" version=\"0\"");
    if (!more.contains(QLatin1String("type=")))
        attributes += QStringLiteral(" type=\"enhance\"");
    return attributes;
}

} // namespace

// Admission needs visible to be exactly "1" and a version of at most 3. A version that is absent
// or not a number counts as 0, so both of those cases pass.
TEST(OperatorDefinitions, AdmissionByVisibleAndVersion)
{
    struct Case {
        const char* what;
        const char* attributes;
        bool admitted;
    };
    const Case cases[] = {
        {"visible 1, version 0", "visible=\"1\" version=\"0\"", true},
        {"version 3", "visible=\"1\" version=\"3\"", true},
        {"version 4", "visible=\"1\" version=\"4\"", false},
        {"version 14", "visible=\"1\" version=\"14\"", false},
        {"version not a number counts as 0", "visible=\"1\" version=\"abc\"", true},
        {"no version attribute counts as 0", "visible=\"1\"", true},
        {"visible 0", "visible=\"0\" version=\"0\"", false},
        {"no visible attribute", "version=\"0\"", false},
        {"visible other than 1", "visible=\"yes\" version=\"0\"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const COperatorCatalogue catalogue =
            CatalogueOf(Op(QString::fromLatin1(c.attributes) + QStringLiteral(" kernel=\"MP_calcPixelMaskSaturation\" type=\"mask\"")));
        EXPECT_EQ(catalogue.IsKnownKernel(QStringLiteral("MP_calcPixelMaskSaturation")), c.admitted);
        EXPECT_EQ(catalogue.Count(), c.admitted ? 1 : 0);
    }
}

TEST(OperatorDefinitions, FirstDefinitionOfAKeyWinsAcrossDocuments)
{
    QDomDocument first, second;
    // In the first document the version 4 entry is refused and so does not claim
    // MP_calcPixelMaskColor. The "first" entry then takes it, Highlights is added, and the later
    // "second" Color entry is dropped as a duplicate, giving 2 admissions.
    ASSERT_TRUE(ParseDefinitionDocument(
        DocumentText(Op(Keyed("MP_calcPixelMaskColor", "version=\"4\" name=\"hidden\"")) +   // not admitted: no claim
                     Op(Keyed("MP_calcPixelMaskColor", "name=\"first\" type=\"mask\"")) +
                     Op(Keyed("MP_calcPixelMaskHighlights", "name=\"b\"")) +
                     Op(Keyed("MP_calcPixelMaskColor", "name=\"second\" type=\"color\""))),
        QStringLiteral("fixture"), first));
    ASSERT_TRUE(ParseDefinitionDocument(DocumentText(Op(Keyed("MP_calcPixelMaskHighlights", "name=\"addon b\"")) +
                                                     Op(Keyed("MP_calcPixelMaskMidtones", "name=\"addon c\""))),
                                        QStringLiteral("addon"), second));
    COperatorCatalogue catalogue;
    // AddDefinitions returns only the number of definitions newly admitted from that document. The
    // second document adds Midtones, while its Highlights loses to the one already held, giving 1.
    EXPECT_EQ(catalogue.AddDefinitions(first), 2);
    EXPECT_EQ(catalogue.AddDefinitions(second), 1);
    // KernelKeys follows admission order across documents, not alphabetical order.
    EXPECT_EQ(catalogue.KernelKeys(),
              QStringList({QStringLiteral("MP_calcPixelMaskColor"), QStringLiteral("MP_calcPixelMaskHighlights"),
                           QStringLiteral("MP_calcPixelMaskMidtones")}));
    ASSERT_NE(catalogue.Find(QStringLiteral("MP_calcPixelMaskColor")), nullptr);
    EXPECT_EQ(catalogue.Find(QStringLiteral("MP_calcPixelMaskColor"))->sName, QStringLiteral("first"));
    // 7 is the type number of "mask" (see TypeTextsGiveTypeNumbers), so the winning entry's type
    // is kept, not the duplicate's "color".
    EXPECT_EQ(catalogue.Find(QStringLiteral("MP_calcPixelMaskColor"))->eType, 7);
    EXPECT_EQ(catalogue.Find(QStringLiteral("MP_calcPixelMaskHighlights"))->sName, QStringLiteral("b"));
}

// IsKnownKernel needs the exact spelling. FindKernel ignores letter case but returns the
// catalogue's own spelling and never matches a prefix, so "MP_calcPixelTMmean" finds nothing even
// though a longer key starts with it.
TEST(OperatorDefinitions, KeysMatchExactlyFindKernelIgnoresCase)
{
    const COperatorCatalogue catalogue = CatalogueOf(Op(Keyed("MP_calcPixelTMmeandiff")) +
                                                     Op(Keyed("MP_calcPixelLocalContrast")));
    EXPECT_TRUE(catalogue.IsKnownKernel(QStringLiteral("MP_calcPixelLocalContrast")));
    EXPECT_FALSE(catalogue.IsKnownKernel(QStringLiteral("mp_calcpixellocalcontrast")));
    EXPECT_FALSE(catalogue.IsKnownKernel(QStringLiteral("MP_calcPixelLocal")));
    EXPECT_FALSE(catalogue.IsKnownKernel(QString()));
    EXPECT_EQ(catalogue.FindKernel(QStringLiteral("mp_calcpixellocalcontrast")),
              QStringLiteral("MP_calcPixelLocalContrast"));
    EXPECT_EQ(catalogue.FindKernel(QStringLiteral("MP_calcPixelTMmeandiff")), QStringLiteral("MP_calcPixelTMmeandiff"));
    EXPECT_TRUE(catalogue.FindKernel(QStringLiteral("MP_calcPixelTMmean")).isEmpty());
    EXPECT_TRUE(catalogue.FindKernel(QString()).isEmpty());
    EXPECT_TRUE(catalogue.FindKernel(QStringLiteral("MP_calcPixelUnknown")).isEmpty());
}

TEST(OperatorDefinitions, TypeTextsGiveTypeNumbers)
{
    const char* texts[] = {"tonemapping", "enhance", "geometry", "exposure", "color", "smooth", "artwork", "mask"};
    const char* keys[] = {"MP_calcPixelMaskRemove", "MP_calcPixelMaskDetail", "MP_calcPixelMaskNonDetail",
                          "MP_calcPixelMaskLuminance", "MP_calcPixelMaskSaturation", "MP_calcPixelMaskColor",
                          "MP_calcPixelMaskHighlights", "MP_calcPixelMaskMidtones"};
    QString ops;
    // Each type is paired with a distinct key, because a repeated key would be dropped by
    // first-wins and leave fewer than 8 definitions.
    for (int i = 0; i < 8; ++i)
        ops += Op(Keyed(QString::fromLatin1(keys[i]), QStringLiteral("type=\"%1\"").arg(texts[i])));
    const COperatorCatalogue catalogue = CatalogueOf(ops);
    ASSERT_EQ(catalogue.Count(), 8);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(texts[i]);
        // The type number is the text's position in `texts`, running from tonemapping 0 to mask 7.
        EXPECT_EQ(OperatorTypeFromText(QString::fromLatin1(texts[i])), i);
        // Definitions keeps document order, so index i is the definition built from texts[i].
        EXPECT_EQ(catalogue.Definitions()[size_t(i)].eType, i);
    }
    EXPECT_EQ(OperatorTypeFromText(QStringLiteral("Mask")), -1);   // letter case counts
    EXPECT_EQ(OperatorTypeFromText(QString()), -1);
}

TEST(OperatorDefinitions, UnknownTypeIsTypedAsEnhanceWithALogLine)
{
    testing::internal::CaptureStdout();
    const COperatorCatalogue catalogue = CatalogueOf(Op(Keyed("MP_calcPixelMaskShadows", "type=\"sparkle\"")) +
                                                     Op(QStringLiteral("visible=\"1\" version=\"0\" kernel=\"MP_calcPixelMaskChannelR\"")));
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_EQ(catalogue.Count(), 2);
    // An unrecognised type text falls back to type number 1 (enhance). sTypeText keeps the raw
    // text, as the next check shows.
    EXPECT_EQ(catalogue.Definitions()[0].eType, 1);
    EXPECT_EQ(catalogue.Definitions()[0].sTypeText, QStringLiteral("sparkle"));
    // The second definition comes straight from Op, so Keyed's default type is not added.
    EXPECT_EQ(catalogue.Definitions()[1].eType, 1);   // no type attribute: empty text, also unknown
    EXPECT_NE(out.find("MP_calcPixelMaskShadows has unknown type \"sparkle\": typed as enhance\n"), std::string::npos);
    EXPECT_NE(out.find("MP_calcPixelMaskChannelR has unknown type \"\""), std::string::npos);
}

TEST(OperatorDefinitions, FlagsAndPreSmoothing)
{
    // Flags are true only for "1". "00" still reads as the number 0, and the third definition,
    // with no flag attributes at all, gets false flags and a smoothing of 0.
    const COperatorCatalogue catalogue = CatalogueOf(
        Op(Keyed("MP_calcPixelMaskChannelG", "readBWpoint=\"1\" calcBW=\"1\" calcGradation=\"1\" pano=\"1\" precalcSmooth=\"95\"")) +
        Op(Keyed("MP_calcPixelMaskChannelB", "readBWpoint=\"0\" calcBW=\"0\" calcGradation=\"0\" pano=\"0\" precalcSmooth=\"00\"")) +
        Op(Keyed("MP_calcPixelMaskMinMax")));
    struct Case {
        const char* key;
        bool flags;
        int smooth;
    };
    const Case cases[] = {{"MP_calcPixelMaskChannelG", true, 95}, {"MP_calcPixelMaskChannelB", false, 0}, {"MP_calcPixelMaskMinMax", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const SOperatorDefinition* def = catalogue.Find(QString::fromLatin1(c.key));
        ASSERT_NE(def, nullptr);
        EXPECT_EQ(def->bReadBWPoint, c.flags);
        EXPECT_EQ(def->bCalcBW, c.flags);
        EXPECT_EQ(def->bCalcGradation, c.flags);
        EXPECT_EQ(def->bPano, c.flags);
        EXPECT_EQ(def->iprecalcSmooth, c.smooth);
    }
}

TEST(OperatorDefinitions, HeaderRecordCarriesEveryHeaderField)
{
    const COperatorCatalogue catalogue = CatalogueOf(Op(
        Keyed("MP_calcPixelRotate", "name=\"Drehung\" type=\"geometry\" readBWpoint=\"1\" calcBW=\"0\" "
                                    "calcGradation=\"1\" pano=\"1\" precalcSmooth=\"95\""),
        QStringLiteral("<slider name=\"a\"/><slider name=\"b\"/><combo/><geometry/>")));
    ASSERT_EQ(catalogue.Count(), 1);
    // HeaderRecord copies the header fields into an SPPOperator. bActive comes out true although
    // the definition has no such attribute.
    const SPPOperator op = catalogue.Definitions()[0].HeaderRecord();
    EXPECT_EQ(op.sKernel, QStringLiteral("MP_calcPixelRotate"));
    // The hash uses seed 0, so it does not depend on Qt's per-process hash seed and is the same in
    // every run.
    EXPECT_EQ(op.uiKernelHash, quint32(qHash(QStringLiteral("MP_calcPixelRotate"), 0)));
    EXPECT_EQ(op.sName, QStringLiteral("Drehung"));
    EXPECT_EQ(op.eType, 2);
    EXPECT_TRUE(op.bActive);
    EXPECT_EQ(op.iprecalcSmooth, 95);
    EXPECT_TRUE(op.bReadBWPoint);
    EXPECT_FALSE(op.bCalcBW);
    EXPECT_TRUE(op.bCalcGradation);
    EXPECT_TRUE(op.bPano);
    EXPECT_EQ(op.ParameterCount(), 0);   // a catalogue record is header only
}

TEST(OperatorDefinitions, ParametersStandKindByKindInDocumentOrder)
{
    struct Case {
        const char* what;
        const char* body;
        std::vector<int> kinds;
        std::vector<const char*> names;   // the name attribute per row ("" for none)
    };
    const Case cases[] = {
        {"interleaved elements",
         "<combo/><slider name=\"s1\"/><color name=\"c\"/><slider name=\"s2\"/><spline name=\"sp\"/>"
         "<geometry/><position name=\"p\"/><line name=\"l\"/>",
         {0, 0, 1, 4, 2, 3, 5, 6},
         {"s1", "s2", "p", "l", "sp", "c", "", ""}},
        {"three sliders, a position, combo, geometry",
         "<position name=\"Mitte\"/><slider name=\"a\"/><combo/><slider name=\"b\"/><geometry/><slider name=\"c\"/>",
         {0, 0, 0, 1, 5, 6},
         {"a", "b", "c", "Mitte", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Key and header stay fixed while only the body varies. An element with no name attribute
        // yields empty text, matching the "" entries.
        const COperatorCatalogue catalogue = CatalogueOf(Op(Keyed("MP_calcPixelMaskGradation"), QString::fromLatin1(c.body)));
        ASSERT_EQ(catalogue.Count(), 1);
        const std::vector<SParameterElement>& params = catalogue.Definitions()[0].parameters;
        ASSERT_EQ(params.size(), c.kinds.size());
        for (size_t i = 0; i < params.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(int(params[i].eKind), c.kinds[i]);
            EXPECT_EQ(params[i].Text(QStringLiteral("name")), QString::fromLatin1(c.names[i]));
        }
    }
}

TEST(OperatorDefinitions, ElementAttributesAsRead)
{
    const COperatorCatalogue catalogue = CatalogueOf(Op(
        Keyed("MP_calcPixelMaskGradation"),
        QStringLiteral("<slider visible=\"1\" version=\"0\" name=\"Stärke\" tooltip=\"tip\" isradius=\"1\" style=\" \" "
                       "low=\"schwach\" high=\"stark\" unit=\"%\" min=\"-100\" max=\"100\" default=\"0.25\" "
                       "grating=\"90\" hastexture=\"1\"/>"
                       "<slider visible=\"0\" version=\"0\" name=\"versteckt\" min=\"x\" default=\"abc\"/>"
                       "<slider visible=\"1\" version=\"4\" name=\"neu\"/>"
                       "<position type=\"3\" x=\"0.25\" y=\"0.75\"/>"
                       "<line x1=\"0.1\" y1=\"0.2\" x2=\"0.3\" y2=\"0.4\"/>"
                       "<spline category=\"1\" default=\"4\" color=\"5\"/><spline category=\"0\" default=\"2\"/>"
                       "<spline color=\"blue\"/>"
                       "<color r=\"0.5\" g=\"0.25\" b=\"1\"/><combo visible=\"0\"/><geometry/>")));
    ASSERT_EQ(catalogue.Count(), 1);
    const std::vector<SParameterElement>& p = catalogue.Definitions()[0].parameters;
    // There are 11 rows because every element gets one, including the hidden slider, the slider
    // with version 4 and the hidden combo.
    ASSERT_EQ(p.size(), 11u);
    const SParameterElement& slider = p[0];
    EXPECT_EQ(slider.Text(QStringLiteral("name")), QStringLiteral("Stärke"));
    EXPECT_EQ(slider.Text(QStringLiteral("tooltip")), QStringLiteral("tip"));
    EXPECT_EQ(slider.Text(QStringLiteral("isradius")), QStringLiteral("1"));
    // Text returns the attribute exactly as written, so a style of a single space is not trimmed
    // to empty.
    EXPECT_EQ(slider.Text(QStringLiteral("style")), QStringLiteral(" "));
    EXPECT_EQ(slider.Text(QStringLiteral("low")), QStringLiteral("schwach"));
    EXPECT_EQ(slider.Text(QStringLiteral("high")), QStringLiteral("stark"));
    EXPECT_EQ(slider.Text(QStringLiteral("unit")), QStringLiteral("%"));
    EXPECT_EQ(slider.Int(QStringLiteral("min")), -100);
    EXPECT_EQ(slider.Int(QStringLiteral("max")), 100);
    EXPECT_EQ(slider.Number(QStringLiteral("default")), 0.25f);
    EXPECT_EQ(slider.Int(QStringLiteral("grating")), 90);
    // HasTextureRange is true here because of hastexture="1". The next slider has no such
    // attribute and reports false.
    EXPECT_TRUE(slider.HasTextureRange());
    EXPECT_TRUE(slider.IsShown());
    // Hidden elements keep their rows; unreadable numbers read as 0, missing attributes as empty text.
    EXPECT_FALSE(p[1].IsShown());
    EXPECT_EQ(p[1].Text(QStringLiteral("name")), QStringLiteral("versteckt"));
    EXPECT_EQ(p[1].Int(QStringLiteral("min")), 0);
    EXPECT_EQ(p[1].Number(QStringLiteral("default")), 0.0f);
    EXPECT_TRUE(p[1].Text(QStringLiteral("unit")).isEmpty());
    EXPECT_FALSE(p[1].HasTextureRange());
    EXPECT_FALSE(p[2].IsShown());   // version above 3
    EXPECT_EQ(p[2].Text(QStringLiteral("name")), QStringLiteral("neu"));
    EXPECT_EQ(p[3].eKind, ePOS);
    EXPECT_EQ(p[3].Int(QStringLiteral("type")), 3);
    EXPECT_EQ(p[3].Number(QStringLiteral("x")), 0.25f);
    EXPECT_EQ(p[3].Number(QStringLiteral("y")), 0.75f);
    EXPECT_EQ(p[4].eKind, eLINE);
    EXPECT_EQ(p[4].Number(QStringLiteral("x1")), 0.1f);
    EXPECT_EQ(p[4].Number(QStringLiteral("y2")), 0.4f);
    EXPECT_EQ(p[5].eKind, eSPLINE);
    EXPECT_EQ(p[5].Int(QStringLiteral("category")), 1);
    EXPECT_EQ(p[5].Int(QStringLiteral("default")), 4);
    EXPECT_EQ(p[5].Int(QStringLiteral("color")), 5);
    EXPECT_EQ(p[6].Int(QStringLiteral("color")), 0);   // missing
    EXPECT_EQ(p[7].Int(QStringLiteral("color")), 0);   // not a number
    EXPECT_EQ(p[8].eKind, eCOLOR);
    EXPECT_EQ(p[8].Number(QStringLiteral("r")), 0.5f);
    EXPECT_EQ(p[8].Number(QStringLiteral("g")), 0.25f);
    EXPECT_EQ(p[8].Number(QStringLiteral("b")), 1.0f);
    EXPECT_EQ(p[9].eKind, eCOMBO);
    EXPECT_FALSE(p[9].IsShown());
    EXPECT_EQ(p[10].eKind, eGEO);
}

TEST(OperatorDefinitions, DefinitionsThatWouldOverrunAreRefused)
{
    QString eleven, twelve;
    // Nine sliders plus the combo and geometry every definition carries make 11 rows, the most
    // allowed. `twelve` adds a position, and that definition is refused with a count of 12.
    for (int i = 0; i < 9; ++i)
        eleven += QStringLiteral("<slider/>");
    twelve = eleven + QStringLiteral("<position/>");
    testing::internal::CaptureStdout();
    const COperatorCatalogue catalogue =
        CatalogueOf(Op(Keyed(""), QStringLiteral("<combo/><geometry/>")) +
                    Op(QStringLiteral("visible=\"1\" version=\"0\" name=\"ohne\"")) +
                    Op(Keyed("MP_calcPixelColorFilter"), eleven + QStringLiteral("<combo/><geometry/>")) +
                    Op(Keyed("MP_calcPixelColorIntensity"), twelve + QStringLiteral("<combo/><geometry/>")) +
                    Op(Keyed("MP_calcPixelColorIntensity")));   // the key is still free for a sound definition
    const std::string out = testing::internal::GetCapturedStdout();
    // Neither keyless definition is admitted, whether the kernel attribute is empty or missing.
    // The message quotes the name attribute, or "" when there is none.
    EXPECT_EQ(catalogue.KernelKeys(),
              QStringList({QStringLiteral("MP_calcPixelColorFilter"), QStringLiteral("MP_calcPixelColorIntensity")}));
    EXPECT_EQ(catalogue.Find(QStringLiteral("MP_calcPixelColorFilter"))->parameters.size(), 11u);
    EXPECT_EQ(catalogue.Find(QStringLiteral("MP_calcPixelColorIntensity"))->parameters.size(), 2u);
    // The empty string never becomes a key, even though an element with kernel="" was offered.
    EXPECT_FALSE(catalogue.IsKnownKernel(QString()));
    EXPECT_NE(out.find("Operator definition \"\" has no kernel key: not admitted\n"), std::string::npos);
    EXPECT_NE(out.find("Operator definition \"ohne\" has no kernel key: not admitted\n"), std::string::npos);
    EXPECT_NE(out.find("Operator definition MP_calcPixelColorIntensity has 12 parameters, more than 11: not admitted\n"),
              std::string::npos);
}

TEST(OperatorDefinitions, KeysOutsideTheDispatchTableAreRefused)
{
    const struct { const char* key; bool admitted; } cases[] = {
        {"MP_calcPixelMask", false},            // a family prefix would run every mask operator
        {"MP_calcPixelNotAnOperator", false},
        {"mp_calcpixelrotate", false},          // the dispatcher matches letter case exactly
        {"MP_calcPixelRotate ", false},
        {"MP_calcPixelRotate", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        QDomDocument doc;
        ASSERT_TRUE(ParseDefinitionDocument(DocumentText(Op(Keyed(QString::fromLatin1(c.key)))), QStringLiteral("f"), doc));
        COperatorCatalogue catalogue;
        testing::internal::CaptureStdout();
        // The path passed as the second argument appears in the log line, as in "in
        // /addons/extra.xml".
        EXPECT_EQ(catalogue.AddDefinitions(doc, QStringLiteral("/addons/extra.xml")), c.admitted ? 1 : 0);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(catalogue.IsKnownKernel(QString::fromLatin1(c.key)), c.admitted);
        const std::string line = std::string("Operator definition ") + c.key +
                                 " in /addons/extra.xml is not an operator key: not admitted\n";
        // The refusal line must appear exactly when the key is refused. A family prefix, a wrong
        // letter case or a trailing space each count as unknown keys.
        EXPECT_EQ(out.find(line) != std::string::npos, !c.admitted) << out;
    }
}

TEST(OperatorDefinitions, DefaultsThatAreNoFiniteNumbersAreRefused)
{
    struct Case { const char* what; const char* body; const char* line; };
    const Case cases[] = {
        {"slider inf", "<slider name=\"S\" default=\"inf\"/>", "slider \"S\": default=\"inf\""},
        {"position nan", "<position name=\"P\" x=\"0.5\" y=\"nan\"/>", "position \"P\": y=\"nan\""},
        {"line -inf", "<line name=\"L\" x1=\"-inf\"/>", "line \"L\": x1=\"-inf\""},
        {"colour nan", "<color name=\"C\" r=\"0.1\" g=\" nan \" b=\"0.3\"/>", "color \"C\": g=\" nan \""},
        {"spline inf", "<spline name=\"K\" category=\"0\" default=\"inf\"/>", "spline \"K\": default=\"inf\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDomDocument doc;
        // A second, sound definition follows the bad one, so the test shows that refusal removes
        // only the offending definition and AddDefinitions still returns 1.
        ASSERT_TRUE(ParseDefinitionDocument(
            DocumentText(Op(Keyed("MP_calcPixelRotate"), QString::fromUtf8(c.body) + "<combo/><geometry/>") +
                         Op(Keyed("MP_calcPixelColorFilter"))),
            QStringLiteral("f"), doc));
        COperatorCatalogue catalogue;
        testing::internal::CaptureStdout();
        EXPECT_EQ(catalogue.AddDefinitions(doc, QStringLiteral("/addons/extra.xml")), 1);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_FALSE(catalogue.IsKnownKernel(QStringLiteral("MP_calcPixelRotate")));
        EXPECT_TRUE(catalogue.IsKnownKernel(QStringLiteral("MP_calcPixelColorFilter")));   // the others stay
        const std::string line = std::string("ERROR in /addons/extra.xml: operator definition MP_calcPixelRotate, ") +
                                 c.line + " is not a finite number: not admitted\n";
        // The message quotes the raw attribute, spaces included (g=" nan "), so the check is not
        // defeated by surrounding whitespace.
        EXPECT_NE(out.find(line), std::string::npos) << out;
    }
}

TEST(OperatorDefinitions, RelativeDefaultsOutsideTheRangeAreClamped)
{
    testing::internal::CaptureStdout();
    const COperatorCatalogue catalogue = CatalogueOf(Op(
        Keyed("MP_calcPixelRotate"),
        QStringLiteral("<slider name=\"S\" default=\"1.5\"/><slider name=\"T\" default=\"1e30\"/>"
                       "<position x=\"-0.25\" y=\"0.75\"/><line x1=\"0.1\" y1=\"3\" x2=\"-2\" y2=\"1\"/>"
                       "<color r=\"7\" g=\"0.5\" b=\"-0.001\"/><spline category=\"0\" default=\"12\"/>"
                       "<combo/><geometry/>")));
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_EQ(catalogue.Count(), 1);
    const std::vector<SParameterElement>& p = catalogue.Definitions()[0].parameters;
    ASSERT_EQ(p.size(), 8u);
    struct Expect { size_t element; const char* name; float value; };
    // The expected values trace the clamping: slider 1.5 and 1e30 become 1, position x -0.25
    // becomes 0, line y1 3 becomes 1, x2 -2 becomes 0, color r 7 becomes 1 and b -0.001 becomes 0.
    // Values already in 0..1, such as y 0.75 and g 0.5, are unchanged.
    const Expect expected[] = {
        {0, "default", 1.0f}, {1, "default", 1.0f}, {2, "x", 0.0f}, {2, "y", 0.75f}, {3, "x1", 0.1f},
        {3, "y1", 1.0f}, {3, "x2", 0.0f}, {3, "y2", 1.0f}, {5, "r", 1.0f}, {5, "g", 0.5f}, {5, "b", 0.0f},
    };
    for (const Expect& e : expected)
        EXPECT_EQ(p[e.element].Number(QString::fromLatin1(e.name)), e.value) << e.element << " " << e.name;
    EXPECT_EQ(p[4].Int(QStringLiteral("default")), 12);   // a preset number, not a relative value
    // The line names PPOperators.xml because CatalogueOf passes no source path. It shows the raw
    // value and the clamped bound.
    EXPECT_NE(out.find("Operator definition MP_calcPixelRotate in PPOperators.xml: slider \"S\" default=1.5 outside "
                       "0..1: clamped to 1\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("color \"\" b=-0.001 outside 0..1: clamped to 0\n"), std::string::npos) << out;
}

TEST(OperatorDefinitions, ParseErrorIsLoggedAndGivesAnEmptyCatalogue)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("broken.xml"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The operator element is never closed before </operators>, so the parse fails on the
        // third line of this text.
        f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<operators>\n"
                "<operator visible=\"1\" version=\"0\" kernel=\"MP_calcPixelMaskColor\"><combo/></operators>\n");
    }
    testing::internal::CaptureStdout();
    const COperatorCatalogue catalogue = COperatorCatalogue::FromResource(path);
    const QString out = QString::fromStdString(testing::internal::GetCapturedStdout());
    EXPECT_EQ(catalogue.Count(), 0);
    EXPECT_FALSE(catalogue.IsKnownKernel(QStringLiteral("MP_calcPixelMaskColor")));
    // FromResource labels the error with PPOperators.xml even though it was handed a temporary
    // file path. The column is left open because it depends on the parser.
    const QRegularExpression line(QStringLiteral("^ERROR in PPOperators\\.xml: (.+) at line 3 column (\\d+)\n$"));
    EXPECT_TRUE(line.match(out).hasMatch()) << out.toStdString();

    // The same through the parser directly: the message is the parser's, and the document comes back empty.
    QDomDocument doc;
    QString message;
    int errorLine = 0, errorColumn = 0;
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    // A plain QDomDocument parse supplies the reference message, line and column, which
    // ParseDefinitionDocument must repeat word for word under its own source label.
    EXPECT_FALSE(QDomDocument().setContent(text, &message, &errorLine, &errorColumn));
    testing::internal::CaptureStdout();
    EXPECT_FALSE(ParseDefinitionDocument(text, QStringLiteral("Addons/xml/x.xml"), doc));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              QStringLiteral("ERROR in Addons/xml/x.xml: %1 at line %2 column %3\n")
                  .arg(message)
                  .arg(errorLine)
                  .arg(errorColumn)
                  .toStdString());
    // On failure the output document has no root element, so a caller that ignored the return
    // value would admit nothing.
    EXPECT_TRUE(doc.documentElement().isNull());
}

TEST(OperatorDefinitions, MissingFileGivesAnEmptyCatalogue)
{
    testing::internal::CaptureStdout();
    const COperatorCatalogue catalogue = COperatorCatalogue::FromResource(QStringLiteral("/nonexistent/ops.xml"));
    // A file that cannot be opened logs nothing, unlike a file that fails to parse.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(catalogue.Count(), 0);
}

TEST(OperatorDefinitions, TextureRangesMarkTheFlagTable)
{
    EnsureEngineInitialised();
    // The flag table is engine-wide state, so it is saved first and restored below so that other
    // tests see it unchanged.
    std::array<int, MP_MAX_TEXTURES> saved{};
    for (int i = 0; i < MP_MAX_TEXTURES; ++i)
        saved[size_t(i)] = MP_UI_GetFlagTableEntry(unsigned(i));
    for (int i = 0; i < MP_MAX_TEXTURES; ++i)
        MP_UI_SetFlagTableEntry(unsigned(i), 0);

    const COperatorCatalogue catalogue = CatalogueOf(
        Op(Keyed("MP_calcPixelColorVibrance"),
           QStringLiteral("<slider name=\"Typ\" min=\"900\" max=\"917\" hastexture=\"1\"/>"
                          "<slider name=\"plain\" min=\"100\" max=\"110\"/>"
                          "<slider name=\"off\" min=\"120\" max=\"130\" hastexture=\"0\"/><combo/><geometry/>")) +
        Op(Keyed("MP_calcPixelColorMix"),
           QStringLiteral("<slider min=\"1020\" max=\"2000\" hastexture=\"1\"/>"
                          "<slider min=\"50\" max=\"40\" hastexture=\"1\"/><combo/><geometry/>")) +
        Op(Keyed("MP_calcPixelColorTint", "version=\"14\""),   // not admitted: marks nothing
           QStringLiteral("<slider min=\"300\" max=\"310\" hastexture=\"1\"/><combo/><geometry/>")));
    // MarkTextureRanges is called on a const catalogue, yet it writes into the engine's flag
    // table.
    catalogue.MarkTextureRanges();

    std::array<int, MP_MAX_TEXTURES> flags{};
    for (int i = 0; i < MP_MAX_TEXTURES; ++i)
        flags[size_t(i)] = MP_UI_GetFlagTableEntry(unsigned(i));
    // The table is restored before any expectation runs, so a failing check cannot leave marks
    // behind for later tests.
    for (int i = 0; i < MP_MAX_TEXTURES; ++i)
        MP_UI_SetFlagTableEntry(unsigned(i), saved[size_t(i)]);

    for (int i = 0; i < MP_MAX_TEXTURES; ++i) {
        // Only ranges with hastexture="1" from admitted definitions mark slots. 900..917 is marked
        // inclusive at both ends, and 1020..2000 marks every slot from 1020 to the end of the
        // table. The reversed range 50..40, the slider without hastexture, the one with
        // hastexture="0" and the refused version 14 definition mark nothing.
        const bool expected = (i >= 900 && i <= 917) || i >= 1020;
        EXPECT_EQ(flags[size_t(i)], expected ? 1 : 0) << "slot " << i;
    }
}

// Read during this file's dynamic initialisation, before main: the table must already hold its colours.
static const QRgb g_MaskColourBeforeMain = OperatorTypeColours[eOpMask].rgba();

TEST(OperatorDefinitions, TypeColoursHaveAlpha28)
{
    // The value captured before main must already be the finished colour. It would differ if the
    // table were still zero when this file's statics ran.
    EXPECT_EQ(g_MaskColourBeforeMain, qRgba(128, 128, 128, 28));

    // One row per table index gives the expected red, green and blue. Every entry shares an alpha
    // of 28.
    const int rgb[kOperatorTypeColourCount][3] = {{255, 127, 57}, {248, 255, 57}, {118, 255, 57},
                                                  {57, 255, 211}, {57, 99, 255},  {187, 57, 255},
                                                  {255, 57, 178}, {128, 128, 128}, {128, 128, 128}};
    for (int i = 0; i < kOperatorTypeColourCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(OperatorTypeColours[i].red(), rgb[i][0]);
        EXPECT_EQ(OperatorTypeColours[i].green(), rgb[i][1]);
        EXPECT_EQ(OperatorTypeColours[i].blue(), rgb[i][2]);
        EXPECT_EQ(OperatorTypeColours[i].alpha(), 28);
    }
}

// What the compiled-in resource admits, found with a streaming parser independent of the reader.
struct ResourceOracle {
    QStringList admittedKeys;   // first admitted definition per key, in document order
    // Counts every admitted element, repeated keys included, whereas admittedKeys holds each key
    // only once.
    int admittedDefinitions = 0;
};

// Applies only the visibility and version rule, with no checks on key, parameter count, finite
// defaults or clamping. This keeps it independent of the code under test.
static ResourceOracle ReadResourceIndependently()
{
    ResourceOracle oracle;
    QFile file(QStringLiteral(":/operators/PPOperators.xml"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("operator"))
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        bool ok = false;
        // A version that is missing or not a number counts as 0, the same as in
        // AdmissionByVisibleAndVersion.
        int version = a.value(QLatin1String("version")).toInt(&ok);
        if (!ok)
            version = 0;
        if (a.value(QLatin1String("visible")) != QLatin1String("1") || version > 3)
            continue;
        ++oracle.admittedDefinitions;
        const QString key = a.value(QLatin1String("kernel")).toString();
        // Later admitted definitions of a key already listed are skipped, matching first-wins.
        if (!oracle.admittedKeys.contains(key))
            oracle.admittedKeys.append(key);
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return oracle;
}

TEST(OperatorCatalogue, CompiledInResourceAdmitsItsVisibleDefinitions)
{
    testing::internal::CaptureStdout();
    const COperatorCatalogue catalogue = COperatorCatalogue::FromResource();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "");   // parses, and no definition needed taming
    const ResourceOracle oracle = ReadResourceIndependently();
    ASSERT_GT(oracle.admittedKeys.size(), 0);
    // The oracle skips the reader's other checks, so equal key lists also show that no visible
    // definition in the resource is refused for its key, its parameter count or a non-finite
    // default.
    EXPECT_EQ(catalogue.KernelKeys(), oracle.admittedKeys);
    EXPECT_EQ(catalogue.Count(), oracle.admittedKeys.size());

    // Every admitted key hashes apart from the others, with the hash every run gives.
    QSet<quint32> hashes;
    for (const SOperatorDefinition& def : catalogue.Definitions()) {
        EXPECT_EQ(def.uiKernelHash, quint32(qHash(def.sKernel, 0))) << def.sKernel.toStdString();
        hashes.insert(def.uiKernelHash);
    }
    // A set the same size as the catalogue means no two admitted keys share a hash.
    EXPECT_EQ(hashes.size(), catalogue.Count());
}

// The resource's MP_calcPixelMaskLuminance has five sliders followed by a combo and a geometry, so
// its rows are kinds 0 to 0, then 5 and 6.
TEST(OperatorCatalogue, MaskLuminanceHasSevenParameters)
{
    const COperatorCatalogue catalogue = COperatorCatalogue::FromResource();
    const SOperatorDefinition* def = catalogue.Find(QStringLiteral("MP_calcPixelMaskLuminance"));
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->sName, QStringLiteral("Maske - Luminanz"));
    EXPECT_EQ(def->eType, 7);
    ASSERT_EQ(def->parameters.size(), 7u);
    const int kinds[7] = {0, 0, 0, 0, 0, 5, 6};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(int(def->parameters[size_t(i)].eKind), kinds[i]) << "row " << i;
    // Hiding an element does not drop its row, so row indexes stay stable whether or not a
    // parameter is shown.
    EXPECT_FALSE(def->parameters[2].IsShown());   // "Luminanz addieren" is hidden and keeps row 2
    EXPECT_EQ(def->parameters[2].Text(QStringLiteral("name")), QStringLiteral("Luminanz addieren"));
    EXPECT_EQ(def->parameters[2].Int(QStringLiteral("min")), -100);
}

TEST(OperatorCatalogue, ProcessWideCatalogueCanBeReplaced)
{
    // The first call builds the catalogue from the compiled-in resource. The equality check two
    // lines down shows later calls return that same object.
    const std::shared_ptr<const COperatorCatalogue> compiledIn = CurrentOperatorCatalogue();
    ASSERT_TRUE(compiledIn);
    EXPECT_TRUE(compiledIn->IsKnownKernel(QStringLiteral("MP_calcPixelMaskLuminance")));
    EXPECT_EQ(CurrentOperatorCatalogue(), compiledIn);   // read once

    // Installing a catalogue replaces the compiled-in one outright rather than merging with it, so
    // MaskLuminance is no longer known.
    InstallOperatorCatalogue(std::make_shared<const COperatorCatalogue>(CatalogueOf(Op(Keyed("MP_calcPixelMaskColor")))));
    EXPECT_TRUE(CurrentOperatorCatalogue()->IsKnownKernel(QStringLiteral("MP_calcPixelMaskColor")));
    EXPECT_FALSE(CurrentOperatorCatalogue()->IsKnownKernel(QStringLiteral("MP_calcPixelMaskLuminance")));

    InstallOperatorCatalogue(nullptr);   // back to the compiled-in resource
    EXPECT_EQ(CurrentOperatorCatalogue()->KernelKeys(), compiledIn->KernelKeys());
}

TEST(OperatorCatalogue, PresetReadingAsksTheProcessWideCatalogue)
{
    // Connects PP_CatalogueKernelKey to the process-wide catalogue, so the answers below change
    // with each InstallOperatorCatalogue.
    InstallOperatorCatalogueLookup();
    InstallOperatorCatalogue(std::make_shared<const COperatorCatalogue>(
        CatalogueOf(Op(Keyed("MP_calcPixelTMmeandiff")) + Op(Keyed("MP_calcPixelLocalContrast")))));
    // The lookup ignores letter case in the same way as FindKernel and returns the catalogue's
    // spelling. An unknown key or a prefix gives empty text.
    EXPECT_EQ(PP_CatalogueKernelKey(QStringLiteral("mp_calcpixellocalcontrast")),
              QStringLiteral("MP_calcPixelLocalContrast"));
    EXPECT_EQ(PP_CatalogueKernelKey(QStringLiteral("MP_calcPixelTMmeandiff")), QStringLiteral("MP_calcPixelTMmeandiff"));
    EXPECT_TRUE(PP_CatalogueKernelKey(QStringLiteral("MP_calcPixelTMmean")).isEmpty());
    EXPECT_TRUE(PP_CatalogueKernelKey(QString()).isEmpty());
    InstallOperatorCatalogue(nullptr);
    EXPECT_EQ(PP_CatalogueKernelKey(QStringLiteral("MP_calcPixelMaskLuminance")),
              QStringLiteral("MP_calcPixelMaskLuminance"));   // the compiled-in catalogue again
    // This holds whether or not the compiled-in resource lists MP_calcPixelTMmeandiff. The lookup
    // just has to agree with the catalogue now installed.
    EXPECT_TRUE(PP_CatalogueKernelKey(QStringLiteral("MP_calcPixelTMmeandiff")).isEmpty() ==
                !CurrentOperatorCatalogue()->IsKnownKernel(QStringLiteral("MP_calcPixelTMmeandiff")));
    PP_SetKernelCatalogue({});
}
