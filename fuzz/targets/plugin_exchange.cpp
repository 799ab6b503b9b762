// What the filter plug-in reads back from the program: the processed image (a Netpbm P6 or PF header and its
// pixels) taken into a host image of each of the six host types, as a host's filter run does after the
// program has ended, and plugin.ini in the per-user folder, from which the plug-in learns the program's folder.
//
// Input: a bundle whose main entry is the processed image and whose entry "plugin.ini" (if any) is the
// program's ini; or, when the input is no bundle, the processed image alone. The host image takes the size
// the header names when it fits 64 x 48, else 16 x 12 (the plug-in then refuses the file, as it must).

#include "bundle.h"
#include "fuzz_environment.h"
#include "target_registry.h"

#include "filter_host.h"
#include "ini_reader.h"
#include "plugin_globals.h"
#include "plugin_types.h"

#include <QFile>

#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

constexpr uint32_t kMaxWidth = 64;
constexpr uint32_t kMaxHeight = 48;

// The header as the plug-in reads it, to size the host image.
SImageHeader HeaderOf(const QString& path)
{
    SImageHeader header;
    CPluginGlobals globals;
    globals.resultFile = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (globals.resultFile >= 0) globals.ReadHeader(header);
    globals.CloseResultFile();
    return header;
}

// One import pass of the processed image into a host image of the type, as the plug-in's filter run does it.
void ImportInto(int type, uint32_t width, uint32_t height, const QString& path)
{
    filter_host::FilterHost host;
    host.SetImage(type, int32_t(width), int32_t(height));
    CPluginGlobals globals;
    int16_t result = 0;
    globals.result = &result;
    globals.filterRecord = &host.record;
    const QByteArray name = QFile::encodeName(path);
    std::snprintf(globals.resultPath, sizeof globals.resultPath, "%s", name.constData());
    host.Attach();
    try {
        if (globals.OpenResultFile() == kResultNoError) {
            globals.ImportImage();
            globals.CloseResultFile();
        }
    } catch (const EError&) {
        // An argument fault the plug-in's entry point reports to the host as its result code.
        globals.CloseResultFile();
    }
    host.Detach();
}

}  // namespace

void FuzzInit_plugin_exchange() {}

int FuzzTarget_plugin_exchange(const uint8_t* data, size_t size)
{
    FuzzInputFolder in;
    QString image;
    QString ini;
    if (const auto bundle = ParseFuzzBundle(data, size)) {
        image = in.write(QStringLiteral("exchange/Processed.ppm"), (*bundle)[0].data);
        for (size_t i = 1; i < bundle->size(); ++i) {
            if ((*bundle)[i].name == QLatin1String("plugin.ini") && ini.isEmpty())
                ini = in.write(QStringLiteral("data/tessaro/plugin.ini"), (*bundle)[i].data);
        }
    } else {
        image = in.write(QStringLiteral("exchange/Processed.ppm"), data, size);
    }

    const SImageHeader header = HeaderOf(image);
    const uint32_t width = header.width >= 1 && header.width <= kMaxWidth ? header.width : 16;
    const uint32_t height = header.height >= 1 && header.height <= kMaxHeight ? header.height : 12;
    for (int type = kImageRgb8; type <= kImageGrey32; ++type) ImportInto(type, width, height, image);

    if (!ini.isEmpty()) {
        FuzzUserFolderScope scope(in.path());
        CIniReader reader;
        reader.Load(QFile::encodeName(ini).constData());
        for (const char* key : {"ApplicationPath", "MaxImages"}) reader.GetValue("General", key);
        std::string folder;
        if (CPluginGlobals::ReadProgramFolder(folder) && folder.back() != '/')
            FuzzFail("plugin_exchange", QStringLiteral("the program folder lacks its closing slash"));
    }
    return 0;
}
