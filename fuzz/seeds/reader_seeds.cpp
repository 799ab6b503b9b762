/*
 * Builds seed inputs for the reader fuzz targets: development profiles and rawdev.ini, the
 * painter's buffer files and project folder, the plug-in's exchange files, add-on packages,
 * texture files and texture databases. Each group runs the program's own writer on made-up data in
 * the scratch folder, reads the result back and passes it to the SeedWriter the caller supplies.
 * Most groups then derive hostile variants by editing those bytes, often with the shared
 * kHostileValues list. FolderEntries packs multi-file inputs so that the file the target opens
 * first is the first entry. WriteReaderSeeds sets up the engine, runs every group and ANDs their
 * results.
 */
#include "reader_seeds.h"

#include "bundle.h"
#include "fuzz_environment.h"

#include "addon_fixture.h"
#include "addon_import.h"
#include "filter_host.h"
#include "hdrui/raw_development_window.h"
#include "install_files.h"
#include "plugin_globals.h"
#include "rawmodule/values/raw_profile.h"
#include "sepa_buffer.h"
#include "sepa_image_container.h"
#include "sepa_mask_container.h"
#include "sepa_mask_description.h"
#include "sepa_mask_storage.h"
#include "sepa_paint_param.h"
#include "sepa_paint_param_set.h"
#include "sepa_project_data.h"
#include "texture_database.h"
#include "texture_slots.h"

#include "engine/core/mp_state.h"
#include "user_paths.h"

#include <FreeImage.h>
#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

// The ini values no reader may take for a number, each under a name.
const std::pair<const char*, const char*> kHostileValues[] = {
    {"2147483648", "2147483648"}, {"minus-one", "-1"},   {"nan", "nan"},
    {"inf", "inf"},               {"1e400", "1e400"},    {"variant-truncated", "@Variant(\\0\\0\\0\\x87"},
    {"variant-foreign", "@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\fQStringList\\0\\0\\0\\0\\x1)"}};

// Every file below folder as bundle entries, main first (its name relative to folder).
std::vector<FuzzBundleEntry> FolderEntries(const QString& folder, const QString& main)
{
    // The main file is read first. The other names are relative to folder and sorted, and main is
    // skipped when it turns up again, so it appears only once. Unlike PackFolder, hidden files are
    // not listed.
    std::vector<FuzzBundleEntry> entries{{main, FuzzReadFile(folder + QLatin1Char('/') + main)}};
    QStringList others;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) others << QDir(folder).relativeFilePath(it.next());
    others.sort();
    for (const QString& name : others)
        if (name != main) entries.push_back({name, FuzzReadFile(folder + QLatin1Char('/') + name)});
    return entries;
}

// ---- Development profiles and rawdev.ini --------------------------------------------------------------------

bool RawProfileSeeds(const SeedWriter& write, const QString& scratch)
{
    bool ok = true;
    FuzzUserFolderScope scope(scratch + QStringLiteral("/profiles"));
    QByteArray valid;
    // Two types times unchanged and changed gives four profiles, named type<n>.prf and
    // type<n>-changed.prf.
    for (int type : {CRawModuleProfile::kUserType, CRawModuleProfile::kCameraType}) {
        for (bool changed : {false, true}) {
            CRawModuleProfile profile;
            profile.SetBaseName(QStringLiteral("Fuzz.prf"));
            profile.m_Data.strName = QStringLiteral("Fuzz");
            // The hash is computed from the same base name the profile is given.
            profile.m_Data.strHash = CRawModuleProfile::CalcHash(QStringLiteral("Fuzz.prf"));
            profile.m_Data.iType = type;
            // A changed profile sets float i to i / kFloatCount, spreading the values from 0 up to
            // just below 1, and every flag to 1. Both loop conditions test changed, so unchanged
            // profiles keep their defaults.
            for (int i = 0; changed && i < SRawModuleData::kFloatCount; ++i)
                *profile.m_Data.GetValue(SRawModuleData::EValueFloat(i)) = float(i) / SRawModuleData::kFloatCount;
            for (int i = 0; changed && i < SRawModuleData::kBoolCount; ++i)
                *profile.m_Data.GetFlag(SRawModuleData::EValueBool(i)) = 1;
            ok &= profile.Save();
            const QByteArray bytes = FuzzReadFile(profile.FilePath());
            // The && skips the write when the saved file reads back empty, and either failure
            // clears ok.
            ok &= !bytes.isEmpty() && write(QStringLiteral("raw_profile"),
                                            QStringLiteral("type%1%2.prf").arg(type).arg(changed ? "-changed" : ""), bytes);
            // The unchanged user profile is the base of every hostile variant below. If it did not
            // save, valid stays empty and each variant holds only what it adds.
            if (type == CRawModuleProfile::kUserType && !changed) valid = bytes;
        }
    }
    // The valid user profile with one hostile value of its first parameter, and with a hostile header.
    const QByteArray key = SRawModuleData::GetValueName(SRawModuleData::EValueFloat(0)).toLatin1();
    for (const auto& [name, value] : kHostileValues) {
        ok &= write(QStringLiteral("raw_profile"), QStringLiteral("hostile-param-%1.prf").arg(QLatin1String(name)),
                    QByteArray(valid).replace(key + '=', key + '=' + value + "\nx="));
        ok &= write(QStringLiteral("raw_profile"), QStringLiteral("hostile-version-%1.prf").arg(QLatin1String(name)),
                    QByteArray(valid).replace("iVersionMajor=1", QByteArray("iVersionMajor=") + value));
    }
    // A new [Param] group is appended after the profile, holding a 100000-byte key; the next seed
    // holds an empty key instead.
    ok &= write(QStringLiteral("raw_profile"), QStringLiteral("hostile-long-key.prf"),
                valid + "[Param]\n" + QByteArray(100000, 'k') + "=0.5\n");
    ok &= write(QStringLiteral("raw_profile"), QStringLiteral("hostile-empty-key.prf"), valid + "[Param]\n=0.5\n");
    return ok;
}

