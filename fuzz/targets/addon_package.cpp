// An add-on package as the user imports it and the next starts meet it: the descriptor read, the package
// imported into the user's add-on folder, the add-on folder cleaned and read into the add-on table as at a
// start, its information text made, and the add-on removed again. The package's own folder must stay as it
// was and nothing may change outside the input's folders.
//
// Input: a bundle whose main entry is the descriptor (its entry name, such as "p.onaddon", is the package's
// file name) and whose other entries are the package's files ("xml/p.xml", "settings/P_a.ini", ...), or,
// with a name starting "Addons/", files already installed in the user's add-on folder (descriptors and file
// lists of earlier imports; "@IN@" in them stands for the input's folder). An input that is no bundle is the descriptor "package.onaddon" alone.

#include "bundle.h"
#include "fuzz_environment.h"
#include "target_registry.h"

#include "addon_import.h"
#include "addon_table.h"

#include "common/program_version.h"
#include "common/user_paths.h"

#include <QDir>

namespace {

// Answers every question with yes, so an import and a removal run to their end; the removal dialog picks
// the package just imported, else the first installed descriptor.
class FuzzInteraction : public IAddonInteraction
{
public:
    bool show(Box kind, const QString&, const QString&) override { return kind == Box::Question; }
    QString choosePackage(const QString&, const QString& folder, const QString&) override
    {
        if (!chosen.isEmpty()) return chosen;
        const QStringList installed = QDir(folder).entryList({QStringLiteral("*.onaddon")}, QDir::Files, QDir::Name);
        return installed.isEmpty() ? QString() : folder + installed.first();
    }
    QString chosen;
};

QString Translate(const char* source) { return QString::fromUtf8(source); }

}  // namespace

void FuzzInit_addon_package()
{
    // One plain package first: what the settings class and the file system set up on first use is paid here,
    // not by the first input of every fuzzing job (which the one-second limit would count as a hang).
    const QByteArray warmUp = "[Addon]\nname=p\nfamily=2\nhash=1420122625\nppxml=p.xml\nxml=xml\n";
    FuzzTarget_addon_package(reinterpret_cast<const uint8_t*>(warmUp.constData()), size_t(warmUp.size()));
}

int FuzzTarget_addon_package(const uint8_t* data, size_t size)
{
    const QStringList before = FuzzListTree(FuzzRoot());
    {
        FuzzInputFolder in;
        FuzzUserFolderScope scope(in.path());
        const QString dataFolder = UserPaths::userFolder();
        const QString packageFolder = in.path() + QStringLiteral("/pkg/");
        QString descriptor;
        if (const auto bundle = ParseFuzzBundle(data, size)) {
            descriptor = in.write(QStringLiteral("pkg/") + (*bundle)[0].name, (*bundle)[0].data);
            for (size_t i = 1; i < bundle->size(); ++i) {
                const QString& name = (*bundle)[i].name;
                if (name.startsWith(QLatin1String("Addons/")))
                    in.write(QDir(in.path()).relativeFilePath(dataFolder + name),
                             QByteArray((*bundle)[i].data).replace("@IN@", in.path().toUtf8()));
                else
                    in.write(QStringLiteral("pkg/") + name, (*bundle)[i].data);
            }
        } else {
            descriptor = in.write(QStringLiteral("pkg/package.onaddon"), data, size);
        }
        const QStringList package = FuzzListTree(packageFolder);

        SAddonInfo info;
        readAddonInfo(descriptor, info);
        ReadAddonIni(descriptor);
        CAddonTable table;
        table.load(dataFolder);
        FuzzInteraction interaction;
        const SAddonContext context{dataFolder, &table, &interaction, QStringLiteral("Tessaro"),
                                    QStringLiteral("%1.%2.%3").arg(ProgramVersion::Major).arg(ProgramVersion::Minor)
                                        .arg(ProgramVersion::Build)};
        if (ImportAddon(descriptor, context) == AddonImportResult::Imported)
            interaction.chosen = dataFolder + QStringLiteral("Addons/") + QFileInfo(descriptor).fileName();
        // The next start.
        CleanupAddonFiles(dataFolder);
        table.load(dataFolder);
        AddonInformationText(table.entries(), table.importedThisRun(), table.removedThisRun(), context.programName,
                             context.versionText, Translate);
        RemoveAddon(context);
        CleanupAddonFiles(dataFolder);
        if (FuzzListTree(packageFolder) != package)
            FuzzFail("addon_package", QStringLiteral("the package's own folder changed"));
    }
    if (FuzzListTree(FuzzRoot()) != before)
        FuzzFail("addon_package", QStringLiteral("something changed outside the input's folders"));
    return 0;
}
