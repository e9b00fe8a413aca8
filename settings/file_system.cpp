#include "settings/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <vector>

namespace tesuro {

FileSystem::ReadStatus FileSystem::ReadFile(const std::filesystem::path& file, std::string& text) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return (errno == ENOENT || errno == ENOTDIR) ? ReadStatus::kMissing : ReadStatus::kFailed;
    }
    text.clear();
    std::vector<char> buffer(1 << 16);
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n > 0) {
            text.append(buffer.data(), static_cast<std::size_t>(n));
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {  // EISDIR for a folder in the file's place
            const int saved = errno;
            ::close(fd);
            errno = saved;
            return ReadStatus::kFailed;
        }
    }
    ::close(fd);
    return ReadStatus::kRead;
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

int FileSystem::CreateTemporary(const std::filesystem::path& target,
                                std::filesystem::path& created) {
    std::string name = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX"));
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    created = name;
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0) {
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
