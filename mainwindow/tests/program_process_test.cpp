// The real program, started as a user would: its own process with a fresh home, data, configuration and
// temporary folder (so its single-instance segment meets no other test's and no user's running program).
#include "mainwindow_test_support.h"
#include "startup_steps.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSharedMemory>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <signal.h>

#include <memory>
#include <vector>

namespace {

// Each sandbox gets a fresh temporary root with its own home, temporary and runtime folders, so
// the program's user files and single-instance segment never meet another test's or the user's.
// Processes from Start belong to the sandbox and are killed when it goes. Processes from RunToEnd
// live only for that call.
class ProgramSandbox
{
public:
    ProgramSandbox()
    {
        m_sHome = m_Root.path() + QStringLiteral("/home");
        m_sTmp = m_Root.path() + QStringLiteral("/tmp");
        const QString runtime = m_Root.path() + QStringLiteral("/run");
        QDir().mkpath(m_sHome);
        QDir().mkpath(m_sTmp);
        QDir().mkpath(runtime);
        // The XDG base directory rules require the runtime folder to be readable and writable by
        // its owner only (0700).
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_Environment = QProcessEnvironment::systemEnvironment();
        m_Environment.insert(QStringLiteral("HOME"), m_sHome);
        m_Environment.insert(QStringLiteral("XDG_DATA_HOME"), DataHome());
        m_Environment.insert(QStringLiteral("XDG_CONFIG_HOME"), ConfigHome());
        m_Environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        m_Environment.insert(QStringLiteral("TMPDIR"), m_sTmp);
        // The offscreen platform lets the program run without a display; only this sandbox's
        // processes get it.
        m_Environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }
    // Running instances are killed first. A killed instance never detaches its segment, so
    // RemoveLeftSegment runs afterwards. The temporary root is removed only after this body, once
    // no process still uses it.
    ~ProgramSandbox()
    {
        for (auto& process : m_Running) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(10000);
            }
        }
        RemoveLeftSegment();
    }

    QString Home() const { return m_sHome; }
    QString DataHome() const { return m_sHome + QStringLiteral("/.local/share"); }
    QString ConfigHome() const { return m_sHome + QStringLiteral("/.config"); }
    QString UserFile(const QString& name) const { return DataHome() + QStringLiteral("/tessaro/") + name; }
    QString FamilyFile() const { return DataHome() + QStringLiteral("/ondrel-series/Tessaro Ondrel.ini"); }
    // The folder that holds the program binary. The install-time run writes it as ApplicationPath
    // and Path.
    QString ProgramFolder() const { return QFileInfo(QStringLiteral(TESSARO_PROGRAM)).absolutePath(); }

    // Runs the program to its end; its exit code, -1000 when it did not end within the limit.
    int RunToEnd(const QStringList& arguments, QByteArray* output = nullptr, const QString& workingFolder = QString())
    {
        // Standard output is read only after a normal finish. A crash or other abnormal end gives
        // -2000, kept apart from the timeout's -1000, so a failure shows which of the two
        // happened.
        QProcess process;
        process.setProcessEnvironment(m_Environment);
        if (!workingFolder.isEmpty()) process.setWorkingDirectory(workingFolder);
        process.start(QStringLiteral(TESSARO_PROGRAM), arguments);
        if (!process.waitForFinished(60000)) {
            // The process is killed and reaped before returning, so a hung run cannot outlive the
            // test.
            process.kill();
            process.waitForFinished();
            return -1000;
        }
        if (output)
            *output = process.readAllStandardOutput();
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2000;
    }

    QProcess* Start(const QStringList& arguments)
    {
        // The QProcess sits behind a unique_ptr, so the returned pointer stays valid when later
        // starts grow the vector.
        m_Running.push_back(std::make_unique<QProcess>());
        QProcess* process = m_Running.back().get();
        process->setProcessEnvironment(m_Environment);
        process->start(QStringLiteral(TESSARO_PROGRAM), arguments);
        process->waitForStarted();
        return process;
    }

    // Waits until the start-up log holds line (bounded); the log text.
    QByteArray WaitForLogLine(const QByteArray& line, QProcess* process)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 60000) {
            const QByteArray log = ReadTextFile(UserFile(QStringLiteral("startup.log")));
            // Only a whole line counts: it must sit between two newlines or open the log with a
            // newline after it. "Starting...\n" matches; "Starting... done" and a final line with
            // no newline do not.
            if (log.contains("\n" + line + "\n") || log.startsWith(line + "\n"))
                return log;
            // If the program has already ended, the log will not grow, so there is no point
            // waiting the full minute.
            if (process && process->state() == QProcess::NotRunning)
                break;
            QThread::msleep(50);
        }
        // On timeout or an early end, the caller gets whatever the log holds (empty when it was
        // never written) and checks it itself.
        return ReadTextFile(UserFile(QStringLiteral("startup.log")));
    }

    // Collects what the process writes until its output holds text (bounded).
    static bool WaitForOutput(QProcess* process, QByteArray* collected, const QByteArray& text)
    {
        QElapsedTimer clock;
        clock.start();
        // New output is added to collected rather than replacing it. A later call continues from
        // text gathered earlier and returns at once when that text already holds the wanted part.
        while (!collected->contains(text) && clock.elapsed() < 20000) {
            process->waitForReadyRead(100);
            *collected += process->readAllStandardOutput();
        }
        return collected->contains(text);
    }

    int VelkornCode()
    {
        QProcess velkorn;
        velkorn.setProcessEnvironment(m_Environment);
        // Velkorn is run from the program's folder in the sandbox environment. Its exit code
        // decides which OpenCL lines the start-up log should hold.
        velkorn.start(ProgramFolder() + QStringLiteral("/Velkorn"), QStringList());
        velkorn.waitForFinished(60000);
        return velkorn.exitCode();
    }

