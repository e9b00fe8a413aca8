#pragma once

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

    virtual ~FileSystem() = default;

    // The whole file. kMissing when it or a folder on its path does not exist.
    virtual ReadStatus ReadFile(const std::filesystem::path& file, std::string& text);
    // True when the file exists and no one may write it (no write bit in its mode): the
    // user asked for it to be left alone, and a rename would replace it all the same.
    virtual bool IsReadOnly(const std::filesystem::path& file);
    // Makes the folder and its parents; true when it exists afterwards.
    virtual bool CreateFolders(const std::filesystem::path& folder);
    // Makes a new file with a unique name beside target, with target's permissions when it
    // exists; sets created to its path and returns a descriptor open for writing, or -1.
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
