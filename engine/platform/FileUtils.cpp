#include "engine/platform/FileUtils.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#ifndef __EMSCRIPTEN__
#include <linux/openat2.h>
#endif
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace eng::FileUtils {
namespace {

std::string g_assetRoot;

struct KindInfo {
    const char* name;
    uint64_t maxBytes;
};

constexpr std::array<KindInfo, 7> Kinds = {{
    {"map", MaxMapTextBytes},
    {"tileset", MaxMapTextBytes},
    {"template", MaxMapTextBytes},
    {"image", MaxImageBytes},
    {"script", MaxScriptBytes},
    {"sound", MaxSoundBytes},
    {"music", MaxMusicBytes},
}};

const KindInfo& infoOf(FileKind kind) { return Kinds[static_cast<size_t>(kind)]; }

std::string describeErrno(int error)
{
    if (error == ENOENT || error == ENOTDIR)
        return "file not found";
    return std::string("file cannot be read (") + std::strerror(error) + ")";
}

std::string describeTooLarge(uint64_t bytes, FileKind kind)
{
    return "is larger than the " + std::to_string(infoOf(kind).maxBytes >> 20) + " MiB limit for " +
           infoOf(kind).name + " files (" + std::to_string(bytes) + " bytes)";
}

/// Empty when a file of this type and size may be read as the kind; else why not.
std::string checkStat(const struct stat& info, FileKind kind)
{
    const std::string name = infoOf(kind).name;
    if (S_ISDIR(info.st_mode))
        return "is a directory, not a regular " + name + " file";
    if (!S_ISREG(info.st_mode)) {
        const char* type = S_ISFIFO(info.st_mode)                          ? "a FIFO"
                           : S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode) ? "a device"
                           : S_ISSOCK(info.st_mode)                         ? "a socket"
                                                                            : "of an unknown type";
        return std::string("is ") + type + ", not a regular " + name + " file";
    }
    if (uint64_t(info.st_size) > infoOf(kind).maxBytes)
        return describeTooLarge(uint64_t(info.st_size), kind);
    return {};
}

int64_t nanosecondsOf(const struct timespec& time) { return int64_t(time.tv_sec) * 1'000'000'000 + time.tv_nsec; }

FileIdentity identityOf(const struct stat& info)
{
    return FileIdentity{true,
                        uint64_t(info.st_dev),
                        uint64_t(info.st_ino),
                        uint64_t(info.st_size),
                        nanosecondsOf(info.st_mtim),
                        nanosecondsOf(info.st_ctim)};
}

/// Closes the descriptor however the read ends.
struct FileDescriptor {
    int fd;
    ~FileDescriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

/// The asset root with every symlink resolved, worked out once per root: the root is chosen at
/// start-up and every containment check compares against it.
struct CanonicalRoot {
    std::string root;
    std::filesystem::path canonical;
    std::error_code error;
};

const CanonicalRoot& canonicalRoot()
{
    static CanonicalRoot cached{"\n", {}, {}}; // no root string is a lone newline
    if (cached.root != g_assetRoot) {
        cached.root = g_assetRoot;
        cached.error.clear();
        cached.canonical = std::filesystem::weakly_canonical(
            g_assetRoot.empty() ? std::filesystem::path(".") : std::filesystem::path(g_assetRoot), cached.error);
    }
    return cached;
}

#ifdef __EMSCRIPTEN__
/// The browser's file system has no openat2: realLocationOf decides alone.
bool isResolvedBeneathRoot(const std::string&)
{
    return false;
}
#else
/// The asset root's directory held open, for the kernel to resolve paths beneath it; reopened
/// when the root changes. fd is -1 when it cannot be opened.
struct RootDirectory {
    int fd = -1;
    dev_t device = 0;
    ino_t inode = 0;
    unsigned opening = 0; ///< counts the openings, so a check of an earlier one is told apart
};

const RootDirectory& rootDirectory()
{
    static std::string root = "\n"; // no root string is a lone newline
    static RootDirectory held;
    if (root != g_assetRoot) {
        if (held.fd >= 0)
            ::close(held.fd);
        root = g_assetRoot;
        held = RootDirectory{-1, 0, 0, held.opening + 1};
        held.fd = ::open(g_assetRoot.empty() ? "." : g_assetRoot.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        struct stat info {};
        if (held.fd >= 0 && ::fstat(held.fd, &info) == 0) {
            held.device = info.st_dev;
            held.inode = info.st_ino;
        } else if (held.fd >= 0) {
            ::close(held.fd);
            held.fd = -1;
        }
    }
    return held;
}

/// Open RootCheckScopes on this thread, and the opening of the root seen in place during them.
thread_local int t_rootCheckScopes = 0;
thread_local unsigned t_rootSeenOpening = 0;

/// Whether the root path still names the directory held open.
bool isRootInPlace(const RootDirectory& root)
{
    if (t_rootCheckScopes > 0 && t_rootSeenOpening == root.opening)
        return true;
    struct stat named {};
    if (::stat(g_assetRoot.empty() ? "." : g_assetRoot.c_str(), &named) != 0 || named.st_dev != root.device ||
        named.st_ino != root.inode)
        return false;
    if (t_rootCheckScopes > 0)
        t_rootSeenOpening = root.opening;
    return true;
}

/// Whether the kernel finds `path` (relative to the root) without ever leaving the root, through
/// ".." or a symlink (RESOLVE_BENEATH), in the directory the root names now. False means only "not
/// shown so": an absolute symlink that stays inside, a missing file or an old kernel go through
/// realLocationOf instead.
bool isResolvedBeneathRoot(const std::string& path)
{
    const RootDirectory& root = rootDirectory();
    if (root.fd < 0 || !isRootInPlace(root))
        return false;
    open_how how{};
    how.flags = O_PATH | O_CLOEXEC;
    how.resolve = RESOLVE_BENEATH;
    const FileDescriptor file{static_cast<int>(::syscall(SYS_openat2, root.fd, path.c_str(), &how, sizeof how))};
    return file.fd >= 0;
}
#endif

/// Where `path` really is, every symlink resolved. An existing file is resolved by the kernel in
/// one step (opened for its path only, which neither reads it nor blocks on a FIFO); a missing one,
/// or a system without /proc, goes through the component-by-component walk.
std::filesystem::path realLocationOf(const std::string& path, std::error_code& ec)
{
    const FileDescriptor file{::open(path.c_str(), O_PATH | O_CLOEXEC)};
    if (file.fd >= 0) {
        char link[64];
        std::snprintf(link, sizeof link, "/proc/self/fd/%d", file.fd);
        std::array<char, 4096> target{};
        const ssize_t length = ::readlink(link, target.data(), target.size());
        if (length > 0 && size_t(length) < target.size() && target[0] == '/')
            return std::filesystem::path(std::string(target.data(), size_t(length)));
    }
    return std::filesystem::weakly_canonical(path, ec);
}

} // namespace

#ifdef __EMSCRIPTEN__
RootCheckScope::RootCheckScope() = default;
RootCheckScope::~RootCheckScope() = default;
#else
RootCheckScope::RootCheckScope() { ++t_rootCheckScopes; }

RootCheckScope::~RootCheckScope()
{
    if (--t_rootCheckScopes == 0)
        t_rootSeenOpening = 0;
}
#endif

void setAssetRoot(const std::string& directory)
{
    g_assetRoot = directory;
    if (!g_assetRoot.empty() && g_assetRoot.back() != '/')
        g_assetRoot += '/';
}

const std::string& getAssetRoot() { return g_assetRoot; }

std::string fullPathFor(const std::string& path)
{
    if (path.empty() || path.front() == '/')
        return path;
    return g_assetRoot + path;
}

bool checkFile(const std::string& path, FileKind kind, bool missingIsFine, std::string& reason,
               FileIdentity& identity)
{
    identity = {};
    struct stat info {};
    if (::stat(fullPathFor(path).c_str(), &info) != 0) {
        const int error = errno;
        if (missingIsFine && (error == ENOENT || error == ENOTDIR))
            return true;
        reason = describeErrno(error);
        return false;
    }
    identity = identityOf(info);
    reason = checkStat(info, kind);
    return reason.empty();
}

bool checkFile(const std::string& path, FileKind kind, bool missingIsFine, std::string& reason)
{
    FileIdentity identity;
    return checkFile(path, kind, missingIsFine, reason, identity);
}

namespace {
std::optional<std::string> readChecked(const std::string& path, FileKind kind, std::string& reason, size_t maxRead,
                                       FileIdentity& identity)
{
    // The type is checked before opening, since opening some devices acts on them; and again on
    // the open file, in case the path was swapped in between.
    if (!checkFile(path, kind, false, reason))
        return std::nullopt;
    const FileDescriptor file{::open(fullPathFor(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    struct stat info {};
    if (file.fd < 0 || ::fstat(file.fd, &info) != 0) {
        reason = describeErrno(errno);
        return std::nullopt;
    }
    if (reason = checkStat(info, kind); !reason.empty())
        return std::nullopt;
    identity = identityOf(info);

    // One byte past the limit tells a file that grew since the stat.
    const uint64_t limit = infoOf(kind).maxBytes;
    const size_t wanted = static_cast<size_t>(std::min<uint64_t>(maxRead, limit + 1));
    std::string content(static_cast<size_t>(std::min<uint64_t>(uint64_t(info.st_size), wanted)), '\0');
    size_t filled = 0;
    while (filled < wanted) {
        if (filled == content.size())
            content.resize(std::min(wanted, std::max<size_t>(content.size() * 2, 4096)));
        const ssize_t got = ::read(file.fd, content.data() + filled, content.size() - filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            reason = describeErrno(errno);
            return std::nullopt;
        }
        if (got == 0)
            break;
        filled += size_t(got);
    }
    if (filled > limit) {
        reason = describeTooLarge(filled, kind);
        return std::nullopt;
    }
    content.resize(filled);
    return content;
}
} // namespace

std::optional<std::string> readFile(const std::string& path, FileKind kind, std::string& reason, size_t maxRead)
{
    FileIdentity identity;
    return readChecked(path, kind, reason, maxRead, identity);
}

std::optional<std::string> readFile(const std::string& path, FileKind kind, std::string& reason,
                                    FileIdentity& identity)
{
    return readChecked(path, kind, reason, SIZE_MAX, identity);
}

bool isInsideAssetRoot(const std::string& path, std::string& reason)
{
    namespace fs = std::filesystem;
    if (path.empty() || path.front() == '/') {
        reason = "is an absolute path, outside the asset root";
        return false;
    }
    const fs::path normal = fs::path(path).lexically_normal();
    if (!normal.empty() && *normal.begin() == "..") {
        reason = "climbs out of the asset root";
        return false;
    }
    if (isResolvedBeneathRoot(normal.generic_string()))
        return true;
    const CanonicalRoot& canonical = canonicalRoot();
    std::error_code ec = canonical.error;
    const fs::path& root = canonical.canonical;
    const fs::path real = ec ? fs::path() : realLocationOf(fullPathFor(path), ec);
    if (ec) {
        reason = "cannot be resolved (" + ec.message() + ")";
        return false;
    }
    const fs::path inside = real.lexically_relative(root);
    if (inside.empty() || *inside.begin() == "..") {
        reason = "leads outside the asset root through a symlink";
        return false;
    }
    return true;
}

std::string directoryOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace eng::FileUtils
