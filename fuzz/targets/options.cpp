// options.ini in a fresh user folder: read by the options window (built once) and applied, so its values reach
// the engine. What apply writes must read back as the same settings, and nothing may be written outside the
// input's own folder.

#include "fuzz_environment.h"
#include "target_registry.h"

#include "hdr_options_window.h"
#include "mp_state.h"

#include <QDir>
#include <QFile>

#include <memory>

namespace {

std::unique_ptr<HDROptionsWindow> g_window;

}  // namespace

void FuzzInit_options()
{
    FuzzEnsureEngine();
    g_window = std::make_unique<HDROptionsWindow>(nullptr);
}

int FuzzTarget_options(const uint8_t* data, size_t size)
{
    const QStringList before = FuzzListTree(FuzzRoot());
    QString folder;
    {
        FuzzInputFolder in;
        folder = in.path();
        FuzzUserFolderScope scope(in.path());
        const QString path = HDROptionsWindow::SettingsFilePath();
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) FuzzFail("options", QStringLiteral("cannot write %1").arg(path));
        file.write(reinterpret_cast<const char*>(data), qint64(size));
        file.close();

        g_window->LoadSettings();
        g_window->applyClicked();
        const QByteArray written = FuzzReadFile(path);
        g_window->LoadSettings();
        g_window->applyClicked();
        if (FuzzReadFile(path) != written)
            FuzzFail("options", QStringLiteral("applied settings read back differently:\n%1\n---\n%2")
                                    .arg(QString::fromUtf8(written), QString::fromUtf8(FuzzReadFile(path))));
    }
    MP_UI_SetCalcForceMode(1);   // apply hands the window's OpenCL choice to the engine
    const QStringList after = FuzzListTree(FuzzRoot());
    if (after != before) {
        QStringList changed;
        for (const QString& line : after)
            if (!before.contains(line)) changed << line;
        for (const QString& line : before)
            if (!after.contains(line)) changed << QStringLiteral("gone: ") + line;
        FuzzFail("options", QStringLiteral("written outside %1:\n%2").arg(folder, changed.join(QLatin1Char('\n'))));
    }
    return 0;
}
