// The history browser's carousel frame and the movie's wipe composite.
//
// The frame is drawn on every tick of the browser's timer, whose period adapts to the frame's cost, so a slow
// frame makes a jerky carousel: drawFrame at 1727 x 863 with eleven cached 273 x 182 thumbnails, against a
// yardstick in the same process that fills a QImage of that size and draws the same five visible thumbnails
// with QPainter (fast transformation). The movie composes every one of its 14 frames from two full-size
// images: the composite of a 6000 x 4000 pair against memcpy of the same bytes.

#include "history_store.h"
#include "history_view.h"
#include "movie_export.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSettings>
#include <QTemporaryDir>

#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kFrameW = 1727, kFrameH = 863;
constexpr int kThumbW = 273, kThumbH = 182;

// A widget application on an offscreen screen of 1920 x 1080 (so the browser takes the 1727 x 863 frame), with
// its home folder in a temporary folder: the history written here touches nothing of the user's.
struct BrowserFixture
{
    QTemporaryDir home;
    std::unique_ptr<QApplication> app;
    std::unique_ptr<HDRHistoryView> view;

    BrowserFixture()
    {
        qputenv("HOME", home.path().toLocal8Bit());
        const QString config = home.path() + "/screens.json";
        QFile file(config);
        file.open(QIODevice::WriteOnly);
        file.write(R"({"screens": [{"name": "bench", "x": 0, "y": 0, "width": 1920, "height": 1080,
                       "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        file.close();
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
        static int argc = 1;
        static char name[] = "history_movie_bench";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QApplication>(argc, argv);

        QDir().mkpath(CHistoryStore::GetHistoryFolder());
        const QString image = home.path() + "/bild.jpg";
        QFile(image).open(QIODevice::WriteOnly);
        for (int n = 1; n <= 11; ++n) {
            QSettings entry(CHistoryStore::EntryPath(n), QSettings::IniFormat);
            entry.setValue("IsProject", false);
            entry.setValue("ProductFamily", 2);
            entry.setValue("Images", 1);
            entry.setValue("ImagePath_00000", image);
            entry.sync();
            QImage thumbnail(kThumbW, kThumbH, QImage::Format_RGB32);
            thumbnail.fill(qRgb(40 + n * 15, 200 - n * 10, 120));
            thumbnail.save(CHistoryStore::GetHistoryFolder() + QString::asprintf("image_%09d.png", n));
        }
        CHistoryStore::SetHistoryIndex(11);
        view = std::make_unique<HDRHistoryView>(nullptr);
        view->show();   // builds the lists and fills the thumbnail cache
        view->close();
        view->setShownPosition(5.0f);
        view->setTarget(5.0f);
    }
};

BrowserFixture& Browser()
{
    static BrowserFixture fixture;
    return fixture;
}

void BM_HistoryFrame(benchmark::State& state)
{
    BrowserFixture& b = Browser();
    QImage frame(kFrameW, kFrameH, QImage::Format_RGB32);
    for (auto _ : state) {
        benchmark::DoNotOptimize(b.view->drawFrame(&frame));
        benchmark::ClobberMemory();
    }
    state.counters["width"] = b.view->frameLabel()->width();
}

// The yardstick: the same image filled and the five visible thumbnails drawn where the carousel puts them.
void BM_HistoryFrameYardstick(benchmark::State& state)
{
    Browser();
    QImage frame(kFrameW, kFrameH, QImage::Format_RGB32);
    QImage thumbnail(kThumbW, kThumbH, QImage::Format_RGB32);
    thumbnail.fill(qRgb(120, 140, 160));
    std::vector<QRect> rects;
    for (int j = -2; j <= 2; ++j) rects.push_back(HDRHistoryView::Slot(j, 0.0f, kFrameW, kFrameH, kThumbW, kThumbH).rect);
    for (auto _ : state) {
        frame.fill(qRgb(32, 32, 32));
        QPainter painter(&frame);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        for (const QRect& r : rects) painter.drawImage(r, thumbnail);
        painter.end();
        benchmark::ClobberMemory();
    }
}

constexpr int kMovieW = 6000, kMovieH = 4000;

struct MoviePair
{
    std::vector<unsigned short> after = std::vector<unsigned short>(std::size_t(kMovieW) * kMovieH * 3, 50000);
    std::vector<unsigned short> before = std::vector<unsigned short>(std::size_t(kMovieW) * kMovieH * 3, 3000);
    std::vector<unsigned short> out = std::vector<unsigned short>(std::size_t(kMovieW) * kMovieH * 3);
};

MoviePair& Pair()
{
    static MoviePair pair;
    return pair;
}

void BM_MovieComposite(benchmark::State& state)
{
    MoviePair& p = Pair();
    const int frame = int(state.range(0));
    for (auto _ : state) {
        CMovieExport::ComposeWipeFrame(frame, p.after.data(), p.before.data(), kMovieW, kMovieH, p.out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(p.out.size() * sizeof(unsigned short)));
}

void BM_MovieCompositeMemcpy(benchmark::State& state)
{
    MoviePair& p = Pair();
    for (auto _ : state) {
        std::memcpy(p.out.data(), p.after.data(), p.out.size() * sizeof(unsigned short));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(p.out.size() * sizeof(unsigned short)));
}

}  // namespace

BENCHMARK(BM_HistoryFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HistoryFrameYardstick)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MovieComposite)->Arg(0)->Arg(2)->Arg(12)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MovieCompositeMemcpy)->Unit(benchmark::kMillisecond);
