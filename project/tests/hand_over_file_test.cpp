// The hand-over file reader: values, image elements, entities and broken files.
#include "hand_over_file.h"

#include "test_doubles.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// As the plug-in writes it: XML declaration, CRLF line ends, everything inside "General".
QString File(const QString& body)
{
    // Elements are wrapped in the declaration and one General root, so every case parses as a
    // whole document.
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<General>\r\n") + body +
                   QStringLiteral("</General>\r\n");
    return text;
}

QString Element(const QString& name, const QString& value)
{
    // For example, Element("ImportPath", "/i") gives "  <ImportPath>/i</ImportPath>\r\n".
    return QStringLiteral("  <%1>%2</%1>\r\n").arg(name, value);
}

} // namespace

TEST(HandOverFile, ReadsTheValuesThePluginWrites)
{
    const SHandOverFile file = CHandOverFile::Parse(File(
        Element("SourceApplication", "Photoshop") + Element("PluginType", "FILTER") + Element("ImageCount", "1") +
        Element("ImportPath", "/tmp/exch") + Element("SourcePath", "NA") +
        QStringLiteral("  <ImageList>\r\n") + Element("Image0000", "Tessaro_6_professional.ppm") +
        QStringLiteral("  </ImageList>\r\n") + Element("ExportPath", "/tmp/exch") +
        Element("ExportImage", "Tessaro_6_professional_Processed.ppm")));
    EXPECT_EQ(file.sourceApplication, "Photoshop");
    EXPECT_EQ(file.pluginType, "FILTER");
    EXPECT_EQ(file.imageCount, 1);
    EXPECT_EQ(file.importPath, "/tmp/exch");
    // The value "NA" for SourcePath reads back as an empty path.
    EXPECT_EQ(file.sourcePath, "");
    EXPECT_EQ(file.exportPath, "/tmp/exch");
    EXPECT_EQ(file.exportImage, "Tessaro_6_professional_Processed.ppm");
    // Image names are joined to ImportPath, so the list holds full paths.
    EXPECT_EQ(file.images, QStringList{"/tmp/exch/Tessaro_6_professional.ppm"});
    EXPECT_FALSE(file.invalidToken);
}

TEST(HandOverFile, ValueRules)
{
    // Each case gives the body and the expected source path, export path and image list; the other
    // fields are not checked here.
    struct Case
    {
        const char* what;
        QString body;
        QString sourcePath;
        QString exportPath;
        QStringList images;
    };
    const QString import = Element("ImportPath", "/i");
    const Case cases[] = {
        {"a source folder gets its slash", Element("SourcePath", "D:/Pictures"), "D:/Pictures/", "", {}},
        {"the count must come first: only image 0 is taken before it",
         import + Element("Image0000", "a.ppm") + Element("Image0001", "b.ppm") + Element("ImageCount", "2"), "", "",
         {"/i/a.ppm"}},
        {"a count that is no number takes no image",
         import + Element("ImageCount", "abc") + Element("Image0000", "a.ppm"), "", "", {}},
        {"images below the count only",
         import + Element("ImageCount", "2") + Element("Image0000", "a.ppm") + Element("Image0001", "b.ppm") +
             Element("Image0002", "c.ppm"),
         "", "", {"/i/a.ppm", "/i/b.ppm"}},
        {"XML entities are decoded", import + Element("Image0000", "a&amp;b.ppm"), "", "", {"/i/a&b.ppm"}},
        {"two blanks inside a name stay, the outer whitespace goes",
         import + Element("Image0000", "\r\n   a  b.ppm \t"), "", "", {"/i/a  b.ppm"}},
        {"elements are found in any nesting",
         QStringLiteral("<x><y>") + import + QStringLiteral("<z>") + Element("Image0000", "deep.ppm") +
             QStringLiteral("</z></y></x>"),
         "", "", {"/i/deep.ppm"}},
        {"a later value replaces an earlier one", Element("ExportPath", "/first") + Element("ExportPath", "/second"), "",
         "/second", {}},
        {"names that only look like image elements are not images",
         import + Element("ImageCount", "20") + Element("Image12", "a.ppm") + Element("Image00012", "b.ppm") +
             Element("image0000", "c.ppm") + Element("Image0012", "d.ppm"),
         "", "", {"/i/d.ppm"}},
    };
    // All cases must parse without an invalid token; only the three listed fields are compared.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SHandOverFile file = CHandOverFile::Parse(File(c.body));
        EXPECT_EQ(file.sourcePath, c.sourcePath);
        EXPECT_EQ(file.exportPath, c.exportPath);
        EXPECT_EQ(file.images, c.images);
        EXPECT_FALSE(file.invalidToken);
    }
}

