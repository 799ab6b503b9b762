// The links file, the start page and the three small windows the main window builds at start: about,
// welcome and tone-mapping style.
#include "hdr_about_window.h"
#include "hdr_main_window.h"
#include "hdr_tmstyle_window.h"
#include "hdr_welcome_window.h"
#include "mainwindow_test_support.h"
#include "outside_link_browser.h"
#include "transfer_server.h"

#include "common/desktop_services.h"
#include "resources/icon_theme.h"
#include "test_doubles.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

namespace {

// With no translator installed, the version text begins with these key texts.
const QString kVersionStart = QStringLiteral("VERSION_NAME ZALMO ZALMO VERSION_PRO - V6.63.03376 - ");

// Runs the test in a fresh current folder (the program's folder at start-up), without a transfer server.
class ProgramFolder
{
public:
    // The previous folder is saved before switching so the destructor can restore it. The
    // destructor body runs before m_folder is destroyed, so the temporary folder is never the
    // current one when it is deleted.
    ProgramFolder() : m_previous(QDir::currentPath())
    {
        // A program folder holds its shipped presets: without them the presets dock stops the program.
        QDir().mkpath(m_folder.path() + QStringLiteral("/settings"));
        const QDir shipped(m_previous + QStringLiteral("/settings"));
        // Copies only the shipped zalmopp_v3_*.ini presets from the previous folder; if there are
        // none, nothing is copied.
        for (const QString& name : shipped.entryList({QStringLiteral("zalmopp_v3_*.ini")}, QDir::Files))
            QFile::copy(shipped.filePath(name), m_folder.path() + QStringLiteral("/settings/") + name);
        QDir::setCurrent(m_folder.path());
        // An empty address override lasts for the folder's lifetime; std::nullopt in the
        // destructor removes it again.
        TransferServer::SetAddressOverride(QString());
    }
    ~ProgramFolder()
    {
        QDir::setCurrent(m_previous);
        TransferServer::SetAddressOverride(std::nullopt);
    }
    // openbrowserpage is always written empty, while orderlink3 and captiontext are written only
    // when given. The relative path resolves inside the temporary folder, and QSettings writes the
    // file when it goes out of scope, before any window is built.
    void writeLinks(const std::optional<QString>& orderLink, const std::optional<QString>& caption)
    {
        QDir().mkpath(QStringLiteral("settings"));
        QSettings links(QStringLiteral("settings/link_zalmo.ini"), QSettings::IniFormat);
        links.setValue(QStringLiteral("openbrowserpage"), QString());
        if (orderLink) links.setValue(QStringLiteral("orderlink3"), *orderLink);
        if (caption) links.setValue(QStringLiteral("captiontext"), *caption);
    }

private:
    QTemporaryDir m_folder;
    QString m_previous;
};

class TranslatorScope
{
public:
    // The translator must outlive the scope. Tests declare it first, so it is removed before it is
    // destroyed.
    explicit TranslatorScope(QTranslator* translator) : m_translator(translator)
    {
        QCoreApplication::installTranslator(translator);
    }
    ~TranslatorScope() { QCoreApplication::removeTranslator(m_translator); }

private:
    QTranslator* m_translator;
};

// The markup the windows wrap around a tooltip text; tooltips are compared to it exactly.
QString Tip(const char* text) { return QStringLiteral("<H4><p>") + QString::fromUtf8(text) + QStringLiteral("</p></H4><p></p>"); }

// A size counts as fixed only when the minimum and maximum sizes are equal to it.
bool HasFixedSize(const QWidget* w, int width, int height)
{
    return w->minimumSize() == QSize(width, height) && w->maximumSize() == QSize(width, height);
}

}  // namespace

TEST(LinksFile, OrderLinkCaptionAndCodes)
{
    const QString order = QStringLiteral("<a href=\"x\">Order</a>");
    struct Case
    {
        const char* what;
        bool file;
        std::optional<QString> caption;
        QString orderLink;
        QString captionText;
    };
    // A caption "Beta" turns into " - Beta". An empty or absent caption gives an empty text. With
    // no links file the order link is empty as well.
    for (const Case& c : {Case{"link and caption", true, QStringLiteral("Beta"), order, QStringLiteral(" - Beta")},
                          Case{"empty caption", true, QString(), order, QString()},
                          Case{"no caption", true, std::nullopt, order, QString()},
                          Case{"no links file", false, std::nullopt, QString(), QString()}}) {
        SCOPED_TRACE(c.what);
        ProgramFolder folder;
        if (c.file) folder.writeLinks(order, c.caption);
        HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
        EXPECT_EQ(window.orderLinkText(), c.orderLink);
        EXPECT_EQ(window.captionText(), c.captionText);
        // Without a translation there is no homepage: the key text is never taken for an address.
        EXPECT_EQ(window.homepageCode(), QString());
        EXPECT_EQ(window.GetCaptionText(), QString());
        EXPECT_EQ(window.orderpageCode(), QString());
        // Without a translation the page is the key, behind the order link.
        EXPECT_EQ(window.startPage(), c.orderLink + QStringLiteral("Zalmo Ondrel Start"));

        // A second read starts from empty texts.
        QFile::remove(QStringLiteral("settings/link_zalmo.ini"));
        // Reading again after the file is removed clears the earlier values instead of keeping
        // them.
        window.LoadAllLinkIniInformation();
        EXPECT_EQ(window.orderLinkText(), QString());
        EXPECT_EQ(window.captionText(), QString());
    }
}

