/*
 * Tests RegisterProjectFileType against two stores. A memory store records each key and value
 * write in order, can be told to fail opening or writing one key, and answers queries from a map;
 * its write list is compared with a fixed seven-step sequence while the scoped answer hook counts
 * message boxes. A fixture points CDesktopFileTypeStore at folders under a temporary directory and
 * records launched programs instead of running them. It then checks the MIME package, desktop
 * entry and mimeapps.list written, that a second run changes nothing, and that open and write
 * failures each surface as one warning text.
 */
#include "file_type_store.h"
#include "mainwindow_test_support.h"
#include "windows_registry_helper.h"

#include "common/message_answer_hook.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

// The program path contains a space, so the icon and command values below must quote it.
const QString kProgram = QStringLiteral("/opt/Tessaro Ondrel/tessaro");
const QString kIcon = QStringLiteral("\"/opt/Tessaro Ondrel/tessaro\",1");
const QString kCommand = QStringLiteral("\"/opt/Tessaro Ondrel/tessaro\" \"%1\"");

using Write = CMemoryFileTypeStore::SWrite;

// The expected writes in call order: the type's name, its icon and open command, the same icon and
// command under Applications, then the extension pointing at the type and its ShellNew value named
// NullFile with no data. The failure cases compare prefixes of this list, so its order is part of
// what is tested.
const QVector<Write> kSevenWrites = {
    {QStringLiteral("Tessaro Ondrel.Project"), QString(), QStringLiteral("Zalmo Ondrel Projektdatei")},
    {QStringLiteral("Tessaro Ondrel.Project\\DefaultIcon"), QString(), kIcon},
    {QStringLiteral("Tessaro Ondrel.Project\\shell\\Open\\command"), QString(), kCommand},
    {QStringLiteral("Applications\\tessaro\\DefaultIcon"), QString(), kIcon},
    {QStringLiteral("Applications\\tessaro\\shell\\Open\\command"), QString(), kCommand},
    {QStringLiteral(".tessaroProject"), QString(), QStringLiteral("Tessaro Ondrel.Project")},
    {QStringLiteral(".tessaroProject\\ShellNew"), QStringLiteral("NullFile"), QString()},
};

// Compares key, value name and data of each pair in order; lists of different length fail before
// any element is read.
bool SameWrites(const QVector<Write>& a, const QVector<Write>& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].key != b[i].key || a[i].valueName != b[i].valueName || a[i].data != b[i].data)
            return false;
    return true;
}

// Prints one line per write with its three fields joined by " | ", shown only when a comparison
// fails.
std::string Describe(const QVector<Write>& writes)
{
    std::string text;
    for (const Write& w : writes)
        text += (w.key + QStringLiteral(" | ") + w.valueName + QStringLiteral(" | ") + w.data).toStdString() + "\n";
    return text;
}

// Splits an Exec value the way a desktop reads it: the file's string escapes first, then the quoting.
QStringList SplitExec(const QString& value)
{
    // First pass undoes backslash escapes: \n and \t become newline and tab, any other escaped
    // character stands for itself, and a lone trailing backslash is kept. For example the
    // characters a, \, \, space, b become a, \, space, b.
    QString unescaped;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == QLatin1Char('\\') && i + 1 < value.size()) {
            const QChar next = value[++i];
            unescaped += next == QLatin1Char('n') ? QChar('\n') : next == QLatin1Char('t') ? QChar('\t') : next;
        } else {
            unescaped += value[i];
        }
    }
    // Second pass splits on unquoted spaces; inside double quotes a backslash takes the next
    // character literally and a quote ends quoting. The flag any records that a quote was seen, so
    // "" still yields an empty argument, while a run of spaces outside quotes yields none.
    QStringList arguments;
    QString current;
    bool quoted = false, any = false;
    for (qsizetype i = 0; i < unescaped.size(); ++i) {
        const QChar c = unescaped[i];
        if (quoted) {
            if (c == QLatin1Char('\\') && i + 1 < unescaped.size())
                current += unescaped[++i];
            else if (c == QLatin1Char('"'))
                quoted = false;
            else
                current += c;
        } else if (c == QLatin1Char('"')) {
            quoted = any = true;
        } else if (c == QLatin1Char(' ')) {
            if (any || !current.isEmpty())
                arguments << current;
            current.clear();
            any = false;
        } else {
            current += c;
        }
    }
    if (any || !current.isEmpty())
        arguments << current;
    // Doubled percents are undone last, so a path's "%%f" comes back as "%f" while the appended
    // field code "%f" is left alone.
    for (QString& a : arguments) a.replace(QStringLiteral("%%"), QStringLiteral("%"));
    return arguments;
}

