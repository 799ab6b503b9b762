#pragma once

// The variant browser: up to 512 ready-rendered variants of the photograph side by side in an animated grid,
// each labelled with its name. The user zooms and pans, flips a variant to the current one with the right
// button held, marks and removes variants and finally picks one. It renders nothing itself.
//
// A caller fills it and runs it modally:
//   browser->SetVariant(image, index, width, height);    // for every variant; the caller owns the images
//   browser->m_iCurrentVariant = ...;                     // the caller's current setting, -1 for none
//   browser->SetVariantCount(n);
//   browser->SetNames(names);
//   MessageAnswerHook::exec(browser);
// and then reads m_iSelectedVariant: 0..n-1 the chosen variant, -1 closed without a choice, -2 cancelled.
// The images must stay valid until the run returns. GUI thread only.

#include "algorithm_browser_rules.h"
#include "foundation/dialogs/hdr_info_dialog.h"

#include <QImage>
#include <QStringList>

#include <array>

class CShortcutManager;
class QPushButton;
class QShortcut;
class QTimer;
class algorithmviewQLabel;
class algorithmviewQScrollArea;

class HDRAlgorithmBrowser : public HDRInfoDialog
{
    Q_OBJECT
public:
    explicit HDRAlgorithmBrowser(QWidget* parent = nullptr);
    ~HDRAlgorithmBrowser() override;

    // The one browser of the process (the last constructed), null while none exists.
    static HDRAlgorithmBrowser* Instance();

    // Stores variant index's 8-bit RGB image (rows of width x 3 bytes, top row first, not owned) and lets it
    // grow in when next shown. Ignored for a null image, an index outside 0..511 or a non-positive size.
    void SetVariant(const unsigned char* image, int index, int width, int height);
    // The number of variants, clamped to 0..512: those below it are shown, the others gone; images stored at
    // the count and above are forgotten.
    void SetVariantCount(int count);
    // The variant names, by index; a missing name draws as empty.
    void SetNames(const QStringList& names);

    // Creates the twelve keyboard shortcuts of the section "HDRAlgorithmBrowser"; nothing for a null manager.
    void SetupShortcuts(CShortcutManager* manager);
    // Ends a run with the result -2.
    void Cancel();

    // The state below is what callers and the frame share; callers set m_iCurrentVariant and read
    // m_iSelectedVariant, everything else is the browser's own.
    algorithmviewQScrollArea* m_pScrollArea = nullptr;
    algorithmviewQLabel* m_pViewLabel = nullptr;
    QPushButton* m_pCompressButton = nullptr;
    QPushButton* m_pResetViewButton = nullptr;
    QPushButton* m_pCloseButton = nullptr;
    QTimer* m_pSyncTimer = nullptr;      // exists only while the window is shown
    int m_iViewWidth = 0;
    int m_iViewHeight = 0;
    int m_iColumns = 1;
    int m_iRows = 1;
    float m_fFrameTime = 1.0f;           // milliseconds per frame: the time step of every animation
    int m_iVariantCount = 0;
    std::array<const unsigned char*, AlgorithmBrowserRules::kMaxVariants> m_pVariantImage{};
    std::array<float, AlgorithmBrowserRules::kMaxVariants> m_fVariantPresence{};   // percent
    std::array<int, AlgorithmBrowserRules::kMaxVariants> m_iVariantWidth{};
    std::array<int, AlgorithmBrowserRules::kMaxVariants> m_iVariantHeight{};
    std::array<float, AlgorithmBrowserRules::kMaxVariants> m_fVariantGrowth{};     // 0.05..1
    int m_iHoverVariant = -1;
    int m_iSelectedVariant = -1;
    int m_iCurrentVariant = 0;
    QStringList m_Names;
    float m_fZoomTarget = 1.0f;
    float m_fCenterXTarget = 0.5f;
    float m_fCenterYTarget = 0.5f;
    float m_fZoom = 1.0f;
    float m_fCenterX = 0.5f;
    float m_fCenterY = 0.5f;
    float m_fMaxZoom = 2.2f;
    float m_fMarginX = 0.1f;
    float m_fMarginY = 0.1f;
    std::array<QShortcut*, 12> m_pShortcuts{};

public slots:
    void calcView();
    void compressClicked();
    void resetClicked();
    void exitClicked();
    void doubleClick();
    void wheelZoom(qint32 iDelta);
    void cursorDrag(qint32 iDeltaX, qint32 iDeltaY);
    void mousePressed(qint32 iPosX, qint32 iPosY);
    void mouseReferenceReleased(qint32 iPosX, qint32 iPosY);
    void shortcutZoomIn();
    void shortcutZoomOut();
    void shortcutMoveLeft();
    void shortcutMoveRight();
    void shortcutMoveUp();
    void shortcutMoveDown();
    void shortcutToStart();
    void shortcutToCenter();
    void shortcutSelect();
    void shortcutDelete();
    void done(int r) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The current variant when it names a variant of this run, else -1.
    int validCurrentVariant() const;
    // Variant i's image at w x h in the canvas format, scaled once per size and kept between frames.
    const QImage& scaledVariant(int i, int w, int h);
    void paintFrame(QImage& canvas);
    void forgetVariant(int i);

    std::array<QImage, AlgorithmBrowserRules::kMaxVariants> m_ScaledVariant;
    // A variant's name as drawn: the shadow and the glyphs on transparent images, kept between frames.
    struct SNameLayout
    {
        QString text;
        int pointSize = 0;
        QRgb color = 0;
        QSizeF size;
        QImage shadow;
        QImage glyphs;
    };
    std::array<SNameLayout, AlgorithmBrowserRules::kMaxVariants> m_NameLayout;
};
