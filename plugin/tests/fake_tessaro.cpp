// Stand-in for the program in the plug-in's runs. It checks the hand-over it was started with, reads the
// exchange image and leaves a processed image as FAKE_TESSARO_MODE asks:
//   invert  every sample inverted (65535 - v for P6, 1 - v for PF)
//   none    nothing written
//   p6-255  a P6 header with the maximum value 255
//   size    the width one larger
//   short   the header and the first row only
//   pf      a PF image whatever the exchange image was
//   sleep   two seconds of sleep, then invert
//   crash   a full inverted image, then abort()
// It records its arguments and current folder in the file FAKE_TESSARO_MARKER, and "bad hand-over" there
// when the hand-over file is not what the plug-in must write.
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Element(const std::string& text, const std::string& name)
{
    const std::string open = "<" + name + ">";
    const size_t start = text.find(open);
    if (start == std::string::npos) return {};
    const size_t end = text.find("</" + name + ">", start);
    return end == std::string::npos ? std::string() : text.substr(start + open.size(), end - start - open.size());
}

std::string Golden(const std::string& folder, bool floats)
{
    std::string text = ReadAll(std::string(TESSARO_TEST_DATA_DIR) + "/Data.lif.golden");
    for (size_t at; (at = text.find("@FOLDER@")) != std::string::npos;) text.replace(at, 8, folder);
    if (floats) {
        for (size_t at; (at = text.find(".ppm")) != std::string::npos;) text.replace(at, 4, ".pfm");
    }
    return text;
}

struct Image {
    std::string magic;
    long width = 0;
    long height = 0;
    long fourth = 0;
    std::string pixels;
};

bool ReadImage(const std::string& path, Image& image)
{
    const std::string bytes = ReadAll(path);
    size_t at = 0;
    std::string tokens[4];
    for (std::string& token : tokens) {
        const size_t end = bytes.find_first_of("\n ", at);
        if (end == std::string::npos) return false;
        token = bytes.substr(at, end - at);
        at = end + 1;
    }
    image.magic = tokens[0];
    image.width = std::atol(tokens[1].c_str());
    image.height = std::atol(tokens[2].c_str());
    image.fourth = std::atol(tokens[3].c_str());
    image.pixels = bytes.substr(at);
    return true;
}

void Invert(Image& image)
{
    if (image.magic == "P6") {
        for (size_t i = 0; i + 1 < image.pixels.size(); i += 2) {
            const unsigned v = (unsigned(uint8_t(image.pixels[i])) << 8) | uint8_t(image.pixels[i + 1]);
            const unsigned w = 65535u - v;
            image.pixels[i] = char(w >> 8);
            image.pixels[i + 1] = char(w & 0xFF);
        }
    } else {
        for (size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
            float v;
            std::memcpy(&v, image.pixels.data() + i, 4);
            v = 1.0f - v;
            std::memcpy(image.pixels.data() + i, &v, 4);
        }
    }
}

void WriteImage(const std::string& path, const Image& image)
{
    std::ofstream out(path, std::ios::binary);
    out << image.magic << '\n' << image.width << '\n' << image.height << '\n' << image.fourth << '\n';
    out.write(image.pixels.data(), std::streamsize(image.pixels.size()));
}

}   // namespace

int main(int argc, char** argv)
{
    const char* markerPath = std::getenv("FAKE_TESSARO_MARKER");
    const char* modeText = std::getenv("FAKE_TESSARO_MODE");
    const std::string mode = modeText ? modeText : "invert";
    std::ofstream marker(markerPath ? markerPath : "/dev/null", std::ios::binary);
    marker << "argc=" << argc << '\n';
    for (int i = 0; i < argc; ++i) marker << "arg" << i << '=' << argv[i] << '\n';
    char cwd[4096] = {};
    marker << "cwd=" << (::getcwd(cwd, sizeof cwd) ? cwd : "?") << '\n';
    struct sigaction child {};
    ::sigaction(SIGCHLD, nullptr, &child);
    sigset_t blocked;
    ::sigprocmask(SIG_BLOCK, nullptr, &blocked);
    marker << "sigchld=" << (child.sa_handler == SIG_IGN ? "ignored" : "default") << '\n';
    marker << "usr1=" << (sigismember(&blocked, SIGUSR1) ? "blocked" : "open") << '\n';
    marker.flush();
    if (argc != 2) {
        marker << "bad hand-over\n";
        return 2;
    }
    const std::string handOver = argv[1];
    const std::string folder = handOver.substr(0, handOver.rfind('/'));
    const std::string text = ReadAll(handOver);
    const std::string imageName = Element(text, "Image0000");
    const bool floats = imageName.size() > 4 && imageName.substr(imageName.size() - 4) == ".pfm";
    if (handOver.substr(handOver.rfind('/') + 1) != "Data.lif" || text != Golden(folder, floats)) {
        marker << "bad hand-over\n";
        return 2;
    }
    Image image;
    if (!ReadImage(folder + "/" + imageName, image)) {
        marker << "no exchange image\n";
        return 3;
    }
    marker << "read " << image.magic << ' ' << image.width << ' ' << image.height << ' ' << image.fourth << '\n';
    marker.flush();
    const std::string result = folder + "/" + Element(text, "ExportImage");

    if (mode == "none") return 0;
    if (mode == "sleep") std::this_thread::sleep_for(std::chrono::seconds(2));
    Invert(image);
    if (mode == "p6-255") image.fourth = 255;
    if (mode == "size") image.width += 1;
    if (mode == "short") {
        const size_t sampleBytes = image.magic == "P6" ? 2 : 4;
        image.pixels.resize(size_t(image.width) * 3 * sampleBytes);
    }
    if (mode == "pf") {
        image.magic = "PF";
        image.fourth = -1;
        image.pixels.assign(size_t(image.width * image.height) * 3 * 4, '\0');
    }
    WriteImage(result, image);
    if (mode == "crash") {
        marker.close();
        const rlimit noCore {0, 0};   // a crash on purpose leaves no core file behind
        ::setrlimit(RLIMIT_CORE, &noCore);
        std::abort();
    }
    return 0;
}
