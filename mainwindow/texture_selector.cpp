/*
 * Lets the user pick a texture slot for a slider from a grid of engine thumbnails. Exec sizes the
 * grid area to 0.7 of the primary screen and builds every layout. It then takes the slider's range
 * and value, picks the smallest layout that holds the range, and hands the window to the answer
 * hook. When shown, showEvent resets all buttons and shows as many as the chosen layout has. It
 * fills each in-range slot with its thumbnail and marks the current choice. A press carries the
 * slot, stored as the button's group id, to OnTextureSelected, which records it and accepts.
 */
#include "texture_selector.h"

#include "common/main_window_services.h"
#include "foundation/gui/hdr_slider.h"
#include "foundation/helper/painting.h"
#include "common/message_answer_hook.h"
#include "views/render/scaled_views.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Padding on each side of an icon, so a button is iconSize + 2 * kMargin pixels square.
constexpr int kMargin = 5;
// Columns and rows of the layouts, from the fewest cells to the most.
constexpr int kGrid[kTextureLayoutCount][2] = {{3, 1}, {4, 1}, {6, 1}, {4, 2}, {5, 2}, {4, 3}, {5, 3}, {6, 3}, {7, 3},
                                               {6, 4}, {7, 4}, {6, 5}, {8, 4}, {9, 4}, {8, 5}, {9, 5}, {10, 5}};

// With no screen the area is empty, every layout is all zeros and no button is shown.
QSize primaryScreenSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(0, 0);
}

}  // namespace

TextureGridLayouts BuildTextureLayouts(int areaWidth, int areaHeight)
{
    TextureGridLayouts layouts{};
    for (int n = 0; n < kTextureLayoutCount; ++n) {
        const int columns = kGrid[n][0];
        const int rows = kGrid[n][1];
        // Example: a 1343 x 755 area gives the 10 x 5 layout cells of 134 x 151, hence icons of
        // min(124, 141) = 124 pixels.
        const int cellWidth = areaWidth / columns;
        const int cellHeight = areaHeight / rows;
        // A zero layout has no cells, so ChooseTextureLayout passes over it for any positive
        // count.
        if (cellWidth > 10 && cellHeight > 10)
            layouts[std::size_t(n)] = {columns, rows, std::min(cellWidth - 10, cellHeight - 10), kMargin};
    }
    return layouts;
}

int ChooseTextureLayout(const TextureGridLayouts& layouts, int count)
{
    // Example: 13 slots skip 3, 4, 6, 8, 10 and 12 cells and stop at 5 x 3 = 15, index 6.
    for (int n = 0; n < kTextureLayoutCount; ++n)
        if (layouts[std::size_t(n)].columns * layouts[std::size_t(n)].rows >= count) return n;
    // More than 50 slots fall back to 10 x 5; slots past the fiftieth get no button.
    return kTextureLayoutCount - 1;
}

// 0.7f widened to double is slightly below 0.7, so 1920 gives 1343, not 1344, and 1080 gives 755.
int TextureAreaExtent(int screenExtent) { return int(double(0.7f) * screenExtent); }

CTextureSelector::CTextureSelector(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Texture Selector"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setWindowModality(Qt::WindowModal);

    auto* mainLayout = new QVBoxLayout(this);
    mainLayout->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    // Fixed-size constraints make each adjustSize fit the dialog to the buttons currently shown.
    mainLayout->setSizeConstraint(QLayout::SetFixedSize);
    auto* grid = new QGridLayout();
    grid->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    mainLayout->addLayout(grid);

    m_pButtonGroup = new QButtonGroup(this);
    m_pButtonGroup->setExclusive(false);
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            auto* button = new QPushButton(this);
            grid->addWidget(button, r, c);
            // Id -1 marks an empty button; showEvent gives each filled button its slot, so
            // idPressed reports the slot itself.
            m_pButtonGroup->addButton(button, -1);
            m_pButtons[r][c] = button;
        }
    connect(m_pButtonGroup, &QButtonGroup::idPressed, this, &CTextureSelector::OnTextureSelected);
}

CTextureSelector::~CTextureSelector() = default;

int CTextureSelector::Exec(HDRSlider* slider)
{
    if (!slider) return -1;
    const QSize screen = primaryScreenSize();
    m_iAreaWidth = TextureAreaExtent(screen.width());
    m_iAreaHeight = TextureAreaExtent(screen.height());
    m_Layouts = BuildTextureLayouts(m_iAreaWidth, m_iAreaHeight);

    m_iFirst = slider->minimum();
    m_iLast = slider->maximum();
    // The range is inclusive: 0 .. 19 gives 20 slots.
    m_iCount = m_iLast - m_iFirst + 1;
    m_iChoice = slider->GetValue();
    m_iLayout = ChooseTextureLayout(m_Layouts, m_iCount);

    // The layout is chosen even for an invalid range, so chosenLayout still reflects this call.
    if (m_iFirst < 0 || m_iLast < 0 || m_iChoice < 0 || m_iCount <= 0) return slider->GetValue();
    // A click replaces the choice; closing the window keeps the slider's value.
    MessageAnswerHook::exec(this);
    // Still the slider's value unless OnTextureSelected ran during the window.
    return m_iChoice;
}