TEST(StartPage, BuiltFromTheTranslationAndTheLinksFile)
{
    ProgramFolder folder;
    folder.writeLinks(QStringLiteral("<a href=\"x\">Order</a>"), QStringLiteral("Beta"));
    MapTranslator translator;
    translator.entries[{QStringLiteral("HDRMainWindow"), QStringLiteral("Zalmo Ondrel Start")}] =
        QStringLiteral("<p>Intro <img src=\"images/STARTUP.PNG\"> code_homepageurl</p>");
    translator.entries[{QStringLiteral("HDRMainWindow"), QStringLiteral("HomepageURL ZALMO PRO")}] =
        QStringLiteral("example.org");
    translator.entries[{QStringLiteral("HDRAboutWindow"), QStringLiteral("About Legal Notice")}] =
        QStringLiteral("Legal CODE_HOMEPAGEURL, CODE_HOMEPAGEURL");
    // A "%" inside a translation is no marker.
    translator.entries[{QStringLiteral("Program"), QStringLiteral("VERSION_NAME ZALMO")}] = QStringLiteral("Na%2me");
    // The translator is installed before the window is built, because the window reads these texts
    // during construction.
    TranslatorScope scope(&translator);

    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    const QString page =
        QStringLiteral("<a href=\"x\">Order</a><p>Intro <img src=\"images/zalmostartuppro.png\"> example.org</p>");
    EXPECT_EQ(window.startPage(), page);
    ASSERT_NE(window.welcomeWindow(), nullptr);
    EXPECT_EQ(window.welcomeWindow()->startText(), page);
    EXPECT_TRUE(window.welcomeWindow()->browser()->toPlainText().contains(QStringLiteral("Intro")));
    // With the homepage translated, GetCaptionText returns that address.
    EXPECT_EQ(window.GetCaptionText(), QStringLiteral("example.org"));
    ASSERT_NE(window.aboutWindow(), nullptr);
    // Both legal-notice markers are replaced, and "Na%2me" passes through unchanged.
    EXPECT_EQ(window.aboutWindow()->versionText(),
              QStringLiteral("<H4>Na%2me ZALMO VERSION_PRO - V6.63.03376 - Legal example.org, example.org"));
}

TEST(AboutWindow, Layout)
{
    ProgramFolder folder;
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    HDRAboutWindow* about = window.aboutWindow();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->objectName(), QStringLiteral("about_window"));
    EXPECT_EQ(about->parent(), &window);
    EXPECT_FALSE(about->isVisible());
    // Without a translator, titles and labels show their source texts, and the group titles show
    // keys.
    EXPECT_EQ(about->windowTitle(), QStringLiteral("Über Zalmo Ondrel"));
    EXPECT_FALSE(about->windowIcon().isNull());
    EXPECT_FALSE(about->hasInfoArea());

    const QList<QGroupBox*> groups = about->findChildren<QGroupBox*>();
    // The order of group boxes is version, credits, license, matching the browsers and the heights
    // of 110, 150 and 110.
    ASSERT_EQ(groups.size(), 3);
    const QStringList titles{QStringLiteral("About Groupbox Version"), QStringLiteral("About Groupbox Credits"),
                             QStringLiteral("About Groupbox License")};
    const OutsideLinkBrowser* browsers[3] = {about->versionBrowser(), about->creditsBrowser(), about->licenseBrowser()};
    const int heights[3] = {110, 150, 110};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(groups[i]->title(), titles[i]);
        EXPECT_EQ(groups[i]->minimumWidth(), 680);
        EXPECT_EQ(groups[i]->maximumWidth(), 680);
        ASSERT_NE(browsers[i], nullptr);
        EXPECT_EQ(browsers[i]->parentWidget(), groups[i]);
        EXPECT_EQ(browsers[i]->minimumHeight(), heights[i]);
        EXPECT_EQ(browsers[i]->maximumHeight(), heights[i]);
        EXPECT_TRUE(browsers[i]->isReadOnly());
        EXPECT_EQ(browsers[i]->contextMenuPolicy(), Qt::NoContextMenu);
        // With openLinks off, a click does not navigate inside the browser; the anchorClicked
        // handling decides what happens, as tested below.
        EXPECT_FALSE(browsers[i]->openLinks());
    }
    EXPECT_TRUE(about->versionText().startsWith(QStringLiteral("<H4>") + kVersionStart));
    EXPECT_TRUE(about->versionBrowser()->toPlainText().startsWith(kVersionStart));
    EXPECT_EQ(about->creditsBrowser()->toPlainText(), QStringLiteral("About credits Liste"));
    EXPECT_EQ(about->licenseBrowser()->toPlainText(), QStringLiteral("About License Liste"));

    QPushButton* ok = about->okButton();
    EXPECT_EQ(ok->text(), QStringLiteral("OK"));
    EXPECT_TRUE(HasFixedSize(ok, 76, 34));
    EXPECT_EQ(ok->toolTip(), Tip("About verlassen"));
    about->show();
    ASSERT_TRUE(about->isVisible());
    ok->click();
    EXPECT_FALSE(about->isVisible());
}

