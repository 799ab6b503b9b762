// The start-up downloads of the main window: which requests leave, what the version file, the welcome text
// and the statistics text do, the late-answer rule and the update notice. Every request goes to a loopback
// server of the test.
#include "file_downloader.h"
#include "hdr_main_window.h"
#include "hdr_welcome_window.h"
#include "loopback_http_server.h"
#include "mainwindow_test_support.h"
#include "transfer_server.h"

#include "common/message_answer_hook.h"
#include "engine/core/mp_state.h"
#include "foundation/runtime/runtime_state.h"
#include "test_doubles.h"

#include "common/user_paths.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QPushButton>
#include <QFile>
#include <QFileInfo>
#include <QNetworkProxy>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The product key and the own version value without a translator.
const QString kKey = QStringLiteral("VERSION_NAME ZALMO ZALMO VERSION_PRO");
// The statistics path with its blanks percent-encoded as %20, as the server receives it. The log
// shows them as plain blanks.
const char* const kStatPath = "/ondrel/int/stat/VERSION_NAME%20ZALMO%20ZALMO%20VERSION_PRO_Linux%2064-Bit.txt";
// The style sheet every update-notice box is expected to carry.
const char* const kBoxSheet = "QMessageBox { background-color: #5f5f5f; } QPushButton {min-width:90px; min-height: 25px}";

// Points the window's downloads at the given address for one test and clears the override
// afterwards. The no-proxy setting is left in place.
class TransferScope
{
public:
    explicit TransferScope(const QString& address)
    {
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);   // loopback only, never a proxy
        TransferServer::SetAddressOverride(address);
    }
    ~TransferScope() { TransferServer::SetAddressOverride(std::nullopt); }
};

class LocaleScope
{
public:
    // Saves the runtime locale and sets the given one, and the destructor puts the saved value
    // back.
    explicit LocaleScope(const QString& locale) : m_previous(CRuntimeState::GetInstance()->m_Locale)
    {
        CRuntimeState::GetInstance()->m_Locale = locale;
    }
    ~LocaleScope() { CRuntimeState::GetInstance()->m_Locale = m_previous; }

private:
    QString m_previous;
};

// Records every message box and answers it with its reject ("Ok") button.
class RecordedBoxes
{
public:
    // Appends each request and answers QMessageBox::No, so no box waits for a user.
    RecordedBoxes()
        : m_scope([this](const MessageBoxRequest& request) {
              requests << request;
              return QMessageBox::No;
          })
    {
    }
    QList<MessageBoxRequest> requests;

private:
    MessageAnswerHook::Scoped m_scope;
};

// Polls the condition every 5 ms while qWait runs the event loop, so replies can arrive. It
// returns false once 20 s pass without the condition being met.
bool WaitUntil(const std::function<bool()>& done)
{
    QDeadlineTimer guard(20000);   // a guard against a hang, not a measure of speed
    while (!done()) {
        if (guard.hasExpired()) return false;
        QTest::qWait(5);
    }
    return true;
}

// Counts downloaded() of every downloader the window made.
class DownloadCounter
{
public:
    // Spies on the welcome, version and statistics downloaders in that order and skips any the
    // window did not make. size() therefore tells how many exist, and count(i) follows that order.
    explicit DownloadCounter(const HDRMainWindow& window)
    {
        for (FileDownloader* d : {window.welcomeDownloader(), window.versionDownloader(), window.statDownloader()})
            if (d) m_spies.push_back(std::make_unique<QSignalSpy>(d, &FileDownloader::downloaded));
    }
    // True once every spy has seen at least one downloaded(). The extra 20 ms lets a duplicate
    // emission be counted before callers check for exactly one.
    bool waitAll()
    {
        const bool done = WaitUntil([this] {
            for (const auto& spy : m_spies)
                if (spy->count() == 0) return false;
            return true;
        });
        QTest::qWait(20);   // a second emission would show here
        return done;
    }
    int count(size_t index) const { return m_spies.at(index)->count(); }
    size_t size() const { return m_spies.size(); }

private:
    std::vector<std::unique_ptr<QSignalSpy>> m_spies;
};