void CTextureSelector::OnTextureSelected(int iTextureIdx)
{
    // Ids of -1 belong to empty, disabled buttons and are ignored.
    if (iTextureIdx < 0) return;
    m_iChoice = iTextureIdx;
    accept();
}

QRgb CTextureSelector::selectionColour() const
{
    QRgb colour = qRgb(255, 0, 0);
    if (MainWindowServices* window = MainWindowServices::instance()) {
        bool ok = false;
        // Read as hex: "00FF80" becomes 0xFF00FF80; the low 24 bits are kept and alpha is made
        // opaque.
        const uint value = window->getStyleSheet(QStringLiteral("STYLE_SELECTCOLOR")).trimmed().toUInt(&ok, 16);
        if (ok) colour = 0xFF000000u | (value & 0xFFFFFFu);
    }
    return colour;
}

void CTextureSelector::showEvent(QShowEvent* event)
{
    // Until a click the choice is the slider's value, the one marked.
    setFocus();
    // Every button is cleared first, so nothing from an earlier, larger layout or another range
    // stays visible or clickable.
    for (auto& row : m_pButtons)
        for (QPushButton* button : row) {
            button->hide();
            button->setIcon(QIcon());
            button->setEnabled(false);
            m_pButtonGroup->setId(button, -1);
        }
    adjustSize();

    const TextureGridLayout layout = m_Layouts[std::size_t(std::clamp(m_iLayout, 0, kTextureLayoutCount - 1))];
    const int size = layout.iconSize;
    if (size > 0 && layout.columns > 0) {
        // One ARGB pixel per uint, size * size of them, reused for every slot.
        m_Thumbnail.tCreate(quint32(size) * quint32(size));
        // Slots run row by row from the slider's minimum.
        int slot = m_iFirst;
        for (int r = 0; r < std::min(layout.rows, kRows); ++r)
            for (int c = 0; c < std::min(layout.columns, kColumns); ++c, ++slot) {
                QPushButton* button = m_pButtons[r][c];
                button->setFixedSize(size + 2 * layout.margin, size + 2 * layout.margin);
                button->setIconSize(QSize(size, size));
                button->show();
                // Cells past the range stay shown but empty and disabled.
                if (slot > m_iLast || !m_Thumbnail.Data()) continue;
                if (MP_UI_DrawTextureThumbnail(size, size, m_Thumbnail.Data(), slot) != 1) continue;
                QImage image(reinterpret_cast<const uchar*>(m_Thumbnail.Data()), size, size, size * 4,
                             QImage::Format_ARGB32);
                // Detaches the image from the buffer, which the next slot overwrites.
                image = image.copy();
                if (slot == m_iChoice) {
                    QPainter painter(&image);
                    const QColor select = QColor::fromRgb(selectionColour());
                    // Two outlines in the selection colour, then a dark one inside them.
                    Helper::DrawRectOutline(painter, QRect(QPoint(0, 0), QPoint(size - 2, size - 2)), select);
                    Helper::DrawRectOutline(painter, QRect(QPoint(1, 1), QPoint(size - 3, size - 3)), select);
                    Helper::DrawRectOutline(painter, QRect(QPoint(2, 2), QPoint(size - 4, size - 4)),
                                            QColor::fromRgb(0x2E2E2E));
                }
                QPixmap pixmap;
                if (MainWindowServices* window = MainWindowServices::instance())
                    pixmap = window->CreatePixmapThreadSafe(image);
                else
                    pixmap = QPixmap::fromImage(image);
                button->setIcon(QIcon(pixmap));
                button->setEnabled(true);
                m_pButtonGroup->setId(button, slot);
            }
    }

    adjustSize();
    // Centred on the primary screen, which need not start at the desktop's origin.
    const QScreen* primary = QGuiApplication::primaryScreen();
    const QRect screen = primary ? primary->geometry() : QRect();
    // Example: a 1920 x 1080 screen at (1920, 0) and a 400 x 300 window give (2680, 390).
    move(screen.topLeft() + QPoint(screen.width() / 2, screen.height() / 2) - QPoint(width() / 2, height() / 2));
    QDialog::showEvent(event);
}
