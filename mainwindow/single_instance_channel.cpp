/*
 * Implements the single-instance channel over one shared-memory segment. The constructor first
 * drops a segment that no running process holds any more. It then either attaches as the second
 * instance, or creates the segment, marks it empty and starts the poll timer. A second instance
 * writes its text with sendMessage; in the first instance the timer calls checkForMessage, which
 * takes the text through takeMessage and emits it. Both sides touch the segment only under its
 * lock.
 */
#include "single_instance_channel.h"

#include <QDebug>
#include <QTimer>

#include <algorithm>
#include <cstring>

CSingleInstanceChannel::CSingleInstanceChannel(const QString& key, QObject* parent) : QObject(parent)
{
    m_Segment.setKey(key);

    // A killed program never detaches, and its segment outlives it. Attaching and detaching once lets the
    // last detach remove a segment nobody else is attached to; a segment of a running instance stays.
    if (m_Segment.attach(QSharedMemory::ReadWrite))
        m_Segment.detach();

    // An attach that still succeeds after the cleanup means a running process holds the segment,
    // so this start is the second instance and gets no poll timer.
    if (m_Segment.attach(QSharedMemory::ReadWrite)) {
        m_bSecondInstance = true;
        m_bValid = true;
        return;
    }
    if (!m_Segment.create(kSegmentSize, QSharedMemory::ReadWrite)) {
        qDebug("Unable to create single instance.");
        return;
    }
    m_bValid = true;
    if (m_Segment.lock()) {
        // Marks the new segment empty before the timer starts, so the first poll finds no message.
        static_cast<char*>(m_Segment.data())[0] = '0';
        m_Segment.unlock();
    }
    m_pPollTimer = new QTimer(this);
    connect(m_pPollTimer, &QTimer::timeout, this, &CSingleInstanceChannel::checkForMessage);
    m_pPollTimer->start(kPollIntervalMs);
}

CSingleInstanceChannel::~CSingleInstanceChannel()
{
    if (m_Segment.isAttached())
        m_Segment.detach();
}

bool CSingleInstanceChannel::sendMessage(const QString& text)
{
    if (!m_bSecondInstance || !m_Segment.isAttached())
        return false;
    QByteArray bytes("1");
    bytes += text.toUtf8();
    bytes.append('\0');
    if (!m_Segment.lock())
        return false;
    // For example, a 5,000-byte text makes 5,002 bytes; into a 4,096-byte segment only 4,096 are
    // copied, so the zero byte is lost and the reader takes the text up to the segment's end.
    const qsizetype count = std::min<qsizetype>(bytes.size(), m_Segment.size());
    std::memcpy(m_Segment.data(), bytes.constData(), size_t(count));
    m_Segment.unlock();
    return true;
}

std::optional<QString> CSingleInstanceChannel::takeMessage()
{
    if (m_bSecondInstance || !m_Segment.isAttached())
        return std::nullopt;
    if (!m_Segment.lock())
        return std::nullopt;
    const qsizetype size = m_Segment.size();
    char* data = static_cast<char*>(m_Segment.data());
    if (size < 1 || data[0] == '0') {
        m_Segment.unlock();
        return std::nullopt;
    }
    // The whole segment is copied under the lock, so the decoding below runs unlocked on bytes no
    // writer can change.
    const QByteArray copy(data, size);
    data[0] = '0';   // the text behind the state byte stays as it was
    m_Segment.unlock();

    const char* text = copy.constData() + 1;
    const qsizetype available = copy.size() - 1;
    const void* end = std::memchr(text, '\0', size_t(available));
    const qsizetype length = end ? static_cast<const char*>(end) - text : available;
    return QString::fromUtf8(text, length);
}

void CSingleInstanceChannel::checkForMessage()
{
    if (m_bDelivering)
        return;
    const std::optional<QString> message = takeMessage();
    if (!message)
        return;
    // The flag stays set while receivers run, so a poll reached from inside them returns at once.
    m_bDelivering = true;
    emit messageAvailable(*message);
    m_bDelivering = false;
}
