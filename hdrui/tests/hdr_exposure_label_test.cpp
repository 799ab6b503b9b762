/*
 * Checks the exposure thumbnail label: its fixed boxed start, how updateStyle builds one of two
 * sheet templates and hands it to the global style service, and how a press toggles, keeps or
 * ignores the highlight. RecordingStyle registers itself as that service for the lifetime of a
 * test, records each raw template and returns a marked copy, so a test can tell the service's
 * answer from the raw sheet. Tests set the label's flags directly, so a test that starts
 * highlighted also calls updateStyle(true) to bring the look in line with the flag. Without a
 * registered service the label's sheet stays empty.
 */
#include "hdr_exposure_label.h"

#include "common/main_window_services.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Records every sheet handed to the style service and answers with a marked copy, so a test sees both
// what was asked and that the answer (not the raw sheet) became the label's sheet.
class RecordingStyle : public MainWindowServices
{
public:
    // The registration lasts for the object's scope; the destructor clears it, so a later test
    // without a RecordingStyle runs with no service at all.
    RecordingStyle() { setInstance(this); }
    ~RecordingStyle() override { setInstance(nullptr); }
    QString getStyleSheet(const QString& sheet) override
    {
        asked.push_back(sheet);
        // The marker prefix lets a test confirm that the label stores the service's answer rather
        // than the raw template.
        return QStringLiteral("/*resolved*/") + sheet;
    }
    QRect geometry() const override { return QRect(); }
    std::vector<QString> asked;
};

// The highlighted template as built with a border width of 3: the frame is drawn at the border
// width plus 2, so 3 gives 5px and 7 gives 9px.
const QString kHighlighted5 = QStringLiteral(
    "QLabel { border-radius: STYLE_BORDERRADIUS; border-style: solid; border-width: 5px; border-color: "
    "#STYLE_SELECTCOLOR; background: #STYLE_BACKGROUND; }");
// The plain template carries a fixed 1px frame, whatever the border width.
const QString kPlain = QStringLiteral(
    "QLabel { border-radius: STYLE_BORDERRADIUS-2; border-style: solid; border-width: 1px; border-color: "
    "qlineargradient(x1: 0, y1: 0, x2: 1, y2: 1, stop: 0 #STYLE_BORDERCOLOR+2, stop: 1 #STYLE_BORDERCOLOR+3); "
    "background: #STYLE_BACKGROUND; }");

// Only the highlighted template names the select colour, so its presence tells which template was
// applied last, with or without the service's marker.
bool LooksHighlighted(const HDRExposureLabel& label)
{
    return label.styleSheet().contains(QStringLiteral("STYLE_SELECTCOLOR"));
}

}  // namespace

