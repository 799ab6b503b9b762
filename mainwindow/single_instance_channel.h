#pragma once

// The single-instance segment and its message protocol.
//
// Every start of the program opens one shared-memory segment named by the single-instance key. The first
// start creates it and polls it every 100 ms; a later start finds it, writes its command line into it and
// ends. Layout: byte 0 is the state, "0" when no message waits and "1" (or any other byte but "0") when one
// does; the UTF-8 text of the message follows from byte 1, ended by one zero byte unless it fills the
// segment to its end. There is no length field: a message longer than the segment less two bytes arrives
// cut at the segment's end. Every copy in or out is bounded by the attached size and runs under the
// segment's lock. GUI thread only.

#include <QObject>
#include <QSharedMemory>
#include <QString>

#include <optional>

class QTimer;

class CSingleInstanceChannel : public QObject
{
    Q_OBJECT

public:
    // Size asked for when the segment is created: one page, so that the message limit does not depend on
    // how the platform rounds a smaller request.
    static constexpr int kSegmentSize = 4096;
    static constexpr int kPollIntervalMs = 100;

    // Attaches to the segment of key or creates it. A segment that no running process holds any more (left
    // behind by a program that was killed) is dropped first, so that it cannot pass for a running instance.
    explicit CSingleInstanceChannel(const QString& key, QObject* parent = nullptr);
    ~CSingleInstanceChannel() override;

    // True when another instance held the segment at construction.
    bool IsSecondInstance() const { return m_bSecondInstance; }
    // False when the segment could neither be attached nor created: the program then runs as a first
    // instance without the poll.
    bool IsValid() const { return m_bValid; }

    // Second instance only: writes "1", the UTF-8 text and a zero byte, cut at the segment's size, over
    // whatever the segment held. False, and nothing written, in the first instance.
    bool sendMessage(const QString& text);

    // Reads a waiting message and marks the segment empty under one lock, so a message written meanwhile
    // waits for the next poll. Nothing when the state byte is "0" or there is no segment.
    std::optional<QString> takeMessage();

signals:
    void messageAvailable(QString message);

public slots:
    // The poll: delivers a waiting message through messageAvailable. Not entered again while a receiver of
    // the previous message still runs (a nested event loop there would otherwise see the timer again).
    void checkForMessage();

private:
    QSharedMemory m_Segment;
    QTimer* m_pPollTimer = nullptr;
    bool m_bSecondInstance = false;
    bool m_bValid = false;
    bool m_bDelivering = false;
};
