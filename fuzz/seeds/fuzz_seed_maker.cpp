// Writes the generated seeds of the fuzz targets with the program's own writers and shipped files:
//   fuzz_seed_maker [CORPUS_FOLDER]     (default: the checkout's fuzz/corpus)
// Every file it writes is named seed-*; hand-written hostile seeds (other names) are left alone.

#include "bundle.h"
#include "curve_presets.h"
#include "fuzz_environment.h"
#include "hdr_options_window.h"
#include "operator_definitions.h"
#include "reader_seeds.h"
#include "program_file_seeds.h"
#include "user_paths.h"

#include <QApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {

// The corpus folder that main sets before any seed is written; every path WriteSeed builds starts
// here, and main also hands WriteSeed to the reader seeds.
QString g_corpus;

// Writes <corpus>/<target>/seed-<name> and creates the target's folder first. WriteOnly truncates,
// so an existing seed of that name is replaced. A file that cannot be opened, or that takes fewer
// bytes than given, is reported on stderr and gives false.
bool WriteSeed(const QString& target, const QString& name, const QByteArray& bytes)
{
    QDir().mkpath(g_corpus + QLatin1Char('/') + target);
    QFile file(g_corpus + QLatin1Char('/') + target + QStringLiteral("/seed-") + name);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "fuzz_seed_maker: cannot write %s\n", qPrintable(file.fileName()));
        return false;
    }
    return true;
}

// Copies each file in folder that matches patterns, in name order, as a seed under its own name.
// It fails when any copy fails or when nothing matched, so a shipped file that moved shows up as
// an error and not as a smaller corpus.
bool CopyShipped(const QString& target, const QString& folder, const QStringList& patterns)
{
    bool ok = true;
    const QFileInfoList files = QDir(folder).entryInfoList(patterns, QDir::Files, QDir::Name);
    for (const QFileInfo& info : files) ok &= WriteSeed(target, info.fileName(), FuzzReadFile(info.filePath()));
    return ok && !files.isEmpty();
}

// The built-in curves of both classes, each written as a curve file by the picker's writer.
bool CurveSeeds(const QString& scratch)
{
    bool ok = true;
    for (int curveClass = 0; curveClass < 2; ++curveClass) {
        for (int index = 1; index < CurvePresets::kPresetCount; ++index) {
            float table[CurvePresets::kTableFloats] = {};
            // A preset that FillPresetTable declines is skipped and does not count as a failure;
            // only a failed seed write clears ok.
            if (!CurvePresets::FillPresetTable(curveClass, index, table)) continue;
            const QString path = scratch + QStringLiteral("/curve.ini");
            // With the previous preset's file removed first, a writer that produces nothing leaves
            // no file behind, and the read below cannot return the last preset's curve.
            QFile::remove(path);
            CurvePresets::WriteCurveFile(path, table);
            // The index is padded to two digits, so class 1, preset 7 becomes class1-07.ini and
            // the names sort in preset order.
            ok &= WriteSeed(QStringLiteral("curve"), QStringLiteral("class%1-%2.ini").arg(curveClass).arg(index, 2, 10, QLatin1Char('0')),
                            FuzzReadFile(path));
        }
    }
    return ok;
}

