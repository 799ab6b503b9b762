#pragma once

// Test doubles every test program may use (they live in the shared test main's library).

#include <QMap>
#include <QPair>
#include <QString>
#include <QTranslator>

#include <string>

class QApplication;

// The application object of the shared test main. Defined there (weak) to return a plain QApplication; a
// test program that needs an application of its own kind defines it and returns that object instead.
QApplication* TessaroCreateTestApplication(int& argc, char** argv);

// Captures what the process writes to standard output (file descriptor 1, so C stdio and iostreams alike)
// between construction and text().
class StdoutCapture
{
public:
    StdoutCapture();
    ~StdoutCapture();
    StdoutCapture(const StdoutCapture&) = delete;
    StdoutCapture& operator=(const StdoutCapture&) = delete;
    std::string text();   // stops the capture (once) and returns what was written

private:
    int m_saved = -1;
    std::string m_path;
    std::string m_text;
    bool m_done = false;
};

// A translator with entries made in code: (context, source) -> translation.
class MapTranslator : public QTranslator
{
public:
    QMap<QPair<QString, QString>, QString> entries;
    QString translate(const char* context, const char* source, const char* = nullptr, int = -1) const override
    {
        return entries.value({QString::fromUtf8(context), QString::fromUtf8(source)});
    }
    bool isEmpty() const override { return false; }
};
