// A preset file as the program meets it: loaded into a chain, appended to a second chain, checked for
// import, saved and read back (what the program writes must read back the same), and run on a small image.

#include "fuzz_environment.h"
#include "target_registry.h"

#include "post_processing.h"
#include "preset_files.h"

#include <QFile>
#include <QSize>

#include <vector>

namespace {

constexpr int kWidth = 16, kHeight = 12;

std::vector<unsigned short> TestImage()
{
    std::vector<unsigned short> image(std::size_t(kWidth) * kHeight * 3);
    unsigned v = 7u;
    for (unsigned short& s : image) {
        v = v * 1664525u + 1013904223u;
        s = static_cast<unsigned short>(v >> 16);
    }
    return image;
}

}  // namespace

void FuzzInit_preset()
{
    FuzzEnsureEngine();
}

int FuzzTarget_preset(const uint8_t* data, size_t size)
{
    FuzzInputFolder in;
    const QString path = in.write(QStringLiteral("zalmopp_input.ini"), data, size);

    CPostProcessing chain;
    chain.SetFilePath(path);
    chain.Load();
    CPostProcessing second;
    second.AppendOperatorsFrom(path);
    PresetFiles::ValidatePresetFile(path, in.path() + QStringLiteral("/system"), in.path() + QStringLiteral("/user"));

    // What the program writes of a chain reads back as the same chain: written twice, the files agree.
    const QString first = in.path() + QStringLiteral("/saved1.ini");
    const QString again = in.path() + QStringLiteral("/saved2.ini");
    chain.SaveAs(first, false);
    CPostProcessing reread;
    reread.SetFilePath(first);
    reread.Load();
    reread.SaveAs(again, false);
    if (FuzzReadFile(first) != FuzzReadFile(again))
        FuzzFail("preset", QStringLiteral("a saved preset reads back differently:\n%1\n---\n%2")
                               .arg(QString::fromUtf8(FuzzReadFile(first)), QString::fromUtf8(FuzzReadFile(again))));

    static const std::vector<unsigned short> image = TestImage();
    if (CPostProcessing::PrepareSource(image.data(), QSize(kWidth, kHeight), QSize(kWidth, kHeight), false))
        chain.Process(kWidth, kHeight, false);
    CPostProcessing::FreeWorkBuffers();
    return 0;
}
