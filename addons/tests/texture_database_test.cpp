// The user's slot files and the texture database file: deletion, saving, loading and refusing bad files.

#include "texture_database.h"
#include "texture_fixture.h"

#include "common/message_answer_hook.h"
#include "common/options_window_services.h"
#include "engine/core/progress.h"
#include "project/dialog_memory.h"

#include <QFileInfo>
#include <QSaveFile>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// A missing file and an empty file both read as an empty array, which slotFiles relies on.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray Int32(qint32 v)
{
    // Little-endian encoding: 64 becomes the bytes 40 00 00 00, the database header checked in the
    // empty-set test.
    const char bytes[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char((v >> 24) & 0xFF)};
    return QByteArray(bytes, 4);
}

class TextureDatabase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetTextureRegistry();
        // The context uses the fixture's temporary folders, so no real slot files are touched.
        m_context.folders = m_set.folders();
    }
    // User file k holds slot 800 + k: sp_005.dat belongs to slot 805.
    QString slotFile(int k) const { return m_set.data() + QString::asprintf("sp_%03d.dat", k); }
    void writeSlot(int k, std::uint16_t r, std::uint16_t g, std::uint16_t b) const
    {
        // A uniform 1024 by 1024 picture; the three values are its 16-bit channels.
        TextureFolderSet::write(slotFile(k), DatBytes(1024, 1024, r, g, b));
    }
    // Database files go in a separate temporary folder, so they never mix with slot files.
    QString temp(const QString& name) const { return m_out.path() + "/" + name; }
    // Every slot file's bytes (empty for a missing file).
    std::vector<QByteArray> slotFiles() const
    {
        std::vector<QByteArray> files;
        // A snapshot of all 64 files, compared before and after a load to prove that nothing
        // changed.
        for (int k = 0; k < kUserTextureCount; ++k) files.push_back(ReadAll(slotFile(k)));
        return files;
    }

    TextureFolderSet m_set;
    QTemporaryDir m_out;
    UserTextureContext m_context;
};

TEST_F(TextureDatabase, SlotFileOperationsKeepToTheUserSlots)
{
    writeSlot(0, 1, 2, 3);
    // A one-byte slot file still counts as present, and loading still fills slot 805.
    TextureFolderSet::write(m_set.data() + "sp_005.dat", "x");
    TextureFolderSet::write(m_set.data() + "paper.dat", "keep");
    EXPECT_TRUE(TextureSlotFileExists(m_context, 800));
    EXPECT_FALSE(TextureSlotFileExists(m_context, 801));
    // Slots outside 800 to 863 report no file even if one could exist.
    EXPECT_FALSE(TextureSlotFileExists(m_context, 799));
    EXPECT_FALSE(TextureSlotFileExists(m_context, 864));

    LoadUserTextureSlots(m_context.folders);
    const void* registry = MP_GetTextureData(805);
    ASSERT_NE(registry, nullptr);
    EXPECT_EQ(DeleteTextureSlotFile(m_context, 805), 0);
    EXPECT_FALSE(QFileInfo::exists(m_set.data() + "sp_005.dat"));
    // Deleting the file leaves the loaded picture in the registry at the same address.
    EXPECT_EQ(MP_GetTextureData(805), registry);
    EXPECT_EQ(DeleteTextureSlotFile(m_context, 805), 0);   // already gone: no error

    // Out-of-range slots give -10 and delete nothing, as the surviving file for slot 800 shows.
    for (int slot : {799, 864, -1}) EXPECT_EQ(DeleteTextureSlotFile(m_context, slot), -10) << slot;
    EXPECT_TRUE(QFileInfo::exists(slotFile(0)));

    for (int k = 0; k < kUserTextureCount; ++k) TextureFolderSet::write(slotFile(k), "s");
    EXPECT_EQ(DeleteAllTextureSlotFiles(m_context), 0);
    for (int k = 0; k < kUserTextureCount; ++k) EXPECT_FALSE(QFileInfo::exists(slotFile(k))) << k;
    // A file that is not a slot file stays when all slot files are deleted.
    EXPECT_EQ(ReadAll(m_set.data() + "paper.dat"), QByteArray("keep"));
}

