/*
 * Builds seed inputs for the project, buffer-file, statistic, shortcut, links, image-file and
 * image-bitmap fuzz targets. Most seeds come from running the program's own writers on made-up
 * data in a scratch folder and reading the files back; the shortcut, link and example files are
 * copied as shipped. ProgramFileSeeds stores the corpus path in g_seedCorpus, which Seed uses for
 * every file, then runs each group and ANDs their results. Multi-file inputs are packed into
 * bundles, by PackFolder or by hand, with the file the target opens first as the first entry.
 */
#include "program_file_seeds.h"

#include "bundle.h"
#include "fuzz_environment.h"

#include "alignment_thread.h"
#include "common/message_answer_hook.h"
#include "buffer_files.h"
#include "exposure.h"
#include "exposure_codec.h"
#include "exposure_series.h"
#include "hdr_main_window.h"
#include "hdr_statistic.h"
#include "image_input.h"
#include "message_interpreter.h"
#include "mp_state.h"
#include "project_controller.h"
#include "undo_thumbnail.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <cstdio>
#include <vector>

namespace {

// The corpus folder Seed writes into; only ProgramFileSeeds sets it.
QString g_seedCorpus;

// Works like the seed maker's WriteSeed: writes seed-<name> under the target's folder, and returns
// false with a message on stderr when the file cannot be opened or is written short.
bool Seed(const char* target, const QString& name, const QByteArray& bytes)
{
    const QString folder = g_seedCorpus + QLatin1Char('/') + QLatin1String(target);
    QDir().mkpath(folder);
    QFile file(folder + QStringLiteral("/seed-") + name);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "fuzz_seed_maker: cannot write %s\n", qPrintable(file.fileName()));
        return false;
    }
    return true;
}

// The main file first, then every file below folder (named relative to base) in name order.
QByteArray PackFolder(const QString& base, const QString& mainFile, const QString& folder)
{
    // Entry names are relative to base, so base/s.tessaroProject and
    // base/s.tessarodata/CMap0000.dat become s.tessaroProject and s.tessarodata/CMap0000.dat. In
    // the calls here the main file lies beside folder, not inside it, so it appears only once.
    std::vector<FuzzBundleEntry> entries{{QDir(base).relativeFilePath(mainFile), FuzzReadFile(mainFile)}};
    QStringList files;
    // QDir::Hidden keeps dot files such as the .uncompressed marker, which the project target uses
    // as a switch.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) files << it.next();
    // Sorting the full paths fixes the entry order whatever order the iterator visits files in.
    files.sort();
    for (const QString& file : files) entries.push_back({QDir(base).relativeFilePath(file), FuzzReadFile(file)});
    return WriteFuzzBundle(entries);
}

// The sum wraps to 16 bits: at x 63, y 47, c 2 it is 62811 + 24957 + 14002 = 101770, stored as
// 36234.
unsigned short Gradient(int x, int y, int c) { return static_cast<unsigned short>(997 * x + 531 * y + 7001 * c); }

