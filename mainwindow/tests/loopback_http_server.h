#pragma once

// A tiny HTTP server on 127.0.0.1 for the download tests: it serves fixed bodies per path, answers other
// paths with a 404 page, can keep every request unanswered, and records the request lines it was sent.
// Runs in the test's own event loop.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QTcpServer>

class QTcpSocket;

class LoopbackHttpServer : public QObject
{
public:
    LoopbackHttpServer();

    // "http://127.0.0.1:<port>"
    QString address() const;
    // Serves body for the path as it stands on the wire (percent-encoded).
    void serve(const QByteArray& path, const QByteArray& body) { m_bodies[path] = body; }
    // While set, requests are recorded and never answered.
    void setSilent(bool silent) { m_silent = silent; }

    // The paths of the requests, in the order they arrived.
    QList<QByteArray> requestedPaths;
    // The complete request heads, in the same order.
    QList<QByteArray> requestHeads;

    // An address on which nothing listens (the connection is refused).
    static QString RefusingAddress();

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket* socket);

    QTcpServer m_server;
    QMap<QByteArray, QByteArray> m_bodies;
    QMap<QTcpSocket*, QByteArray> m_pending;
    bool m_silent = false;
};