// The name is appended to the user folder as it is, with no separator added here.
QString DataFile(const char* name) { return UserPaths::userFolder() + QLatin1String(name); }

// Removes the two files the downloads write, so each case starts without a stored version file or
// welcome fingerprint.
void RemoveDownloadFiles()
{
    QFile::remove(DataFile("versiondownload.ini"));
    QFile::remove(DataFile("welcome.ini"));
}

// The engine timestamp from ms milliseconds back, one millisecond being 1e6 timestamp units. A
// negative ms gives a time ahead of now.
double TimestampMsAgo(double ms) { return MP_GetTimestamp() - ms * 1e6; }

// Cases that check how an answer is evaluated, not whether it came in time: a loaded machine can keep the event
// loop busy past the 2000 ms window, so the window's reference time is moved ahead of the answers.
void AnswersOnTime(HDRMainWindow& window) { window.setInitDoneTime(MP_GetTimestamp() + 600e9); }

// Builds a [General] section with <key>_major, _minor and _build entries followed by any extra
// entries. The key's blanks stay inside the entry names.
QByteArray VersionFile(int major, int minor, int build, const QByteArray& extra = QByteArray())
{
    const QByteArray key = kKey.toUtf8();
    return "[General]\n" + key + "_major=" + QByteArray::number(major) + "\n" + key + "_minor=" +
           QByteArray::number(minor) + "\n" + key + "_build=" + QByteArray::number(build) + "\n" + extra;
}

}  // namespace

// An address is kept only with an http or https scheme, in any letter case, plus a host.
// Surrounding blanks and trailing slashes are dropped, and anything else becomes empty.
TEST(TransferServerAddress, OnlyWebAddressesCount)
{
    struct Case
    {
        const char* configured;
        const char* used;
    };
    for (const Case& c : {Case{"https://updates.example.org", "https://updates.example.org"},
                          Case{"https://updates.example.org/", "https://updates.example.org"},
                          Case{"  http://127.0.0.1:8080// ", "http://127.0.0.1:8080"},
                          Case{"HTTPS://Example.org/base", "HTTPS://Example.org/base"},
                          Case{"", ""}, Case{"ftp://example.org", ""}, Case{"file:///etc", ""},
                          Case{"javascript:alert(1)", ""}, Case{"example.org", ""}, Case{"http://", ""}}) {
        SCOPED_TRACE(c.configured);
        EXPECT_EQ(TransferServer::NormaliseAddress(QString::fromUtf8(c.configured)), QString::fromUtf8(c.used));
    }
}

TEST(TransferServerAddress, ShippedSettingIsEmpty)
{
    // The tests run in the program's folder, where the shipped settings are staged.
    ASSERT_TRUE(QFileInfo::exists(QStringLiteral("settings/transfer.ini")));
    // With the shipped settings the address is empty, so a plain start sends no requests.
    EXPECT_EQ(TransferServer::Address(), QString());
}

