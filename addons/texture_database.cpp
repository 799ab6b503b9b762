/*
 * Saves the user texture slot files into one database file and restores them from it. A database
 * holds a 4-byte little-endian entry count that must equal kTextureDatabaseEntries, then one
 * presence byte per entry, then for each present entry kUserEntryBytes bytes taken from every
 * second byte of the slot file, starting at byte 1: the high bytes of its little-endian 16-bit
 * samples. Loading checks the head, deletes all slot files, writes each present entry back with
 * its bytes doubled, and reloads the user slots. The Save and Load entry points ask for a name
 * through MessageAnswerHook when given none, append .tdb, and report progress on steps 29 and 30.
 */
#include "texture_database.h"

#include "common/message_answer_hook.h"
#include "common/options_window_services.h"
#include "engine/core/mp_state.h"
#include "engine/core/progress.h"
#include "project/dialog_memory.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstdint>
#include <new>
#include <vector>

namespace {

// Progress step ids for saving and loading; each public call opens its own step and ends it at 1.
constexpr int SaveStep = 29;
constexpr int LoadStep = 30;
// Four count bytes and one presence byte per entry, before the first entry.
constexpr qint64 HeaderBytes = 4 + kTextureDatabaseEntries;
// The key under which a chosen file's folder is remembered and later read back as the start
// folder.
const char* const DialogPathKey = "lastDialogPath";

QString DatabaseFilter() { return QStringLiteral("Texture Database (*.tdb)"); }

// Registers the step and starts it at 0 under a translated title; callers mark the title with
// QT_TRANSLATE_NOOP in the same context.
void OpenScope(int step, const char* title)
{
    HDRProgressThread::RegisterStep(step, false);
    HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", title));
    HDRProgressThread::SetStepProgress(step, 0.0f);
}

// Whether slot's file can go into a database: it exists, has the full size, opens, and the registry slot
// holds pixels.
bool EntryPresent(const UserTextureContext& context, int slot)
{
    // A file whose registry slot holds no pixels is left out too, so the saved set follows what is
    // loaded.
    if (!TextureSlotFileExists(context, slot) || !MP_GetTextureData(unsigned(slot))) return false;
    QFile file(TextureSlotFilePath(context, slot));
    // The size must match kUserSlotFileBytes exactly; any other size is left out with a warning
    // rather than cut or padded.
    if (file.size() != kUserSlotFileBytes || !file.open(QIODevice::ReadOnly)) {
        qWarning() << "texture database: slot file left out, unreadable or of the wrong size:" << file.fileName();
        return false;
    }
    return true;
}

int WriteEntries(const UserTextureContext& context, QSaveFile& file)
{
    // The count goes out little-endian byte by byte, whatever the host's byte order.
    const qint32 count = kTextureDatabaseEntries;
    char countBytes[4] = {char(count & 0xFF), char((count >> 8) & 0xFF), char((count >> 16) & 0xFF),
                          char((count >> 24) & 0xFF)};
    // Presence is worked out for every entry before anything is written, so the head is complete
    // before the entries follow.
    QByteArray presence(kTextureDatabaseEntries, '\0');
    for (int i = 0; i < kTextureDatabaseEntries; ++i)
        presence[i] = EntryPresent(context, kUserTextureFirstSlot + i) ? 1 : 0;
    // A short write of the head fails the save; the caller then cancels the QSaveFile.
    if (file.write(countBytes, 4) != 4 || file.write(presence) != presence.size()) return kTextureDatabaseFailed;
    for (int i = 0; i < kTextureDatabaseEntries; ++i) {
        if (presence[i]) {
            QFile slotFile(TextureSlotFilePath(context, kUserTextureFirstSlot + i));
            QByteArray buffer;
            try {
                // One full slot-file buffer per present entry; failing to get it ends the save
                // with kTextureDatabaseNoMemory.
                buffer.resize(kUserSlotFileBytes);
            } catch (const std::bad_alloc&) {
                return kTextureDatabaseNoMemory;
            }
            // The presence byte is already written: a slot file that changed meanwhile fails the whole save.
            if (!slotFile.open(QIODevice::ReadOnly) || slotFile.read(buffer.data(), kUserSlotFileBytes) != kUserSlotFileBytes)
                return kTextureDatabaseFailed;
            char* bytes = buffer.data();
            // Compacts in place: entry byte k is slot byte 2k + 1, the high byte of sample k.
            // Reads run ahead of writes (2k + 1 ≥ k), so no byte is overwritten before it is read;
            // sample 0x7FC8, stored C8 7F, yields 0x7F.
            for (qint64 k = 0; k < kUserEntryBytes; ++k) bytes[k] = bytes[2 * k + 1];
            if (file.write(bytes, kUserEntryBytes) != kUserEntryBytes) return kTextureDatabaseFailed;
        }
        // Progress moves on for every entry, present or not: after entry i it is (i + 1) /
        // kTextureDatabaseEntries.
        HDRProgressThread::SetStepProgress(SaveStep, float(i + 1) / float(kTextureDatabaseEntries));
    }
    return 0;
}

// Reads and checks the head of a database: 0 with the presence bytes, or -1 for a file that is not one.
int ReadHead(QFile& file, QByteArray& presence)
{
    unsigned char countBytes[4];
    if (file.read(reinterpret_cast<char*>(countBytes), 4) != 4) return kTextureDatabaseFailed;
    // Assembled little-endian, the order WriteEntries writes.
    const qint32 count = qint32(std::uint32_t(countBytes[0]) | std::uint32_t(countBytes[1]) << 8 |
                                std::uint32_t(countBytes[2]) << 16 | std::uint32_t(countBytes[3]) << 24);
    // A count other than kTextureDatabaseEntries marks a file that is not a database of this
    // layout.
    if (count != kTextureDatabaseEntries) return kTextureDatabaseFailed;
    presence = file.read(kTextureDatabaseEntries);
    if (presence.size() != kTextureDatabaseEntries) return kTextureDatabaseFailed;
    qint64 present = 0;
    // Any non-zero byte counts as present, the same test ReadEntries applies.
    for (char b : presence) present += b != 0 ? 1 : 0;
    // The file must at least hold every present entry; bytes beyond that are allowed.
    if (file.size() < HeaderBytes + present * kUserEntryBytes) return kTextureDatabaseFailed;
    return 0;
}

int ReadEntries(const UserTextureContext& context, QFile& file)
{
    QByteArray presence;
    if (ReadHead(file, presence) != 0) return kTextureDatabaseFailed;
    QByteArray entry;
    QByteArray slot;
    // Both buffers are taken before any slot file is deleted, so running out of memory leaves the
    // existing files in place.
    try {
        entry.resize(kUserEntryBytes);
        slot.resize(kUserSlotFileBytes);
    } catch (const std::bad_alloc&) {
        return kTextureDatabaseNoMemory;
    }
    // Slot files are deleted only after the head passed; entries marked absent end up with no file
    // at all.
    DeleteAllTextureSlotFiles(context);
    for (int i = 0; i < kTextureDatabaseEntries; ++i) {
        if (presence[i] != 0) {
            // A short read returns after the deletion, leaving earlier entries written and the
            // rest without files.
            if (file.read(entry.data(), kUserEntryBytes) != kUserEntryBytes) return kTextureDatabaseFailed;
            const char* in = entry.constData();
            char* out = slot.data();
            // Each stored byte fills both bytes of its sample: 0x7F becomes 0x7F7F, so the saved
            // high byte returns with an equal low byte.
            for (qint64 k = 0; k < kUserEntryBytes; ++k) out[2 * k] = out[2 * k + 1] = in[k];
            // A failed write is only logged; the loop goes on and the result stays 0.
            if (!WriteTextureSlotFile(context, kUserTextureFirstSlot + i, slot))
                qWarning() << "texture database: slot file not written:" << TextureSlotFilePath(context, kUserTextureFirstSlot + i);
        }
        HDRProgressThread::SetStepProgress(LoadStep, float(i + 1) / float(kTextureDatabaseEntries));
    }
    return 0;
}

QString AskDatabase(const UserTextureContext& context, FileDialogRequest::Kind kind, const char* caption)
{
    const QString start = TextureDatabaseStartFolder();
    FileDialogRequest request;
    request.kind = kind;
    request.parent = context.parent;
    request.caption = QCoreApplication::translate("HDRMainWindow", caption);
    // Saving proposes the start folder plus a translated default name; opening starts in the
    // folder alone.
    request.startPath = kind == FileDialogRequest::SaveFileName
                            ? start + QLatin1Char('/') + QCoreApplication::translate("HDRMainWindow", "My Texturdatabase")
                            : start;
    request.filter = DatabaseFilter();
    const QStringList answer = MessageAnswerHook::askFiles(request);
    // A cancelled dialog or an empty first answer gives an empty name, which callers turn into
    // MP_NOPATH.
    if (answer.isEmpty() || answer.first().isEmpty()) return QString();
    // The chosen path is remembered, so the next dialog starts in its folder.
    SaveLastDialogPath(answer.first(), QString::fromLatin1(DialogPathKey), true);
    return answer.first();
}

QString WithDatabaseEnding(const QString& name)
{
    // Any case counts: "a.TDB" stays as it is, "a" becomes "a.tdb".
    return name.endsWith(QLatin1String(".tdb"), Qt::CaseInsensitive) ? name : name + QLatin1String(".tdb");
}

}   // namespace