TEST_F(TextureDatabase, EmptySetIsTheSixtyEightByteFile)
{
    LoadUserTextureSlots(m_context.folders);
    ASSERT_EQ(WriteTextureDatabase(m_context, temp("empty.tdb")), 0);
    // The header count of 64 and then one zero presence byte per slot: 4 + 64 = 68 bytes.
    EXPECT_EQ(ReadAll(temp("empty.tdb")), QByteArray::fromHex("40000000") + QByteArray(64, '\0'));
}

TEST_F(TextureDatabase, SavesPresentSlotsAsHighBytesAndLoadsThemBack)
{
    writeSlot(0, 0x12AB, 0x34CD, 0x56EF);
    writeSlot(63, 0xFE01, 0x0102, 0x8080);
    // Saving reads the registry, not the files. Slot 810 still has its file but is freed below, so
    // its presence byte stays 0.
    writeSlot(10, 0x1111, 0x2222, 0x3333);   // a file whose registry slot is empty is left out
    LoadUserTextureSlots(m_context.folders);
    MP_FreeTexture(810);

    const QString name = temp("set.tdb");
    ASSERT_EQ(WriteTextureDatabase(m_context, name), 0);
    const QByteArray db = ReadAll(name);
    // Each present slot adds a block of 1024 × 1024 × 3 = 3145728 bytes, holding one high byte per
    // channel.
    ASSERT_EQ(db.size(), 4 + 64 + 2 * 3145728);
    EXPECT_EQ(db.left(4), Int32(64));
    for (int i = 0; i < 64; ++i) EXPECT_EQ(int(db[4 + i]), (i == 0 || i == 63) ? 1 : 0) << i;
    const auto byteAt = [&](qint64 offset) { return int(static_cast<unsigned char>(db[offset])); };
    // The first pixel of slot 800 is 0x12AB, 0x34CD, 0x56EF, stored as 12 34 56. The block's last
    // byte is the final blue, 0x56.
    EXPECT_EQ(byteAt(68), 0x12);
    EXPECT_EQ(byteAt(69), 0x34);
    EXPECT_EQ(byteAt(70), 0x56);
    EXPECT_EQ(byteAt(68 + 3145728 - 1), 0x56);
    // The second block belongs to slot 863 and starts right after the first: 0xFE01 is stored as
    // FE and 01.
    EXPECT_EQ(byteAt(68 + 3145728), 0xFE);
    EXPECT_EQ(byteAt(68 + 3145728 + 1), 0x01);
    EXPECT_EQ(byteAt(68 + 2 * 3145728 - 1), 0x80);

    // Loading replaces the whole set: other slot files go, the two come back widened.
    writeSlot(20, 9, 9, 9);
    ASSERT_EQ(ReadTextureDatabase(m_context, name), 0);
    const std::vector<QByteArray> files = slotFiles();
    for (int k = 0; k < 64; ++k) EXPECT_EQ(files[size_t(k)].isEmpty(), k != 0 && k != 63) << k;
    // Each stored byte is doubled back into 16 bits: 0x12 becomes 0x1212. The low bytes lost in
    // saving, such as the 01 of 0xFE01, do not come back.
    EXPECT_EQ(files[0], DatBytes(1024, 1024, 0x1212, 0x3434, 0x5656));
    EXPECT_EQ(files[63], DatBytes(1024, 1024, 0xFEFE, 0x0101, 0x8080));
    ASSERT_NE(MP_GetTextureData(800), nullptr);
    // Byte 1 of the reloaded slot 800 is the green high byte.
    EXPECT_EQ(static_cast<const unsigned char*>(MP_GetTextureData(800))[1], 0x34);
    // The file for slot 820 was deleted by the load, and its slot now reads black.
    EXPECT_EQ(static_cast<const unsigned char*>(MP_GetTextureData(820))[0], 0);   // reloaded without its file
}