// Projects of 64 x 48 as the controller saves them (byte planes), compressed and not, a transform-coded
// copy (save mode 8) and one with an undo point; and the example projects' files alone.
bool ProjectSeeds(const QString& scratch, const QString& source)
{
    bool ok = true;
    // The three shipped example projects are copied unchanged as example-1 to example-3.
    for (int n = 1; n <= 3; ++n)
        ok &= Seed("project", QStringLiteral("example-%1.tessaroProject").arg(n),
                   FuzzReadFile(source + QStringLiteral("/runtime/examples/zalmo/%1.tessaroProject").arg(n)));

    FuzzEnsureEngine();
    // The window reads the program's own files from the current folder and asks nothing here.
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    // While these scoped hooks live, every message box is answered with no button and every modal
    // dialog is rejected, so saving runs without waiting for input.
    MessageAnswerHook::Scoped answers([](const MessageBoxRequest&) { return QMessageBox::NoButton; });
    MessageAnswerHook::ScopedModal modals([](QDialog*) { return int(QDialog::Rejected); });
    HDRMainWindow window(0, QString(), QStringLiteral("Seeds"));
    CProjectController* controller = window.projectController();
    MP_UI_SetSavePrompt(0);
    const int w = 64, h = 48;
    for (bool compress : {false, true}) {
        const QString base = scratch + (compress ? QStringLiteral("/compressed") : QStringLiteral("/raw"));
        QDir().mkpath(base);
        // The global compression switch decides how SaveProjectFile stores the image data in this
        // pass.
        MP_UI_SetCompressionEnabled(compress ? 1 : 0);
        auto* series = new CExposureSeries();
        auto* e = new CExposure;
        e->m_iWidth = w;
        e->m_iHeight = h;
        e->m_iPreviewWidth = 32;
        e->m_iPreviewHeight = 24;
        e->AllocateBuffers();
        // Samples are interleaved three per pixel, row by row: channel c of pixel (x, y) sits at
        // (y * 64 + x) * 3 + c.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 3; ++c) e->m_pImage[(std::size_t(y) * w + x) * 3 + c] = Gradient(x, y, c);
        e->SetFilePath(base + QStringLiteral("/source.tif"));
        series->AddBatchExposure(e);
        window.setExposureSeries(series);
        const QString project = base + QStringLiteral("/s.tessaroProject");
        controller->setProjectPath(project);
        // A failed save ends every project seed at once with false, including the compressed pass
        // still to come.
        if (!controller->SaveProjectFile()) {
            std::fprintf(stderr, "fuzz_seed_maker: the project could not be saved\n");
            return false;
        }
        const QString data = base + QStringLiteral("/s.tessarodata");
        const QString kind = compress ? QStringLiteral("compressed") : QStringLiteral("raw");
        if (!compress) {
            // Only the uncompressed folder gets the marker. It is created empty and must exist
            // before PackFolder reads the folder.
            QFile marker(data + QStringLiteral("/.uncompressed"));   // the project target's switch
            marker.open(QIODevice::WriteOnly);
        }
        // Bundles are named mode1-raw and mode1-compressed after the pass.
        ok &= Seed("project", QStringLiteral("mode1-%1.bundle").arg(kind), PackFolder(base, project, data));

        if (compress) {
            // The same image stored transform-coded, as projects saved in mode 8 hold it.
            const std::int64_t bytes = std::int64_t(w) * h * 6;
            std::vector<unsigned short> image(std::size_t(w) * h * 3);
            const QString map = data + QStringLiteral("/CMap0000.dat");
            // The saved map is read back, decoded with mode 1 and encoded with mode 8. If any step
            // fails, ok is cleared and no mode-8 seed is written.
            if (ReadBufferFile(image.data(), bytes, map, true) &&
                MP_DecodeExposureBuffer(image.data(), w, h, 1) == MP_SUCCESS &&
                MP_EncodeExposureBuffer(image.data(), w, h, 8) == MP_SUCCESS) {
                SBufferFileSettings settings;
                settings.compress = true;
                settings.multithread = false;
                // The coded samples replace the saved map, and SaveMode in the project file
                // becomes 8, so the two files describe one mode-8 project.
                SaveBufferToFiles(reinterpret_cast<const char*>(image.data()), bytes, map, settings);
                QSettings(project, QSettings::IniFormat).setValue(QStringLiteral("SaveMode"), 8);
                // This bundle is taken before temp0 exists, so it holds no undo point.
                ok &= Seed("project", QStringLiteral("mode8-compressed.bundle"), PackFolder(base, project, data));
            } else {
                ok = false;
            }
            // An undo point: a copy of the data with its date and thumbnail, and the timeline's level.
            const QString undo = data + QStringLiteral("/temp0");
            QDir().mkpath(undo);
            // Only files directly in the data folder are copied, so temp0 never copies itself.
            // timeline.ini is written after the copy, so it stays out of temp0.
            for (const QString& f : QDir(data).entryList(QDir::Files))
                QFile::copy(data + QLatin1Char('/') + f, undo + QLatin1Char('/') + f);
            QSettings(undo + QStringLiteral("/datetime.ini"), QSettings::IniFormat)
                .setValue(QStringLiteral("datetime"), QStringLiteral("2024-05-06 07:08:09"));
            // The thumbnail is 160 x 120 pixels of three samples each, every sample 30000.
            std::vector<unsigned short> thumbnail(std::size_t(160) * 120 * 3, 30000);
            WriteUndoDat(undo + QStringLiteral("/undo.dat"), thumbnail.data());
            QSettings(data + QStringLiteral("/timeline.ini"), QSettings::IniFormat).setValue(QStringLiteral("undolevel"), 0);
            // This last bundle holds the mode-8 data together with temp0 and timeline.ini.
            ok &= Seed("project", QStringLiteral("mode8-undo.bundle"), PackFolder(base, project, data));
        }
        // Clears the project before the next pass builds its own series.
        controller->resetProject();
    }
    return ok;
}

