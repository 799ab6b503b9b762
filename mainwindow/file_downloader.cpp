#include "file_downloader.h"

#include <QNetworkReply>
#include <QNetworkRequest>

FileDownloader::FileDownloader(QUrl url, QObject* parent) : QObject(parent)
{
    connect(&m_WebCtrl, &QNetworkAccessManager::finished, this, &FileDownloader::fileDownloaded);
    m_WebCtrl.get(QNetworkRequest(url));
}

FileDownloader::~FileDownloader() = default;

QByteArray FileDownloader::downloadedData() const { return m_DownloadedData; }

void FileDownloader::fileDownloaded(QNetworkReply* reply)
{
    // Whatever came back counts, an error page or nothing included: the readers treat a body without their
    // keys as "no news".
    m_DownloadedData = reply->readAll();
    reply->deleteLater();
    emit downloaded();
}
