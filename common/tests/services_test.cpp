// The process-wide service accessors: null until installed, return what was installed, forget it again.
#include "main_window_services.h"
#include "options_window_services.h"
#include "statistics_services.h"

#include <gtest/gtest.h>

namespace {

// The "resolved:" prefix shows that a call through instance() reached this object.
class FakeMainWindow : public MainWindowServices
{
public:
    QString getStyleSheet(const QString& styleSheet) override { return "resolved:" + styleSheet; }
    QRect geometry() const override { return QRect(100, 100, 1000, 800); }
};

// The index tells two installed instances apart.
class FakeOptionsWindow : public OptionsWindowServices
{
public:
    explicit FakeOptionsWindow(int index) : m_index(index) {}
    int progressBarIndex() const override { return m_index; }

private:
    int m_index;
};

TEST(ServicesTest, MainWindowAccessorIsNullUntilInstalledAndAfterRemoval)
{
    // Assumes no earlier test left a main window installed.
    ASSERT_EQ(MainWindowServices::instance(), nullptr);
    FakeMainWindow fake;
    MainWindowServices::setInstance(&fake);
    ASSERT_EQ(MainWindowServices::instance(), &fake);
    EXPECT_EQ(MainWindowServices::instance()->getStyleSheet("a #STYLE_BACKGROUND"), "resolved:a #STYLE_BACKGROUND");
    EXPECT_EQ(MainWindowServices::instance()->geometry(), QRect(100, 100, 1000, 800));
    // The fake is a local, so it is removed before the test ends; later tests then find the
    // accessor null again.
    MainWindowServices::setInstance(nullptr);
    EXPECT_EQ(MainWindowServices::instance(), nullptr);
}

TEST(ServicesTest, OptionsWindowAccessorIsNullUntilInstalledAndAfterRemoval)
{
    ASSERT_EQ(OptionsWindowServices::instance(), nullptr);
    FakeOptionsWindow first(1), second(2);
    OptionsWindowServices::setInstance(&first);
    ASSERT_EQ(OptionsWindowServices::instance(), &first);
    EXPECT_EQ(OptionsWindowServices::instance()->progressBarIndex(), 1);
    // A later instance replaces the earlier one.
    OptionsWindowServices::setInstance(&second);
    EXPECT_EQ(OptionsWindowServices::instance()->progressBarIndex(), 2);
    OptionsWindowServices::setInstance(nullptr);
    EXPECT_EQ(OptionsWindowServices::instance(), nullptr);
}

// A statistics object that only counts still answers the report question, with an empty text.
TEST(ServicesTest, StatisticsReachTheInstalledObjectAndReportNothingByDefault)
{
    // Overrides only Add, which records the last name and a running sum, so GetReport comes from
    // StatisticsServices.
    struct CountingStatistics : StatisticsServices
    {
        void Add(const QString& name, qint64 value) override { last = name; sum += value; }
        QString last;
        qint64 sum = 0;
    } counting;
    ASSERT_EQ(StatisticsServices::instance(), nullptr);
    StatisticsServices::setInstance(&counting);
    StatisticsServices::instance()->Add("m_iProgramStarted", 2);
    EXPECT_EQ(counting.last, QString("m_iProgramStarted"));
    EXPECT_EQ(counting.sum, 2);
    EXPECT_TRUE(StatisticsServices::instance()->GetReport().isEmpty());
    // Removed before the local object goes out of scope.
    StatisticsServices::setInstance(nullptr);
}

}  // namespace