bool RawDevelopmentSeeds(const SeedWriter& write, const QString& scratch)
{
    FuzzUserFolderScope scope(scratch + QStringLiteral("/rawdev"));
    HDRRAWDevelopmentWindow window;
    // WriteSettings writes rawdev.ini into the user folder that is read just below.
    window.WriteSettings(QStringLiteral("rawdev"));
    const QByteArray written = FuzzReadFile(UserPaths::userFolder() + QStringLiteral("rawdev.ini"));
    // The user_state target's first byte 8 chooses rawdev.ini.
    const QByteArray select(1, char(8));
    // The seed is the select byte followed by the written file.
    bool ok = !written.isEmpty() && write(QStringLiteral("user_state"), QStringLiteral("rawdev.ini"), select + written);
    for (const auto& [name, value] : kHostileValues) {
        QByteArray text = select + "[General]\n";
        // All three keys take the same hostile value, giving one file per entry of kHostileValues.
        for (const char* key : {"m_pAlignmentMTBsizeComboBox", "m_pRAWjpgprvlumCheckBox", "m_pDeGhostGroupBox"})
            text += QByteArray(key) + '=' + value + '\n';
        ok &= write(QStringLiteral("user_state"), QStringLiteral("rawdev-hostile-%1.ini").arg(QLatin1String(name)), text);
    }
    return ok;
}

// ---- The painter's buffer files -----------------------------------------------------------------------------

bool SelectivePainterSeeds(const SeedWriter& write, const QString& scratch)
{
    bool ok = true;
    // The global compression setting is saved here and restored at the end, because each pass
    // changes it.
    const int compression = MP_UI_GetCompressionEnabled();
    for (bool compressed : {true, false}) {
        MP_UI_SetCompressionEnabled(compressed ? 1 : 0);
        const QString folder = scratch + (compressed ? QStringLiteral("/painter1") : QStringLiteral("/painter0"));
        QDir().mkpath(folder);
        // Three 64 x 48 masks and one image, each with its own pattern cut to 16 bits: mask i
        // holds k * 37 * (i + 1) and the image holds k * 101.
        TSePa_MaskBuffer masks[3];
        TSePa_ImageBuffer image;
        CSePa_MaskStorage maskStorage, imageStorage;
        for (int i = 0; i < 3; ++i) {
            masks[i].Recreate(QSize(64, 48));
            for (quint32 k = 0; k < masks[i].SamplesInUse(); ++k) masks[i].Data()[k] = quint16(k * 37 * (i + 1));
            maskStorage.AddJob(SSePa_FileJob(folder + QStringLiteral("/Mask%1.dat").arg(i), &masks[i]));
        }
        image.Recreate(QSize(64, 48));
        for (quint32 k = 0; k < image.SamplesInUse(); ++k) image.Data()[k] = quint16(k * 101);
        imageStorage.AddJob(SSePa_FileJob(folder + QStringLiteral("/Image0.dat"), &image));
        // Each storage prepares its kind of job before Write stores the files.
        maskStorage.PrepareMaskJobs();
        imageStorage.PrepareImageJobs();
        maskStorage.Write();
        imageStorage.Write();
        // Mask0.dat leads the bundle, and the folder's other files follow in name order.
        std::vector<FuzzBundleEntry> entries = FolderEntries(folder, QStringLiteral("Mask0.dat"));
        const QString suffix = compressed ? QStringLiteral("compressed") : QStringLiteral("plain");
        ok &= write(QStringLiteral("selective_painter"), QStringLiteral("painter-%1.bundle").arg(suffix),
                    WriteFuzzBundle(entries));
        // Hostile forms: every file cut to half, and the first mask alone.
        for (FuzzBundleEntry& entry : entries) entry.data.truncate(entry.data.size() / 2);
        ok &= write(QStringLiteral("selective_painter"), QStringLiteral("painter-%1-truncated.bundle").arg(suffix),
                    WriteFuzzBundle(entries));
        // By now entries is truncated, so the folder is read again to get Mask0.dat whole.
        ok &= write(QStringLiteral("selective_painter"), QStringLiteral("painter-%1-one-mask.bundle").arg(suffix),
                    WriteFuzzBundle({FolderEntries(folder, QStringLiteral("Mask0.dat"))[0]}));
    }
    MP_UI_SetCompressionEnabled(compression);
    return ok;
}