// A 16 x 8 image stored in pieces by the project writer, in each storage form, compressed and not.
bool BufferFileSeeds(const QString& scratch)
{
    bool ok = true;
    const int w = 16, h = 8;
    // The storage forms tried on compressed images. The header byte records the index m, not the
    // mode value.
    const int modes[] = {1, 3, 8};
    for (bool compress : {false, true}) {
        for (int m = 0; m < 3; ++m) {
            // Uncompressed images run only with m 0, so four bundles come out: raw mode 1 and
            // compressed modes 1, 3 and 8.
            if (!compress && m > 0) continue;   // the storage form is applied only to compressed images
            std::vector<unsigned short> image(std::size_t(w) * h * 3);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    for (int c = 0; c < 3; ++c) image[(std::size_t(y) * w + x) * 3 + c] = Gradient(x, y, c);
            // Only compressed images are encoded before writing; the raw image is written as the
            // plain gradient.
            if (compress) MP_EncodeExposureBuffer(image.data(), w, h, modes[m]);
            const QString folder = scratch + QStringLiteral("/buffer-%1-%2").arg(int(compress)).arg(modes[m]);
            QDir().mkpath(folder);
            SBufferFileSettings settings;
            settings.compress = compress;
            settings.multithread = true;
            settings.threads = 3;
            // 16 x 8 pixels x 3 samples x 2 bytes = 768 bytes.
            const std::int64_t bytes = std::int64_t(image.size()) * 2;
            ok &= SaveBufferToFiles(reinterpret_cast<const char*>(image.data()), bytes, folder + QStringLiteral("/P"),
                                    settings) == 0;
            QByteArray header(5, 0);
            // Bit 0 of the header byte marks compression and bits 1 and 2 hold m: compressed mode
            // 8 gives 1 | 2 << 1 = 5. The next four bytes hold the byte count, low byte first, so
            // 768 is 00 03 00 00.
            header[0] = char((compress ? 1 : 0) | (m << 1));
            for (int i = 0; i < 4; ++i) header[1 + i] = char((bytes >> (8 * i)) & 0xFF);
            std::vector<FuzzBundleEntry> entries{{QStringLiteral("header"), header}};
            // The header entry comes first, then every file written under the prefix P, in name
            // order.
            for (const QString& f : QDir(folder).entryList(QDir::Files, QDir::Name))
                entries.push_back({f, FuzzReadFile(folder + QLatin1Char('/') + f)});
            ok &= Seed("buffer_file", QStringLiteral("mode%1-%2.bundle").arg(modes[m]).arg(compress ? "compressed" : "raw"),
                       WriteFuzzBundle(entries));
        }
    }
    return ok;
}

