// The plug-in's side of the files it shares with the program: the exchange folder, the image names, the
// Netpbm header, Data.lif and the program folder from plugin.ini.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "host_access.h"
#include "ini_reader.h"
#include "lif_writer.h"
#include "plugin_globals.h"

namespace {

// The exchange folder's name is this prefix followed by the numeric user id, so each user gets a
// separate folder under the temporary folder.
constexpr const char* kFolderPrefix = "tessaroondrelfilter-";
constexpr const char* kDisplayName = "Tessaro 6 professional";
// Characters of the display name that are not in this set, such as spaces, become '_' in the image
// file names.
constexpr const char* kFileNameChars =
    "aAbBcCdDeEfFgGhHiIjJkKlLmMnNoOpPqQrRsStTuUvVwWxXyYzZ0123456789+-()_";
constexpr const char* kHandOverName = "Data.lif";
// WriteHeader writes tokens of at most 31 characters plus a newline; ReadHeader fails when 33
// bytes pass without a space or newline.
constexpr size_t kTokenSize = 33;

// TMPDIR is used only when it is an absolute path; otherwise the folder is stdio's P_tmpdir.
const char* TemporaryFolder()
{
    const char* tmp = std::getenv("TMPDIR");
    if (tmp && tmp[0] == '/') return tmp;
    return P_tmpdir;
}

// Removes every entry of the open folder that is not a folder itself; a link is removed as a link.
// Failures are ignored: a file that stays is overwritten or ignored by the run.
void EmptyFolder(int folderFd)
{
    // fdopendir takes over the descriptor it is given and closedir closes it, so a duplicate is
    // handed over and folderFd stays open for fstatat and unlinkat.
    const int listFd = ::dup(folderFd);
    if (listFd < 0) return;
    DIR* dir = ::fdopendir(listFd);
    if (!dir) {
        ::close(listFd);
        return;
    }
    // All names are collected before anything is removed, so deletions do not change the directory
    // stream while it is being read.
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        names.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    for (const std::string& name : names) {
        struct stat info {};
        // With AT_SYMLINK_NOFOLLOW, a link to a folder is seen as a link and removed, and its
        // target is not touched.
        if (::fstatat(folderFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISDIR(info.st_mode)) continue;
        ::unlinkat(folderFd, name.c_str(), 0);
    }
}

bool FileName(const CPluginGlobals& globals, bool processed, std::string& name)
{
    name.clear();
    const int32_t depthClass = globals.DepthClass();
    // Depth class 0 has no file name. Class 3 images get the .pfm extension and all others .ppm.
    if (depthClass == 0) return false;
    for (const char* c = kDisplayName; *c; ++c) name += std::strchr(kFileNameChars, *c) ? *c : '_';
    if (processed) name += "_Processed";
    name += depthClass == 3 ? ".pfm" : ".ppm";
    return true;
}

// path stays empty on any failure, so the Open functions refuse it. Each call empties the exchange
// folder of files, so a file written there before a later call to this function is removed.
int16_t MakePath(const CPluginGlobals& globals, char (&path)[CPluginGlobals::kPathSize], bool processed)
{
    path[0] = '\0';
    char folder[CPluginGlobals::kPathSize];
    if (globals.GetExchangeFolder(folder, true) != kResultNoError) return kResultParamError;
    std::string name;
    if (!FileName(globals, processed, name)) return kResultParamError;
    if (!JoinPath(path, sizeof path, folder, name.c_str())) return kResultParamError;
    return kResultNoError;
}

// A replacement for ::close installed through SetCloseFunction; while it is null, ::close is used.
CloseFunction g_close = nullptr;

// A descriptor of -1 counts as already closed. fd is set to -1 even when closing fails, so the
// same descriptor is never closed twice.
int16_t CloseDescriptor(int32_t& fd)
{
    if (fd < 0) return kResultNoError;
    const int result = g_close ? g_close(fd) : ::close(fd);
    fd = -1;
    return result == 0 ? kResultNoError : kResultParamError;
}

// HOME is used when set and non-empty; otherwise the home folder comes from the user's passwd
// entry. If neither works, the result is an empty string, which ProgramIniPath checks for.
std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') return home;
    // The passwd lookup gets a fixed buffer of 16384 bytes; if getpwuid_r reports an error, the
    // function returns an empty string.
    std::vector<char> buffer(16384);
    passwd entry {};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir) {
        return {};
    }
    return found->pw_dir;
}

bool IsFolder(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}   // namespace

void SetCloseFunction(CloseFunction function) { g_close = function; }

// A '/' is added only when base is non-empty and does not already end with one. So "/tmp" and "x"
// give "/tmp/x", "/tmp/" and "x" also give "/tmp/x", and "" and "x" give "x". On any failure out
// is left empty.
bool JoinPath(char* out, size_t outSize, const char* base, const char* name)
{
    if (!out || outSize == 0) return false;
    out[0] = '\0';
    if (!base || !name) return false;
    const size_t baseLength = std::strlen(base);
    const bool slash = baseLength > 0 && base[baseLength - 1] != '/';
    const size_t length = baseLength + (slash ? 1 : 0) + std::strlen(name);
    // The comparison uses >= because the terminator needs one more byte than the joined length.
    if (length >= outSize) return false;
    std::snprintf(out, outSize, "%s%s%s", base, slash ? "/" : "", name);
    return true;
}