// The painter's folder of a project as the program saves it: settings file first, then its buffer files.
QByteArray PainterFolderBundle(const QString& dataFolder)
{
    // Bundles the folder that FolderOf gives for dataFolder, with SelectivePainter.ini first.
    return WriteFuzzBundle(FolderEntries(CSePa_ProjectData::FolderOf(dataFolder), QStringLiteral("SelectivePainter.ini")));
}

// A painted project of 64 x 48 saved by the painter's own writer: a standard mask painted and active, a
// composite mask with its image, a texture mask with changed values, a changed paint record.
bool SavePaintedProject(const QString& dataFolder)
{
    CSePa_MaskContainer masks(nullptr, nullptr);
    CSePa_ImageContainer images(nullptr);
    CSePa_PaintParamSet paint;
    const QSize size(64, 48);
    masks.Create(size);
    images.Create(size);
    // Standard mask 3 gets a pattern and is marked occupied and active, with relative intensity
    // 0.25 and layer effect 2.
    TSePa_MaskBuffer* standard = masks.GetBuffer(CSePa_MaskDescription(CSePa_MaskDescription::kStandard, 3));
    for (quint32 k = 0; k < standard->SamplesInUse(); ++k) standard->Data()[k] = quint16(k * 37);
    standard->GetParam()->bOccupied = true;
    standard->GetParam()->bActive = true;
    standard->GetParam()->fIntensityRel = 0.25f;
    standard->GetParam()->iLayerFX = 2;
    // Composite 1 has a painted mask, image buffer 1 and its own parameters: an image path, tiling
    // and a 300 x 200 original size.
    const CSePa_MaskDescription composite(CSePa_MaskDescription::kComposite, 1);
    TSePa_MaskBuffer* compositeMask = masks.GetBuffer(composite);
    for (quint32 k = 0; k < compositeMask->SamplesInUse(); ++k) compositeMask->Data()[k] = quint16(k * 11);
    compositeMask->GetParam()->bOccupied = true;
    SSePa_TypeParam* com = masks.GetParam(composite);
    com->strCOM_ImagePath = QStringLiteral("/pictures/sky.tif");
    com->bCOM_Tiling = true;
    com->iCOM_OriginalWidth = 300;
    com->iCOM_OriginalHeight = 200;
    TSePa_ImageBuffer* image = images.GetBuffer(1);
    for (quint32 k = 0; k < image->SamplesInUse(); ++k) image->Data()[k] = quint16(k * 101);
    image->GetParam()->bOccupied = true;
    // Texture 5 gets parameters only, with no painted buffer.
    SSePa_TypeParam* texture = masks.GetParam(CSePa_MaskDescription(CSePa_MaskDescription::kTexture, 5));
    texture->iTXT_TextureIdx = 800;
    texture->iTXT_TextureQuality = 2;
    texture->Rel(SSePa_TypeParam::kComCount) = 0.3f;
    // The paint records are initialised before record 13 is changed.
    paint.InitPaintParam();
    paint.Record(13)->current.m_bRayCastEnabled = true;
    paint.Record(13)->current.m_fOpacityRel = 0.3f;
    // Only the outcome kDone counts as success; any other outcome gives false.
    return CSePa_ProjectData::Save(dataFolder, SSePa_ProjectParts{&masks, &images, &paint}).outcome ==
           SSePa_ProjectReport::kDone;
}