TEST_F(TextureDatabase, RefusesDamagedOrForeignFilesBeforeTouchingAnySlot)
{
    writeSlot(0, 0x1000, 0x2000, 0x3000);
    writeSlot(1, 0x4000, 0x5000, 0x6000);
    LoadUserTextureSlots(m_context.folders);
    const std::vector<QByteArray> before = slotFiles();

    // Presence bytes 3 and 9 announce two blocks, but the case below supplies only one.
    QByteArray twoPresent(64, '\0');
    twoPresent[3] = 1;
    twoPresent[9] = 1;
    const struct
    {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"count 65", Int32(65) + QByteArray(65, '\0')},
        {"count -1", Int32(-1) + QByteArray(64, '\0')},
        {"count 0", Int32(0)},
        {"one of two blocks", Int32(64) + twoPresent + QByteArray(3145728, '\x7F')},
        {"three bytes", QByteArray("\x40\x00\x00", 3)},
        {"presence cut short", Int32(64) + QByteArray(10, '\0')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = TextureFolderSet::write(temp("bad.tdb"), c.bytes);
        EXPECT_EQ(ReadTextureDatabase(m_context, path), -1);
        EXPECT_EQ(slotFiles(), before);
    }
    // A missing file and a path that is a folder fail the same way.
    for (const QString& path : {temp("missing.tdb"), m_out.path()}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(ReadTextureDatabase(m_context, path), -1);
        EXPECT_EQ(slotFiles(), before);
    }
    // The registry also keeps the picture from before: red 0x4000 reads as 0x40.
    EXPECT_EQ(static_cast<const unsigned char*>(MP_GetTextureData(801))[0], 0x40);
    // An empty name gives -8, which is also the result of a cancelled dialog below.
    EXPECT_EQ(ReadTextureDatabase(m_context, QString()), -8);
    EXPECT_EQ(WriteTextureDatabase(m_context, QString()), -8);
}

