/*
 * Tests the single-instance channel, which links the first running instance of the program with
 * later ones through a shared memory segment. The first channel on a key creates a 4096-byte
 * segment and polls it on its own 100 ms timer. Byte 0 is a state byte that reads '0' while no
 * message waits. Later channels on the same key are second instances: they write their text after
 * that byte, and the next poll resets the byte and emits messageAvailable with the text.
 * RawSegment attaches a separate handle so the tests can see and set the raw bytes, and Poll runs
 * one poll and collects what it delivers.
 */
#include "mainwindow_test_support.h"
#include "single_instance_channel.h"
#include "startup_steps.h"

#include <QSharedMemory>
#include <QSignalSpy>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstring>

namespace {

// A third end on the segment that reads and writes raw bytes, independent of the channel's protocol code.
class RawSegment
{
public:
    // Attaches to whatever segment already exists under the key; if there is none, attached() is
    // false, so tests assert on it before reading.
    explicit RawSegment(const QString& key)
    {
        m_Segment.setKey(key);
        m_Segment.attach();
    }
    bool attached() const { return m_Segment.isAttached(); }
    qsizetype size() const { return m_Segment.size(); }
    QByteArray bytes()
    {
        // Taking the segment's lock keeps the channel from writing halfway through the copy. The
        // copy covers the whole segment, including any stale text left after a terminator.
        m_Segment.lock();
        QByteArray copy(static_cast<const char*>(m_Segment.constData()), m_Segment.size());
        m_Segment.unlock();
        return copy;
    }
    void write(qsizetype offset, const QByteArray& bytes)
    {
        m_Segment.lock();
        // The caller must keep offset plus the byte count within size(), which is 4096 for a
        // channel's segment.
        std::memcpy(static_cast<char*>(m_Segment.data()) + offset, bytes.constData(), size_t(bytes.size()));
        m_Segment.unlock();
    }

private:
    QSharedMemory m_Segment;
};

// Delivered messages of one poll.
QStringList Poll(CSingleInstanceChannel& first)
{
    // The spy is connected before the poll, so emissions made synchronously inside checkForMessage
    // are recorded. Argument 0 of each emission is the message text.
    QSignalSpy spy(&first, &CSingleInstanceChannel::messageAvailable);
    first.checkForMessage();
    QStringList texts;
    for (const QList<QVariant>& call : spy) texts << call.at(0).toString();
    return texts;
}

}  // namespace

// The key is compared as one fixed string, so any change in how Startup builds it fails here.
TEST(SingleInstanceKey, IsFilledMajorFirstThenVersion)
{
    EXPECT_EQ(Startup::SingleInstanceKey(), QStringLiteral("ENUCX_TDTCTE_3_6_62I52W4E"));
}

TEST(SingleInstanceChannel, FirstEndCreatesAnEmptySegmentOfOnePage)
{
    const QString key = FreshInstanceKey("create");
    CSingleInstanceChannel first(key);
    EXPECT_TRUE(first.IsValid());
    EXPECT_FALSE(first.IsSecondInstance());
    RawSegment raw(key);
    ASSERT_TRUE(raw.attached());
    // One page of 4096 bytes, with state byte '0' showing that nothing waits yet.
    EXPECT_EQ(raw.size(), 4096);
    EXPECT_EQ(raw.bytes().at(0), '0');
    // The poll runs on a 100 ms timer owned by the channel.
    const QList<QTimer*> timers = first.findChildren<QTimer*>();
    ASSERT_EQ(timers.size(), 1);
    EXPECT_EQ(timers.first()->interval(), 100);
    EXPECT_TRUE(timers.first()->isActive());
}

