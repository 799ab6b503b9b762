// The exposure strip of the RAW adjustment window: which images of the series get a thumbnail, which one is
// selected and handed to the preview, clicks, titles, scrolling, the thumbnails' requests and the frame
// around the selected thumbnail.

#include "raw_module_test_support.h"

#include "common/message_answer_hook.h"
#include "foundation/gui/dialog.h"
#include "rawmodule/dialog/raw_module.h"
#include "rawmodule/dialog/raw_module_exposure_series.h"
#include "rawmodule/dialog/raw_module_image.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

QList<quint32> UpdateFlags(const QSignalSpy& spy)
{
    QList<quint32> flags;
    for (const QList<QVariant>& args : spy) flags << args.at(0).toUInt();
    return flags;
}

enum EKind { eReal, eMaster, eSynthetic, eDark, eFlat };

// A current series with one image per kind, in this order, named "image<n>.cr2". A loaded bracket may hold
// more images than the batch adding takes (three): the others are appended to the list directly.
std::unique_ptr<CExposureSeries> MakeStripSeries(const QList<EKind>& kinds)
{
    auto series = MakeRawSeries(std::min(int(kinds.size()), CExposureSeries::MaxBatchExposures));
    auto& list = const_cast<std::vector<CExposure*>&>(series->Exposures());
    while (int(list.size()) < kinds.size()) list.push_back(MakeFlatExposure(64, 48, 32, 24, 20000));
    for (int i = 0; i < kinds.size(); ++i) {
        CExposure* e = series->GetExposure(i);
        e->m_bMaster = kinds[i] == eMaster;
        e->m_bSynthetic = kinds[i] == eSynthetic;
        e->m_bDark = kinds[i] == eDark;
        e->m_bFlat = kinds[i] == eFlat;
        e->m_strFileName = QStringLiteral("image%1.cr2").arg(i);
    }
    return series;
}

class RawModuleStripTest : public ::testing::Test
{
protected:
    RawModuleStripTest()
    {
        dialog = std::make_unique<CRawModule>(nullptr);
        dialog->CurrentValues() = NeutralValues();
        dialog->EnsurePanels();
        strip = dialog->ExposureStrip();
    }
    ~RawModuleStripTest() override
    {
        if (dialog) {
            EXPECT_TRUE(WaitUntilIdle(*dialog));
        }
    }
    // Shown as the window shows it, with nothing calculating.
    void Show()
    {
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        ASSERT_TRUE(WaitUntilIdle(*dialog));
    }
    CRawModuleExposureLabel* Label(int k) const { return strip->m_Exposures[k]->m_pLabel; }

    RecordingRawMainWindow window;
    std::unique_ptr<CRawModule> dialog;
    CRawModuleExposureSeries* strip = nullptr;
};