TEST(AboutWindow, LinksOpenOutsideAndOnlyWebAddresses)
{
    ProgramFolder folder;
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    HDRAboutWindow* about = window.aboutWindow();
    QList<QUrl> opened;
    // For this scope the opener stands in for the desktop's own. It records each URL and reports
    // success.
    DesktopServices::ScopedUrlOpener opener([&](const QUrl& url) {
        opened << url;
        return true;
    });
    struct Case
    {
        const char* url;
        bool opens;
    };
    for (OutsideLinkBrowser* browser : {about->versionBrowser(), about->creditsBrowser(), about->licenseBrowser()}) {
        // Only http and https addresses reach the opener; file, javascript and relative links are
        // dropped.
        for (const Case& c : {Case{"https://example.org/licence", true}, Case{"http://example.org/", true},
                              Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
                              Case{"relative/page.html", false}}) {
            SCOPED_TRACE(c.url);
            const QString before = browser->toHtml();
            opened.clear();
            // Emitting anchorClicked directly stands for a click. An unchanged toHtml shows the
            // browser did not load the target itself.
            emit browser->anchorClicked(QUrl(QString::fromUtf8(c.url)));
            EXPECT_EQ(opened, c.opens ? QList<QUrl>{QUrl(QString::fromUtf8(c.url))} : QList<QUrl>());
            EXPECT_EQ(browser->toHtml(), before);
        }
    }
}

TEST(WelcomeWindow, Layout)
{
    ProgramFolder folder;
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    HDRWelcomeWindow* welcome = window.welcomeWindow();
    ASSERT_NE(welcome, nullptr);
    EXPECT_EQ(welcome->objectName(), QStringLiteral("m_pWelcomeWindow"));
    EXPECT_EQ(welcome->parent(), &window);
    EXPECT_FALSE(welcome->isVisible());
    EXPECT_EQ(welcome->windowTitle(), QStringLiteral("Willkommen"));
    EXPECT_TRUE(HasFixedSize(welcome->browser(), 640, 670));
    EXPECT_TRUE(welcome->browser()->isReadOnly());
    EXPECT_EQ(welcome->browser()->contextMenuPolicy(), Qt::NoContextMenu);
    EXPECT_FALSE(welcome->browser()->openLinks());
    EXPECT_EQ(welcome->showAlwaysBox()->text(), QStringLiteral("Fenster immer anzeigen"));
    EXPECT_EQ(welcome->showAlwaysBox()->toolTip(), Tip("tooltip Checkbox immer anzeigen"));
    EXPECT_EQ(welcome->closeButton()->text(), QStringLiteral("Schließen"));
    EXPECT_TRUE(HasFixedSize(welcome->closeButton(), 76, 34));
    EXPECT_EQ(welcome->closeButton()->toolTip(), Tip("Welcome verlassen"));
    welcome->show();
    welcome->closeButton()->click();
    EXPECT_FALSE(welcome->isVisible());
}

