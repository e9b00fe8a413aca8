#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>

namespace tesuro {

// The file operations the settings file needs, as a seam: the real one calls the operating
// system; a test derives from it to make any step fail. Failures come back as false, -1 or
// kFailed with errno set, never as exceptions.
class FileSystem {
  public:
    enum class ReadStatus { kRead, kMissing, kFailed };

    // The largest file ReadFile takes: a thousand times any real settings file, small enough
    // that reading it costs no noticeable time or memory.
    static constexpr std::size_t kMaxFileBytes = 1024 * 1024;
    // A temporary file of a save left this long is one whose save died.
    static constexpr std::chrono::minutes kStaleAfter{10};

    virtual ~FileSystem() = default;

    // The whole file. kMissing when it or a folder on its path does not exist, a dangling
    // symbolic link included. Only a regular file (after following links) of at most
    // kMaxFileBytes is read; anything else is kFailed at once: a FIFO, a device or a link to
    // one is never opened for long nor read without end.
    virtual ReadStatus ReadFile(const std::filesystem::path& file, std::string& text);
    // Where a save must put the file: file itself, or when it is a symbolic link, the path
    // its chain of links ends at, so that the replacement leaves the links in place. False
    // when a link dangles or the chain does not end.
    virtual bool FollowLinks(const std::filesystem::path& file, std::filesystem::path& target);
    // True when the file exists and no one may write it (no write bit in its mode): the
    // user asked for it to be left alone, and a rename would replace it all the same.
    virtual bool IsReadOnly(const std::filesystem::path& file);
    // Makes the folder and its parents; true when it exists afterwards.
    virtual bool CreateFolders(const std::filesystem::path& folder);
    // Removes the temporary files that saves of target died with: those CreateTemporary
    // names, owned by this process's user and unchanged for kStaleAfter. Nothing else.
    virtual void RemoveStaleTemporaries(const std::filesystem::path& target);
    // Makes a new file with a unique name beside target, with target's permissions, and its
    // owner and group where the process may set them, when it exists; sets created to its
    // path and returns a descriptor open for writing, or -1.
    virtual int CreateTemporary(const std::filesystem::path& target,
                                std::filesystem::path& created);
    // As write(2): the bytes written, possibly fewer than asked, or -1.
    virtual long Write(int fd, const char* data, std::size_t size);
    virtual bool Sync(int fd);
    virtual bool Close(int fd);
    // Replaces to by from in one step.
    virtual bool Rename(const std::filesystem::path& from, const std::filesystem::path& to);
    virtual bool Remove(const std::filesystem::path& file);
    // Makes a rename within the folder durable.
    virtual bool SyncFolder(const std::filesystem::path& folder);
};

// The operating system's files.
FileSystem& RealFileSystem();

}  // namespace tesuro