TEST_F(TextureDatabase, FailedSaveLeavesNoFileAndKeepsThePreviousOne)
{
    LoadUserTextureSlots(m_context.folders);
    // A missing parent folder is not created by a failed save.
    EXPECT_EQ(WriteTextureDatabase(m_context, temp("nofolder/x.tdb")), -1);
    EXPECT_FALSE(QFileInfo::exists(temp("nofolder")));
    QDir().mkpath(temp("folder.tdb"));
    EXPECT_EQ(WriteTextureDatabase(m_context, temp("folder.tdb")), -1);
    EXPECT_TRUE(QFileInfo(temp("folder.tdb")).isDir());

    // Permissions do not restrain root, so the read-only case cannot fail there.
    if (geteuid() == 0) GTEST_SKIP() << "a read-only folder does not stop root";
    QDir().mkpath(temp("ro"));
    TextureFolderSet::write(temp("ro/x.tdb"), "previous");
    QFile::setPermissions(temp("ro"), QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_EQ(WriteTextureDatabase(m_context, temp("ro/x.tdb")), -1);
    // The earlier file keeps its contents, and no other file is left in the folder after the
    // failed write.
    EXPECT_EQ(ReadAll(temp("ro/x.tdb")), QByteArray("previous"));
    EXPECT_EQ(QDir(temp("ro")).entryList(QDir::Files), QStringList{"x.tdb"});
    // Write permission is restored so that the temporary folder can be removed.
    QFile::setPermissions(temp("ro"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(TextureDatabase, NamesGetTheDatabaseEndingAndComeFromTheDialogs)
{
    LoadUserTextureSlots(m_context.folders);
    // A missing ending gets ".tdb". An existing ending is matched without regard to case, so
    // "Y.TDB" gains nothing.
    EXPECT_EQ(SaveTextureDatabase(m_context, temp("x")), 0);
    EXPECT_TRUE(QFileInfo::exists(temp("x.tdb")));
    EXPECT_EQ(SaveTextureDatabase(m_context, temp("Y.TDB")), 0);
    EXPECT_TRUE(QFileInfo::exists(temp("Y.TDB")));
    EXPECT_FALSE(QFileInfo::exists(temp("Y.TDB.tdb")));

    std::vector<FileDialogRequest> requests;
    QString answer;
    // Records every dialog request. It answers with the current answer, or with no file, which
    // acts as a cancel, while answer is empty.
    MessageAnswerHook::ScopedFileHook hook([&](const FileDialogRequest& r) {
        requests.push_back(r);
        return answer.isEmpty() ? QStringList() : QStringList{answer};
    });
    SaveLastDialogPath(m_out.path() + "/start/a.tdb", "lastDialogPath", true);
    // Both cancels give -8. The save dialog starts in the remembered folder with a default name,
    // and the load dialog starts in the folder alone.
    EXPECT_EQ(SaveTextureDatabase(m_context, QString()), -8);
    EXPECT_EQ(LoadTextureDatabase(m_context, QString()), -8);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].kind, FileDialogRequest::SaveFileName);
    EXPECT_EQ(requests[0].caption, QStringLiteral("Texturdatenbank speichern"));
    EXPECT_EQ(requests[0].startPath, m_out.path() + "/start/My Texturdatabase");
    EXPECT_EQ(requests[0].filter, QStringLiteral("Texture Database (*.tdb)"));
    EXPECT_EQ(requests[1].kind, FileDialogRequest::OpenFileName);
    EXPECT_EQ(requests[1].caption, QStringLiteral("Texturdatenbank einladen"));
    EXPECT_EQ(requests[1].startPath, m_out.path() + "/start");
    // Only x.tdb and Y.TDB exist, so the cancels wrote nothing.
    EXPECT_EQ(QDir(m_out.path()).entryList({"*.tdb"}, QDir::Files).size(), 2);   // nothing written by a cancel

    QDir().mkpath(temp("chosen"));
    answer = temp("chosen/mine");   // the save dialog completes the ending of its filter
    EXPECT_EQ(SaveTextureDatabase(m_context, QString()), 0);
    EXPECT_TRUE(QFileInfo::exists(temp("chosen/mine.tdb")));
    // A completed save remembers the chosen file's folder.
    EXPECT_EQ(GetLastDialogPath("lastDialogPath"), temp("chosen"));
    answer = temp("chosen/mine.tdb");
    EXPECT_EQ(LoadTextureDatabase(m_context, QString()), 0);
}

// Returns whatever the test puts in single and presets.
struct FolderOptions : OptionsWindowServices
{
    int progressBarIndex() const override { return 3; }
    QString GetFolderSetting2() const override { return single; }
    QString getPresetsPath() const override { return presets; }
    QString single;
    QString presets;
};

TEST_F(TextureDatabase, DialogsStartInThePresetsFolderWhenTheSingleImagesFolderIsSet)
{
    FolderOptions options;
    options.single = "/photos";
    options.presets = "/presets";
    OptionsWindowServices::setInstance(&options);
    SaveLastDialogPath("/remembered/a.tdb", "lastDialogPath", true);
    // A set single-images folder sends the dialogs to the presets folder. Once it is empty, they
    // use the remembered path's folder.
    EXPECT_EQ(TextureDatabaseStartFolder(), QStringLiteral("/presets"));
    options.single.clear();
    EXPECT_EQ(TextureDatabaseStartFolder(), QStringLiteral("/remembered"));
    // The options object is local, so the service instance is cleared before it goes out of scope.
    OptionsWindowServices::setInstance(nullptr);
}

TEST_F(TextureDatabase, SavingAndLoadingReportTheirStepsAndTitles)
{
    LoadUserTextureSlots(m_context.folders);
    HDRProgressTestSink sink;
    ASSERT_EQ(WriteTextureDatabase(m_context, temp("p.tdb")), 0);
    ASSERT_EQ(ReadTextureDatabase(m_context, temp("p.tdb")), 0);
    std::vector<std::pair<int, float>> steps;
    for (const auto& r : sink.records())
        if (r.message.step == 29 || r.message.step == 30) steps.push_back({r.message.step, r.message.progress});
    ASSERT_FALSE(steps.empty());
    // Each step runs from 0.0 to 1.0. The save's end and the load's start both appear between the
    // overall first and last records.
    EXPECT_EQ(steps.front(), (std::pair<int, float>{29, 0.0f}));
    EXPECT_EQ(steps.back(), (std::pair<int, float>{30, 1.0f}));
    EXPECT_NE(std::find(steps.begin(), steps.end(), std::pair<int, float>{29, 1.0f}), steps.end());
    EXPECT_NE(std::find(steps.begin(), steps.end(), std::pair<int, float>{30, 0.0f}), steps.end());
}

}   // namespace
