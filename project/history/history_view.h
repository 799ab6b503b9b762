#pragma once

// The history browser: a modal window that shows the image entries or the project entries of the history
// store as a carousel of thumbnails, with a text filter and a days-back filter, and hands the entry chosen by
// a double click back to its caller (getSelectedPath).
//
// The frame is drawn in software on every tick of a timer whose period the window measures at every
// opening. The geometry of a frame comes from the pure functions below, so it can be checked by numbers.
// GUI thread.

#include "dialogs/hdr_info_dialog.h"

#include <QImage>
#include <QLabel>
#include <QRect>
#include <QScrollArea>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class CShortcutManager;
class QPushButton;
class QTimer;
namespace GUI {
class CComboBox;
class CLineEdit;
}

// The view area: takes the mouse for the carousel and never scrolls.
class historyviewQScrollArea : public QScrollArea
{
    Q_OBJECT
public:
    explicit historyviewQScrollArea(QWidget* parent = nullptr);

    int mouseX() const { return m_iMouseX; }
    int mouseY() const { return m_iMouseY; }
    bool isPressed() const { return m_bPressed; }
    // Where the frame takes the mouse to be (also set by every mouse move).
    void setMousePosition(int x, int y)
    {
        m_iMouseX = x;
        m_iMouseY = y;
    }

signals:
    void doubleClick();
    void wheelZoom(qint32 iDelta);
    void cursorDrag(qint32 iDeltaX, qint32 iDeltaY);
    void mousePressed(qint32 iPosX, qint32 iPosY);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    int m_iMouseX = 0;
    int m_iMouseY = 0;
    int m_iPrevMouseX = 0;
    int m_iPrevMouseY = 0;
    int m_iScrollX = 0;
    int m_iScrollY = 0;
    bool m_bPressed = false;
};

// The frame label: holds the rendered frame and how long it took.
class historyviewQLabel : public QLabel
{
    Q_OBJECT
public:
    explicit historyviewQLabel(QWidget* parent = nullptr);
    float m_fDuration = 1000.0f;   // milliseconds of the last frame rendering
};

class HDRHistoryView : public HDRInfoDialog
{
    Q_OBJECT
public:
    static constexpr int CacheSlots = 500;

    explicit HDRHistoryView(QWidget* parent);
    ~HDRHistoryView() override;

    // The browser the main window created, null while there is none; the history store marks its strips.
    static HDRHistoryView* current();

    void CreateShortcuts(CShortcutManager* manager);
    // The strip of this kind slides in from just before its newest entry at the next opening.
    void MarkNewEntry(bool isProject);
    QString getSelectedPath() const { return m_sSelectedPath; }

    // ---- Pure geometry ----
    // The fixed frame size for a screen of sw x sh.
    static QSize WindowSize(int sw, int sh);
    // The timer period for a measured frame interval: 16.66, 33.33, 50, 66.66 or 100 ms.
    static float SnapFrameInterval(float interval);
    struct SlotGeometry
    {
        float x = 0.0f;          // slot position before the perspective shift
        float s = 0.0f;          // depth factor, 1 in the middle
        float centerX = 0.0f;    // x'
        float baseline = 0.0f;   // y of the thumbnail's bottom edge
        float zoom = 0.0f;
        float opacity = 0.0f;
        float reflectionOpacity = 0.0f;
        QRect rect;              // where the thumbnail is drawn
    };
    // Slot j (-5..5) at fractional position f of a W x H frame for a thumbnail of iw x ih.
    static SlotGeometry Slot(int j, float f, int width, int height, int iw, int ih);
    // An entry name shortened for a frame of width W.
    static QString ShortenName(const QString& name, int width);
    // The dot on the position bar for position c of count entries; an empty rectangle below two entries.
    static QRect BarDot(int width, int height, float c, int count);
    // The detail lines of an entry (empty texts for lines left out).
    struct Details
    {
        QString name;
        QString entry;
        QString resolution;
        QString camera;
        QString added;
    };
    static Details DetailsFor(const QString& entryPath, int index, int count, int width);