// The server answers every path with a 404, which is enough to see which requests leave.
TEST(StartDownloads, RequestsGoToTheServerInTheirOrder)
{
    RemoveDownloadFiles();
    LoopbackHttpServer server;
    TransferScope transfer(server.address());
    LocaleScope locale(QStringLiteral("de_DE"));
    RecordedBoxes boxes;
    StdoutCapture capture;
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    DownloadCounter counter(window);
    // Three downloaders: welcome, version and statistics.
    ASSERT_EQ(counter.size(), 3u);
    ASSERT_TRUE(counter.waitAll());
    const std::string log = capture.text();

    // Each downloader reports exactly once, even for a 404.
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(counter.count(i), 1) << i;
    // Each request is its own connection, so the arrival order is the network's; all three arrive once.
    QList<QByteArray> paths = server.requestedPaths;
    std::sort(paths.begin(), paths.end());
    // The welcome file name carries the locale set above, de_DE.
    QList<QByteArray> expected{"/ondrel/int/welcome_zalmo_de_DE.html", "/ondrel/int/versions.ini", kStatPath};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(paths, expected);
    // Every request is a plain GET.
    for (const QByteArray& head : server.requestHeads) EXPECT_TRUE(head.startsWith("GET ")) << head.constData();

    // Only the version and the statistics requests are logged, in this order, with the blanks as built.
    const std::string base = server.address().toStdString();
    const std::string versionLine = "Starting Download: " + base + "/ondrel/int/versions.ini\n";
    const std::string statLine =
        "Starting Download: " + base + "/ondrel/int/stat/VERSION_NAME ZALMO ZALMO VERSION_PRO_Linux 64-Bit.txt\n";
    const size_t version = log.find(versionLine);
    const size_t stat = log.find(statLine);
    ASSERT_NE(version, std::string::npos) << log;
    ASSERT_NE(stat, std::string::npos) << log;
    // The version request is logged before the statistics one, with blanks where the request path
    // has %20.
    EXPECT_LT(version, stat);
    EXPECT_EQ(log.find("welcome_zalmo"), std::string::npos);
    // A 404 page is not a version file: no update, no box.
    EXPECT_TRUE(window.updateText().isEmpty());
    EXPECT_TRUE(boxes.requests.isEmpty());
}

TEST(StartDownloads, WithoutAServerNothingLeaves)
{
    for (const char* configured : {"", "ftp://example.org", "file:///tmp"}) {
        SCOPED_TRACE(configured);
        RemoveDownloadFiles();
        TransferScope transfer(QString::fromUtf8(configured));
        StdoutCapture capture;
        HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
        QTest::qWait(20);
        // An empty, ftp or file address is dropped, so the window keeps no server, makes no
        // downloader and writes neither file.
        EXPECT_EQ(window.transferServer(), QString());
        EXPECT_EQ(window.welcomeDownloader(), nullptr);
        EXPECT_EQ(window.versionDownloader(), nullptr);
        EXPECT_EQ(window.statDownloader(), nullptr);
        EXPECT_TRUE(window.findChildren<FileDownloader*>().isEmpty());
        const std::string log = capture.text();
        EXPECT_EQ(log.find("Starting Download: "), std::string::npos);
        EXPECT_EQ(log.find("act: "), std::string::npos) << "the version slot never ran";
        EXPECT_FALSE(QFileInfo::exists(DataFile("versiondownload.ini")));
        EXPECT_FALSE(QFileInfo::exists(DataFile("welcome.ini")));
    }
}

TEST(StartDownloads, RefusedConnectionGivesEmptyBodiesOnce)
{
    RemoveDownloadFiles();
    // Connections to this address are refused, so every download ends with an error and no body.
    TransferScope transfer(LoopbackHttpServer::RefusingAddress());
    LocaleScope locale(QStringLiteral("de_DE"));
    RecordedBoxes boxes;
    StdoutCapture capture;
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    // A loaded machine may take longer than the answer deadline to deliver even a refusal.
    AnswersOnTime(window);
    DownloadCounter counter(window);
    ASSERT_EQ(counter.size(), 3u);
    ASSERT_TRUE(counter.waitAll());
    const std::string log = capture.text();
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(counter.count(i), 1) << i;
    // A refused request still emits downloaded() once, with empty data.
    EXPECT_TRUE(window.versionDownloader()->downloadedData().isEmpty());
    // The stored version file is the body plus a newline, so an empty body leaves just "\n".
    EXPECT_EQ(ReadTextFile(DataFile("versiondownload.ini")), QByteArray("\n"));
    // The welcome fingerprint is written even for the empty body.
    EXPECT_EQ(IniValue(DataFile("welcome.ini"), QStringLiteral("Hash")).toString(),
              QStringLiteral("d41d8cd98f00b204e9800998ecf8427e"));
    // The statistics block is printed between its markers, with an empty line for the empty body.
    EXPECT_NE(log.find("---------- downloaded stat/*.txt ------------\n\n------ end downloaded stat/*.txt ------------\n"),
              std::string::npos)
        << log;
    EXPECT_TRUE(boxes.requests.isEmpty());
}

