// The shortcut list of the reference window: browser size, the list text built from the register, the key
// texts with and without the shipped translations, and the HTML export.
#include "shortcuts/shortcut_list.h"

#include "common/desktop_services.h"
#include "runtime/runtime_state.h"
#include "shortcuts/shortcut_manager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTranslator>
#include <QUrl>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <vector>

namespace {

TEST(ShortcutList, BrowserSizeFollowsTheScreen)
{
    struct Case
    {
        QSize screen, browser;
    };
    const Case cases[] = {
        {{1920, 1080}, {1343, 671}},   // 1920 * 0.7f is just below 1344
        {{3840, 1080}, {2111, 1055}},
        {{800, 600}, {559, 279}},
        {{100, 20}, {39, 19}},
        {{100, 0}, {9, 4}},            // never fits: the steps end once the factor is no longer above 0.05
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.width() << " x " << c.screen.height());
        EXPECT_EQ(ShortcutBrowserSize(c.screen), c.browser);
    }
}

class ShortcutFile
{
public:
    // m_dir is declared before m_path, so the temporary directory exists when its path is used
    // here.
    explicit ShortcutFile(const char* text) : m_path(m_dir.path() + "/shortcuts.ini")
    {
        QFile f(m_path);
        // A failed open writes nothing and is not reported here.
        if (f.open(QIODevice::WriteOnly))
            f.write(text);
    }
    const QString& path() const { return m_path; }

private:
    QTemporaryDir m_dir;
    QString m_path;
};

QString Heading(const char* category)
{
    return QStringLiteral("<br><center><p><font size=6><u>Category [%1]</u></font></p></center>").arg(category);
}

// The two-argument arg substitutes both placeholders in one pass, so a % sign inside label is
// never replaced by keys.
QString Row(const char* label, const char* keys)
{
    return QStringLiteral("<center><p><font size=5>%1</font><br><font size=4><b>%2</b></font></p></center>")
        .arg(QLatin1String(label), QLatin1String(keys));
}

TEST(ShortcutList, ListTextFromTheRegisterWithoutTranslation)
{
    ShortcutFile file("[Menu]\nopenProjectAct=Ctrl+O\nexitAct=Ctrl+Q\n"
                      "[CropWindow]\nmoveLeft=Qt::Key_Left\n"
                      "[StencilPainter]\nzoomIn=PgUp\n");
    CShortcutManager manager(file.path());
    manager.SetCategory("Menu");
    // Only requested keys appear in the list: exitAct is in the file but never requested, so it is
    // absent from the expected text.
    manager.GetKeySequence("openProjectAct");
    manager.SetCategory("CropWindow");
    for (int modifier : {eMODIFIER_NONE, eMODIFIER_SHIFT, eMODIFIER_CTRL})
        manager.GetKeySequence("moveLeft", modifier);
    manager.SetCategory("StencilPainter");
    manager.GetKeySequence("zoomIn");

    // A heading appears for every category in a fixed order even when it has no rows, and the
    // title lines use the untranslated source texts.
    const QString expected =
        "<center><p><font size=6><b>Shortcut Title</b></font></p></center>"
        "<center><p><font size=5>VERSION_NAME ZALMO ZALMO VERSION_PRO - V6.63.03376</font></p></center>" +
        Heading("Menu") + Row("[Menu]openProjectAct", "KEY_Ctrl O") + Heading("Other") + Heading("RawModule") +
        Heading("HistoryViewer") + Heading("HDRAlgorithmBrowser") + Heading("SelectivePainter") +
        Heading("StencilPainter") + Row("[StencilPainter]zoomIn", "KEY_PgU") + Heading("GeometryPainter") +
        Heading("CropWindow") + Row("[CropWindow]moveLeft", "KEY_Left, KEY_Shift KEY_Left, KEY_Ctrl KEY_Left") +
        "<br>";
    EXPECT_EQ(ShortcutListText(&manager), expected);
    // A null manager produces an empty text rather than the headings.
    EXPECT_TRUE(ShortcutListText(nullptr).isEmpty());
}

TEST(ShortcutList, RowsOfTheShippedFileAndTheKeysLeftOut)
{
    CShortcutManager manager(QCoreApplication::applicationDirPath() + "/settings/shortcuts.ini");
    // Serve every row of the list, plus the bindings that work but are not listed.
    for (const SShortcutListCategory& c : ShortcutListCategories()) {
        manager.SetCategory(c.category);
        for (const char* key : c.keys)
            ASSERT_FALSE(manager.GetKeySequence(key).isEmpty()) << c.category << "/" << key;
    }
    // These bindings are requested too, but they are not among the listed rows and must not show
    // up in the text.
    manager.SetCategory("SelectivePainter");
    ASSERT_FALSE(manager.GetKeySequence("brushSizePlusA").isEmpty());
    ASSERT_FALSE(manager.GetKeySequence("brushSizeMinusA").isEmpty());
    manager.SetCategory("SRCompareWindow");
    ASSERT_FALSE(manager.GetKeySequence("toggleZoom").isEmpty());

    const QString text = ShortcutListText(&manager);
    EXPECT_EQ(text.count("<font size=4><b>"), 101);        // one key line per row
    EXPECT_EQ(text.count("<font size=6><u>Category ["), 9);
    // The row's label reads [Menu]newprojectact, and the spelling newProjectAct appears nowhere in
    // the text.
    EXPECT_TRUE(text.contains("<font size=5>[Menu]newprojectact</font>"));
    EXPECT_FALSE(text.contains("newProjectAct"));
    EXPECT_FALSE(text.contains("SizePlusA"));
    EXPECT_FALSE(text.contains("SizeMinusA"));
    EXPECT_FALSE(text.contains("SRCompareWindow"));
    // The key text of brushSizePlusB is the single character ].
    EXPECT_TRUE(text.contains(Row("[SelectivePainter]brushSizePlusB", "]")));
}