int WriteTextureDatabase(const UserTextureContext& context, const QString& name)
{
    // An empty name returns before any progress step opens.
    if (name.isEmpty()) return MP_NOPATH;
    HDRProgressThread scope(1, 0);
    OpenScope(SaveStep, QT_TRANSLATE_NOOP("ProgressWindowTitle", "Texturdatenbank speichern"));
    QSaveFile file(name);
    int result = kTextureDatabaseFailed;
    if (file.open(QIODevice::WriteOnly)) {
        result = WriteEntries(context, file);
        // Commit replaces the target only when every entry was written; on failure cancelWriting
        // drops the partial file and an existing database stays as it was.
        if (result == 0 && !file.commit()) result = kTextureDatabaseFailed;
        if (result != 0) file.cancelWriting();
    }
    // The step ends at 1 even when the save failed.
    HDRProgressThread::SetStepProgress(SaveStep, 1.0f);
    return result;
}

int ReadTextureDatabase(const UserTextureContext& context, const QString& name)
{
    if (name.isEmpty()) return MP_NOPATH;
    HDRProgressThread scope(1, 0);
    OpenScope(LoadStep, QT_TRANSLATE_NOOP("ProgressWindowTitle", "Texturdatenbank einladen"));
    QFile file(name);
    int result = kTextureDatabaseFailed;
    // A directory of that name fails here instead of in the read.
    if (QFileInfo(name).isFile() && file.open(QIODevice::ReadOnly)) result = ReadEntries(context, file);
    HDRProgressThread::SetStepProgress(LoadStep, 1.0f);
    // The user slots are reloaded whatever the result, since a failed read may already have
    // deleted or rewritten slot files.
    context.reloadUserSlots();
    return result;
}