// Seeds of the painter's folder as a project load reads it: the saved folder compressed and not, as the
// version the program converts, without its buffer files, and its settings file with hostile values.
bool PainterProjectSeeds(const SeedWriter& write, const QString& scratch)
{
    bool ok = true;
    const int compression = MP_UI_GetCompressionEnabled();
    QByteArray ini;
    for (bool compressed : {true, false}) {
        MP_UI_SetCompressionEnabled(compressed ? 1 : 0);
        const QString data = scratch + (compressed ? QStringLiteral("/project1") : QStringLiteral("/project0"));
        const QString suffix = compressed ? QStringLiteral("compressed") : QStringLiteral("plain");
        // A failed save clears ok and skips that pass. ini then keeps the other pass's file, or
        // stays empty when both passes fail.
        if (!SavePaintedProject(data)) {
            ok = false;
            continue;
        }
        ok &= write(QStringLiteral("selective_painter"), QStringLiteral("project-%1.bundle").arg(suffix),
                    PainterFolderBundle(data));
        std::vector<FuzzBundleEntry> entries = FolderEntries(CSePa_ProjectData::FolderOf(data), QStringLiteral("SelectivePainter.ini"));
        // Entry 0 is SelectivePainter.ini because FolderEntries puts it first. After the loop, ini
        // holds the last settings file that was saved.
        ini = entries[0].data;
        // The older version keeps a mask's own keys in its type's group; the reader converts them.
        entries[0].data = QByteArray(ini).replace("VersionMajor=2", "VersionMajor=1");
        ok &= write(QStringLiteral("selective_painter"), QStringLiteral("project-%1-version1.bundle").arg(suffix),
                    WriteFuzzBundle(entries));
    }
    MP_UI_SetCompressionEnabled(compression);
    // Without a saved settings file no variant can be built, so the step fails here.
    if (ini.isEmpty()) return false;
    // The settings file alone: every occupied buffer is missing.
    ok &= write(QStringLiteral("selective_painter"), QStringLiteral("project-settings-only.ini"), ini);
    // One hostile value at a time in the version and in a mask's, a texture's and a paint record's values.
    for (const auto& [name, value] : kHostileValues)
        for (const char* key : {"VersionMajor", "iLayerFX", "fIntensityRel", "m_fOpacityRel", "iTXT_TextureIdx"}) {
            QByteArray hostile = ini;
            // Searching for a line end followed by the key and = matches the key only at the start
            // of a line, never on the first line. A key that is not found is skipped.
            const qsizetype at = hostile.indexOf(QByteArray("\n") + key + '=');
            if (at < 0) continue;
            const qsizetype end = hostile.indexOf('\n', at + 1);
            // Replaces the key's line up to its line end, or up to the end of the file; with the
            // value nan, iLayerFX=2 becomes iLayerFX=nan. Seven values x five keys gives at most
            // 35 files.
            hostile.replace(at + 1, (end < 0 ? hostile.size() : end) - at - 1, QByteArray(key) + '=' + value);
            ok &= write(QStringLiteral("selective_painter"),
                        QStringLiteral("project-hostile-%1-%2.ini").arg(QLatin1String(key), QLatin1String(name)), hostile);
        }
    // Declared sizes beyond any memory, negative, incomplete and not a size at all.
    const std::pair<const char*, const char*> sizes[] = {
        {"huge", "@Size(32767 16383)"}, {"negative", "@Size(-1 48)"}, {"one-number", "@Size(64)"}, {"text", "64x48"}};
    for (const auto& [name, size] : sizes)
        ok &= write(QStringLiteral("selective_painter"), QStringLiteral("project-hostile-size-%1.ini").arg(QLatin1String(name)),
                    QByteArray(ini).replace("@Size(64 48)", size));
    return ok;
}

// ---- The plug-in's exchange files ---------------------------------------------------------------------------

// The exchange image the plug-in's export pass writes for a host image of the type and size.
QByteArray ExportedImage(int type, int width, int height, const QString& scratch)
{
    // The host supplies an image of the given type and size, and globals points at a local result
    // and at the host's filter record.
    filter_host::FilterHost host;
    host.SetImage(type, width, height);
    CPluginGlobals globals;
    int16_t result = 0;
    globals.result = &result;
    globals.filterRecord = &host.record;
    const QString path = scratch + QStringLiteral("/exported-%1.ppm").arg(type);
    // Attach comes before the export and Detach after it. The exchange file is opened for writing,
    // truncated, closed on exec, and readable and writable by its owner only.
    host.Attach();
    globals.imageFile = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const int16_t code = globals.ExportImage();
    globals.CloseImageFile();
    host.Detach();
    // An export that does not return kResultNoError gives an empty array, which the caller counts
    // as a failure.
    return code == kResultNoError ? FuzzReadFile(path) : QByteArray();
}

