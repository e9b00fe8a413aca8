#include "settings/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <string_view>
#include <system_error>

namespace tesuro {
namespace {

// mkostemp's pattern and what it puts in place of the X's: letters and digits.
constexpr std::string_view kUniqueSuffix = "XXXXXX";

std::string TemporaryPrefix(const std::filesystem::path& target) {
    return "." + target.filename().string() + ".";
}

bool IsTemporaryName(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix) || name.size() != prefix.size() + kUniqueSuffix.size()) {
        return false;
    }
    name.remove_prefix(prefix.size());
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

FileSystem::ReadStatus Unopened() {
    return (errno == ENOENT || errno == ENOTDIR) ? FileSystem::ReadStatus::kMissing
                                                 : FileSystem::ReadStatus::kFailed;
}

// The contents of an open regular file of at most kMaxFileBytes.
bool ReadRegular(int fd, std::string& text) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        return false;
    }
    if (!S_ISREG(info.st_mode)) {  // replaced since it was looked at
        errno = EINVAL;
        return false;
    }
    constexpr std::size_t kLimit = FileSystem::kMaxFileBytes;
    if (static_cast<std::uintmax_t>(info.st_size) > kLimit) {
        errno = EFBIG;
        return false;
    }
    // One byte more than the size, so that the end shows without another allocation; the
    // file may still grow while it is read, but never past the limit.
    text.assign(static_cast<std::size_t>(info.st_size) + 1, '\0');
    std::size_t size = 0;
    for (;;) {
        if (size == text.size()) {
            if (size > kLimit) {
                errno = EFBIG;
                return false;
            }
            text.resize(std::min(2 * size, kLimit + 1));
        }
        const ssize_t n = ::read(fd, text.data() + size, text.size() - size);
        if (n > 0) {
            size += static_cast<std::size_t>(n);
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            return false;
        }
    }
    text.resize(size);
    return true;
}

}  // namespace

FileSystem::ReadStatus FileSystem::ReadFile(const std::filesystem::path& file, std::string& text) {
    // Looked at before it is opened: opening a FIFO waits for a writer, and opening a device
    // may do something to it.
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) {
        return Unopened();
    }
    if (!S_ISREG(info.st_mode)) {
        errno = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        return ReadStatus::kFailed;
    }
    // Non-blocking all the same, for whatever takes the file's place in between.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        return Unopened();
    }
    const bool read = ReadRegular(fd, text);
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return read ? ReadStatus::kRead : ReadStatus::kFailed;
}

bool FileSystem::FollowLinks(const std::filesystem::path& file, std::filesystem::path& target) {
    constexpr int kMaxLinks = 40;  // as the kernel allows when it resolves a path
    std::filesystem::path current = file;
    for (int links = 0; links <= kMaxLinks; ++links) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0) {
            if (links == 0) {  // no file yet, or one the save's own steps will report
                target = current;
                return true;
            }
            return false;
        }
        if (!S_ISLNK(info.st_mode)) {
            target = current;
            return true;
        }
        std::error_code error;
        const std::filesystem::path link = std::filesystem::read_symlink(current, error);
        if (error) {
            errno = error.value();
            return false;
        }
        current = link.is_absolute() ? link : current.parent_path() / link;
    }
    errno = ELOOP;
    return false;
}

bool FileSystem::CreateFolders(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return !error && std::filesystem::is_directory(folder, error);
}

bool FileSystem::IsReadOnly(const std::filesystem::path& file) {
    struct stat info {};
    return ::stat(file.c_str(), &info) == 0 && (info.st_mode & 0222) == 0;
}

void FileSystem::RemoveStaleTemporaries(const std::filesystem::path& target) {
    const std::filesystem::path folder = target.parent_path();
    DIR* entries = ::opendir(folder.empty() ? "." : folder.c_str());
    if (entries == nullptr) {
        return;
    }
    const std::string prefix = TemporaryPrefix(target);
    const std::time_t before =
        std::time(nullptr) - std::chrono::duration_cast<std::chrono::seconds>(kStaleAfter).count();
    const int folderFd = ::dirfd(entries);
    while (const dirent* entry = ::readdir(entries)) {
        struct stat info {};
        if (IsTemporaryName(entry->d_name, prefix) &&
            ::fstatat(folderFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(info.st_mode) && info.st_uid == ::geteuid() && info.st_mtime < before) {
            ::unlinkat(folderFd, entry->d_name, 0);
        }
    }
    ::closedir(entries);
}

int FileSystem::CreateTemporary(const std::filesystem::path& target,
                                std::filesystem::path& created) {
    std::string name =
        target.parent_path() / (TemporaryPrefix(target) + std::string(kUniqueSuffix));
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    created = name;
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0) {
        // The owner first: a change of owner may clear the set-ID bits. A process that may
        // not give the file away (anyone but root, mostly) keeps it as its own.
        [[maybe_unused]] const bool ownerKept = ::fchown(fd, old.st_uid, old.st_gid) == 0;
        ::fchmod(fd, old.st_mode & 07777);
    }
    return fd;
}

long FileSystem::Write(int fd, const char* data, std::size_t size) {
    return static_cast<long>(::write(fd, data, size));
}

bool FileSystem::Sync(int fd) {
    return ::fsync(fd) == 0;
}

bool FileSystem::Close(int fd) {
    return ::close(fd) == 0;
}

bool FileSystem::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    return ::rename(from.c_str(), to.c_str()) == 0;
}

bool FileSystem::Remove(const std::filesystem::path& file) {
    return ::unlink(file.c_str()) == 0;
}

bool FileSystem::SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

FileSystem& RealFileSystem() {
    static FileSystem real;
    return real;
}

}  // namespace tesuro
