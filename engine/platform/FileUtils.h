#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace eng {

/// Resolves asset paths ("Images/logo.png") against the asset root chosen at start-up, and reads
/// files from outside the program (assets, maps, scripts) with a type check and a size bound.
/// Every reader of outside files goes through readFile, so none can block on a FIFO or swallow
/// a file of any size.
namespace FileUtils {

/// What a file is read as; each kind has its own size limit and its name in messages.
enum class FileKind { Map, Tileset, Template, Image, Script, Sound, Music };

// Map text is a few hundred KiB at most (a chunk of the largest world is under 100 KiB); a
// tileset picture a few MiB; a script an hour of recorded input; a sound effect a second or two
// (under 10 KiB as MP3; 1 MiB still holds ten seconds of CD-quality mono WAV). Anything larger
// is not one.
inline constexpr uint64_t MaxMapTextBytes = uint64_t(8) << 20;
inline constexpr uint64_t MaxImageBytes = uint64_t(64) << 20;
inline constexpr uint64_t MaxScriptBytes = uint64_t(4) << 20;
inline constexpr uint64_t MaxSoundBytes = uint64_t(1) << 20;
// A looping theme of a minute or two is well under 2 MiB as MP3.
inline constexpr uint64_t MaxMusicBytes = uint64_t(8) << 20;

/// Which file a path led to and which version of it: while two identities are equal, what was
/// read from the file is still its content (short of an edit within the timestamp granularity).
struct FileIdentity {
    bool exists = false;
    uint64_t device = 0;
    uint64_t inode = 0;
    uint64_t size = 0;
    int64_t modifiedNs = 0;
    int64_t changedNs = 0;

    bool operator==(const FileIdentity&) const = default;
};

/// The directory that relative asset paths are resolved against.
void setAssetRoot(const std::string& directory);
[[nodiscard]] const std::string& getAssetRoot();
/// Absolute paths are returned unchanged; relative ones are joined to the asset root.
[[nodiscard]] std::string fullPathFor(const std::string& path);

/// The file (path resolved as by fullPathFor), or nothing with `reason` set. Only a regular file
/// within the kind's size limit is read; a directory, FIFO, device or socket is refused before
/// anything is read from it, and a FIFO is opened without blocking. `maxRead` reads only the
/// start of the file. Reasons: "file not found", "is a directory, not a regular map file", "is a
/// FIFO, not a regular tileset file", "is larger than the 4 MiB limit for script files (N bytes)",
/// "file cannot be read (why)".
[[nodiscard]] std::optional<std::string> readFile(const std::string& path, FileKind kind, std::string& reason,
                                                  size_t maxRead = SIZE_MAX);
/// readFile that also tells the identity of the file read, as the open file had it.
[[nodiscard]] std::optional<std::string> readFile(const std::string& path, FileKind kind, std::string& reason,
                                                  FileIdentity& identity);
/// The checks of readFile without reading, for a file another reader opens later. A missing
/// file passes when `missingIsFine`: that reader will say so itself.
[[nodiscard]] bool checkFile(const std::string& path, FileKind kind, bool missingIsFine, std::string& reason);
/// checkFile that also tells the identity of the file checked (not existing for a missing one).
[[nodiscard]] bool checkFile(const std::string& path, FileKind kind, bool missingIsFine, std::string& reason,
                             FileIdentity& identity);

/// Whether a relative asset path stays inside the asset root: it never climbs above it with
/// "..", and no symlink on the way leads outside it. Absolute paths never do. Sets `reason`
/// ("climbs out of the asset root", ...).
[[nodiscard]] bool isInsideAssetRoot(const std::string& path, std::string& reason);

/// While one lives on a thread, isInsideAssetRoot there asks only once whether the root path
/// still names the directory it resolves paths beneath, not at every path: one read of several
/// files (a map and those it names) takes microseconds, and that question a file-system walk.
class RootCheckScope {
  public:
    RootCheckScope();
    ~RootCheckScope();
    RootCheckScope(const RootCheckScope&) = delete;
    RootCheckScope& operator=(const RootCheckScope&) = delete;
};

/// Directory part of a path ("a/b/c.tmx" -> "a/b/", "c.tmx" -> "").
[[nodiscard]] std::string directoryOf(const std::string& path);
} // namespace FileUtils

} // namespace eng
