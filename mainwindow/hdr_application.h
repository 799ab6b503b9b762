#pragma once

// The program's application object.
//
// Besides being the application it keeps the program to one instance (a second start hands its command line
// to the first through CSingleInstanceChannel and ends), swallows user input while the engine is busy,
// stores the path of a file-open event and is the barrier for exceptions that escape an event handler: the
// open project is saved as a recovery project, the user is told, and the event loop ends. Texts in the
// context "HDRApplication". GUI thread only.

#include <QApplication>
#include <QString>

class CSingleInstanceChannel;

class HDRApplication : public QApplication
{
    Q_OBJECT

public:
    HDRApplication(int& argc, char** argv, const QString& key);
    ~HDRApplication() override;

    bool IsSecondInstance() const;
    // Second instance: hands text to the running instance (true). First instance: false, nothing written.
    bool sendMessage(const QString& text);

    // The path of the last file-open event (empty until one came).
    QString FileOpenPath() const { return m_sFileOpenPath; }
    // "Betriebssystem: " and the system's name, translated; empty when the segment could not be created.
    QString SystemDescription() const { return m_sSystemDescription; }
    // The channel to the other instances (for the message connection and tests).
    CSingleInstanceChannel* Channel() const { return m_pChannel; }

    // The exception barrier around every event delivery.
    bool notify(QObject* receiver, QEvent* event) override;
    // While the engine is busy: user input is consumed, Escape sets the engine's escape flag.
    bool eventFilter(QObject* watched, QEvent* event) override;

    // True for the event kinds a user makes (mouse, wheel, key release, focus, context menu, drag and drop,
    // shortcuts, tablet, touch and gestures): what the busy filter swallows.
    static bool IsUserInputEvent(int type);
    // The engine's busy state as the filter reads it: de-ghost optimisation running, a slider dragged (1),
    // or previews being rendered (thumbnail mode above 0).
    static bool IsEngineBusy();

signals:
    void messageAvailable(QString message);

public slots:
    void checkForMessage();

protected:
    bool event(QEvent* event) override;

private:
    // Both handlers of the barrier: save the recovery project when a main window exists, tell the user,
    // end the event loop. detail is added after the headline (the memory handler's line), may be empty.
    void ReportFatalError(const QString& headline, const QString& detail);

    QString m_sFileOpenPath;
    CSingleInstanceChannel* m_pChannel = nullptr;
    QString m_sSystemDescription;
};
