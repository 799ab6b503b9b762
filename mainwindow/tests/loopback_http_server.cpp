/*
 * Answers HTTP requests on a loopback port chosen by the system. The constructor listens,
 * onNewConnection adopts each pending socket, and onReadyRead gathers bytes per socket in
 * m_pending until a blank line ends the head. The head and its path are recorded before any
 * answer, so silent mode still logs requests; known paths get their body with 200, others a 404
 * page, and every answer ends by closing the connection.
 */
#include "loopback_http_server.h"

#include <QTcpSocket>

LoopbackHttpServer::LoopbackHttpServer()
{
    // Port 0 lets the system pick a free port, which address() reads back.
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, &LoopbackHttpServer::onNewConnection);
}

QString LoopbackHttpServer::address() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
}

QString LoopbackHttpServer::RefusingAddress()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    // The port is taken and released at once, so nothing listens on it afterwards.
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

void LoopbackHttpServer::onNewConnection()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void LoopbackHttpServer::onReadyRead(QTcpSocket* socket)
{
    // Bytes can arrive in pieces, so each socket keeps its own buffer until the head is complete.
    QByteArray& pending = m_pending[socket];
    pending += socket->readAll();
    const int end = pending.indexOf("\r\n\r\n");
    if (end < 0) return;
    const QByteArray head = pending.left(end);
    pending.clear();
    requestHeads << head;
    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
    // The path is the second token of the request line, left percent-encoded; a malformed line
    // gives an empty path.
    const QByteArray path = requestLine.size() > 1 ? requestLine.at(1) : QByteArray();
    requestedPaths << path;
    if (m_silent) return;

    const bool known = m_bodies.contains(path);
    const QByteArray body = known ? m_bodies.value(path) : QByteArray("<html><body>Not Found</body></html>");
    QByteArray answer = known ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n";
    answer += "Content-Type: text/plain; charset=utf-8\r\nContent-Length: " + QByteArray::number(body.size()) +
              "\r\nConnection: close\r\n\r\n" + body;
    socket->write(answer);
    socket->disconnectFromHost();
}