bool PluginExchangeSeeds(const SeedWriter& write, const QString& scratch)
{
    bool ok = true;
    const QString user = scratch + QStringLiteral("/plugin-user");
    // The plug-in ini is written into a user folder in the scratch area with a made-up application
    // path.
    InstallFiles::WritePluginIni(user, QStringLiteral("/opt/tessaro"));
    const QByteArray ini = FuzzReadFile(user + QStringLiteral("/plugin.ini"));
    ok &= !ini.isEmpty();
    // Each image type from kImageRgb8 to kImageGrey32 gets a 16 x 12 export, bundled with the ini.
    for (int type = kImageRgb8; type <= kImageGrey32; ++type) {
        const QByteArray image = ExportedImage(type, 16, 12, scratch);
        ok &= !image.isEmpty();
        ok &= write(QStringLiteral("plugin_exchange"), QStringLiteral("type%1-16x12.bundle").arg(type),
                    WriteFuzzBundle({{QStringLiteral("Processed.ppm"), image}, {QStringLiteral("plugin.ini"), ini}}));
        if (type == kImageRgb16 || type == kImageRgb32) {
            // Hostile forms of the header and the body.
            qsizetype headerEnd = 0;
            // headerEnd ends just after the fourth line end. For header lines of 3, 3, 3 and 6
            // bytes it moves to 3, 6, 9 and 15; a missing line end sets it back to 0.
            for (int token = 0; token < 4; ++token) headerEnd = image.indexOf('\n', headerEnd) + 1;
            // magic is the first line alone, reused to rebuild the header with other sizes.
            const QByteArray magic = image.left(image.indexOf('\n'));
            // The rebuilt headers keep the type's scale line, -1 for the 32-bit type and 65535
            // otherwise, so only the declared size differs.
            const QByteArray scale = type == kImageRgb32 ? "-1" : "65535";
            const std::pair<const char*, QByteArray> forms[] = {
                {"truncated", image.left(headerEnd + (image.size() - headerEnd) / 2)},
                {"header-only", image.left(headerEnd)},
                {"65535x65535", magic + "\n65535\n65535\n" + scale + "\n" + image.mid(headerEnd)},
                {"2147483648-wide", magic + "\n2147483648\n12\n" + scale + "\n" + image.mid(headerEnd)},
                {"minus-one-high", magic + "\n16\n-1\n" + scale + "\n" + image.mid(headerEnd)},
                {"long-token", magic + "\n" + QByteArray(40, '1') + "\n12\n" + scale + "\n"},
                {"no-line-ends", QByteArray(200, 'P')}};
            // Half the body, the header alone, sizes that overflow or are negative, a 40-digit
            // width with no body, and 200 bytes with no line end, each written as type<n>-<form>.
            for (const auto& [name, bytes] : forms)
                ok &= write(QStringLiteral("plugin_exchange"), QStringLiteral("type%1-%2").arg(type).arg(QLatin1String(name)), bytes);
        }
    }
    // Hand-written ini files: a quoted path with escaped quotes, CRLF lines with no final line
    // end, 20 other keys before the path, and misplaced brackets. The 1023 case adds up to 10
    // bytes of [General] and line end, 16 of ApplicationPath=, 996 letters and a line end, 1023
    // bytes in all.
    const std::pair<const char*, QByteArray> inis[] = {
        {"ini-quoted", "[General]\nApplicationPath=\"/opt/a \\\"b\\\" c\"\nMaxImages=1\n"},
        {"ini-crlf-unended", "[General]\r\nApplicationPath=/opt/x\r\nMaxImages=1"},
        {"ini-20-keys", "[General]\n" + QByteArray("k=v\n").repeated(20) + "ApplicationPath=/late\n"},
        {"ini-1023-bytes", "[General]\nApplicationPath=" + QByteArray(1023 - 27, 'a') + "\n"},
        {"ini-brackets", "]General[\nApplicationPath=[x]\n=\n"}};
    // Every hand-written ini is paired with one 16-bit export.
    const QByteArray image = ExportedImage(kImageRgb16, 16, 12, scratch);
    for (const auto& [name, text] : inis)
        ok &= write(QStringLiteral("plugin_exchange"), QLatin1String(name) + QStringLiteral(".bundle"),
                    WriteFuzzBundle({{QStringLiteral("Processed.ppm"), image}, {QStringLiteral("plugin.ini"), text}}));
    return ok;
}

// ---- Add-on packages ----------------------------------------------------------------------------------------