private:
    // A program killed by a signal never detaches its segment: drop it the way a new start would.
    void RemoveLeftSegment()
    {
        const QByteArray previous = qgetenv("TMPDIR");
        // TMPDIR is pointed at the sandbox's temporary folder while the key is resolved and the
        // segment attached, so this is the segment the sandboxed program saw.
        qputenv("TMPDIR", m_sTmp.toLocal8Bit());
        {
            QSharedMemory segment;
            segment.setKey(Startup::SingleInstanceKey());
            // A successful attach followed by detach drops this process's hold on the leftover
            // segment, as a new start would.
            if (segment.attach())
                segment.detach();
        }
        // isNull tells an unset variable from an empty one, so the test process's TMPDIR goes back
        // exactly as it was.
        if (previous.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", previous);
    }

    // Declared first, so it is destroyed last, after the strings and processes that refer to its
    // folders.
    QTemporaryDir m_Root;
    QString m_sHome, m_sTmp;
    QProcessEnvironment m_Environment;
    // Only processes from Start are listed here; the destructor kills the ones still running.
    std::vector<std::unique_ptr<QProcess>> m_Running;
};

// Each line in order, as whole lines; an entry ending in "*" matches a line that begins with the rest.
::testing::AssertionResult LinesInOrder(const QByteArray& text, const std::vector<QByteArray>& lines)
{
    // Matching moves forward only, and each wanted line uses up the line it matched. Example:
    // {"A", "B*"} against "A\nBx\n" succeeds; {"B*", "A"} fails, since "A" comes before "Bx". A
    // repeated entry needs two separate matching lines.
    const QList<QByteArray> have = text.split('\n');
    qsizetype at = 0;
    for (const QByteArray& line : lines) {
        const bool prefix = line.endsWith('*');
        const QByteArray wanted = prefix ? line.chopped(1) : line;
        while (at < have.size() && !(prefix ? have[at].startsWith(wanted) : have[at] == wanted)) ++at;
        if (at == have.size())
            return ::testing::AssertionFailure() << "missing or out of order: \"" << line.constData() << "\" in\n"
                                                 << text.constData();
        ++at;
    }
    return ::testing::AssertionSuccess();
}

// The rule of 61 underscores that separates the start-up log's sections.
const QByteArray kRule(61, '_');

}  // namespace