    // ---- State, for the main window and for checks ----
    historyviewQScrollArea* viewArea() const { return m_pViewArea; }
    historyviewQLabel* frameLabel() const { return m_pFrameLabel; }
    GUI::CLineEdit* searchField() const { return m_pSearch; }
    QPushButton* imageButton() const { return m_pImageButton; }
    QPushButton* projectButton() const { return m_pProjectButton; }
    GUI::CComboBox* daysChoice() const { return m_pDaysBack; }
    QPushButton* clearButton() const { return m_pClearButton; }
    QPushButton* automaticButton() const { return m_pAutoButton; }
    QPushButton* exitButton() const { return m_pExitButton; }
    QTimer* frameTimer() const { return m_pTimer; }
    const QStringList& shownImageEntries() const { return m_ImageEntries; }
    const QStringList& shownProjectEntries() const { return m_ProjectEntries; }
    QString hoverPath() const { return m_sHoverPath; }
    // The current strip's target, shown position and maximum.
    float target() const;
    float shownPosition() const;
    float maximum() const;
    void setTarget(float value);
    void setShownPosition(float value);
    float imageShownPosition() const { return m_fImagePos; }
    float projectShownPosition() const { return m_fProjectPos; }
    float frameInterval() const { return m_fFrameInterval; }
    QRect barBand() const { return QRect(QPoint(m_iBarLeft, m_iBarTop), QPoint(m_iBarRight, m_iBarBottom)); }
    // The detail lines of the last frame (empty while nothing was hovered).
    const Details& lastDetails() const { return m_LastDetails; }

    // Tests only: replaces the thumbnail file reader (an empty function restores QImage's).
    using ThumbnailLoader = std::function<QImage(const QString& path)>;
    static void SetThumbnailLoaderForTest(ThumbnailLoader loader);
    // The cache slot of a thumbnail path (loading it on a miss); null only for an empty path.
    const QImage* CachedThumbnail(const QString& path);
    int nextReplacedSlot() const { return m_iNextSlot; }
    QString cachedPath(int slot) const { return m_ThumbPaths[size_t(slot)]; }

public slots:
    void filterEntryLists();
    void calcView();
    void imageButtonClicked();
    void projectButtonClicked();
    void daysBackIndexChanged();
    void clearClicked();
    void exitClicked();
    void previousPage();
    void nextPage();
    void toStart();
    void toEnd();
    void toPrev();
    void toNext();
    void doubleClick();
    void wheelZoom(qint32 iDelta);
    void cursorDrag(qint32 iDeltaX, qint32 iDeltaY);
    void mousePressed(qint32 iPosX, qint32 iPosY);
    void done(int r) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool imagesShown() const;
    float& targetRef();
    float& positionRef();
    void boundTargets();
    void resetCache();
    void setTooltip(QWidget* widget, const char* key);

    historyviewQScrollArea* m_pViewArea = nullptr;
    historyviewQLabel* m_pFrameLabel = nullptr;
    GUI::CLineEdit* m_pSearch = nullptr;
    QPushButton* m_pImageButton = nullptr;
    QPushButton* m_pProjectButton = nullptr;
    GUI::CComboBox* m_pDaysBack = nullptr;
    QPushButton* m_pClearButton = nullptr;
    QPushButton* m_pAutoButton = nullptr;
    QPushButton* m_pExitButton = nullptr;
    QStringList m_ImageEntries;
    QStringList m_ProjectEntries;
    QStringList m_AllImageEntries;
    QStringList m_AllProjectEntries;
    std::array<QImage, CacheSlots> m_ThumbImages;
    std::array<QString, CacheSlots> m_ThumbPaths;
    int m_iNextSlot = 0;
    QString m_sHoverPath;
    QString m_sSelectedPath;
    QString m_sInfoName;
    float m_fInfoOpacity = 0.0f;
    float m_fPhase = 0.01f;
    QTimer* m_pTimer = nullptr;
    int m_iWidth = 0;
    int m_iHeight = 0;
    float m_fImagePos = -1.0f;
    float m_fProjectPos = -1.0f;
    float m_fImageMax = 0.0f;
    float m_fProjectMax = 0.0f;
    float m_fImageTarget = 0.0f;
    float m_fProjectTarget = 0.0f;
    int m_iBarLeft = 0;
    int m_iBarTop = 0;
    int m_iBarRight = 0;
    int m_iBarBottom = 0;
    float m_fFrameInterval = 1.0f;
    Details m_LastDetails;
};