// Returns the text after "key=" on the first line that starts with it, or a null string; the '='
// keeps a key such as Name from matching a line for a longer key like NameX.
QString EntryValue(const QByteArray& file, const QByteArray& key)
{
    for (const QByteArray& line : file.split('\n'))
        if (line.startsWith(key + '='))
            return QString::fromUtf8(line.mid(key.size() + 1));
    return QString();
}

}  // namespace

// A missing or empty owner, or one that is already our type, gives all seven writes; another
// type's owner stops before the last two, which would point the extension at us. No case may show
// a message box.
TEST(FileTypeRegistration, SevenWritesUnlessTheExtensionHasAnotherOwner)
{
    struct Case
    {
        const char* what;
        std::optional<QString> owner;
        int writes;
    };
    const Case cases[] = {
        {"no owner", std::nullopt, 7},
        {"empty owner", QString(), 7},
        {"already ours", QStringLiteral("Tessaro Ondrel.Project"), 7},
        {"another program's", QStringLiteral("Other.Project"), 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CMemoryFileTypeStore store;
        // Only a set optional plants a query answer; nullopt leaves the extension unknown to the
        // store, unlike the empty string.
        if (c.owner)
            store.queryAnswers.insert(QStringLiteral(".tessaroProject"), *c.owner);
        int boxes = 0;
        MessageAnswerHook::Scoped hook([&](const MessageBoxRequest&) {
            ++boxes;
            return QMessageBox::Ok;
        });
        RegisterProjectFileType(store, kProgram);
        // mid(0, 5) drops the extension's two writes for the foreign-owner case.
        const QVector<Write> expected = kSevenWrites.mid(0, c.writes);
        EXPECT_TRUE(SameWrites(store.writes, expected)) << Describe(store.writes);
        EXPECT_EQ(boxes, 0);
    }
}

TEST(FileTypeRegistration, AFailedStepWarnsOnceAndEndsTheRegistration)
{
    struct Case
    {
        const char* what;
        QString failOpen, failWrite;
        int writesBefore;
        QString text;
    };
    // The open failure text is the system's text for EACCES, handed to the store so the box is
    // expected to show it unchanged.
    const QString openError = QString::fromLocal8Bit(std::strerror(EACCES));
    // Write failures name the key under Software\\Classes. writesBefore counts the writes recorded
    // before the failing step, so the failing write itself is not in the list: failing step 3
    // leaves two, failing step 6 leaves five.
    const Case cases[] = {
        {"value not written at step 3", QString(), QStringLiteral("Tessaro Ondrel.Project\\shell\\Open\\command"), 2,
         QStringLiteral("registration database update failed for key "
                        "'Software\\Classes\\Tessaro Ondrel.Project\\shell\\Open\\command'.")},
        {"key not opened at step 1", QStringLiteral("Tessaro Ondrel.Project"), QString(), 0, openError},
        {"value not written at step 6", QString(), QStringLiteral(".tessaroProject"), 5,
         QStringLiteral("registration database update failed for key 'Software\\Classes\\.tessaroProject'.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CMemoryFileTypeStore store;
        store.failOpenKey = c.failOpen;
        store.openErrorText = openError;
        store.failWriteKey = c.failWrite;
        QList<MessageBoxRequest> boxes;
        MessageAnswerHook::Scoped hook([&](const MessageBoxRequest& r) {
            boxes << r;
            return QMessageBox::Ok;
        });
        EXPECT_FALSE(RegisterProjectFileType(store, kProgram));
        EXPECT_TRUE(SameWrites(store.writes, kSevenWrites.mid(0, c.writesBefore))) << Describe(store.writes);
        // ASSERT so boxes[0] is only read when exactly one box came.
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].parent, nullptr);
        EXPECT_EQ(boxes[0].icon, QMessageBox::Warning);
        EXPECT_EQ(boxes[0].title, QStringLiteral("Error in setting Registry values"));
        EXPECT_EQ(boxes[0].text, c.text);
        EXPECT_EQ(boxes[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        EXPECT_EQ(boxes[0].defaultButton, QMessageBox::NoButton);
    }
}

// The path contains "%2", which must reach the icon and command values unchanged beside the
// command's own "%1" placeholder.
TEST(FileTypeRegistration, PercentSignsInTheProgramPathStayLiteral)
{
    CMemoryFileTypeStore store;
    MessageAnswerHook::Scoped hook([](const MessageBoxRequest&) { return QMessageBox::Ok; });
    RegisterProjectFileType(store, QStringLiteral("/opt/100%2 sure/tessaro"));
    // ASSERT guards the reads of indices 1 and 2.
    ASSERT_GE(store.writes.size(), 3);
    EXPECT_EQ(store.writes[1].data, QStringLiteral("\"/opt/100%2 sure/tessaro\",1"));
    EXPECT_EQ(store.writes[2].data, QStringLiteral("\"/opt/100%2 sure/tessaro\" \"%1\""));
}

// Each test gets a fresh temporary root with data, config and system folder paths below it; the
// folders themselves are only created by what a store or test writes.
class DesktopStoreTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_sData = m_Root.path() + QStringLiteral("/data");
        m_sConfig = m_Root.path() + QStringLiteral("/config");
        m_sSystem = m_Root.path() + QStringLiteral("/etc-xdg");
    }
    CDesktopFileTypeStore Store()
    {
        // The launcher callback logs each program with its arguments joined by spaces instead of
        // running it, so tests can see which database updates were requested.
        return CDesktopFileTypeStore(m_sData, m_sConfig, {m_sSystem}, [this](const QString& program, const QStringList& args) {
            m_Launched << program + QLatin1Char(' ') + args.join(QLatin1Char(' '));
        });
    }
    // Runs one registration with a fresh store and returns every message box text; each box is
    // answered Ok, so an empty list means no warning was shown.
    QStringList Register(const QString& program)
    {
        CDesktopFileTypeStore store = Store();
        QStringList texts;
        MessageAnswerHook::Scoped hook([&](const MessageBoxRequest& r) {
            texts << r.text;
            return QMessageBox::Ok;
        });
        RegisterProjectFileType(store, program);
        return texts;
    }
    QByteArray Package() { return ReadTextFile(m_sData + QStringLiteral("/mime/packages/tessaro-project.xml")); }
    QByteArray Desktop() { return ReadTextFile(m_sData + QStringLiteral("/applications/tessaro.desktop")); }
    QByteArray MimeApps() { return ReadTextFile(m_sConfig + QStringLiteral("/mimeapps.list")); }

    QTemporaryDir m_Root;
    QString m_sData, m_sConfig, m_sSystem;
    QStringList m_Launched;
};

TEST_F(DesktopStoreTest, WritesTypeEntryAndDefaultThenNothingTheSecondTime)
{
    EXPECT_TRUE(Register(kProgram).isEmpty());
    const QByteArray package = Package();
    EXPECT_TRUE(package.contains("<mime-type type=\"application/x-tessaro-project\">")) << package.constData();
    EXPECT_TRUE(package.contains("<comment>Zalmo Ondrel Projektdatei</comment>"));
    EXPECT_TRUE(package.contains("<glob pattern=\"*.tessaroProject\"/>"));
    const QByteArray desktop = Desktop();
    EXPECT_TRUE(desktop.startsWith("[Desktop Entry]\n"));
    EXPECT_EQ(EntryValue(desktop, "Type"), QStringLiteral("Application"));
    EXPECT_FALSE(EntryValue(desktop, "Name").isEmpty());
    // Exec must split into exactly the program path and the %f field code.
    EXPECT_EQ(SplitExec(EntryValue(desktop, "Exec")), (QStringList{kProgram, QStringLiteral("%f")}));
    // The icon lies in an images folder beside the program's folder: /opt/Tessaro Ondrel/tessaro
    // gives /opt/Tessaro Ondrel/images/tessaro.png.
    EXPECT_EQ(EntryValue(desktop, "Icon"), QStringLiteral("/opt/Tessaro Ondrel/images/tessaro.png"));
    EXPECT_EQ(EntryValue(desktop, "MimeType"), QStringLiteral("application/x-tessaro-project;"));
    EXPECT_TRUE(MimeApps().contains("[Default Applications]\napplication/x-tessaro-project=tessaro.desktop\n"))
        << MimeApps().constData();
    // Each changed file has its desktop database brought up to date.
    EXPECT_TRUE(m_Launched.contains(QStringLiteral("update-mime-database ") + m_sData + QStringLiteral("/mime")));
    EXPECT_TRUE(m_Launched.contains(QStringLiteral("update-desktop-database ") + m_sData +
                                    QStringLiteral("/applications")));

    // Clearing the launch log first lets the last check prove that an unchanged registration
    // requests no database update.
    m_Launched.clear();
    const QByteArray before = Package() + Desktop() + MimeApps();
    EXPECT_TRUE(Register(kProgram).isEmpty());
    EXPECT_EQ(Package() + Desktop() + MimeApps(), before);
    EXPECT_TRUE(m_Launched.isEmpty()) << m_Launched.join(QLatin1Char(',')).toStdString();
}

// Each path holds characters that matter to Exec parsing: quotes, shell characters, a percent, a
// backslash, a double blank and field-code lookalikes.
TEST_F(DesktopStoreTest, ExecNamesTheOneProgramWhateverItsFolderIsCalled)
{
    const QString programs[] = {
        QStringLiteral("/opt/Tessaro Ondrel/tessaro"),
        QStringLiteral("/opt/My \"quoted\" folder/tessaro"),
        QStringLiteral("/opt/cost $HOME `id` 100% \\ back/tessaro"),
        QStringLiteral("/opt/two  blanks/%f %u/tessaro"),
    };
    for (const QString& program : programs) {
        SCOPED_TRACE(program.toStdString());
        const QString exec = CDesktopFileTypeStore::ExecValue(program);
        EXPECT_EQ(SplitExec(exec), (QStringList{program, QStringLiteral("%f")})) << exec.toStdString();
        // Only the one field code at the end: every other % of the path is doubled.
        EXPECT_EQ(exec.count(QStringLiteral("%f")) - exec.count(QStringLiteral("%%f")), 1) << exec.toStdString();
    }
    EXPECT_TRUE(Register(programs[1]).isEmpty());
    EXPECT_EQ(SplitExec(EntryValue(Desktop(), "Exec")), (QStringList{programs[1], QStringLiteral("%f")}));
}

// A default application other than ours in the user's or the system's list must survive byte for
// byte. The package then keeps its comment but gets no glob, and the desktop entry is still
// written.
TEST_F(DesktopStoreTest, AnotherDefaultApplicationKeepsTheType)
{
    struct Case
    {
        const char* what;
        bool inUserFile;
    };
    for (const Case& c : {Case{"user's list", true}, Case{"system's list", false}}) {
        SCOPED_TRACE(c.what);
        const QString list = (c.inUserFile ? m_sConfig : m_sSystem) + QStringLiteral("/mimeapps.list");
        const QByteArray other = "[Added Associations]\nimage/png=viewer.desktop;\n\n[Default Applications]\n"
                                 "application/x-tessaro-project=other.desktop;\ntext/plain=editor.desktop\n";
        WriteTextFile(list, other);
        EXPECT_TRUE(Register(kProgram).isEmpty());
        EXPECT_EQ(ReadTextFile(list), other);
        EXPECT_FALSE(Package().contains("<glob"));
        EXPECT_TRUE(Package().contains("<comment>Zalmo Ondrel Projektdatei</comment>"));
        EXPECT_FALSE(Desktop().isEmpty());
        if (!c.inUserFile) {
            // A foreign default found in the system list must not lead to a user list being
            // created.
            EXPECT_FALSE(QFileInfo::exists(m_sConfig + QStringLiteral("/mimeapps.list")));
        }
        // Removing the data folder and the planted list lets the next case start from nothing.
        QDir(m_sData).removeRecursively();
        QFile::remove(list);
    }
}

TEST_F(DesktopStoreTest, OtherEntriesOfTheUsersListStay)
{
    WriteTextFile(m_sConfig + QStringLiteral("/mimeapps.list"),
                  "[Default Applications]\ntext/plain=editor.desktop\n\n[Added Associations]\nimage/png=a.desktop;\n");
    EXPECT_TRUE(Register(kProgram).isEmpty());
    // Our default line goes at the end of the existing Default Applications section, before its
    // blank line, and the other section is kept as it was.
    EXPECT_EQ(MimeApps(), QByteArray("[Default Applications]\ntext/plain=editor.desktop\n"
                                     "application/x-tessaro-project=tessaro.desktop\n\n"
                                     "[Added Associations]\nimage/png=a.desktop;\n"));
    // After registration, and after a further SetValue on the type key, querying the extension
    // still gives the type name.
    CDesktopFileTypeStore store = Store();
    store.SetValue(QStringLiteral("Tessaro Ondrel.Project"), QString(), QStringLiteral("x"), nullptr);
    EXPECT_EQ(store.QueryValue(QStringLiteral(".tessaroProject")), std::optional<QString>(QStringLiteral("Tessaro Ondrel.Project")));
}

TEST_F(DesktopStoreTest, FolderThatCannotBeMadeIsAnOpenFailureWithTheSystemsMessage)
{
    // The data folder is a file: no folder can be made below it.
    WriteTextFile(m_sData, "not a folder");
    const QStringList texts = Register(kProgram);
    ASSERT_EQ(texts.size(), 1);
    // The message is the system's text for ENOTDIR, passed through unchanged.
    EXPECT_EQ(texts.first(), QString::fromLocal8Bit(std::strerror(ENOTDIR)));
    // The failure ends registration before mimeapps.list is written.
    EXPECT_FALSE(QFileInfo::exists(m_sConfig + QStringLiteral("/mimeapps.list")));
}

// The failing write is reported as the DefaultIcon key, the second of the seven steps.
TEST_F(DesktopStoreTest, AFileThatCannotBeWrittenIsAWriteFailure)
{
    // The desktop entry's name is taken by a folder: the second step fails to write.
    QDir().mkpath(m_sData + QStringLiteral("/applications/tessaro.desktop"));
    const QStringList texts = Register(kProgram);
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(texts.first(), QStringLiteral("registration database update failed for key "
                                            "'Software\\Classes\\Tessaro Ondrel.Project\\DefaultIcon'."));
}