TEST_F(RawModuleStripTest, RawModuleStripFillKeepsTheRealImagesAndSelectsTheMaster)
{
    Show();
    const struct
    {
        const char* what;
        QList<EKind> kinds;
        QList<int> thumbnails;   // series index per strip position
        bool visible;
        int selected;            // strip position
        int previewed;           // series index the preview develops
    } cases[] = {
        {"master, synthetic, dark, real", {eMaster, eSynthetic, eDark, eReal}, {0, 3}, true, 0, 0},
        {"master behind a flat frame", {eReal, eFlat, eMaster}, {0, 2}, true, 1, 2},
        {"one usable image", {eMaster, eSynthetic}, {0}, false, 0, 0},
        {"no master", {eReal, eReal}, {0, 1}, true, -1, -1},
        {"nothing usable", {eDark, eFlat}, {}, false, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto series = MakeStripSeries(c.kinds);
        strip->Fill();
        QCoreApplication::processEvents();   // thumbnails added to a shown strip appear with the next events
        QList<int> indexes;
        for (const CRawModuleExposure* e : strip->m_Exposures) indexes << e->m_iExposure;
        EXPECT_EQ(indexes, c.thumbnails);
        EXPECT_EQ(strip->isVisible(), c.visible);
        EXPECT_EQ(strip->GetSelectedIndex(), c.selected);
        EXPECT_EQ(strip->SelectedExposureIndex(), c.previewed);
        for (int k = 0; k < strip->m_Exposures.size(); ++k) {
            const CRawModuleExposure* e = strip->m_Exposures[k];
            EXPECT_EQ(e->m_bSelected, k == c.selected) << k;
            EXPECT_EQ(e->m_bMaster, c.kinds[e->m_iExposure] == eMaster) << k;
            if (c.visible) {
                EXPECT_EQ(e->m_pMasterLabel->isVisible(), e->m_bMaster) << k;
            }
            EXPECT_EQ(e->m_pMasterLabel->text(), QStringLiteral("Masterbild"));
        }

        // The update pass hands the preview the series index, not the strip position.
        dialog->OnUpdate(1);
        EXPECT_EQ(dialog->Image()->ExposureIndex(), c.previewed);
        EXPECT_TRUE(WaitUntilIdle(*dialog));
        strip->Clear();
    }
}

TEST_F(RawModuleStripTest, RawModuleStripLeftClickSelectsAndRecalculates)
{
    auto series = MakeStripSeries({eMaster, eSynthetic, eReal, eReal});
    strip->Fill();
    ASSERT_EQ(strip->m_Exposures.size(), 3);
    QSignalSpy spy(strip, &CRawModuleExposureSeries::SigUpdate);

    QTest::mouseClick(strip->m_Exposures[1], Qt::RightButton);
    EXPECT_EQ(strip->GetSelectedIndex(), 0);
    EXPECT_TRUE(spy.isEmpty());

    QTest::mouseClick(strip->m_Exposures[1], Qt::LeftButton);
    EXPECT_EQ(strip->GetSelectedIndex(), 1);
    EXPECT_EQ(strip->SelectedExposureIndex(), 2);
    EXPECT_FALSE(strip->m_Exposures[0]->m_bSelected);
    EXPECT_EQ(UpdateFlags(spy), QList<quint32>{5});

    // A position outside the strip changes no selection but still asks for the update.
    spy.clear();
    for (int invalid : {-1, 3, 99}) {
        SCOPED_TRACE(invalid);
        ASSERT_TRUE(QMetaObject::invokeMethod(strip, "OnExposureClicked", Q_ARG(int, invalid)));
        EXPECT_EQ(strip->GetSelectedIndex(), 1);
    }
    EXPECT_EQ(UpdateFlags(spy), (QList<quint32>{5, 5, 5}));

    // After a new filling every thumbnail answers its own position (once the preview the clicks asked for is
    // done: while it is calculated the window takes no clicks).
    ASSERT_TRUE(WaitUntilIdle(*dialog));
    strip->Fill();
    spy.clear();
    QTest::mouseClick(strip->m_Exposures[2], Qt::LeftButton);
    EXPECT_EQ(strip->GetSelectedIndex(), 2);
    EXPECT_EQ(UpdateFlags(spy), QList<quint32>{5});
}

TEST_F(RawModuleStripTest, RawModuleStripTitleIsTheFileNameElidedInTheMiddle)
{
    auto series = MakeStripSeries({eMaster, eReal});
    const QString longName = QStringLiteral("a_very_long_file_name_of_a_raw_image_from_the_camera_card_0001.cr2");
    series->GetExposure(1)->m_strFileName = longName;
    strip->Fill();
    CRawModuleExposure* shortOne = strip->m_Exposures[0];
    CRawModuleExposure* longOne = strip->m_Exposures[1];
    EXPECT_EQ(shortOne->title(), QStringLiteral("___EMPTY___"));   // until it is laid out or shown
    for (CRawModuleExposure* e : {shortOne, longOne}) {
        e->resize(180, 160);
        e->UpdateTitle();
    }
    EXPECT_EQ(shortOne->title(), QStringLiteral("image0.cr2"));
    const QString title = longOne->title();
    EXPECT_NE(title, longName);
    EXPECT_TRUE(title.contains("...")) << title.toStdString();
    EXPECT_TRUE(longName.startsWith(title.section("...", 0, 0)));
    EXPECT_TRUE(longName.endsWith(title.section("...", 1)));
    EXPECT_LE(QFontMetrics(longOne->font()).horizontalAdvance(title), 180);
    EXPECT_EQ(longOne->toolTip(), "<H4><p>" + longName + "</p></H4><p></p>");

    // Laid out in the shown strip, the long name widens nothing: both boxes fit the strip, the title is
    // shortened to the box.
    Show();
    QCoreApplication::processEvents();
    EXPECT_EQ(longOne->width(), shortOne->width());
    EXPECT_LE(longOne->mapTo(strip->viewport(), QPoint(longOne->width(), 0)).x(), strip->viewport()->width());
    EXPECT_TRUE(longOne->title().contains("..."));
    EXPECT_LE(QFontMetrics(longOne->font()).horizontalAdvance(longOne->title()), longOne->width());
    ASSERT_TRUE(WaitUntilIdle(*dialog));
    const QString shownTitle = longOne->title();

    // The image left the series: the thumbnail keeps its title and reads nothing out of range.
    longOne->m_iExposure = 7;
    longOne->resize(200, 160);
    longOne->UpdateTitle();
    EXPECT_EQ(longOne->title(), shownTitle);
    longOne->m_pLabel->StartCalculation(7, NeutralValues());
    EXPECT_EQ(CRawModuleLabel::RunningThread(), nullptr);
    EXPECT_FALSE(dialog->IsBusy());
}

TEST_F(RawModuleStripTest, RawModuleStripThumbnailsAreRequestedOnlyWhileTheStripIsShown)
{
    auto series = MakeStripSeries({eMaster, eReal, eReal, eReal, eReal, eReal, eReal, eReal});
    strip->Fill();
    ASSERT_EQ(strip->m_Exposures.size(), 8);

    // Hidden window: nothing is requested.
    strip->UpdateThumbnails(true, NeutralValues());
    for (int k = 0; k < 8; ++k) EXPECT_FALSE(Label(k)->IsPending()) << k;

    Show();
    ASSERT_GT(strip->verticalScrollBar()->maximum(), 0) << "the eight thumbnails must not fit the strip";
    // The master is the first thumbnail: the strip opened at its top.
    EXPECT_EQ(strip->verticalScrollBar()->value(), strip->verticalScrollBar()->minimum());
    strip->UpdateThumbnails(true, NeutralValues());
    // The first thumbnail in strip order starts; all others wait for it.
    EXPECT_TRUE(Label(0)->IsRunning());
    for (int k = 1; k < 8; ++k) EXPECT_TRUE(Label(k)->IsPending()) << k;
    ASSERT_TRUE(WaitUntilIdle(*dialog));

    // Every thumbnail in view has been developed in turn; the last one, out of view, still waits.
    EXPECT_FALSE(Label(0)->IsPending());
    EXPECT_FALSE(Label(0)->pixmap().isNull());
    EXPECT_TRUE(Label(7)->visibleRegion().isEmpty());
    EXPECT_TRUE(Label(7)->IsPending());
    EXPECT_TRUE(Label(7)->pixmap().isNull());

    // Scrolling with a thumbnail pending asks for an update pass, which starts the one that came into view.
    QSignalSpy spy(strip, &CRawModuleExposureSeries::SigUpdate);
    strip->verticalScrollBar()->setValue(strip->verticalScrollBar()->maximum());
    EXPECT_EQ(UpdateFlags(spy).value(0), 4u);
    ASSERT_TRUE(WaitUntilIdle(*dialog));
    EXPECT_FALSE(Label(7)->IsPending());
    EXPECT_FALSE(Label(7)->pixmap().isNull());

    // Nothing pending: scrolling asks for nothing.
    for (int k = 0; k < 8; ++k) ASSERT_FALSE(Label(k)->IsPending()) << k;
    spy.clear();
    strip->verticalScrollBar()->setValue(strip->verticalScrollBar()->minimum());
    EXPECT_TRUE(spy.isEmpty());
}

TEST_F(RawModuleStripTest, RawModuleStripShowScrollsTheSelectedThumbnailIntoView)
{
    auto series = MakeStripSeries({eReal, eReal, eReal, eReal, eReal, eReal, eReal, eMaster});
    strip->Fill();
    Show();
    ASSERT_GT(strip->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(strip->GetSelectedIndex(), 7);
    EXPECT_FALSE(Label(7)->visibleRegion().isEmpty());
    EXPECT_TRUE(Label(0)->visibleRegion().isEmpty());
}

TEST_F(RawModuleStripTest, RawModuleStripSelectionFrame)
{
    auto series = MakeStripSeries({eMaster, eReal});
    strip->Fill();
    CRawModuleExposureLabel* label = Label(0);
    ASSERT_EQ(label->size(), QSize(160, 120));
    auto render = [&] {
        QImage image(label->size(), QImage::Format_ARGB32);
        image.fill(Qt::magenta);
        label->render(&image);
        return image;
    };
    const QColor shadow(46, 46, 46), select(0x57, 0xaf, 0x57), background(0, 0, 0);

    const struct
    {
        const char* what;
        QString selectColour;
        bool selected;
        QColor insets[5];   // the colour at the left edge's middle, 0..4 pixels in
    } cases[] = {
        {"selected", "57af57", true, {shadow, select, select, shadow, background}},
        {"not selected", "57af57", false, {background, background, background, background, background}},
        {"select colour unresolvable", "", true, {background, background, background, background, background}},
        {"select colour not a number", "zz", true, {background, background, background, background, background}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        window.selectColour = c.selectColour;
        label->m_pExposure->m_bSelected = c.selected;
        const QImage image = render();
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(image.pixelColor(i, 60), c.insets[i]);              // left
            EXPECT_EQ(image.pixelColor(159 - i, 60), c.insets[i]);        // right
            EXPECT_EQ(image.pixelColor(80, i), c.insets[i]);              // top
            EXPECT_EQ(image.pixelColor(80, 119 - i), c.insets[i]);        // bottom
        }
    }

    // A wide picture is fitted in and centred; the frame lies over it.
    QPixmap wide(40, 10);
    wide.fill(Qt::red);
    label->setPixmap(wide);
    window.selectColour = "57af57";
    label->m_pExposure->m_bSelected = true;
    const QImage image = render();
    EXPECT_EQ(image.pixelColor(80, 60), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(80, 30), background);   // above the 160 x 40 picture placed at y 40
    EXPECT_EQ(image.pixelColor(80, 41), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(80, 39), background);
    EXPECT_EQ(image.pixelColor(0, 60), shadow);
    EXPECT_EQ(image.pixelColor(1, 60), select);
}

TEST_F(RawModuleStripTest, RawModuleStripClearDeletesEveryThumbnail)
{
    auto series = MakeStripSeries({eMaster, eReal, eReal});
    strip->Fill();
    QList<QPointer<CRawModuleExposure>> made;
    for (CRawModuleExposure* e : strip->m_Exposures) made << e;
    ASSERT_EQ(made.size(), 3);
    strip->Clear();
    EXPECT_TRUE(strip->m_Exposures.isEmpty());
    for (const auto& e : made) EXPECT_TRUE(e.isNull());
    EXPECT_EQ(strip->widget()->layout()->count(), 0);
    EXPECT_EQ(strip->GetSelectedIndex(), -1);

    // An opening fills the strip and its end empties it again.
    int shownThumbnails = -1;
    MessageAnswerHook::ScopedModal modal([&](QDialog* d) {
        shownThumbnails = int(strip->m_Exposures.size());
        d->show();
        EXPECT_TRUE(WaitUntilIdle(*dialog));
        static_cast<GUI::CDialog*>(d)->CloseControlled();
        return d->result();
    });
    MessageAnswerHook::Scoped keep([](const MessageBoxRequest&) { return QMessageBox::No; });
    dialog->Run();
    EXPECT_EQ(shownThumbnails, 3);
    EXPECT_TRUE(strip->m_Exposures.isEmpty());
}

}  // namespace