TEST(VersionCheck, UpdateAndNewsFromTheVersionFile)
{
    const QString key = kKey;
    // The notice expected for build 3377, one above the own 6.63.03376. It shows the key, the
    // version with a two-digit minor and a five-digit build, and the address both as link target
    // and as text.
    const QString updateBuildPlusOne =
        QStringLiteral("<center><p><font size=\"5\" color=\"#001f00\"><b>Eine neue Version ist verfügbar</b><br/>") + key +
        QStringLiteral(" V6.63.03377<br/><br/>Zum Download bitte den Link anklicken</font><br/>"
                       "<font size=\"5\" color=\"#1f0000\"><a href=\"https://example.org/get\">https://example.org/get"
                       "</a></font><br/></p></center>");
    const QByteArray k = key.toUtf8();
    struct Case
    {
        const char* what;
        QByteArray body;
        QString locale;
        QString update;        // exact; "*" + text: contains the text
        // News come from the <key>_<locale> entry. In these rows fr_CA, which has no entry, reads
        // the en_GB one, while de_DE with only en_GB present gets none.
        QString news;
        long long downloaded;  // the logged value
    };
    // The logged number is major·100000000 + minor·100000 + build, e.g. 6, 63, 3377 gives
    // 600000000 + 6300000 + 3377 = 606303377. An update is announced only above the own 606303376,
    // and a file without this product's entries logs 0.
    const QList<Case> cases{
        {"build one above", VersionFile(6, 63, 3377, k + "_win_url=https://example.org/get\n" + k + "_de_DE=Neu\n"),
         "de_DE", updateBuildPlusOne, "Neu", 606303377},
        {"own build", VersionFile(6, 63, 3376, k + "_win_url=https://example.org/get\n" + k + "_de_DE=Neu\n"), "de_DE",
         "", "Neu", 606303376},
        {"next major", VersionFile(7, 0, 0), "de_DE", "*" + key + " V7.00.00000<br/>", "", 700000000},
        {"other products only", "[General]\nOther Product_major=99\nOther Product_de_DE=Neu\n", "de_DE", "", "", 0},
        {"an error page", "<html><body><h1>502 Bad Gateway</h1></body></html>", "de_DE", "", "", 0},
        {"French", VersionFile(6, 63, 3376, k + "_fr_FR=Nouveau\n" + k + "_en_GB=New\n"), "fr_FR", "", "Nouveau",
         606303376},
        {"French of Canada reads English", VersionFile(6, 63, 3376, k + "_fr_FR=Nouveau\n" + k + "_en_GB=New\n"),
         "fr_CA", "", "New", 606303376},
        {"English", VersionFile(6, 63, 3376, k + "_fr_FR=Nouveau\n" + k + "_en_GB=New\n"), "en_GB", "", "New",
         606303376},
        {"update without news for the locale", VersionFile(6, 64, 0, k + "_en_GB=New\n"), "de_DE",
         "*" + key + " V6.64.00000<br/>", "", 606400000},
        // A large major is no overflow: the values are 64-bit.
        {"major 99", VersionFile(99, 0, 0), "de_DE", "*" + key + " V99.00.00000<br/>", "", 9900000000LL},
        // Negative numbers count as 0.
        {"negative numbers", VersionFile(-7, -1, -5), "de_DE", "", "", 0},
        // An address of another kind is shown escaped, without a link.
        {"script address", VersionFile(7, 0, 0, k + "_win_url=javascript:alert(1)\n"), "de_DE",
         "*<font size=\"5\" color=\"#1f0000\">javascript:alert(1)</font>", "", 700000000},
        // Markup in the address stays text, and an address that is no valid web address gets no link.
        {"markup in the address",
         VersionFile(7, 0, 0, k + "_win_url=\"https://example.org/\\\"><b>x</b>\"\n"), "de_DE",
         "*<font size=\"5\" color=\"#1f0000\">https://example.org/&quot;&gt;&lt;b&gt;x&lt;/b&gt;</font>", "",
         700000000},
        // A web address is escaped inside the link as well.
        {"ampersand in the address", VersionFile(7, 0, 0, k + "_win_url=https://example.org/get?a=1&b=2\n"), "de_DE",
         "*<a href=\"https://example.org/get?a=1&amp;b=2\">https://example.org/get?a=1&amp;b=2</a>", "",
         700000000},
    };
    // Each case gets its own server, files, locale and window.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RemoveDownloadFiles();
        LoopbackHttpServer server;
        // Only the version path is served, and the other two requests get a 404.
        server.serve("/ondrel/int/versions.ini", c.body);
        TransferScope transfer(server.address());
        LocaleScope locale(c.locale);
        RecordedBoxes boxes;
        StdoutCapture capture;
        HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
        // The news language is the one in use when the answer is evaluated; the window's start-up settles
        // the language of its own, so the case's language is set again afterwards.
        CRuntimeState::GetInstance()->m_Locale = c.locale;
        AnswersOnTime(window);
        // A temporary counter is enough, since it is needed only until all three answers have
        // come.
        ASSERT_TRUE(DownloadCounter(window).waitAll());
        const std::string log = capture.text();

        if (c.update.startsWith(QLatin1Char('*'))) {
            EXPECT_TRUE(window.updateText().contains(c.update.mid(1))) << window.updateText().toStdString();
        } else {
            EXPECT_EQ(window.updateText(), c.update);
        }
        EXPECT_EQ(window.newsText(), c.news);
        // The version text is the downloaded body as it came, whatever its content.
        EXPECT_EQ(window.versionText(), QString::fromUtf8(c.body));
        // The logo button announces news.
        ASSERT_NE(window.logoButtonWidget(), nullptr);
        EXPECT_EQ(window.logoButtonWidget()->icon().name(),
                  c.news.isEmpty() ? QStringLiteral("Veltrix") : QStringLiteral("VeltrixNews"));
        // The body is stored with a newline appended.
        EXPECT_EQ(ReadTextFile(DataFile("versiondownload.ini")), c.body + "\n");
        // The own number 606303376 is logged beside the downloaded one in every row.
        const std::string line =
            "|" + kKey.toStdString() + "| act: 606303376 - dwn: " + std::to_string(c.downloaded) + "\n";
        EXPECT_NE(log.find(line), std::string::npos) << log;

        // The notice runs at the end of every evaluation, silently without an update.
        if (c.update.isEmpty()) {
            EXPECT_TRUE(boxes.requests.isEmpty());
        } else {
            // With an update, the single box shows the update text with an Information icon and
            // only the Ok button, and the window is its parent.
            ASSERT_EQ(boxes.requests.size(), 1);
            const MessageBoxRequest& box = boxes.requests.first();
            EXPECT_EQ(box.icon, QMessageBox::Information);
            EXPECT_EQ(box.title, QStringLiteral("Update-Information"));
            EXPECT_EQ(box.text, window.updateText());
            EXPECT_EQ(box.acceptText, QString());
            EXPECT_EQ(box.rejectText, QStringLiteral("Ok"));
            EXPECT_EQ(box.styleSheet, QString::fromUtf8(kBoxSheet));
            EXPECT_EQ(box.parent, &window);
        }
    }
}