TEST(WelcomeWindow, ShowAlwaysIsStoredAtOnce)
{
    struct Case
    {
        const char* what;
        QByteArray file;   // empty: no welcome.ini
        bool checked;
        const char* logLine;
    };
    // With no file, the box is checked and nothing is logged. A ShowAlways entry is logged at
    // construction as 0 or 1. A file holding only Hash behaves like a first start.
    for (const Case& c : {Case{"first start", QByteArray(), true, nullptr},
                          Case{"switched off", "[General]\nShowAlways=false\n", false, "WelcomeShowAlways 0\n"},
                          Case{"switched on", "[General]\nShowAlways=true\n", true, "WelcomeShowAlways 1\n"},
                          Case{"only a fingerprint", "[General]\nHash=abc\n", true, nullptr}}) {
        SCOPED_TRACE(c.what);
        QTemporaryDir data;
        const QString folder = data.path() + QStringLiteral("/");
        const QString file = folder + QStringLiteral("welcome.ini");
        if (!c.file.isEmpty()) {
            ASSERT_TRUE(WriteTextFile(file, c.file));
        }
        // Collects what the window's constructor prints to standard output.
        StdoutCapture capture;
        // The data folder is passed with its trailing slash, matching how the test builds the file
        // path from folder plus name.
        HDRWelcomeWindow welcome(QStringLiteral("<p>Start</p>"), folder, nullptr);
        const std::string log = capture.text();
        EXPECT_EQ(welcome.isShowAlwaysChecked(), c.checked);
        if (c.logLine) {
            EXPECT_EQ(log, c.logLine);
        } else {
            EXPECT_EQ(log.find("WelcomeShowAlways"), std::string::npos) << log;
        }
        EXPECT_EQ(welcome.startText(), QStringLiteral("<p>Start</p>"));

        // A click stores the new state at once.
        welcome.showAlwaysBox()->click();
        // Each click writes the toggled state to welcome.ini straight away, without any close or
        // reset.
        EXPECT_EQ(IniValue(file, QStringLiteral("ShowAlways")).toBool(), !c.checked);
        welcome.showAlwaysBox()->click();
        EXPECT_EQ(IniValue(file, QStringLiteral("ShowAlways")).toBool(), c.checked);

        // The reset switches it on and stores that.
        welcome.showAlwaysBox()->setChecked(false);
        // reset checks the box and stores true. Other keys such as Hash are kept.
        welcome.reset();
        EXPECT_TRUE(welcome.isShowAlwaysChecked());
        EXPECT_EQ(IniValue(file, QStringLiteral("ShowAlways")).toString(), QStringLiteral("true"));
        if (c.file.contains("Hash")) {
            EXPECT_EQ(IniValue(file, QStringLiteral("Hash")).toString(), QStringLiteral("abc"));
        }
    }
}

TEST(TMStyleWindow, LayoutAndChoice)
{
    ProgramFolder folder;
    HDRMainWindow window(0, QString(), QStringLiteral("Test OS"));
    HDRTMStyleWindow* style = window.tmStyleWindow();
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->objectName(), QStringLiteral("tmstyle_window"));
    EXPECT_EQ(style->parent(), &window);
    EXPECT_FALSE(style->isVisible());
    EXPECT_EQ(style->windowTitle(), QStringLiteral("Select a TMStyle Preset"));
    // -1 means no preset has been chosen yet.
    EXPECT_EQ(style->chosenStyle(), -1);
    EXPECT_EQ(style->heading()->text(), QStringLiteral("Welchen HDR-Stil bevorzugen Sie?"));
    EXPECT_EQ(style->heading()->styleSheet(), QStringLiteral("QLabel { font: bold 16px; }"));
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(style->nameLabel(i)->text(), QStringLiteral("TMStyle %1 Name").arg(i + 1));
        EXPECT_EQ(style->nameLabel(i)->styleSheet(), QStringLiteral("QLabel { font: bold 14px; }"));
        QPushButton* button = style->presetButton(i);
        EXPECT_TRUE(button->text().isEmpty());
        EXPECT_TRUE(HasFixedSize(button, 370, 250));
        EXPECT_EQ(button->toolTip(), Tip("Tooltip TMStyleButtonPreset auswählen"));
        EXPECT_FALSE(button->icon().isNull());
        // The icon names are numbered from 1 with two digits: TMStyle01 to TMStyle05.
        EXPECT_EQ(button->icon().name(), QString::asprintf("TMStyle%02d", i + 1));
    }

    // A row of three and a row of two, each button under its name.
    style->show();
    // Tops are measured in the style window's coordinates.
    auto top = [&](QWidget* w) { return w->mapTo(style, QPoint(0, 0)).y(); };
    EXPECT_EQ(top(style->presetButton(0)), top(style->presetButton(1)));
    EXPECT_EQ(top(style->presetButton(1)), top(style->presetButton(2)));
    EXPECT_EQ(top(style->presetButton(3)), top(style->presetButton(4)));
    // The second row starts more than one 250-pixel button height below the first row.
    EXPECT_GT(top(style->presetButton(3)), top(style->presetButton(0)) + 250);
    EXPECT_LT(top(style->nameLabel(0)), top(style->presetButton(0)));
    style->hide();

    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        // Each show resets the choice to -1; a click then records that button's index and hides
        // the window.
        style->show();
        EXPECT_EQ(style->chosenStyle(), -1) << "showing forgets the last choice";
        style->presetButton(i)->click();
        EXPECT_EQ(style->chosenStyle(), i);
        EXPECT_FALSE(style->isVisible());
    }
}