TEST(ProgramStart, InstallTimeRunWritesItsFilesAndEnds)
{
    struct Case
    {
        const char* what;
        QStringList arguments;
        // Cases without a locale start from a language.ini preset to fr_FR and expect it byte for
        // byte unchanged.
        const char* locale;   // null: language.ini untouched
    };
    const Case cases[] = {
        {"English", {QStringLiteral("-InitializeAndExit"), QStringLiteral("-Lang_EN")}, "en_GB"},
        {"German", {QStringLiteral("-InitializeAndExit"), QStringLiteral("-Lang_DE")}, "de_DE"},
        {"French", {QStringLiteral("-InitializeAndExit"), QStringLiteral("-Lang_FR")}, "fr_FR"},
        {"lower case switch", {QStringLiteral("-InitializeAndExit"), QStringLiteral("-lang_de")}, nullptr},
        {"unknown language", {QStringLiteral("-InitializeAndExit"), QStringLiteral("-Lang_XX")}, nullptr},
        {"no language", {QStringLiteral("-InitializeAndExit")}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new sandbox for each case, so no case sees files written by the one before.
        ProgramSandbox sandbox;
        if (!c.locale)
            WriteTextFile(sandbox.UserFile(QStringLiteral("language.ini")), "[General]\nlocale=fr_FR\n");
        EXPECT_EQ(sandbox.RunToEnd(c.arguments), 0);

        const QString plugin = sandbox.UserFile(QStringLiteral("plugin.ini"));
        // The install-time run writes plugin.ini with the program's folder and MaxImages 1.
        EXPECT_EQ(IniValue(plugin, QStringLiteral("ApplicationPath")).toString(), sandbox.ProgramFolder());
        EXPECT_EQ(IniValue(plugin, QStringLiteral("MaxImages")).toInt(), 1);
        const QString family = sandbox.FamilyFile();
        EXPECT_EQ(IniValue(family, QStringLiteral("Path")).toString(), sandbox.ProgramFolder());
        // The family file carries the program's name, path and the four version parts.
        EXPECT_EQ(IniValue(family, QStringLiteral("Display_Name")).toString(), QStringLiteral("tessaro"));
        EXPECT_EQ(IniValue(family, QStringLiteral("Application")).toString(), QStringLiteral(TESSARO_PROGRAM));
        EXPECT_EQ(IniValue(family, QStringLiteral("Version_Family")).toInt(), 2);
        EXPECT_EQ(IniValue(family, QStringLiteral("Version_Version")).toInt(), 3);
        EXPECT_EQ(IniValue(family, QStringLiteral("Version_Major")).toInt(), 6);
        EXPECT_EQ(IniValue(family, QStringLiteral("Version_Minor")).toInt(), 63);
        EXPECT_EQ(IniValue(family, QStringLiteral("Version_Build")).toInt(), 3376);

        const QString language = sandbox.UserFile(QStringLiteral("language.ini"));
        if (c.locale) {
            EXPECT_EQ(IniValue(language, QStringLiteral("locale")).toString(), QLatin1String(c.locale));
        } else {
            EXPECT_EQ(ReadTextFile(language), QByteArray("[General]\nlocale=fr_FR\n"));
        }
        // An install-time run ends before the normal start-up, so it writes no start-up log.
        EXPECT_FALSE(QFileInfo::exists(sandbox.UserFile(QStringLiteral("startup.log"))));
    }
}

// A user of an older version has both folders directly in the home folder: the first start moves them to
// the XDG data folder with their contents, says so in its output, and keeps using what was there.
TEST(ProgramStart, OldFoldersInTheHomeFolderMoveToTheDataFolder)
{
    ProgramSandbox sandbox;
    // The two folder names in the home folder are the ones the old layout used, each with a file
    // inside to prove its contents move.
    const QString oldUser = sandbox.Home() + QStringLiteral("/Tessaro Ondrel/");
    const QString oldFamily = sandbox.Home() + QStringLiteral("/Ondrel Series/");
    WriteTextFile(oldUser + QStringLiteral("language.ini"), "[General]\nlocale=fr_FR\n");
    WriteTextFile(oldFamily + QStringLiteral("Other Product.ini"), "[General]\nPath=/opt/other\n");
    QByteArray output;
    ASSERT_EQ(sandbox.RunToEnd({QStringLiteral("-InitializeAndExit")}, &output), 0);
    EXPECT_FALSE(QFileInfo::exists(oldUser));
    EXPECT_FALSE(QFileInfo::exists(oldFamily));
    // The old language.ini arrives unchanged and is still used; plugin.ini and the family file are
    // written next to it.
    EXPECT_EQ(ReadTextFile(sandbox.UserFile(QStringLiteral("language.ini"))), QByteArray("[General]\nlocale=fr_FR\n"));
    EXPECT_TRUE(QFileInfo::exists(sandbox.UserFile(QStringLiteral("plugin.ini"))));
    EXPECT_TRUE(QFileInfo::exists(sandbox.DataHome() + QStringLiteral("/ondrel-series/Other Product.ini")));
    EXPECT_TRUE(QFileInfo::exists(sandbox.FamilyFile()));
    // One "Folder moved: " line for each of the two moved folders.
    EXPECT_EQ(output.count("Folder moved: "), 2) << output.constData();
}

TEST(ProgramStart, FirstInstanceRunsAndLaterStartsHandTheirArgumentsOver)
{
    ProgramSandbox sandbox;
    // Velkorn is run before the program, so its result is known when the expected log lines are
    // built.
    const int velkorn = sandbox.VelkornCode();
    QProcess* first = sandbox.Start({});
    const QByteArray log = sandbox.WaitForLogLine("Starting...", first);
    // ASSERT stops here if the first instance ended, since every later step needs it running.
    ASSERT_EQ(first->state(), QProcess::Running) << log.constData();

    std::vector<QByteArray> lines = {
        "Programm-ID: ENUCX_TDTCTE_3_6_62I52W4E",
        "Programm-Version: 6.63.3376",
        Startup::SystemName().toUtf8(),
        "QSysInfo::kernelVersion: *",
        "Setting IdealThreadCount: " + QByteArray::number(QThread::idealThreadCount()),
        kRule,
        "Checking availability of calculation methods",
        "CPU -> possible maximum picture size: 89.4785 Megapixel",
        "Velkorn = " + QByteArray::number(velkorn),
    };
    // A nonzero Velkorn result must show up in the log as a failed OpenCL start and a switch to
    // CPU calculation, in that order.
    if (velkorn != 0) {
        lines.insert(lines.end(), {"siErrorFlag: -1", "OpenCL init failed",
                                   "call MP_UI_SetCalcForceMode(MP_CALCMODE_CPU)"});
    }
    // "Argc: 1" is the start with no arguments: argv holds only the program's own path.
    lines.insert(lines.end(), {kRule, "OpenCL initialisation finished", "Argc: 1 Argv: ", kRule, "Starting..."});
    EXPECT_TRUE(LinesInOrder(log, lines));
    // The start-up time goes to standard output instead of the log, so the next wait reads it
    // there.
    EXPECT_FALSE(log.contains("Startup-Time"));

    QByteArray output;
    EXPECT_TRUE(ProgramSandbox::WaitForOutput(first, &output, " ms\n")) << output.constData();
    EXPECT_TRUE(LinesInOrder(output, {"Startup-Time: *"})) << output.constData();

    EXPECT_TRUE(QFileInfo::exists(sandbox.UserFile(QStringLiteral("plugin.ini"))));
    EXPECT_TRUE(QFileInfo::exists(sandbox.FamilyFile()));
    EXPECT_TRUE(QFileInfo::exists(sandbox.DataHome() + QStringLiteral("/mime/packages/tessaro-project.xml")));
    EXPECT_TRUE(QFileInfo::exists(sandbox.DataHome() + QStringLiteral("/applications/tessaro.desktop")));
    EXPECT_TRUE(QFileInfo::exists(sandbox.ConfigHome() + QStringLiteral("/mimeapps.list")));

    // A second start with two files: plugin.ini is left alone (it has arguments), the family file is not.
    // Started in another folder with relative names: the running instance gets them absolute, against the
    // folder the second start was made in.
    const QByteArray markedPlugin = "[General]\nApplicationPath=/elsewhere\nMaxImages=7\n";
    // plugin.ini gets values the program does not write itself. If it is still the same
    // afterwards, the start that had arguments did not rewrite it.
    WriteTextFile(sandbox.UserFile(QStringLiteral("plugin.ini")), markedPlugin);
    WriteTextFile(sandbox.FamilyFile(), "[General]\nVersion_Build=1\n");
    const QString photos = sandbox.Home() + QStringLiteral("/Reise");
    QDir().mkpath(photos);
    // Names of no image kind: the instance loads nothing, so no box of a load stops it for the next start.
    const QByteArray absolute = (photos + QStringLiteral("/a.txt ") + photos + QStringLiteral("/b.txt")).toUtf8();
    // The second start hands its arguments to the first instance and ends with exit code 0.
    EXPECT_EQ(sandbox.RunToEnd({QStringLiteral("a.txt"), QStringLiteral("b.txt")}, nullptr, photos), 0);
    const QByteArray secondLog = ReadTextFile(sandbox.UserFile(QStringLiteral("startup.log")));
    EXPECT_TRUE(LinesInOrder(secondLog, {"Programm-ID: ENUCX_TDTCTE_3_6_62I52W4E", "Programm-Version: 6.63.3376",
                                         "Application already running: terminating", "SendMessage: " + absolute}));
    // The second start stops before the checks of calculation methods.
    EXPECT_FALSE(secondLog.contains("Checking availability"));
    // output still holds what the first wait gathered, so the search covers everything the first
    // instance has printed so far.
    EXPECT_TRUE(ProgramSandbox::WaitForOutput(first, &output, "Message received: " + absolute + "\n"))
        << output.constData();
    EXPECT_EQ(ReadTextFile(sandbox.UserFile(QStringLiteral("plugin.ini"))), markedPlugin);
    // The family file is rewritten even when the start only passes its arguments on: its build
    // number returns to 3376.
    EXPECT_EQ(IniValue(sandbox.FamilyFile(), QStringLiteral("Version_Build")).toInt(), 3376);
    EXPECT_EQ(IniValue(sandbox.FamilyFile(), QStringLiteral("Application")).toString(),
              QStringLiteral(TESSARO_PROGRAM));

    // A second start without arguments: an empty message, and plugin.ini written again.
    EXPECT_EQ(sandbox.RunToEnd({}), 0);
    // Each start writes the start-up log again, so it now holds the third start's lines.
    const QByteArray thirdLog = ReadTextFile(sandbox.UserFile(QStringLiteral("startup.log")));
    EXPECT_TRUE(LinesInOrder(thirdLog, {"Application already running: terminating", "SendMessage: "}));
    EXPECT_TRUE(ProgramSandbox::WaitForOutput(first, &output, "Message received: \n")) << output.constData();
    // A start without arguments rewrites plugin.ini, so the marked MaxImages of 7 is back to 1.
    EXPECT_EQ(IniValue(sandbox.UserFile(QStringLiteral("plugin.ini")), QStringLiteral("MaxImages")).toInt(), 1);

    // Passing messages never ends the first instance.
    EXPECT_EQ(first->state(), QProcess::Running);
}

TEST(ProgramStart, AStartAfterAKilledInstanceRunsAsFirstInstance)
{
    ProgramSandbox sandbox;
    QProcess* killed = sandbox.Start({});
    ASSERT_TRUE(sandbox.WaitForLogLine("Starting...", killed).contains("\nStarting...\n"));
    ::kill(pid_t(killed->processId()), SIGKILL);
    killed->waitForFinished(10000);

    QProcess* next = sandbox.Start({});
    const QByteArray log = sandbox.WaitForLogLine("Starting...", next);
    // The next start runs the full start-up, which only a first instance does.
    EXPECT_TRUE(LinesInOrder(log, {"Programm-ID: ENUCX_TDTCTE_3_6_62I52W4E",
                                   "Checking availability of calculation methods", "Starting..."}));
    EXPECT_FALSE(log.contains("Application already running"));
    // It keeps running, as a first instance does.
    EXPECT_FALSE(next->waitForFinished(1000));
    EXPECT_EQ(next->state(), QProcess::Running);
}