class SeedInteraction : public IAddonInteraction
{
public:
    // Answers every box with true and offers no package choice, so the import below runs
    // unattended.
    bool show(Box, const QString&, const QString&) override { return true; }
    QString choosePackage(const QString&, const QString&, const QString&) override { return {}; }
};

bool AddonPackageSeeds(const SeedWriter& write)
{
    bool ok = true;
    // Each package gets a new AddonFolder, where package p is written with the given presets,
    // textures and descriptor key changes. It is then bundled from its pkg folder with p.onaddon
    // first; ok is captured by reference.
    const auto package = [&](const char* name, const QStringList& presets, const QStringList& textures,
                             const AddonKeys& changes) {
        AddonFolder folder;
        folder.package(QStringLiteral("p"), presets, textures, changes);
        ok &= write(QStringLiteral("addon_package"), QLatin1String(name) + QStringLiteral(".bundle"),
                    WriteFuzzBundle(FolderEntries(folder.root() + QStringLiteral("pkg"), QStringLiteral("p.onaddon"))));
    };
    package("package", {QStringLiteral("P_a.ini"), QStringLiteral("P_b.ini")},
            {QStringLiteral("t1.dat"), QStringLiteral("t2.dat")}, {});
    package("package-no-presets", {}, {QStringLiteral("t1.dat")}, {{"settings", "<none>"}});
    // Names that would lead out of the add-on folder, and descriptors for another program or a later version.
    const std::pair<const char*, AddonKeys> hostile[] = {
        {"ppxml-dotdot", {{"ppxml", "../../escape.xml"}}},
        {"xml-absolute", {{"xml", "/tmp"}}},
        {"settings-tilde", {{"settings", "~"}}},
        {"presets-slash", {{"presets", "a/b"}}},
        {"wrong-mark", {{"hash", "1"}}},
        {"family-1", {{"family", "1"}}},
        {"too-new", {{"majorversion", "2147483647"}}},
        {"version-1e400", {{"minorversion", "1e400"}}},
        {"variant-name", {{"name", "@Variant(\\0\\0\\0\\x87"}}},
        {"empty-key", {{"", "x"}}}};
    // Every hostile descriptor has one preset and one texture, so only the changed key differs.
    for (const auto& [name, keys] : hostile)
        package((QByteArray("hostile-") + name).constData(), {QStringLiteral("P_a.ini")}, {QStringLiteral("t1.dat")}, keys);

    // Bundles whose names would leave the input's folder: no bundle, so the whole input is the descriptor.
    const QByteArray descriptorText = "[Addon]\nname=p\nfamily=2\nhash=1420122625\nppxml=p.xml\nxml=xml\n";
    const std::pair<const char*, std::vector<FuzzBundleEntry>> escaping[] = {
        {"bundle-dotdot", {{QStringLiteral("p.onaddon"), descriptorText}, {QStringLiteral("../xml/p.xml"), "<operators/>"}}},
        {"bundle-absolute", {{QStringLiteral("p.onaddon"), descriptorText}, {QStringLiteral("/tmp/p.xml"), "<operators/>"}}},
        {"bundle-main-dotdot", {{QStringLiteral("../p.onaddon"), descriptorText}}}};
    for (const auto& [name, entries] : escaping)
        ok &= write(QStringLiteral("addon_package"), QStringLiteral("hostile-%1.bundle").arg(QLatin1String(name)),
                    WriteFuzzBundle(entries));

    // An earlier import's installed files beside a new package: the descriptor and the file list it wrote,
    // once as written and once naming a file of the package folder ("@IN@": the input's folder) for removal.
    AddonFolder folder;
    // package returns the descriptor's path, and ImportAddon installs it below folder.data() with
    // the interaction that answers yes.
    const QString descriptor = folder.package(QStringLiteral("p"), {QStringLiteral("P_a.ini")}, {QStringLiteral("t1.dat")});
    CAddonTable table;
    SeedInteraction interaction;
    // A failed import clears ok, but the bundles below are still written.
    ok &= ImportAddon(descriptor, {folder.data(), &table, &interaction, QStringLiteral("Tessaro"), QString()}) ==
          AddonImportResult::Imported;
    // Package files come first, then the installed descriptor and its file list under Addons/.
    std::vector<FuzzBundleEntry> entries = FolderEntries(folder.root() + QStringLiteral("pkg"), QStringLiteral("p.onaddon"));
    entries.push_back({QStringLiteral("Addons/p.onaddon"), FuzzReadFile(folder.addons() + QStringLiteral("p.onaddon"))});
    // The list's paths as the target lays the input out ("@IN@": the input's folder).
    const QByteArray list = FuzzReadFile(folder.addons() + QStringLiteral("p.ini"))
                                .replace(folder.data().toUtf8(), "@IN@/data/tessaro/")
                                .replace((folder.root() + QStringLiteral("pkg/")).toUtf8(), "@IN@/pkg/");
    entries.push_back({QStringLiteral("Addons/p.ini"), list});
    ok &= write(QStringLiteral("addon_package"), QStringLiteral("installed.bundle"), WriteFuzzBundle(entries));
    // back() is the list entry; it is replaced in place and the package and descriptor entries
    // stay. The first line marks the package's own descriptor for removal, and the second reaches
    // a package file by climbing out of the data folder with .. parts.
    entries.back().data = "Amount=2\nname0=@IN@/pkg/p.onaddon\nsize0=1\nremove0=true\nchecksize0=false\n"
                          "name1=@IN@/data/tessaro/Addons/../../../pkg/xml/p.xml\nsize1=1\nremove1=true\n";
    ok &= write(QStringLiteral("addon_package"), QStringLiteral("hostile-list-outside.bundle"), WriteFuzzBundle(entries));
    // Declares 2147483647 entries but gives only one, and that one has an empty name.
    entries.back().data = "Amount=2147483647\nname0=\nremove0=true\n";
    ok &= write(QStringLiteral("addon_package"), QStringLiteral("hostile-list-amount.bundle"), WriteFuzzBundle(entries));
    return ok;
}

