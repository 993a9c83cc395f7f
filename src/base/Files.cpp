#include "base/Files.h"

#include <fcntl.h>
#include <pwd.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "base/Log.h"

namespace vantrel::Files {

namespace {
namespace fs = std::filesystem;

std::string FolderOf(const std::string& path) {
    fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? "." : parent.string();
}

// A name beside the target that no other writer, in this process or another, will pick.
std::string TemporaryBeside(const std::string& path) {
    static std::atomic<unsigned> counter = 0;
    return path + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(std::size_t(n));
    }
    return true;
}

bool SyncFolder(const std::string& folder) {
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = fsync(fd) == 0 || errno == EINVAL;  // some file systems cannot sync a folder
    close(fd);
    return ok;
}

bool Fail(const std::string& path, const char* step, int error) {
    Log::Warning("Could not write {}: {} failed: {}", path, step, std::strerror(error));
    return false;
}
}  // namespace

std::optional<std::string> ReadFile(const std::string& path) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string data;
    char buffer[65536];
    for (;;) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            close(fd);
            return std::nullopt;  // a folder, or a read error: not a partial file
        }
        if (n == 0) break;
        data.append(buffer, std::size_t(n));
    }
    close(fd);
    return data;
}

bool WriteFileAtomic(const std::string& path, std::string_view bytes) {
    std::string temporary = TemporaryBeside(path);
    int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(path, "creating the temporary file", errno);
    auto abandon = [&](const char* step) {
        int error = errno;
        if (fd >= 0) close(fd);
        unlink(temporary.c_str());
        return Fail(path, step, error);
    };
    if (!WriteAll(fd, bytes)) return abandon("writing");
    if (fsync(fd) != 0) return abandon("syncing");
    struct stat written {};
    if (fstat(fd, &written) != 0) return abandon("checking");
    int closed = close(fd);
    fd = -1;
    if (closed != 0) return abandon("closing");
    // Look again at what the disk holds: a short file must never replace a whole one.
    struct stat onDisk {};
    if (stat(temporary.c_str(), &onDisk) != 0) return abandon("checking");
    if (written.st_size != off_t(bytes.size()) || onDisk.st_size != off_t(bytes.size())) {
        errno = EIO;
        return abandon("checking the size");
    }
    if (rename(temporary.c_str(), path.c_str()) != 0) return abandon("renaming");
    if (!SyncFolder(FolderOf(path))) {
        Log::Warning("Wrote {} but could not sync its folder: {}", path, std::strerror(errno));
    }
    return true;
}

std::optional<std::string> SetAside(const std::string& path) {
    for (int n = 1; n < 1000; ++n) {
        std::string target = path + ".bad-" + std::to_string(n);
        // A hard link never replaces an existing name; the original goes only once the copy exists.
        if (link(path.c_str(), target.c_str()) == 0) {
            unlink(path.c_str());
            return target;
        }
        if (errno == EEXIST) continue;
        if (errno == EPERM || errno == EOPNOTSUPP || errno == EMLINK || errno == EXDEV) {
            // File systems without hard links: rename, having just seen the name free.
            std::error_code error;
            if (fs::exists(target, error)) continue;
            if (rename(path.c_str(), target.c_str()) == 0) return target;
        }
        Log::Warning("Could not set {} aside: {}", path, std::strerror(errno));
        return std::nullopt;
    }
    Log::Warning("Could not set {} aside: too many damaged copies already", path);
    return std::nullopt;
}

bool CreateFolders(const std::string& path) {
    std::error_code error;
    fs::create_directories(path, error);
    return fs::is_directory(path, error);
}

bool Exists(const std::string& path) {
    std::error_code error;
    return fs::exists(path, error);
}

std::vector<std::string> ListFolder(const std::string& path) {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(path, error), end; !error && it != end; it.increment(error)) {
        names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool RemoveFile(const std::string& path) {
    if (unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    return false;
}

bool IsWritableFolder(const std::string& path) {
    std::string probe = TemporaryBeside((fs::path(path) / ".write-test").string());
    int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, "x");
    close(fd);
    unlink(probe.c_str());
    return ok;
}

std::string DataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return (fs::path(xdg) / "vantrel").string();
    const char* home = std::getenv("HOME");
    std::string base = home && home[0] ? home : "";
    if (base.empty()) {
        if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) base = entry->pw_dir;
    }
    if (base.empty()) base = ".";
    return (fs::path(base) / ".local" / "share" / "vantrel").string();
}

std::string DataPath(std::string_view name) {
    return (fs::path(DataFolder()) / name).string();
}

}  // namespace vantrel::Files
