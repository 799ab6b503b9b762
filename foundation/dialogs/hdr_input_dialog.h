#pragma once

// The program's one-line text prompt. Run with exec(), which goes through the modal-run hook while one is
// installed. GUI thread only.

#include <QInputDialog>

class HDRInputDialog : public QInputDialog
{
public:
    HDRInputDialog(QWidget* parent, const QString& title, const QString& label, const QString& text,
                   const QString& okText, const QString& cancelText);
    ~HDRInputDialog() override;

    int exec() override;
};