TEST(HDRExposureLabel, StartsAsAPlainBoxedThumbnail)
{
    HDRExposureLabel label;
    EXPECT_EQ(label.size(), QSize(104, 60));
    EXPECT_EQ(label.minimumSize(), QSize(104, 60));
    EXPECT_EQ(label.maximumSize(), QSize(104, 60));
    EXPECT_EQ(label.frameShape(), QFrame::Box);
    EXPECT_EQ(label.lineWidth(), 1);
    EXPECT_EQ(label.alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
    // No style is applied at construction, so the sheet starts empty.
    EXPECT_TRUE(label.styleSheet().isEmpty());
    EXPECT_FALSE(label.m_bHighlighted);
    EXPECT_TRUE(label.m_bHighlightable);
    EXPECT_FALSE(label.m_bKeepHighlight);
    EXPECT_FALSE(label.m_bClickLocked);
    EXPECT_EQ(label.m_iBorderWidth, 2);
}

TEST(HDRExposureLabel, StylesAreResolvedByTheStyleService)
{
    RecordingStyle style;
    HDRExposureLabel label;
    label.m_iBorderWidth = 3;
    label.updateStyle(true);
    ASSERT_EQ(style.asked.size(), 1u);
    EXPECT_EQ(style.asked[0], kHighlighted5);
    EXPECT_EQ(label.styleSheet(), QStringLiteral("/*resolved*/") + kHighlighted5);

    label.updateStyle(false);
    ASSERT_EQ(style.asked.size(), 2u);
    EXPECT_EQ(style.asked[1], kPlain);

    // The plain frame is one pixel whatever the border width.
    label.m_iBorderWidth = 7;
    label.updateStyle(false);
    EXPECT_EQ(style.asked[2], kPlain);
    label.updateStyle(true);
    EXPECT_TRUE(style.asked[3].contains(QStringLiteral("border-width: 9px;")));
}

TEST(HDRExposureLabel, PressTable)
{
    RecordingStyle style;
    // clicks counts clicked() emissions; receiverSaw is the flag read inside the receiver, which
    // shows whether the flag flips before or after the signal.
    struct Case
    {
        const char* what;
        bool highlighted, highlightable, keep, locked, receiverClears;
        int clicks;                 // clicked() emissions
        bool receiverSaw;           // the flag the receiver of clicked() read
        bool highlightedAfter;
    };
    // Read together the rows give the order: clicked() is emitted first with the old flag, then
    // the flag flips unless keep is set. A keep row ends highlighted even when the receiver
    // cleared the highlight, so the highlight is put back after the receiver returns. A click lock
    // stops both the signal and the change.
    const Case cases[] = {
        {"plain, highlightable", false, true, false, false, false, 1, false, true},
        {"highlighted, no keep", true, true, false, false, false, 1, true, false},
        {"highlighted, keep", true, true, true, false, false, 1, true, true},
        {"highlighted, keep, receiver clears the highlight", true, true, true, false, true, 1, true, true},
        {"not highlightable", false, false, false, false, false, 1, false, false},
        {"click lock", true, true, false, true, false, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HDRExposureLabel label;
        label.m_bHighlighted = c.highlighted;
        // Assigning the flag directly does not restyle, so a highlighted start also needs the
        // highlighted sheet for the look check to hold.
        if (c.highlighted)
            label.updateStyle(true);
        label.m_bHighlightable = c.highlightable;
        label.m_bKeepHighlight = c.keep;
        label.m_bClickLocked = c.locked;
        int clicks = 0;
        bool saw = false;
        // The connection ends with the label at the end of each iteration, so each row sees only
        // its own emissions.
        QObject::connect(&label, &HDRExposureLabel::clicked, [&] {
            ++clicks;
            saw = label.m_bHighlighted;
            if (c.receiverClears)
                label.setHighlight(false);
        });
        QTest::mouseClick(&label, Qt::LeftButton);
        EXPECT_EQ(clicks, c.clicks);
        if (c.clicks > 0) {
            EXPECT_EQ(saw, c.receiverSaw);
        }
        EXPECT_EQ(label.m_bHighlighted, c.highlightedAfter);
        // Flag and look agree whenever the label may show a highlight at all.
        if (c.highlightable) {
            EXPECT_EQ(LooksHighlighted(label), c.highlightedAfter);
        }
    }
}

TEST(HDRExposureLabel, SetHighlightIsIgnoredWhileNotHighlightable)
{
    RecordingStyle style;
    HDRExposureLabel label;
    label.m_bHighlightable = false;
    label.setHighlight(true);
    EXPECT_FALSE(label.m_bHighlighted);
    EXPECT_TRUE(label.styleSheet().isEmpty());
    // While the label is not highlightable the service is not consulted at all.
    EXPECT_TRUE(style.asked.empty());

    label.m_bHighlightable = true;
    label.setHighlight(true);
    EXPECT_TRUE(label.m_bHighlighted);
    EXPECT_TRUE(LooksHighlighted(label));
    label.setHighlight(false);
    EXPECT_FALSE(label.m_bHighlighted);
    EXPECT_FALSE(LooksHighlighted(label));
}

TEST(HDRExposureLabel, WithoutAStyleServiceNoRawMarkersAreSet)
{
    // No RecordingStyle exists in this test, so no service is registered: the flag still flips,
    // but the sheet stays empty instead of holding unresolved markers.
    HDRExposureLabel label;
    label.setHighlight(true);
    EXPECT_TRUE(label.m_bHighlighted);
    EXPECT_TRUE(label.styleSheet().isEmpty());
}

TEST(HDRExposureLabel, DoubleClickEnterAndLeaveAreReported)
{
    HDRExposureLabel label;
    QSignalSpy doubleClicked(&label, &HDRExposureLabel::doubleClicked);
    QSignalSpy entered(&label, &HDRExposureLabel::entered);
    QSignalSpy left(&label, &HDRExposureLabel::left);
    QTest::mouseDClick(&label, Qt::LeftButton);
    EXPECT_EQ(doubleClicked.count(), 1);

    // The enter event is delivered synchronously with sendEvent, so the counts can be checked
    // right after.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(&label, &enter);
    EXPECT_EQ(entered.count(), 1);
    EXPECT_EQ(left.count(), 0);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&label, &leave);
    EXPECT_EQ(left.count(), 1);
}