QString TextureDatabaseStartFolder()
{
    // A set single-images folder selects the presets folder: the two travel together in the options.
    const OptionsWindowServices* options = OptionsWindowServices::instance();
    if (options && !options->GetFolderSetting2().isEmpty()) return options->getPresetsPath();
    // Without that setting, the folder remembered under DialogPathKey is used.
    return GetLastDialogPath(QString::fromLatin1(DialogPathKey));
}

QString SaveTextureDatabaseDialog(const UserTextureContext& context)
{
    return AskDatabase(context, FileDialogRequest::SaveFileName, QT_TRANSLATE_NOOP("HDRMainWindow", "Texturdatenbank speichern"));
}

QString LoadTextureDatabaseDialog(const UserTextureContext& context)
{
    return AskDatabase(context, FileDialogRequest::OpenFileName, QT_TRANSLATE_NOOP("HDRMainWindow", "Texturdatenbank einladen"));
}

int SaveTextureDatabase(const UserTextureContext& context, QString name)
{
    // A dialog is asked only when no name is passed; the .tdb ending is added either way.
    if (name.isEmpty()) name = SaveTextureDatabaseDialog(context);
    if (name.isEmpty()) return MP_NOPATH;
    return WriteTextureDatabase(context, WithDatabaseEnding(name));
}

int LoadTextureDatabase(const UserTextureContext& context, QString name)
{
    if (name.isEmpty()) name = LoadTextureDatabaseDialog(context);
    if (name.isEmpty()) return MP_NOPATH;
    // Loading adds the ending too, so "x.dat" is looked for as "x.dat.tdb".
    return ReadTextureDatabase(context, WithDatabaseEnding(name));
}