bool StatisticSeeds(const QString& scratch)
{
    const QString folder = scratch + QStringLiteral("/statistic/");
    QDir().mkpath(folder);
    HDRStatistic statistic(folder);
    int n = 0;
    // Counters get 1, 2, 3 and onward in CounterNames order, so no two counters hold the same
    // number.
    for (const char* name : HDRStatistic::CounterNames()) statistic.Add(QLatin1String(name), ++n);
    statistic.Save();
    return Seed("statistic", QStringLiteral("every-counter.ini"), FuzzReadFile(statistic.filePath()));
}

// 16 x 12 images in every format of the program's list FreeImage writes, each behind the byte that chooses
// its extension.
bool ImageSeeds(const QString& scratch, const QString& source)
{
    const QStringList& extensions = CMessageInterpreter::extensionTable();
    auto withExtension = [&](const QString& extension, const QByteArray& bytes) {
        // The first byte is the extension's index in the program's extension table. An extension
        // not in the table gives -1, stored as the byte 0xFF.
        return QByteArray(1, char(extensions.indexOf(extension))) + bytes;
    };
    bool ok = true;
    for (const QString& file : QDir(source + QStringLiteral("/runtime/examples/zalmo")).entryList({QStringLiteral("*.jpg")}))
        ok &= Seed("image_file", QStringLiteral("example-") + file,
                   withExtension(QStringLiteral(".jpg"), FuzzReadFile(source + QStringLiteral("/runtime/examples/zalmo/") + file)));
    for (const QString& file : QDir(source + QStringLiteral("/runtime/images")).entryList({QStringLiteral("*.png")}))
        ok &= Seed("image_file", QStringLiteral("shipped-") + file,
                   withExtension(QStringLiteral(".png"), FuzzReadFile(source + QStringLiteral("/runtime/images/") + file)));

    // Each row gives the FreeImage format, pixel type, bits per pixel, the extension the first
    // byte selects, and the save flags; the PNM rows ask for binary output.
    const struct
    {
        const char* name;
        FREE_IMAGE_FORMAT fif;
        FREE_IMAGE_TYPE type;
        int bpp;
        const char* extension;
        int flags;
    } formats[] = {
        {"tiff8.tif", FIF_TIFF, FIT_BITMAP, 24, ".tif", 0},     {"tiff16.tif", FIF_TIFF, FIT_RGB16, 48, ".tif", 0},
        {"tifffloat.tif", FIF_TIFF, FIT_RGBF, 96, ".tif", 0},   {"png8.png", FIF_PNG, FIT_BITMAP, 24, ".png", 0},
        {"png16.png", FIF_PNG, FIT_RGB16, 48, ".png", 0},       {"jpeg.jpg", FIF_JPEG, FIT_BITMAP, 24, ".jpg", 0},
        {"bmp.bmp", FIF_BMP, FIT_BITMAP, 24, ".bmp", 0},        {"bmp8.bmp", FIF_BMP, FIT_BITMAP, 8, ".bmp", 0},
        {"ppm.ppm", FIF_PPM, FIT_BITMAP, 24, ".ppm", PNM_SAVE_RAW}, {"ppm16.ppm", FIF_PPM, FIT_RGB16, 48, ".ppm", PNM_SAVE_RAW},
        {"pfm.pfm", FIF_PFM, FIT_RGBF, 96, ".pfm", 0},          {"tga.tga", FIF_TARGA, FIT_BITMAP, 24, ".tga", 0},
        {"exr.exr", FIF_EXR, FIT_RGBF, 96, ".exr", 0},          {"hdr.hdr", FIF_HDR, FIT_RGBF, 96, ".hdr", 0},
    };
    for (const auto& f : formats) {
        // A failed allocation stops the image step at once with false, so the remaining formats
        // are not written.
        FIBITMAP* bitmap = FreeImage_AllocateT(f.type, 16, 12, f.bpp);
        if (!bitmap) return false;
        // Only the 8-bit BMP has a palette. It gets a 256-entry ramp in which each colour channel
        // runs differently.
        if (RGBQUAD* palette = FreeImage_GetPalette(bitmap))
            for (int i = 0; i < 256; ++i) palette[i] = RGBQUAD{BYTE(i), BYTE(255 - i), BYTE(i / 2), 0};
        const unsigned pitch = FreeImage_GetPitch(bitmap);
        // Every byte of each scan line, padding included, gets i * 7 + y * 13 cut to 8 bits. This
        // fills all the integer pixel types without depending on their layout.
        for (unsigned y = 0; y < 12; ++y) {
            BYTE* line = FreeImage_GetScanLine(bitmap, int(y));
            for (unsigned i = 0; i < pitch; ++i) line[i] = BYTE(i * 7 + y * 13);
        }
        // Float images are then overwritten with values from 0 to 1 (x / 16, y / 12 and 0.5)
        // instead of the floats the byte pattern would give.
        if (f.type == FIT_RGBF) {
            for (unsigned y = 0; y < 12; ++y) {
                auto* line = reinterpret_cast<FIRGBF*>(FreeImage_GetScanLine(bitmap, int(y)));
                for (int x = 0; x < 16; ++x) line[x] = FIRGBF{x / 16.0f, y / 12.0f, 0.5f};
            }
        }
        const QString path = scratch + QStringLiteral("/image-") + QLatin1String(f.name);
        // The bitmap is freed before the result is checked, so it is released either way. A format
        // FreeImage cannot write is reported and skipped without clearing ok.
        const bool saved = FreeImage_SaveQString(f.fif, bitmap, path, f.flags);
        FreeImage_Unload(bitmap);
        if (!saved) {
            std::fprintf(stderr, "fuzz_seed_maker: FreeImage wrote no %s\n", f.name);
            continue;
        }
        ok &= Seed("image_file", QLatin1String(f.name), withExtension(QLatin1String(f.extension), FuzzReadFile(path)));
    }
    return ok;
}

