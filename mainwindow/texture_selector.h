#pragma once

// The small modal window that lets the user pick the texture of an operator's texture slider from a grid of
// thumbnails of the engine's texture registry slots. One instance lives as long as the main window.

#include "foundation/helper/image_buffer.h"

#include <QDialog>

#include <array>

class HDRSlider;
class QButtonGroup;
class QGridLayout;
class QPushButton;
class QShowEvent;

struct TextureGridLayout
{
    int columns = 0;
    int rows = 0;
    int iconSize = 0;
    int margin = 0;
};

constexpr int kTextureLayoutCount = 17;
using TextureGridLayouts = std::array<TextureGridLayout, kTextureLayoutCount>;

// The layouts for an area of width x height pixels, from 3 x 1 up to 10 x 5 cells; a layout whose cells
// would be 10 pixels or smaller is all zeros.
TextureGridLayouts BuildTextureLayouts(int areaWidth, int areaHeight);
// The smallest layout (in table order) with at least count cells; the largest when none has.
int ChooseTextureLayout(const TextureGridLayouts& layouts, int count);
// The area the grid may fill on a screen: 0.7 of its width and height (single precision), truncated.
int TextureAreaExtent(int screenExtent);

class CTextureSelector : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kRows = 5;
    static constexpr int kColumns = 10;

    explicit CTextureSelector(QWidget* parent);
    ~CTextureSelector() override;

    // Runs the window for the slider's range (minimum .. maximum, current value marked) and returns the
    // slot clicked, or the slider's value when the window is closed without a click or the range is invalid.
    int Exec(HDRSlider* slider);

    // What the last Exec chose (for the window checks).
    int chosenLayout() const { return m_iLayout; }
    QPushButton* button(int row, int column) const { return m_pButtons[row][column]; }

public slots:
    void OnTextureSelected(int iTextureIdx);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QRgb selectionColour() const;

    int m_iLayout = 0;
    int m_iAreaWidth = 0;
    int m_iAreaHeight = 0;
    int m_iChoice = -1;
    int m_iFirst = -1;
    int m_iLast = -1;
    int m_iCount = 0;
    Helper::CGrowingBuffer<uint> m_Thumbnail;
    TextureGridLayouts m_Layouts{};
    QPushButton* m_pButtons[kRows][kColumns] = {};
    QButtonGroup* m_pButtonGroup = nullptr;
};