// The compiled-in operator list cut into documents of one operator each.
bool OperatorListSeeds()
{
    QDomDocument whole;
    // If the compiled-in list does not parse, no seeds are written and the step fails.
    if (!ParseDefinitionDocument(FuzzReadFile(COperatorCatalogue::ResourcePath()), QStringLiteral("PPOperators.xml"), whole))
        return false;
    // elementsByTagName collects operator elements at any depth below the root, and each one
    // becomes its own seed.
    const QDomNodeList operators = whole.documentElement().elementsByTagName(QStringLiteral("operator"));
    // An empty list counts as a failure, not as zero seeds written.
    bool ok = operators.size() > 0;
    for (int i = 0; i < operators.size(); ++i) {
        QDomDocument one;
        // Each document gets its own XML declaration and an operators root, so a seed reads like a
        // one-operator copy of the whole list.
        one.appendChild(one.createProcessingInstruction(QStringLiteral("xml"),
                                                        QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
        QDomElement root = one.createElement(QStringLiteral("operators"));
        one.appendChild(root);
        // importNode with true copies the operator with all its children into the new document.
        // Files are numbered 000.xml, 001.xml and onward in document order and written with
        // one-space indentation.
        root.appendChild(one.importNode(operators.at(i), true));
        ok &= WriteSeed(QStringLiteral("operator_list"), QStringLiteral("%1.xml").arg(i, 3, 10, QLatin1Char('0')),
                        one.toByteArray(1));
    }
    return ok;
}

// options.ini as the options window writes it after the defaults of each page, and of every page at once.
bool OptionsSeeds(const QString& scratch)
{
    // Each row picks the pages that SetDefaults resets: the first row resets all five and each
    // other row resets one, which gives six seeds.
    const struct {
        const char* name;
        bool program, exportPage, calculation, fileFormats, automatics;
    } pages[] = {{"all", true, true, true, true, true},        {"program", true, false, false, false, false},
                 {"export", false, true, false, false, false},  {"calculation", false, false, true, false, false},
                 {"formats", false, false, false, true, false}, {"automatics", false, false, false, false, true}};
    bool ok = true;
    for (const auto& page : pages) {
        const QString data = scratch + QStringLiteral("/options-") + QLatin1String(page.name);
        QDir().mkpath(data);
        // Each pass points XDG_DATA_HOME at its own new folder before the user folder and the
        // window are made, so no page's file starts from the previous pass's settings.
        qputenv("XDG_DATA_HOME", data.toLocal8Bit());
        UserPaths::ensureUserFolder();
        HDROptionsWindow window(nullptr);
        window.SetDefaults(page.program, page.exportPage, page.calculation, page.fileFormats, page.automatics);
        // applyClicked saves the options, and the seed is whatever file SettingsFilePath names
        // afterwards.
        window.applyClicked();
        ok &= WriteSeed(QStringLiteral("options"), QLatin1String(page.name) + QStringLiteral(".ini"),
                        FuzzReadFile(HDROptionsWindow::SettingsFilePath()));
    }
    return ok;
}

// Second-start messages, alone and with the hand-over file they name ("@IN@": the input's folder).
bool HandOverSeeds()
{
    // A hand-over file with CRLF line ends, two images and an escaped ampersand in one image name.
    const QByteArray lif =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<General>\r\n"
        "  <SourceApplication>Host</SourceApplication>\r\n  <PluginType>FILTER</PluginType>\r\n"
        "  <ImageCount>2</ImageCount>\r\n  <ImportPath>/tmp/in</ImportPath>\r\n"
        "  <SourcePath>NA</SourcePath>\r\n  <ImageList>\r\n    <Image0000>a.ppm</Image0000>\r\n"
        "    <Image0001>b &amp; c.ppm</Image0001>\r\n  </ImageList>\r\n  <ExportPath>/tmp/out</ExportPath>\r\n"
        "  <ExportImage>Processed.ppm</ExportImage>\r\n</General>\r\n";
    bool ok = WriteSeed(QStringLiteral("handover"), QStringLiteral("Data.lif"), lif);
    ok &= WriteSeed(QStringLiteral("handover"), QStringLiteral("Data_escaped.lif"),
                    FuzzReadFile(QStringLiteral(TESSARO_SOURCE_DIR "/project/tests/data/Data_escaped.lif")));
    // The message names the file through @IN@, so the message and the file it points at arrive in
    // one bundle.
    ok &= WriteSeed(QStringLiteral("handover"), QStringLiteral("message-with-lif.bundle"),
                    WriteFuzzBundle({{QStringLiteral("message"), "@IN@/Data.lif"}, {QStringLiteral("Data.lif"), lif}}));
    // Paths with spaces and backslashes, several paths in one message, a leading option, two kinds
    // of project file and doubled extensions. Each message goes alone into a bundle named
    // message-1 to message-8 by its place in the list.
    const char* messages[] = {"C:/My Photos/a b.JPG", "C:\\x\\a.jpg C:\\x\\b.jpg", "/p/x.tessaroProject",
                              "C:\\p\\old.zalmoProject", "-rawdevelopment C:/a.jpg", "a.tif32 b.tif32",
                              "/r/photo.tif.tiff", "@IN@/a.jpg @IN@/Data.lif"};
    int n = 0;
    for (const char* m : messages)
        ok &= WriteSeed(QStringLiteral("handover"), QStringLiteral("message-%1.bundle").arg(++n),
                        WriteFuzzBundle({{QStringLiteral("message"), QByteArray(m)}}));
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    // This is set before QApplication is built, so the windows below can be created without a
    // display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The options window reads and writes below the XDG folders: keep the real ones out of reach.
    const QString home = QDir::tempPath() + QStringLiteral("/tessaro-seed-maker-home");
    // Removed first, so that files from an earlier run cannot leak into the options seeds.
    QDir(home).removeRecursively();
    QDir().mkpath(home + QStringLiteral("/cache"));
    QDir().mkpath(home + QStringLiteral("/config"));
    // HOME and the XDG variables are set before anything below reads them.
    qputenv("HOME", home.toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (home + QStringLiteral("/cache")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/config")).toLocal8Bit());
    // An optional first argument replaces the checkout's corpus folder.
    g_corpus = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(TESSARO_SOURCE_DIR "/fuzz/corpus");
    const QString settings = QStringLiteral(TESSARO_SOURCE_DIR "/runtime/settings");
    QDir scratch(QDir::tempPath() + QStringLiteral("/tessaro-seed-maker"));
    // Scratch files from an earlier run are removed here; both the scratch folder and the fake
    // home are removed again before returning.
    scratch.removeRecursively();
    QDir().mkpath(scratch.path());

    // Every step runs even after an earlier one failed, because &= always evaluates its right
    // side. The exit code is 1 if any step failed.
    bool ok = CopyShipped(QStringLiteral("preset"), settings, {QStringLiteral("zalmopp_v3_*.ini")});
    ok &= CopyShipped(QStringLiteral("film_types"), settings, {QStringLiteral("filmtypes_zalmo.xml")});
    ok &= CurveSeeds(scratch.path());
    ok &= OperatorListSeeds();
    ok &= OptionsSeeds(scratch.path());
    ok &= HandOverSeeds();
    // The reader seeds write through WriteSeed into this corpus; ProgramFileSeeds gets the corpus
    // path and uses its own writer.
    ok &= WriteReaderSeeds(WriteSeed, scratch.path());
    ok &= ProgramFileSeeds(g_corpus, scratch.path(), QStringLiteral(TESSARO_SOURCE_DIR));
    scratch.removeRecursively();
    QDir(home).removeRecursively();
    if (!ok) std::fprintf(stderr, "fuzz_seed_maker: some seeds were not written\n");
    return ok ? 0 : 1;
}