TEST(ShortcutList, EntriesAreEscapedForHtml)
{
    ShortcutFile file("[Menu]\nexitAct=<\naboutAct=&\n");
    CShortcutManager manager(file.path());
    manager.SetCategory("Menu");
    manager.GetKeySequence("exitAct");
    manager.GetKeySequence("aboutAct");
    // Both the label and the key text are HTML-escaped.
    EXPECT_EQ(ShortcutEntryText("Menu", "exitAct", "a <b>", manager), Row("a &lt;b&gt;", "&lt;"));
    EXPECT_EQ(ShortcutEntryText("Menu", "aboutAct", "x", manager), Row("x", "&amp;"));
    // A key that was never requested gives an empty entry.
    EXPECT_TRUE(ShortcutEntryText("Menu", "openProjectAct", "x", manager).isEmpty());
}

TEST(ShortcutList, KeyTextTokensWithoutTranslation)
{
    struct Case
    {
        const char* portable;
        const char* shown;
    };
    const Case cases[] = {
        {"Ctrl+Left", "KEY_Ctrl KEY_Left"}, {"PgUp", "KEY_PgU"},         {"Ctrl+PgDown", "KEY_Ctrl KEY_PgD"},
        {"Shift+Up", "KEY_Shift KEY_Up"},   {"Alt+Right", "KEY_Alt KEY_Right"}, {"Down", "KEY_Down"},
        {"Del", "KEY_Del"},                 {"Space", "KEY_Space"},      {"Home", "KEY_Home"},
        {"End", "KEY_End"},                 {"Enter", "KEY_Enter"},      {"F5", "F5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.portable);
        // Modifiers and key names become KEY_ tokens joined by spaces, PgUp and PgDown shorten to
        // KEY_PgU and KEY_PgD, and F5 stays as it is.
        EXPECT_EQ(ShortcutKeyText(QKeySequence::fromString(c.portable, QKeySequence::PortableText)),
                  QString::fromLatin1(c.shown));
    }
}

// The shipped translation files, from the build's translations/ folder.
class ShippedTranslations : public testing::Test
{
protected:
    void SetUp() override
    {
        m_previous = QDir::currentPath();
        // Moves to the application folder so the relative translations/ paths resolve to the
        // build's own files.
        QDir::setCurrent(QCoreApplication::applicationDirPath());
    }
    void TearDown() override { QDir::setCurrent(m_previous); }

    QString m_previous;
};

QString Tr(const QTranslator& t, const char* source) { return t.translate("HDRShortcutWindow", source); }

TEST_F(ShippedTranslations, EveryLanguageTranslatesTheListAndItsKeys)
{
    CRuntimeState::Delete();
    CRuntimeState* state = CRuntimeState::GetInstance();
    ASSERT_NE(state, nullptr);
    for (const char* locale : {"de_DE", "en_GB", "en_US", "fr_FR"})
        EXPECT_TRUE(state->HasTranslation(locale)) << locale;
    EXPECT_FALSE(state->HasTranslation("it_IT"));
    // The object is deleted again so later tests start without it.
    CRuntimeState::Delete();

    for (const char* locale : {"de_DE", "en_GB", "en_US", "fr_FR"}) {
        SCOPED_TRACE(locale);
        QTranslator translator;
        ASSERT_TRUE(translator.load(QStringLiteral("translations/hdrondrel_%1.qm").arg(locale)));
        EXPECT_FALSE(translator.translate("Program", "VERSION_NAME ZALMO").isEmpty());
        EXPECT_FALSE(translator.translate("Program", "ZALMO VERSION_PRO").isEmpty());
        for (const char* text : {"Shortcut Window Title", "Shortcut Title", "im Browser öffnen", "Schließen",
                                 "Tooltip im Browser öffnen", "Shortcut Window verlassen"})
            EXPECT_FALSE(Tr(translator, text).isEmpty()) << text;
        for (const SShortcutListCategory& c : ShortcutListCategories()) {
            // ShortcutHeadingKey's temporary lives until the end of the full expression, so
            // constData stays valid for the lookup.
            EXPECT_FALSE(Tr(translator, ShortcutHeadingKey(c.category).toUtf8().constData()).isEmpty()) << c.category;
            for (const char* key : c.keys) {
                const QByteArray label = ShortcutLabelKey(c.category, key).toUtf8();
                EXPECT_FALSE(Tr(translator, label.constData()).isEmpty()) << label.constData();
            }
        }

        // The key texts are the translated tokens, and no later step cuts into an earlier translation.
        QCoreApplication::installTranslator(&translator);
        struct Case
        {
            const char* portable;
            std::vector<const char*> tokens;
        };
        const Case cases[] = {
            {"Shift+Left", {"KEY_Shift", "KEY_Left"}}, {"Ctrl+PgDown", {"KEY_Ctrl", "KEY_PgD"}},
            {"Alt+Home", {"KEY_Alt", "KEY_Home"}},     {"Ctrl+Shift+Del", {"KEY_Ctrl", "KEY_Shift", "KEY_Del"}},
            {"Space", {"KEY_Space"}},                  {"Enter", {"KEY_Enter"}},
            {"End", {"KEY_End"}},                      {"PgUp", {"KEY_PgU"}},
            {"Ctrl+Up", {"KEY_Ctrl", "KEY_Up"}},       {"Shift+Down", {"KEY_Shift", "KEY_Down"}},
            {"Right", {"KEY_Right"}},
        };
        for (const Case& c : cases) {
            QStringList expected;
            for (const char* token : c.tokens) {
                const QString word = Tr(translator, token);
                EXPECT_FALSE(word.isEmpty()) << token;
                // A translation that differs from its token proves the key text really went
                // through the translator.
                EXPECT_NE(word, QLatin1String(token)) << token;
                expected << word;
            }
            EXPECT_EQ(ShortcutKeyText(QKeySequence::fromString(c.portable, QKeySequence::PortableText)),
                      expected.join(' '))
                << c.portable;
        }
        // Removed before the next language so only one shipped translation is installed at a time.
        QCoreApplication::removeTranslator(&translator);
    }
}

// A fresh per-user folder and a recording opener.
class ExportSandbox
{
public:
    ExportSandbox()
        : m_oldHome(qgetenv("HOME")),
          m_opener([this](const QUrl& url) {
              opened.push_back(url);
              return true;
          })
    {
        qputenv("HOME", m_home.path().toLocal8Bit());
        // The export folder is created up front; NoFolderNoExport removes it to test the refusal.
        QDir().mkpath(folder());
    }
    ~ExportSandbox() { qputenv("HOME", m_oldHome); }
    QString folder() const { return m_home.path() + "/Tessaro Ondrel"; }
    QString file() const { return folder() + "/shortcuts.html"; }
    QByteArray contents() const
    {
        QFile f(file());
        // The marker stands apart from any exported text when the file is missing.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    // Declared before m_opener, so it exists before the recording lambda can run and is destroyed
    // after it.
    std::vector<QUrl> opened;

private:
    QTemporaryDir m_home;
    QByteArray m_oldHome;
    DesktopServices::ScopedUrlOpener m_opener;
};

TEST(ShortcutList, ExportReplacesTheFileAndOpensIt)
{
    ExportSandbox sandbox;
    {
        QFile old(sandbox.file());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // The older text is longer than the new export, so any tail left from it would show in the
        // comparison below.
        old.write("an older and much longer export that must not shine through at the end of the new one");
    }
    EXPECT_TRUE(ExportShortcutList("<p>list</p>"));
    // The export prefixes a font tag, appends a newline, and replaces the whole earlier file.
    EXPECT_EQ(sandbox.contents(), QByteArray("<font face=Arial,Verdana><p>list</p>\n"));
    ASSERT_EQ(sandbox.opened.size(), 1u);
    // The opened URL is a local-file URL of the exported file.
    EXPECT_EQ(sandbox.opened[0], QUrl::fromLocalFile(sandbox.file()));
    EXPECT_TRUE(sandbox.opened[0].isLocalFile());
}

TEST(ShortcutList, AFailedExportKeepsTheEarlierFileAndOpensNothing)
{
    ExportSandbox sandbox;
    {
        QFile old(sandbox.file());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("earlier");
    }
    // A file-size limit makes the write fail for any user, root included; the signal it raises is ignored
    // so the write just reports the error.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    // 64 bytes is far below the 4096 characters written next, so the write hits the limit.
    limited.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const bool written = ExportShortcutList(QString(4096, QChar('x')));
    // The limit and the handler come back immediately after the one call, before any check that
    // could return early and leave them in force.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(sandbox.contents(), QByteArray("earlier"));
    EXPECT_TRUE(sandbox.opened.empty());
    // Only the earlier file remains, so the failed export leaves no partial or extra file beside
    // it.
    EXPECT_EQ(QDir(sandbox.folder()).entryList(QDir::Files), QStringList{"shortcuts.html"});   // no leftovers
}

TEST(ShortcutList, NoFolderNoExport)
{
    ExportSandbox sandbox;
    ASSERT_TRUE(QDir(sandbox.folder()).removeRecursively());
    // Without the export folder nothing is written and nothing is opened.
    EXPECT_FALSE(ExportShortcutList("<p>list</p>"));
    EXPECT_TRUE(sandbox.opened.empty());
}

}  // namespace