// The count 2147483647 is INT_MAX; it is still stored, and only the image element that is actually
// present is taken.
TEST(HandOverFile, AHugeCountIsReadWithoutTryingEveryNumber)
{
    // The count comes from the file; a reader that compares each element with every image name below it
    // would not finish this in a test's lifetime.
    const SHandOverFile file = CHandOverFile::Parse(File(Element("ImageCount", "2147483647") + Element("ImportPath", "/i") +
                                                         Element("Image0000", "a.ppm") + Element("Other", "x")));
    EXPECT_EQ(file.imageCount, 2147483647);
    EXPECT_EQ(file.images, QStringList{"/i/a.ppm"});
}

// Each broken piece sits between good elements, to show where reading stops.
TEST(HandOverFile, BrokenMarkupStopsTheReaderAndKeepsWhatWasRead)
{
    struct Case
    {
        const char* what;
        QString broken;
    };
    const Case cases[] = {
        {"malformed markup", QStringLiteral("  <ExportPath>/e</Wrong>\r\n")},
        {"an entity XML does not define", Element("ExportPath", "/e&nbsp;x")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StdoutCapture out;
        const SHandOverFile file = CHandOverFile::Parse(
            File(Element("ImportPath", "/i") + Element("Image0000", "a.ppm") + c.broken + Element("PluginType", "FILTER")));
        const std::string log = out.text();
        EXPECT_NE(log.find("Invalid token found"), std::string::npos);
        EXPECT_TRUE(file.invalidToken);
        EXPECT_EQ(file.importPath, "/i");
        EXPECT_EQ(file.images, QStringList{"/i/a.ppm"});
        // The element that breaks is dropped whole, not partly stored.
        EXPECT_EQ(file.exportPath, "");   // the broken value is not taken
        // PluginType comes after the broken piece, so staying empty shows that the reader stopped
        // at the error.
        EXPECT_EQ(file.pluginType, "");   // nothing after the error is read
    }
}

TEST(HandOverFile, MissingAndEmptyFilesHoldNoImage)
{
    const QString missing = QDir::homePath() + QStringLiteral("/no such file.lif");
    const QString empty = QDir::homePath() + QStringLiteral("/empty.lif");
    // Opening for writing creates a zero-byte file, which the loop reads alongside the path that
    // does not exist.
    QFile(empty).open(QIODevice::WriteOnly);
    for (const QString& path : {missing, empty}) {
        SCOPED_TRACE(path.toStdString());
        // Read takes a path and must give an empty result both when the file cannot be opened and
        // when it has no content.
        const SHandOverFile file = CHandOverFile::Read(path);
        EXPECT_TRUE(file.images.isEmpty());
        EXPECT_EQ(file.pluginType, "");
    }
}

TEST(HandOverFile, ReadsAFileFromDiskWithNonAsciiNames)
{
    const QString path = QDir::homePath() + QStringLiteral("/Data äöü.lif");
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // The file is written as UTF-8, and the expected list shows the non-ASCII folder and name
    // surviving the read.
    out.write(File(Element("ImportPath", "/tmp/Bilder äöü") + Element("Image0000", "Bild ü.ppm")).toUtf8());
    out.close();
    EXPECT_EQ(CHandOverFile::Read(path).images, QStringList{"/tmp/Bilder äöü/Bild ü.ppm"});
}

// The plug-in escapes "&", "<" and ">" in its folder values; the reader gives the real folder back.
TEST(HandOverFile, EscapedFolderOfThePluginReadsBackAsItIs)
{
    QFile file(QStringLiteral(TESSARO_TEST_DATA_DIR "/Data_escaped.lif"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The bytes are decoded with the local 8-bit codec, as the test reads the stored file.
    const SHandOverFile read = CHandOverFile::Parse(QString::fromLocal8Bit(file.readAll()));
    // The expected folder holds &, < and > unescaped, the form the reader must return after
    // decoding the escaped values.
    const QString folder = QStringLiteral("/tmp/a&b<c>/tessaroondrelfilter-1000");
    EXPECT_FALSE(read.invalidToken);
    EXPECT_EQ(read.importPath, folder);
    EXPECT_EQ(read.exportPath, folder);
    EXPECT_EQ(read.pluginType, QStringLiteral("FILTER"));
    EXPECT_EQ(read.images, QStringList{folder + QStringLiteral("/Tessaro_6_professional.ppm")});
    EXPECT_EQ(read.exportImage, QStringLiteral("Tessaro_6_professional_Processed.ppm"));
}