// One description per bitmap kind the image_bitmap target knows (its first byte), 16 x 12 with a gradient
// and metadata texts.
bool ImageBitmapSeeds()
{
    bool ok = true;
    for (int kind = 0; kind < 17; ++kind) {
        QByteArray bytes;
        // Byte 0 picks one of 17 bitmap kinds, 0 to 16, and the bytes 15 and 11 follow. Next come
        // 256 * 3 + 16 * 12 * 16 = 3840 pattern bytes, each (i * 37) >> 3 cut to 8 bits.
        bytes.append(char(kind)).append(char(15)).append(char(11));
        for (int i = 0; i < 256 * 3 + 16 * 12 * 16; ++i) bytes.append(char((i * 37) >> 3));
        // The metadata texts follow the pattern, separated by zero bytes.
        bytes.append(QByteArray("1/250\0" "2021:03:04 05:06:07\0" "48:8:30.50\0" "11:34:56.78\0" "Maker", 61));
        // The kind is padded to two digits, giving kind00.bin to kind16.bin.
        ok &= Seed("image_bitmap", QStringLiteral("kind%1.bin").arg(kind, 2, 10, QLatin1Char('0')), bytes);
    }
    return ok;
}

}  // namespace

bool ProgramFileSeeds(const QString& corpus, const QString& scratch, const QString& source)
{
    // The path is made absolute before anything runs, because ProjectSeeds changes the current
    // folder and a relative path would then point somewhere else.
    g_seedCorpus = QDir(corpus).absolutePath();
    const QString settings = source + QStringLiteral("/runtime/settings/");
    // The shortcut and link files are copied unchanged from the shipped settings.
    bool ok = Seed("shortcuts", QStringLiteral("shortcuts.ini"), FuzzReadFile(settings + QStringLiteral("shortcuts.ini")));
    ok &= Seed("links", QStringLiteral("link_zalmo.ini"), FuzzReadFile(settings + QStringLiteral("link_zalmo.ini")));
    ok &= StatisticSeeds(scratch);
    ok &= BufferFileSeeds(scratch);
    ok &= ImageSeeds(scratch, source);
    ok &= ImageBitmapSeeds();
    // Project seeds go last; they build a main window and change the current folder.
    ok &= ProjectSeeds(scratch, source);
    return ok;
}