TEST(VersionCheck, FileIsReplacedAndLoggedOnlyWithLogOutput)
{
    // The same download runs once with log output off and once with it on.
    for (int logOutput : {0, 1}) {
        SCOPED_TRACE(logOutput);
        RemoveDownloadFiles();
        // The old file is longer than the new body, so any leftover tail of it would show in the
        // comparison below.
        ASSERT_TRUE(WriteTextFile(DataFile("versiondownload.ini"), "old text that is much longer than the new one\n"));
        const int previous = MP_UI_GetLogOutput();
        MP_UI_SetLogOutput(logOutput);
        LoopbackHttpServer server;
        server.serve("/ondrel/int/versions.ini", "[General]\nx=1");
        TransferScope transfer(server.address());
        RecordedBoxes boxes;
        StdoutCapture capture;
        HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
        AnswersOnTime(window);
        ASSERT_TRUE(DownloadCounter(window).waitAll());
        const std::string log = capture.text();
        // The previous log setting is put back before the checks.
        MP_UI_SetLogOutput(previous);
        EXPECT_EQ(ReadTextFile(DataFile("versiondownload.ini")), QByteArray("[General]\nx=1\n"));
        const std::string path = DataFile("versiondownload.ini").toStdString();
        // The removal and writing lines appear only with log output 1.
        EXPECT_EQ(log.find("Removing File: " + path + "\n") != std::string::npos, logOutput == 1) << log;
        EXPECT_EQ(log.find("Writing File: " + path + "\n") != std::string::npos, logOutput == 1) << log;
    }
}

