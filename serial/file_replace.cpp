/*
 * Replaces a file's contents in one step and reads files up to a limit. ReplaceFileContents
 * follows links to the real target, then writes straight into a device or pipe, or else fills a
 * temporary file, sets its mode, syncs, closes and renames it. That order matters: up to the
 * rename the target is untouched, and a failure removes the temporary file. ReadFileLimited stops
 * one byte past the limit, which is how it knows that there is more.
 */
#include "serial/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tsl::serial {

namespace {

namespace fs = std::filesystem;

std::string describe(int error) {
    return std::strerror(error);
}

// The file a chain of symbolic links ends at (itself when it is no link).
fs::path finalTarget(fs::path path) {
    // The bound ends a cycle of links such as a -> b -> a. A link to a missing file yields that
    // missing path, so the file is created where the link points.
    for (int hop = 0; hop < 40; ++hop) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(path, ec))) {
            return path;
        }
        const fs::path next = fs::read_symlink(path, ec);
        if (ec) {
            return path;
        }
        // A relative link counts from the folder of the link: /etc/a pointing to ../b becomes
        // /etc/../b.
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return path;
}

bool writeAll(int fd, std::span<const std::uint8_t> bytes, int& error) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // A write that returns 0 sets no errno, so EIO stands in for it.
            error = n < 0 ? errno : EIO;
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

mode_t modeForNewFile() {
    // umask can only be read by setting it; nothing else here runs between.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // With a umask of 022 this gives 0644.
    return static_cast<mode_t>(0666 & ~mask);
}

FileWriteResult writeInPlace(const fs::path& target, std::span<const std::uint8_t> bytes) {
    // O_NOCTTY keeps a terminal opened here from becoming the controlling terminal of the program.
    const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return {false, describe(errno)};
    }
    int error = 0;
    const bool ok = writeAll(fd, bytes, error);
    if (::close(fd) != 0 && ok) {
        return {false, describe(errno)};
    }
    return ok ? FileWriteResult{true, {}} : FileWriteResult{false, describe(error)};
}

}  // namespace

FileWriteResult ReplaceFileContents(const fs::path& path, const std::string& text) {
    return ReplaceFileContents(
        path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

FileWriteResult ReplaceFileContents(const fs::path& path, std::span<const std::uint8_t> bytes) {
    const fs::path target = finalTarget(path);
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) {
        return writeInPlace(target, bytes);
    }

    // rename works only within one file system, so the temporary file goes beside the target; a
    // bare file name has no parent and means the current folder.
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string temporary = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        return {false, describe(errno)};
    }
    // The error comes in by value, so close and unlink cannot change it before it is described.
    auto fail = [&](int error) {
        ::close(fd);
        ::unlink(temporary.c_str());
        return FileWriteResult{false, describe(error)};
    };
    int error = 0;
    if (!writeAll(fd, bytes, error)) {
        return fail(error);
    }
    // mkstemp makes the file private.
    if (::fchmod(fd, exists ? (old.st_mode & 07777) : modeForNewFile()) != 0) {
        return fail(errno);
    }
    // The contents must be on the disk before the rename, or a crash could leave the name pointing
    // at an incomplete file.
    if (::fsync(fd) != 0) {
        return fail(errno);
    }
    // fail is not used from here on: the descriptor must not be closed a second time.
    if (::close(fd) != 0) {
        error = errno;
        ::unlink(temporary.c_str());
        return {false, describe(error)};
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        error = errno;
        ::unlink(temporary.c_str());
        return {false, describe(error)};
    }
    // The rename itself must reach the disk too.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        (void)::fsync(dir);
        ::close(dir);
    }
    return {true, {}};
}

FileReadResult ReadFileLimited(const fs::path& path, std::size_t limit) {
    FileReadResult result;
    // O_NONBLOCK lets the open of a FIFO without a writer return at once instead of hanging.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        result.cause = describe(errno);
        return result;
    }
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        result.cause = describe(EISDIR);
        return result;
    }
    // Blocking reads from here on: a FIFO is read like a file.
    (void)::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // The extra byte shows whether there is more: with a limit of 100, a file of 100 bytes gives
    // got = 100, a longer one 101, which is trimmed back to 100. The whole buffer is allocated up
    // front, however small the file.
    result.bytes.resize(limit + 1);
    std::size_t got = 0;
    while (got < result.bytes.size()) {
        const ssize_t n = ::read(fd, result.bytes.data() + got, result.bytes.size() - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            // The cause is taken before close can change errno.
            result.cause = describe(errno);
            ::close(fd);
            result.bytes.clear();
            return result;
        }
        if (n == 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    result.longer = got > limit;
    result.bytes.resize(std::min(got, limit));
    result.ok = true;
    return result;
}

}  // namespace tsl::serial
