/*
 * Checks the histogram dock: a row of five check boxes for luminance, the three colour channels
 * and a cumulative view, above a fixed 270 by 160 picture, with the dock's height pinned to its
 * content. One test reads the layout and each box's text, visibility, check state, colour sheet
 * and tool tip; the other drives the boxes, the picture and closing, and checks which of the three
 * signals each emits.
 */
#include "foundation/dialogs/hdr_histogram_dock_widget.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

QString ToolTip(const char* key)
{
    // Builds the rich-text tool tip the dock is expected to give a box: the translated key in a
    // heading paragraph, followed by an empty paragraph.
    return "<H4><p>" + HDRHistogramDockWidget::tr(key) + "</p></H4><p></p>";
}

TEST(HistogramDock, BoxesPictureAndFixedHeight)
{
    HDRHistogramDockWidget dock("HDR-Histogramm");
    EXPECT_EQ(dock.windowTitle(), "HDR-Histogramm");
    EXPECT_EQ(dock.features(), QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                                   QDockWidget::DockWidgetFloatable);
    struct Box {
        QCheckBox* box;
        const char* text;
        bool hidden, checked;
        const char* style;
        const char* tipKey;
    };
    // Rows follow the layout order, which CheckStates also uses; only the cumulative box is
    // visible, and only luminance starts checked.
    const Box boxes[] = {
        {dock.LuminanceBox(), "Luminanz", true, true, "", "tooltip Histogramm Luminanz"},
        {dock.RedBox(), "R", true, false, "QCheckBox { color: red; }", "tooltip Histogramm Rotanteil"},
        {dock.GreenBox(), "G", true, false, "QCheckBox { color: green; }", "tooltip Histogramm Grünanteil"},
        {dock.BlueBox(), "B", true, false, "QCheckBox { color: blue; }", "tooltip Histogramm Blauanteil"},
        {dock.CumulativeBox(), "kumulativ", false, false, "", "tooltip Histogramm kumulativ"},
    };
    auto* row = qobject_cast<QHBoxLayout*>(dock.ContentLayout()->itemAt(0)->layout());
    ASSERT_NE(row, nullptr);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(boxes[i].text);
        EXPECT_EQ(row->itemAt(i)->widget(), boxes[i].box);
        EXPECT_EQ(boxes[i].box->text(), HDRHistogramDockWidget::tr(boxes[i].text));
        EXPECT_EQ(boxes[i].box->isHidden(), boxes[i].hidden);
        EXPECT_EQ(boxes[i].box->isChecked(), boxes[i].checked);
        EXPECT_EQ(boxes[i].box->styleSheet(), QString::fromUtf8(boxes[i].style));
        EXPECT_EQ(boxes[i].box->toolTip(), ToolTip(boxes[i].tipKey));
    }
    EXPECT_EQ(dock.CheckStates(), (std::array<bool, 5>{true, false, false, false, false}));
    EXPECT_EQ(dock.ContentLayout()->itemAt(1)->widget(), dock.Picture());
    EXPECT_EQ(dock.Picture()->minimumSize(), QSize(270, 160));
    EXPECT_EQ(dock.Picture()->maximumSize(), QSize(270, 160));
    EXPECT_EQ(dock.ContentLayout()->sizeConstraint(), QLayout::SetFixedSize);
    // Height is fixed at the content's height plus 25 pixels, both limits equal.
    EXPECT_EQ(dock.minimumHeight(), dock.maximumHeight());
    EXPECT_EQ(dock.minimumHeight(), dock.ContentWidget()->height() + 25);
    EXPECT_GE(dock.ContentWidget()->height(), 160);
}

TEST(HistogramDock, SignalsAndPixmap)
{
    HDRHistogramDockWidget dock("HDR-Histogramm");
    QSignalSpy update(&dock, &HDRHistogramDockWidget::updateHistogram);
    QSignalSpy show(&dock, &HDRHistogramDockWidget::showHistogram);
    QSignalSpy closed(&dock, &HDRHistogramDockWidget::closeClicked);

    // Each checked box emits updateHistogram once and its slot in CheckStates follows, index 4 for
    // cumulative and 1 for red.
    dock.CumulativeBox()->setChecked(true);
    EXPECT_EQ(update.count(), 1);
    EXPECT_EQ(dock.CheckStates()[4], true);
    dock.RedBox()->setChecked(true);
    EXPECT_EQ(update.count(), 2);
    EXPECT_EQ(dock.CheckStates()[1], true);

    // Clicks on the picture, near its corners and at its centre, each emit showHistogram and never
    // updateHistogram.
    for (const QPoint& at : {QPoint(1, 1), QPoint(268, 158), QPoint(135, 80)}) {
        QTest::mousePress(dock.Picture(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(dock.Picture(), Qt::LeftButton, Qt::NoModifier, at);
    }
    EXPECT_EQ(show.count(), 3);
    EXPECT_EQ(update.count(), 2);

    QPixmap pixmap(270, 160);
    pixmap.fill(Qt::red);
    dock.SetPixmap(pixmap);
    EXPECT_EQ(dock.Picture()->pixmap().toImage().pixel(10, 10), qRgb(255, 0, 0));

    // Closing a shown dock emits closeClicked once.
    dock.show();
    dock.close();
    EXPECT_EQ(closed.count(), 1);
}

}  // namespace