TEST(SingleInstanceChannel, SecondEndIsSecondInstanceAndFirstEndCannotSend)
{
    const QString key = FreshInstanceKey("second");
    CSingleInstanceChannel first(key);
    CSingleInstanceChannel second(key);
    EXPECT_TRUE(second.IsSecondInstance());
    EXPECT_TRUE(second.findChildren<QTimer*>().isEmpty());   // no poll in a second instance
    // Sending from the first end fails and leaves the segment as it was created: state '0', then a
    // zero byte, so the poll finds nothing.
    EXPECT_FALSE(first.sendMessage(QStringLiteral("not sent")));
    RawSegment raw(key);
    EXPECT_EQ(raw.bytes().left(2), QByteArray("0", 1) + QByteArray(1, '\0'));
    EXPECT_TRUE(Poll(first).isEmpty());
}

TEST(SingleInstanceChannel, DeliversOnceAndLeavesTheOldTextBehindTheStateByte)
{
    const QString key = FreshInstanceKey("deliver");
    CSingleInstanceChannel first(key);
    CSingleInstanceChannel second(key);
    ASSERT_TRUE(second.sendMessage(QStringLiteral("a.jpg b.jpg")));
    EXPECT_EQ(Poll(first), QStringList{QStringLiteral("a.jpg b.jpg")});
    RawSegment raw(key);
    const QByteArray bytes = raw.bytes();
    // Delivery resets only the state byte. The 13 bytes are the state '0', the 11 text bytes and
    // their zero, and they stay in the segment. The second poll is empty because the state byte
    // alone decides whether a message waits.
    EXPECT_EQ(bytes.left(13), QByteArray("0a.jpg b.jpg") + QByteArray(1, '\0'));
    EXPECT_TRUE(Poll(first).isEmpty());

    // An empty text still sets the state byte, so the poll delivers exactly one empty string.
    ASSERT_TRUE(second.sendMessage(QString()));
    EXPECT_EQ(Poll(first), QStringList{QString()});
}

