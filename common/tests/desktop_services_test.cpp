// The desktop opener seam: an installed opener receives every address, a scoped one restores the outer
// one, and without any the call reaches the desktop services (caught here by a URL handler, so nothing
// real starts).
#include "desktop_services.h"

#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QObject>
#include <gtest/gtest.h>

#include <vector>

namespace {

class RecordingHandler : public QObject
{
    Q_OBJECT
public:
    std::vector<QUrl> seen;
public slots:
    void open(const QUrl& url) { seen.push_back(url); }
};

// A scoped starter receives program and arguments and restores the outer one; without one the program
// really starts with its arguments as they are: a name holding shell syntax stays one file name.
TEST(DesktopServices, StartDetachedGoesToTheStarterOrStartsTheProgramWithoutAShell)
{
    std::vector<QStringList> outer, inner;
    {
        DesktopServices::ScopedProcessStarter a([&outer](const QString& p, const QStringList& args) {
            outer.push_back(QStringList{p} + args);
            return true;
        });
        {
            DesktopServices::ScopedProcessStarter b([&inner](const QString& p, const QStringList& args) {
                inner.push_back(QStringList{p} + args);
                return false;
            });
            EXPECT_FALSE(DesktopServices::startDetached("/bin/editor", {"/x/a b.tiff"}));
        }
        EXPECT_TRUE(DesktopServices::startDetached("/bin/other", {}));
    }
    ASSERT_EQ(inner.size(), 1u);
    EXPECT_EQ(inner[0], (QStringList{"/bin/editor", "/x/a b.tiff"}));
    ASSERT_EQ(outer.size(), 1u);
    EXPECT_EQ(outer[0], QStringList{"/bin/other"});

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Through a shell this would touch "<dir>/a" and "b"; as one argument it is one file of this name.
    const QString odd = dir.path() + "/a b;touch planted";
    EXPECT_FALSE(DesktopServices::startDetached(QString(), {odd}));
    ASSERT_TRUE(DesktopServices::startDetached("/usr/bin/touch", {odd}));
    QDeadlineTimer deadline(20000);
    while (!QFileInfo::exists(odd) && !deadline.hasExpired()) QThread::msleep(20);
    EXPECT_TRUE(QFileInfo::exists(odd));
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/a"));
}

TEST(DesktopServices, InstalledOpenerReceivesTheAddressAndItsAnswerIsReturned)
{
    std::vector<QUrl> seen;
    DesktopServices::setUrlOpener([&seen](const QUrl& url) {
        seen.push_back(url);
        return false;
    });
    EXPECT_FALSE(DesktopServices::openUrl(QUrl("file:///tmp/a.html")));
    DesktopServices::setUrlOpener([&seen](const QUrl& url) {
        seen.push_back(url);
        return true;
    });
    EXPECT_TRUE(DesktopServices::openUrl(QUrl("https://example.org/b")));
    DesktopServices::setUrlOpener({});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], QUrl("file:///tmp/a.html"));
    EXPECT_EQ(seen[1], QUrl("https://example.org/b"));
}

TEST(DesktopServices, ScopedOpenersNestAndRestoreTheOuterOne)
{
    std::vector<int> who;
    DesktopServices::ScopedUrlOpener outer([&who](const QUrl&) {
        who.push_back(1);
        return true;
    });
    {
        DesktopServices::ScopedUrlOpener inner([&who](const QUrl&) {
            who.push_back(2);
            return true;
        });
        DesktopServices::openUrl(QUrl("file:///x"));
    }
    DesktopServices::openUrl(QUrl("file:///y"));
    EXPECT_EQ(who, (std::vector<int>{2, 1}));
}

TEST(DesktopServices, WithoutOpenerTheDesktopServicesOpenTheAddress)
{
    RecordingHandler handler;
    QDesktopServices::setUrlHandler("tessarotest", &handler, "open");
    EXPECT_TRUE(DesktopServices::openUrl(QUrl("tessarotest:page")));
    {
        // While an opener is installed the desktop is not asked.
        DesktopServices::ScopedUrlOpener scoped([](const QUrl&) { return true; });
        DesktopServices::openUrl(QUrl("tessarotest:other"));
    }
    QDesktopServices::unsetUrlHandler("tessarotest");
    ASSERT_EQ(handler.seen.size(), 1u);
    EXPECT_EQ(handler.seen[0], QUrl("tessarotest:page"));
}

}  // namespace

#include "desktop_services_test.moc"