// ---- Textures -----------------------------------------------------------------------------------------------

// RGB48 little-endian samples of width x height pixels, a pattern of 16 pixels.
QByteArray PatternDat(int width, int height)
{
    // Each pixel is three 16-bit samples, low byte first.
    QByteArray bytes(qsizetype(width) * height * 6, '\0');
    for (qsizetype i = 0; i < qsizetype(width) * height; ++i)
        for (int c = 0; c < 3; ++c) {
            // Pixel 17, channel 2 gives 1 * 4096 + 2000 = 6096, stored as D0 17. The highest
            // value, 15 * 4096 + 2000 = 63440, stays below 65536, and the values repeat every 16
            // pixels.
            const quint16 v = quint16((i % 16) * 4096 + c * 1000);
            bytes[i * 6 + c * 2] = char(v & 0xFF);
            bytes[i * 6 + c * 2 + 1] = char(v >> 8);
        }
    return bytes;
}

QByteArray PictureFile(FREE_IMAGE_FORMAT format, int width, int height, const QString& scratch)
{
    FIBITMAP* bitmap = FreeImage_Allocate(width, height, 24);
    for (int y = 0; y < height; ++y) {
        BYTE* row = FreeImage_GetScanLine(bitmap, y);
        // Bytes x * 5 + y * 3, cut to 8 bits, fill the width * 3 data bytes of each row.
        for (int x = 0; x < width * 3; ++x) row[x] = BYTE(x * 5 + y * 3);
    }
    // Each call overwrites the same scratch file, so the bytes are read back before returning.
    const QString path = scratch + QStringLiteral("/picture");
    // JPEG is saved with JPEG_QUALITYGOOD; every other format uses flag 0.
    FreeImage_Save(format, bitmap, QFile::encodeName(path).constData(), format == FIF_JPEG ? JPEG_QUALITYGOOD : 0);
    FreeImage_Unload(bitmap);
    return FuzzReadFile(path);
}

bool TextureFileSeeds(const SeedWriter& write, const QString& scratch)
{
    bool ok = true;
    const QByteArray tif = PictureFile(FIF_TIFF, 64, 48, scratch);
    const QByteArray jpg = PictureFile(FIF_JPEG, 64, 48, scratch);
    // Both pictures are 64 x 48; ok is cleared if either reads back empty.
    ok &= !tif.isEmpty() && !jpg.isEmpty();
    // First byte: file kind (bits 0-1), folder (bits 2-3), halved, 8-bit, small declared size.
    const std::pair<int, QByteArray> seeds[] = {
        {0x00, PatternDat(64, 48)}, {0x34, PatternDat(64, 48)}, {0x48, PatternDat(16, 12)},
        {0x00, PatternDat(64, 48).left(1001)},                      // short, and not whole pixels
        {0x01, tif}, {0x31, tif}, {0x02, jpg}, {0x26, jpg}, {0x41, tif},
        {0x01, tif.left(tif.size() / 2)}, {0x02, jpg.left(jpg.size() / 2)},
        {0x03, PatternDat(1024, 4)}};                                // the first rows of a user slot file
    // Decoded first bytes: 0x34 is kind 0 and folder 1 plus bits 4 and 5, 0x26 is kind 2 and
    // folder 1 plus bit 5, and 0x48 is kind 0 and folder 2 plus bit 6. The 1001-byte cut is 166
    // whole pixels and 5 bytes more. Names pair the place in the list with the first byte in hex,
    // for example 02-34.
    int n = 0;
    for (const auto& [how, bytes] : seeds)
        ok &= write(QStringLiteral("texture_file"), QStringLiteral("%1-%2").arg(++n, 2, 10, QLatin1Char('0')).arg(how, 2, 16, QLatin1Char('0')),
                    QByteArray(1, char(how)) + bytes);
    return ok;
}

