#pragma once

// The two questions every confirmation and notice of the program goes through. GUI thread only.

#include <QString>

class QWidget;

namespace GUI {

// True when the action may go ahead. Not enabled: true at once. Otherwise a question box asks unless the
// options' security-query switch is off and the question is suppressible (then true, with a log line).
// Only the accept button confirms; Escape and the close box count as no.
bool SecurityQuery(QWidget* parent, const QString& title, const QString& text, const QString& yesText,
                   const QString& noText, bool enabled, bool suppressible);

// A notice with one button, shown modally when enabled.
void ShowMessage(QWidget* parent, const QString& title, const QString& text, const QString& buttonText,
                 bool enabled);

}  // namespace GUI