bool ExchangeFolderPath(char (&folder)[CPluginGlobals::kPathSize])
{
    char name[64];
    std::snprintf(name, sizeof name, "%s%lu", kFolderPrefix, static_cast<unsigned long>(::getuid()));
    return JoinPath(folder, sizeof folder, TemporaryFolder(), name);
}

int16_t CPluginGlobals::GetExchangeFolder(char (&folder)[kPathSize], bool empty) const
{
    if (!ExchangeFolderPath(folder)) return kResultParamError;
    // A folder created here is new and mode 0700, so it needs neither the checks nor emptying.
    if (::mkdir(folder, 0700) == 0) return kResultNoError;
    const auto fail = [&folder] {
        folder[0] = '\0';
        return kResultParamError;
    };
    // errno is read directly after mkdir; any error other than the folder already existing fails.
    if (errno != EEXIST) return fail();
    // An existing folder is used only when it is ours alone: not a link, owned by us, writable by no
    // one else. Anything else could be a trap planted by another user.
    struct stat named {};
    // lstat looks at the name itself, so a link in place of the folder fails the folder test.
    if (::lstat(folder, &named) != 0 || !S_ISDIR(named.st_mode) || named.st_uid != ::getuid() ||
        (named.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        return fail();
    }
    const int fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return fail();
    struct stat opened {};
    // Matching device and inode proves the folder just opened is the one lstat checked, not
    // something swapped in between the two calls.
    if (::fstat(fd, &opened) != 0 || opened.st_dev != named.st_dev || opened.st_ino != named.st_ino) {
        ::close(fd);
        return fail();
    }
    // Emptying works through this descriptor, so it acts on the checked folder even if the name is
    // replaced afterwards.
    if (empty) EmptyFolder(fd);
    ::close(fd);
    return kResultNoError;
}

int16_t CPluginGlobals::MakeImagePath() { return MakePath(*this, imagePath, false); }
int16_t CPluginGlobals::MakeResultPath() { return MakePath(*this, resultPath, true); }
bool CPluginGlobals::GetImageFileName(std::string& name) const { return FileName(*this, false, name); }
bool CPluginGlobals::GetResultFileName(std::string& name) const { return FileName(*this, true, name); }

int16_t CPluginGlobals::CloseImageFile() { return CloseDescriptor(imageFile); }
int16_t CPluginGlobals::CloseResultFile() { return CloseDescriptor(resultFile); }

int16_t CPluginGlobals::OpenImageFile()
{
    if (CloseImageFile() != kResultNoError) return kResultOpenError;
    if (imagePath[0] == '\0') return kResultOpenError;
    // Any earlier descriptor is closed first. O_NOFOLLOW refuses a link at the final name, O_TRUNC
    // drops earlier contents, and a newly created file is readable and writable only by its owner.
    const int fd = ::open(imagePath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return kResultOpenError;
    imageFile = fd;
    return kResultNoError;
}

int16_t CPluginGlobals::OpenResultFile()
{
    if (CloseResultFile() != kResultNoError) return kResultOpenError;
    if (resultPath[0] == '\0') return kResultOpenError;
    // Non-blocking, so a fifo planted under the name cannot hold the host; only a regular file is read.
    const int fd = ::open(resultPath, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return kResultOpenError;
    struct stat info {};
    // Only a regular file is accepted. Setting the flags to 0 clears O_NONBLOCK, so later reads of
    // pixel data block normally.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || ::fcntl(fd, F_SETFL, 0) != 0) {
        ::close(fd);
        return kResultOpenError;
    }
    resultFile = fd;
    return kResultNoError;
}

// Writes four newline-terminated tokens: magic, width, height and maxValue. For example, a 16-bit
// 640 × 480 image gives "P6\n640\n480\n65535\n". The magic is cut at sizeof header.magic even when
// it has no terminator.
int16_t CPluginGlobals::WriteHeader(const SImageHeader& header) const
{
    char token[kTokenSize];
    for (int i = 0; i < 4; ++i) {
        std::memset(token, 0, sizeof token);
        int length = 0;
        switch (i) {
        case 0: length = std::snprintf(token, sizeof token, "%.*s", int(sizeof header.magic), header.magic); break;
        case 1: length = std::snprintf(token, sizeof token, "%i", static_cast<int>(header.width)); break;
        case 2: length = std::snprintf(token, sizeof token, "%i", static_cast<int>(header.height)); break;
        default: length = std::snprintf(token, sizeof token, "%i", static_cast<int>(header.maxValue)); break;
        }
        // A token may have at most 31 characters, so the newline and the terminator both fit
        // within the 33 bytes.
        if (length < 0 || length > static_cast<int>(kTokenSize) - 2) return kResultParamError;
        token[length] = '\n';
        if (!WriteBytes(imageFile, token, static_cast<size_t>(length) + 1)) return kResultWriteError;
    }
    return kResultNoError;
}

// Tokens end at a space or a newline, so "PF\n10 20\n-1\n" reads as PF, 10, 20 and -1. Two
// separators in a row give an empty token, which reads as 0.
int16_t CPluginGlobals::ReadHeader(SImageHeader& header) const
{
    header = SImageHeader {};
    char tokens[4][kTokenSize] = {};
    for (auto& token : tokens) {
        // Byte by byte, so the file position ends at the first pixel byte.
        size_t i = 0;
        for (;; ++i) {
            if (i == kTokenSize) return kResultParamError;
            char c = 0;
            ssize_t got;
            do {
                got = ::read(resultFile, &c, 1);
            } while (got < 0 && errno == EINTR);
            if (got != 1) c = 0;   // a byte that cannot be read counts as 0, until the token overflows
            if (c == '\n' || c == ' ') break;
            token[i] = c;
        }
        token[i] = '\0';
    }
    std::memcpy(header.magic, tokens[0], kTokenSize);
    // Sizes above 2^31 - 1 or below 0 read as 0, so no later byte count can overflow.
    const auto size = [](const char* text) -> uint32_t {
        const long long value = std::strtoll(text, nullptr, 10);
        return value < 0 || value > INT32_MAX ? 0u : static_cast<uint32_t>(value);
    };
    header.width = size(tokens[1]);
    header.height = size(tokens[2]);
    // maxValue is clamped to the int32 range rather than zeroed, so a negative float scale such as
    // -1 is kept.
    const long long fourth = std::strtoll(tokens[3], nullptr, 10);
    header.maxValue = static_cast<int32_t>(fourth < INT32_MIN ? INT32_MIN : fourth > INT32_MAX ? INT32_MAX : fourth);
    return kResultNoError;
}

int16_t CPluginGlobals::WriteHandOverFile()
{
    char folder[kPathSize];
    std::string imageName;
    std::string resultName;
    // The folder is not emptied here, so the image already written into it stays.
    if (GetExchangeFolder(folder, false) != kResultNoError || !GetImageFileName(imageName) ||
        !GetResultFileName(resultName)) {
        return kResultParamError;
    }
    char path[kPathSize];
    if (!JoinPath(path, sizeof path, folder, kHandOverName)) return kResultParamError;
    CLifWriter writer;
    if (!writer.Open(path)) return kResultParamError;
    // handOverPath is set as soon as the writer opens, even if the later flush or close fails.
    std::memcpy(handOverPath, path, sizeof path);
    writer.WriteOpenTag("General", true);
    writer.WriteElement("SourceApplication", "Photoshop");
    writer.WriteElement("PluginType", CLifWriter::PluginTypeText(pluginType));
    writer.WriteIntElement("ImageCount", 1);
    // Import and export use the same folder, and the list names exactly one image.
    writer.WriteElement("ImportPath", folder);
    writer.WriteElement("SourcePath", "NA");
    writer.WriteOpenTag("ImageList", true);
    writer.WriteElement("Image0000", imageName.c_str());
    writer.WriteCloseTag("ImageList");
    writer.WriteElement("ExportPath", folder);
    writer.WriteElement("ExportImage", resultName.c_str());
    writer.WriteCloseTag("General");
    // A half-written hand-over file would start the program on broken input and report success.
    const bool flushed = writer.Flush();
    const bool closed = writer.Close();
    return flushed && closed ? kResultNoError : kResultParamError;
}

bool ProgramIniPath(std::string& path)
{
    path.clear();
    const std::string home = HomeFolder();
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    std::string folder;
    // XDG_DATA_HOME is used only when it is an absolute path; otherwise the folder is under the
    // home folder. The function fails only when neither is available.
    if (dataHome && dataHome[0] == '/') {
        folder = std::string(dataHome) + "/tessaro";
    } else {
        if (home.empty()) return false;
        folder = home + "/.local/share/tessaro";
    }
    // The program keeps its old folder while moving it to the new place failed; it writes plugin.ini
    // where it works, so the plug-in follows the same rule.
    if (!IsFolder(folder) && !home.empty() && IsFolder(home + "/Tessaro Ondrel")) folder = home + "/Tessaro Ondrel";
    path = folder + "/plugin.ini";
    return true;
}

bool CPluginGlobals::ReadProgramFolder(std::string& folder)
{
    folder.clear();
    std::string path;
    if (!ProgramIniPath(path)) return false;
    CIniReader reader;
    if (!reader.Load(path.c_str())) return false;
    const char* value = reader.GetValue("General", "ApplicationPath");
    if (!value || value[0] == '\0') return false;
    folder = value;
    // A trailing '/' is added so file names can be appended to the folder directly.
    if (folder.back() != '/') folder += '/';
    return true;
}