TEST(VersionCheck, LateAnswerEvaluatesTheStoredFile)
{
    RemoveDownloadFiles();
    // The stored file names build 3400, above the own 3376, and the news "Alt", while the served
    // file names the own build. An update and "Alt" can therefore only come from the stored file.
    const QByteArray stored = VersionFile(6, 63, 3400, kKey.toUtf8() + "_de_DE=Alt\n");
    ASSERT_TRUE(WriteTextFile(DataFile("versiondownload.ini"), stored));
    LoopbackHttpServer server;
    server.serve("/ondrel/int/versions.ini", VersionFile(6, 63, 3376));
    // The statistics body is served, so its absence from the log proves it was skipped rather than
    // missing.
    server.serve(kStatPath, "statistics body");
    TransferScope transfer(server.address());
    LocaleScope locale(QStringLiteral("de_DE"));
    RecordedBoxes boxes;
    StdoutCapture capture;
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    // The answers are delivered only by the event loop, so they all count as 2500 ms late.
    window.setInitDoneTime(TimestampMsAgo(2500));
    // With the show-always box off, the late welcome text is skipped instead of shown.
    window.welcomeWindow()->showAlwaysBox()->setChecked(false);
    ASSERT_TRUE(DownloadCounter(window).waitAll());
    const std::string log = capture.text();

    // The log names the 2000 ms limit, while the version text gets a wording of its own.
    EXPECT_NE(log.find("VersionText skipped (2000ms elapsed)\n"), std::string::npos) << log;
    EXPECT_EQ(window.versionText(), QStringLiteral("VersionText skipped (10000ms elapsed)"));
    // The late answer does not replace the stored file.
    EXPECT_EQ(ReadTextFile(DataFile("versiondownload.ini")), stored);
    EXPECT_TRUE(window.updateText().contains(kKey + QStringLiteral(" V6.63.03400<br/>")));
    EXPECT_EQ(window.newsText(), QStringLiteral("Alt"));
    // The stored file's update raises one notice.
    EXPECT_EQ(boxes.requests.size(), 1);
    EXPECT_NE(log.find("|" + kKey.toStdString() + "| act: 606303376 - dwn: 606303400\n"), std::string::npos);

    // The statistics text is only logged as skipped, the welcome text is not fingerprinted.
    EXPECT_NE(log.find("StatText skipped (2000ms elapsed)\n"), std::string::npos);
    EXPECT_EQ(log.find("downloaded stat/*.txt"), std::string::npos);
    EXPECT_EQ(log.find("statistics body"), std::string::npos);
    EXPECT_NE(log.find("Welcome Window skipped (2000ms elapsed)\n"), std::string::npos);
    // No welcome.ini is written for the skipped welcome text.
    EXPECT_FALSE(QFileInfo::exists(DataFile("welcome.ini")));
}