bool TextureDatabaseSeeds(const SeedWriter& write, const QString& scratch)
{
    UserTextureContext context;
    context.folders = {scratch + QStringLiteral("/tex/addon/"), scratch + QStringLiteral("/tex/textures/"),
                       scratch + QStringLiteral("/tex/program/")};
    const QString path = scratch + QStringLiteral("/set.tdb");
    // The first database is written before any slot holds data.
    bool ok = WriteTextureDatabase(context, path) == 0;
    const QByteArray empty = FuzzReadFile(path);
    // The empty database must be exactly 68 bytes, or no seed is written and ok is cleared.
    ok &= empty.size() == 68 && write(QStringLiteral("texture_database"), QStringLiteral("empty.tdb"), empty);

    // Two slots filled with a pattern of 16 pixels: an entry repeats every 48 bytes, so the database's head
    // with the first 4800 bytes of its entries is the whole database once the target repeats them.
    const QByteArray slot = PatternDat(1024, 1024);
    // Slots first + 2 and first + 40 are written, then LoadUserTextureSlots reads the folders, so
    // the next database lists both slots.
    ok &= WriteTextureSlotFile(context, kUserTextureFirstSlot + 2, slot);
    ok &= WriteTextureSlotFile(context, kUserTextureFirstSlot + 40, slot);
    LoadUserTextureSlots(context.folders);
    ok &= WriteTextureDatabase(context, path) == 0;
    const QByteArray two = FuzzReadFile(path);
    // Two entries make the file 68 + 2 * kUserEntryBytes bytes.
    ok &= two.size() == 68 + 2 * kUserEntryBytes;
    // Only the 68-byte head and 4800 bytes, one hundred 48-byte periods, are stored.
    ok &= write(QStringLiteral("texture_database"), QStringLiteral("two-slots-head.tdb"), two.left(68 + 4800));
    for (int s = kUserTextureFirstSlot; s <= kUserTextureLastSlot; ++s) MP_FreeTexture(s);

    QByteArray allPresent = empty;
    // Bytes 4 to 67 of the empty database, the 64 bytes after the first four, are all set to 1
    // while no entry data follows.
    allPresent.replace(4, 64, QByteArray(64, char(1)));
    QByteArray foreignCount = empty;
    // Byte 0 becomes 65; below, bytes 0 to 3 all become 0xFF, which is -1 as a signed 32-bit
    // number in either byte order.
    foreignCount[0] = char(65);
    QByteArray negativeCount = empty;
    negativeCount.replace(0, 4, QByteArray(4, char(0xFF)));
    QByteArray presence255 = two.left(68 + 4800);
    // Byte 6 lies in the 64 bytes that the all-present form sets to 1; here it gets 255.
    presence255[6] = char(0xFF);
    // head-cut keeps 40 of the 68 head bytes.
    const std::pair<const char*, QByteArray> hostile[] = {
        {"all-present-no-data", allPresent}, {"count-65", foreignCount}, {"count-minus-one", negativeCount},
        {"head-cut", empty.left(40)},        {"presence-255", presence255}};
    for (const auto& [name, bytes] : hostile)
        ok &= write(QStringLiteral("texture_database"), QStringLiteral("hostile-%1.tdb").arg(QLatin1String(name)), bytes);
    return ok;
}

}  // namespace

// Sets up the engine once, then runs every group, each even after an earlier one failed.
bool WriteReaderSeeds(const SeedWriter& write, const QString& scratch)
{
    // The engine as the targets run it (one thread, so buffer files come in the pieces they read).
    FuzzEnsureEngine();
    bool ok = RawProfileSeeds(write, scratch);
    ok &= RawDevelopmentSeeds(write, scratch);
    ok &= SelectivePainterSeeds(write, scratch);
    ok &= PainterProjectSeeds(write, scratch);
    ok &= PluginExchangeSeeds(write, scratch);
    ok &= AddonPackageSeeds(write);
    ok &= TextureFileSeeds(write, scratch);
    ok &= TextureDatabaseSeeds(write, scratch);
    return ok;
}