TEST(SingleInstanceChannel, LongMessagesAreCutAtTheSegmentEnd)
{
    struct Case
    {
        const char* what;
        QByteArray sent;
        QString expected;
        bool zeroAtEnd;   // byte 4095 holds the terminating zero
    };
    // Byte 0 holds the state, so bytes 1 to 4095 carry text. 4094 bytes leave byte 4095 for the
    // zero, 4095 bytes fill it with no zero, and 5000 bytes are cut to 4095.
    const QByteArray bytes4094(4094, 'a');
    const QByteArray bytes4095(4095, 'b');
    const QByteArray bytes5000(5000, 'c');
    // A two-byte letter whose second byte would be byte 4096: cut in two.
    const QByteArray split = QByteArray(4094, 'd') + QByteArray("\xc3\xa4") + QByteArray(10, 'e');
    const Case cases[] = {
        {"4094 bytes arrive whole with their zero", bytes4094, QString::fromLatin1(bytes4094), true},
        {"4095 bytes arrive whole without a zero", bytes4095, QString::fromLatin1(bytes4095), false},
        {"5000 bytes arrive cut to 4095", bytes5000, QString::fromLatin1(bytes5000.left(4095)), false},
        {"a cut letter ends in the replacement character", split,
         QString::fromLatin1(QByteArray(4094, 'd')) + QChar(0xFFFD), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString key = FreshInstanceKey("long");
        CSingleInstanceChannel first(key);
        CSingleInstanceChannel second(key);
        ASSERT_TRUE(second.sendMessage(QString::fromUtf8(c.sent)));
        RawSegment raw(key);
        const QByteArray segment = raw.bytes();
        ASSERT_EQ(segment.size(), 4096);
        EXPECT_EQ(segment.at(4095) == '\0', c.zeroAtEnd);
        const QStringList delivered = Poll(first);
        ASSERT_EQ(delivered.size(), 1);
        // Comparing sizes first reports a length mismatch as two counts rather than as two
        // 4095-character strings.
        EXPECT_EQ(delivered.first().size(), c.expected.size());
        EXPECT_EQ(delivered.first(), c.expected);
    }
}

TEST(SingleInstanceChannel, OnlyTheLastOfTwoMessagesIsDelivered)
{
    const QString key = FreshInstanceKey("two");
    CSingleInstanceChannel first(key);
    CSingleInstanceChannel second(key);
    CSingleInstanceChannel third(key);
    // No poll runs between the two sends, so the third end overwrites the waiting text; nothing is
    // queued. The longer first message's tail lies behind the new terminator and is not delivered.
    ASSERT_TRUE(second.sendMessage(QStringLiteral("first-long-message.jpg")));
    ASSERT_TRUE(third.sendMessage(QStringLiteral("x.jpg")));
    EXPECT_EQ(Poll(first), QStringList{QStringLiteral("x.jpg")});
}

TEST(SingleInstanceChannel, AnyStateByteButZeroCountsAsAWaitingMessage)
{
    const QString key = FreshInstanceKey("foreign");
    CSingleInstanceChannel first(key);
    RawSegment raw(key);
    // The state byte 'x' is neither '0' nor anything a channel writes, yet the poll still treats
    // it as a waiting message. It delivers the text up to the zero and sets the state back to '0'.
    raw.write(0, QByteArray("xhello") + QByteArray(1, '\0'));
    EXPECT_EQ(Poll(first), QStringList{QStringLiteral("hello")});
    EXPECT_EQ(raw.bytes().at(0), '0');
}

TEST(SingleInstanceChannel, MessageWrittenBeforeTheLoopArrivesWithTheFirstPoll)
{
    const QString key = FreshInstanceKey("early");
    CSingleInstanceChannel first(key);
    CSingleInstanceChannel second(key);
    // The spy is connected before the send so that the timer-driven delivery cannot slip past it.
    QSignalSpy spy(&first, &CSingleInstanceChannel::messageAvailable);
    ASSERT_TRUE(second.sendMessage(QStringLiteral("early.jpg")));
    // Nothing happens until an event loop runs the poll timer.
    EXPECT_EQ(spy.count(), 0);
    // wait() runs an event loop, in which the channel's 100 ms timer fires; 5000 ms is only the
    // upper bound.
    ASSERT_TRUE(spy.wait(5000));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), QStringLiteral("early.jpg"));
}

TEST(SingleInstanceChannel, ReceiverRunsBeforeThePollContinuesAndIsNotReentered)
{
    const QString key = FreshInstanceKey("nested");
    CSingleInstanceChannel first(key);
    CSingleInstanceChannel second(key);
    RawSegment raw(key);
    int calls = 0;
    QByteArray stateSeenByReceiver;
    // This receiver sends a new message and polls again from inside its own delivery, standing for
    // a receiver that runs a nested event loop.
    QObject::connect(&first, &CSingleInstanceChannel::messageAvailable, [&](const QString&) {
        ++calls;
        stateSeenByReceiver = raw.bytes().left(1);
        // A receiver that runs a nested loop while a new message waits: the poll must not deliver it now.
        second.sendMessage(QStringLiteral("later.jpg"));
        first.checkForMessage();
    });
    ASSERT_TRUE(second.sendMessage(QStringLiteral("now.jpg")));
    first.checkForMessage();
    // The state the receiver sees is '0', because the poll reset the byte before emitting. The
    // nested send then sets the byte to '1', but the nested poll does not deliver, so calls stays
    // 1 and the byte stays '1'.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(stateSeenByReceiver, QByteArray("0"));   // reset before delivery: nothing is lost meanwhile
    EXPECT_EQ(raw.bytes().at(0), '1');                 // the later message still waits
    QStringList later;
    // Disconnecting the receiver keeps this poll from sending and polling once more.
    QObject::disconnect(&first, &CSingleInstanceChannel::messageAvailable, nullptr, nullptr);
    later = Poll(first);
    EXPECT_EQ(later, QStringList{QStringLiteral("later.jpg")});
}