TEST(VersionCheck, UpdateNoticeOnRequest)
{
    RemoveDownloadFiles();
    // An empty address means no downloads, so the update text stays empty.
    TransferScope transfer{QString()};
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    ASSERT_TRUE(window.updateText().isEmpty());
    {
        RecordedBoxes boxes;
        // Without an update, false shows nothing, while true shows the current-version notice.
        window.showUpdateInformation(false);
        EXPECT_TRUE(boxes.requests.isEmpty());
    }
    RecordedBoxes boxes;
    window.showUpdateInformation(true);
    ASSERT_EQ(boxes.requests.size(), 1);
    const MessageBoxRequest& box = boxes.requests.first();
    EXPECT_EQ(box.text, QStringLiteral("<center><p><font size=\"5\" color=\"#001f00\">Sie benutze die aktuelle Version"
                                       "</font></center>"));
    EXPECT_EQ(box.icon, QMessageBox::Information);
    EXPECT_EQ(box.title, QStringLiteral("Update-Information"));
    EXPECT_EQ(box.acceptText, QString());
    EXPECT_EQ(box.rejectText, QStringLiteral("Ok"));
    EXPECT_EQ(box.styleSheet, QString::fromUtf8(kBoxSheet));
}

TEST(WelcomeText, FingerprintIsKeptUnlessItIsKnown)
{
    // The fingerprint expected after the body "Hallo" served below is taken.
    const QString hallo = QStringLiteral("d1bf93299de1b68e6d382c893bf1215f");
    // On time whatever the machine's load: the deadline lies a minute ahead.
    const double onTime = -60000;
    struct Case
    {
        const char* what;
        bool refused;
        bool checked;
        double msSinceInit;
        QString hashBefore;
        QString hashAfter;      // empty: no welcome.ini afterwards
        const char* logLine;    // expected line, or null for none of the two
    };
    // A new text stores its fingerprint. A known one is skipped and logged unless the show-always
    // box is checked. A late answer is skipped and stores nothing unless the box is checked. A
    // refused connection still stores a fingerprint for its empty body.
    for (const Case& c : {
             Case{"new text", false, false, onTime, QString(), hallo, nullptr},
             Case{"known text", false, false, onTime, hallo, hallo, "Welcome Window skipped (hash identical)\n"},
             Case{"known text, always shown", false, true, onTime, hallo, hallo, nullptr},
             Case{"late", false, false, 2500, QString(), QString(), "Welcome Window skipped (2000ms elapsed)\n"},
             Case{"late, always shown", false, true, 2500, QString(), hallo, nullptr},
             Case{"refused connection", true, false, onTime, QString(),
                  QStringLiteral("d41d8cd98f00b204e9800998ecf8427e"), nullptr},
         }) {
        SCOPED_TRACE(c.what);
        RemoveDownloadFiles();
        QByteArray before;
        if (!c.hashBefore.isEmpty()) {
            // A welcome.ini with a stored hash is written only for rows that have one.
            before = "[General]\nHash=" + c.hashBefore.toUtf8() + "\n";
            ASSERT_TRUE(WriteTextFile(DataFile("welcome.ini"), before));
        }
        LoopbackHttpServer server;
        server.serve("/ondrel/int/welcome_zalmo_de_DE.html", "Hallo");
        TransferScope transfer(c.refused ? LoopbackHttpServer::RefusingAddress() : server.address());
        LocaleScope locale(QStringLiteral("de_DE"));
        RecordedBoxes boxes;
        StdoutCapture capture;
        HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
        window.welcomeWindow()->showAlwaysBox()->setChecked(c.checked);
        // 2500 puts the start 2500 ms back, past the 2000 ms limit, while onTime puts it a minute
        // ahead.
        window.setInitDoneTime(TimestampMsAgo(c.msSinceInit));
        // Only the welcome downloader is awaited, since only its answer matters here.
        QSignalSpy welcome(window.welcomeDownloader(), &FileDownloader::downloaded);
        ASSERT_TRUE(WaitUntil([&] { return welcome.count() > 0; }));
        const std::string log = capture.text();

        if (c.hashAfter.isEmpty()) {
            EXPECT_FALSE(QFileInfo::exists(DataFile("welcome.ini")));
        } else {
            EXPECT_EQ(IniValue(DataFile("welcome.ini"), QStringLiteral("Hash")).toString(), c.hashAfter);
        }
        // Only the hash-identical row must leave the stored file exactly as it was.
        if (c.logLine && std::string(c.logLine).find("hash identical") != std::string::npos) {
            EXPECT_EQ(ReadTextFile(DataFile("welcome.ini")), before) << "the file is left as it was";
        }
        // Both skip lines are checked in every row: exactly the expected one appears, or neither
        // when logLine is null.
        for (const char* line : {"Welcome Window skipped (hash identical)\n", "Welcome Window skipped (2000ms elapsed)\n"}) {
            const bool expected = c.logLine && std::string(c.logLine) == line;
            EXPECT_EQ(log.find(line) != std::string::npos, expected) << line << log;
        }
    }
}

