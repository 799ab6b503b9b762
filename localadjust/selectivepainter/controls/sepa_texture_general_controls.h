#pragma once

// The right end of the texture page's bottom row: the button that closes the page with the current texture.

#include <QWidget>

class CSePa_Selector;
class QPushButton;

class CSePa_TextureGeneralControls : public QWidget
{
    Q_OBJECT

public:
    // The selector is the parent and receives the close button's click.
    explicit CSePa_TextureGeneralControls(CSePa_Selector* selector);
    ~CSePa_TextureGeneralControls() override;

    QPushButton* CloseButton() const { return m_pCloseButton; }

private:
    CSePa_Selector* m_pSelector = nullptr;
    QPushButton* m_pCloseButton = nullptr;
};
