// A texture database loaded as the user loads one: the user's slot files replaced by its entries and the user
// slots reloaded; then the user set saved again as a database. A database that was read must come back with
// the same entries (a reader and a writer that disagree lose textures), and one that was refused must leave
// the slot files as they were.
//
// Input: the database. An entry takes 3 MiB, more than an input holds, so an input that declares at most two
// present entries and holds fewer bytes is also read with its bytes after the head repeated up to the length
// it declares: the accepted path is fuzzed with inputs of any size.

#include "fuzz_environment.h"
#include "target_registry.h"

#include "texture_database.h"
#include "texture_slots.h"

#include "engine/core/mp_state.h"

#include <QDir>
#include <QFile>

namespace {

constexpr qint64 kHeadBytes = 4 + kTextureDatabaseEntries;
// The slot file that stands for the user's set before a database is loaded.
constexpr int kKeptSlot = kUserTextureLastSlot;

// The slot file of kKeptSlot: a pattern no database entry widens to (low and high byte differ).
QByteArray KeptSlotBytes()
{
    QByteArray bytes(kUserSlotFileBytes, '\0');
    for (qint64 i = 0; i < bytes.size(); ++i) bytes[i] = char((i * 7 + i / 6) & 0xFF);
    return bytes;
}

int PresentCount(const QByteArray& database)
{
    int present = 0;
    for (qint64 i = 4; i < kHeadBytes && i < database.size(); ++i) present += database[i] != 0 ? 1 : 0;
    return present;
}

bool CountIs64(const QByteArray& database)
{
    return database.size() >= 4 && quint8(database[0]) == kTextureDatabaseEntries && database[1] == 0 &&
           database[2] == 0 && database[3] == 0;
}

// What the writer gives for a database the reader took: the count, a presence byte of 1 or 0 per entry, and
// the present entries in order.
QByteArray Canonical(const QByteArray& database)
{
    QByteArray expected = database.left(4);
    for (qint64 i = 4; i < kHeadBytes; ++i) expected.append(char(database[i] != 0 ? 1 : 0));
    expected.append(database.mid(kHeadBytes, PresentCount(database) * kUserEntryBytes));
    return expected;
}

void FreeUserSlots()
{
    for (int slot = kUserTextureFirstSlot; slot <= kUserTextureLastSlot; ++slot) {
        MP_FreeTexture(unsigned(slot));
        MP_UI_SetFlagTableEntry(unsigned(slot), 0);
    }
}

void ReadOne(const QByteArray& database)
{
    FuzzInputFolder in;
    UserTextureContext context;
    context.folders = {in.path() + QStringLiteral("/addon/"), in.path() + QStringLiteral("/textures/"),
                       in.path() + QStringLiteral("/program/")};
    static const QByteArray kept = KeptSlotBytes();
    if (!WriteTextureSlotFile(context, kKeptSlot, kept)) FuzzFail("texture_database", QStringLiteral("no slot file"));
    const QString path = in.write(QStringLiteral("set.tdb"), database);

    const int read = ReadTextureDatabase(context, path);
    if (read != 0) {
        if (FuzzReadFile(TextureSlotFilePath(context, kKeptSlot)) != kept)
            FuzzFail("texture_database", QStringLiteral("a refused database changed the slot files"));
    } else {
        const QString written = in.path() + QStringLiteral("/written.tdb");
        if (WriteTextureDatabase(context, written) != 0)
            FuzzFail("texture_database", QStringLiteral("the set read from a database cannot be saved"));
        if (FuzzReadFile(written) != Canonical(database))
            FuzzFail("texture_database", QStringLiteral("a saved database differs from the one read"));
    }
    FreeUserSlots();
}

}  // namespace

void FuzzInit_texture_database()
{
    FuzzEnsureEngine();
    FreeUserSlots();
}

int FuzzTarget_texture_database(const uint8_t* data, size_t size)
{
    const QByteArray database(reinterpret_cast<const char*>(data), qsizetype(size));
    ReadOne(database);
    const int present = PresentCount(database);
    const qint64 needed = kHeadBytes + present * kUserEntryBytes;
    if (database.size() > kHeadBytes && database.size() < needed && present <= 2 && CountIs64(database)) {
        QByteArray tiled = database.left(kHeadBytes);
        const QByteArray body = database.mid(kHeadBytes);
        tiled.reserve(needed);
        while (tiled.size() < needed) tiled.append(body.left(needed - tiled.size()));
        ReadOne(tiled);
    }
    return 0;
}