TEST(StatisticsText, LoggedWithinTheTimeLimit)
{
    RemoveDownloadFiles();
    LoopbackHttpServer server;
    // The body has no final newline, and the log adds one before the end marker.
    server.serve(kStatPath, "Zeile 1\nZeile 2");
    TransferScope transfer(server.address());
    RecordedBoxes boxes;
    StdoutCapture capture;
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    AnswersOnTime(window);
    ASSERT_TRUE(DownloadCounter(window).waitAll());
    const std::string log = capture.text();
    EXPECT_NE(log.find("---------- downloaded stat/*.txt ------------\nZeile 1\nZeile 2\n"
                       "------ end downloaded stat/*.txt ------------\n"),
              std::string::npos)
        << log;
    // An answer on time prints no skip line.
    EXPECT_EQ(log.find("StatText skipped"), std::string::npos);
}

TEST(FileDownloaderTest, BodyIsKeptAfterTheReply)
{
    LoopbackHttpServer server;
    // The body has a NUL byte in the middle, and all three bytes must be kept. The path is served
    // percent-encoded.
    server.serve("/a%20b.txt", QByteArray("x\0y", 3));
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    // The URL has a blank, which goes out as %20, and the downloader has no parent object.
    FileDownloader downloader(QUrl(server.address() + QStringLiteral("/a b.txt")), nullptr);
    // Nothing is answered before the event loop runs, so the data starts empty.
    EXPECT_TRUE(downloader.downloadedData().isEmpty()) << "nothing before the reply";
    QSignalSpy spy(&downloader, &FileDownloader::downloaded);
    ASSERT_TRUE(WaitUntil([&] { return spy.count() > 0; }));
    QTest::qWait(20);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(downloader.downloadedData(), QByteArray("x\0y", 3));
    EXPECT_EQ(server.requestedPaths, QList<QByteArray>{"/a%20b.txt"});
    // One GET without extra headers of ours.
    ASSERT_EQ(server.requestHeads.size(), 1);
    // The request line is exactly the GET of the encoded path with HTTP/1.1.
    EXPECT_TRUE(server.requestHeads.first().startsWith("GET /a%20b.txt HTTP/1.1\r\n"));
}

TEST(FileDownloaderTest, UnansweredRequestKeepsTheWindowResponsive)
{
    RemoveDownloadFiles();
    LoopbackHttpServer server;
    // A silent server takes the requests but never answers them.
    server.setSilent(true);
    TransferScope transfer(server.address());
    RecordedBoxes boxes;
    auto window = std::make_unique<HDRMainWindow>(0, QString(), QStringLiteral("Test OS"));
    // All three requests reach the server although none is answered.
    ASSERT_TRUE(WaitUntil([&] { return server.requestedPaths.size() == 3; }));
    QSignalSpy spy(window->versionDownloader(), &FileDownloader::downloaded);
    QTest::qWait(20);
    // Without a reply there is no downloaded() and no version text, while qWait keeps the event
    // loop running.
    EXPECT_EQ(spy.count(), 0);
    EXPECT_TRUE(window->versionText().isEmpty());
    // The downloaders are the window's children and go with it.
    window.reset();
    // Destroying the window with three requests still open raises no box.
    EXPECT_TRUE(boxes.requests.isEmpty());
}
