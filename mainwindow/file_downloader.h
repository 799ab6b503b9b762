#pragma once

// One asynchronous GET of a small text: the request goes out at construction, the whole body is kept when
// the reply has finished and downloaded() is emitted once, also when the request failed (the body is then
// empty or the server's error page). GUI thread only.

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QUrl>

class QNetworkReply;

class FileDownloader : public QObject
{
    Q_OBJECT

public:
    FileDownloader(QUrl url, QObject* parent);
    ~FileDownloader() override;

    // A copy of the body; empty until the reply has finished.
    QByteArray downloadedData() const;

signals:
    void downloaded();

private slots:
    void fileDownloaded(QNetworkReply* reply);

private:
    QNetworkAccessManager m_WebCtrl;
    QByteArray m_DownloadedData;
};
