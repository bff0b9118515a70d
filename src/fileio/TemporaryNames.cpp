/*
 * Builds temporary names that carry the host, the process id and a random number. It recognises
 * such names left by ended processes on this host and deletes them, once per folder. Up to 32
 * registered paths wait in fixed buffers that a signal handler unlinks before raising the signal
 * again. Register and Slot::Release bracket the time a name exists, and RemoveOnInterrupt installs
 * the handler.
 */
#include "TemporaryNames.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <pthread.h>
#include <unistd.h>

namespace TemporaryNames {

namespace {

constexpr char kPrefix[] = ".vennory-partial-";
constexpr qsizetype kLongestName = 255; // NAME_MAX of the common file systems

QByteArray HostPart()
{
    char host[256] = {};
    // The buffer is zeroed and gethostname gets one byte less, so a truncated name still ends in a
    // null.
    if (::gethostname(host, sizeof host - 1) != 0)
        return "host";
    QByteArray part;
    // Only ASCII letters and digits are kept, up to 32: a '-' in the host name would shift the
    // fields IsLeftover splits on '-', so "my-box.lan" becomes "myboxlan".
    for (const char* c = host; *c != '\0' && part.size() < 32; ++c)
        if ((*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9'))
            part += *c;
    return part.isEmpty() ? QByteArray("host") : part;
}

const QByteArray& ThisHost()
{
    static const QByteArray host = HostPart();
    return host;
}

// A handler may only use what is safe in a signal handler: so the names wait in fixed
// buffers, and a slot is taken and given back through its state alone.
struct Entry {
    std::atomic<int> state{0}; // 0 free, 1 being filled, 2 registered
    char path[PATH_MAX];
};
// With all 32 entries taken, Register answers an empty Slot.
std::array<Entry, 32> entries;

void RemoveRegisteredAndRaise(int signal)
{
    // Only state 2 is unlinked, because an entry in state 1 may hold a half-copied path.
    for (Entry& entry : entries)
        if (entry.state.load() == 2)
            ::unlink(entry.path);
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

// This process's id, asked of the system once (and again in a forked child): every file a
// batch replaces puts it into its temporary's name.
std::atomic<pid_t> ownPid{0};

pid_t OwnPid()
{
    pid_t pid = ownPid.load(std::memory_order_relaxed);
    if (pid == 0) {
        static std::once_flag once;
        // The fork handler clears the cache in the child, whose pid differs, so the child asks
        // again.
        std::call_once(once, [] { ::pthread_atfork(nullptr, nullptr, [] { ownPid.store(0); }); });
        pid = ::getpid();
        ownPid.store(pid, std::memory_order_relaxed);
    }
    return pid;
}

} // namespace

QByteArray NameFor(const QByteArray& targetName)
{
    const QByteArray head = kPrefix + ThisHost() + '-' + QByteArray::number(OwnPid()) + '-'
                            + QByteArray::number(QRandomGenerator::global()->generate(), 16) + '-';
    // The target is cut so the whole name stays within 255 bytes: a head of 40 bytes leaves 215
    // for the target.
    return head + targetName.left(kLongestName - head.size());
}

bool IsLeftover(const QByteArray& name)
{
    if (!name.startsWith(kPrefix))
        return false;
    // The target part may contain '-' itself, so at least 4 parts are required rather than exactly
    // 4.
    const QList<QByteArray> parts = name.mid(qsizetype(sizeof kPrefix) - 1).split('-');
    if (parts.size() < 4 || parts[0] != ThisHost())
        return false;
    bool isNumber = false;
    const qint64 pid = parts[1].toLongLong(&isNumber);
    // This process's own names are still in use and never count as leftovers.
    if (!isNumber || pid <= 0 || pid == OwnPid())
        return false;
    // Signal 0 only probes. ESRCH means no such process, so the run has ended; EPERM means it
    // lives under another user, and the file is kept.
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

void RemoveLeftoversIn(int folder, const QString& path)
{
    static std::mutex mutex;
    static QSet<QString> done;
    {
        const std::lock_guard lock(mutex);
        if (done.contains(path))
            return;
        // The path is marked done before listing, so a concurrent call for the same folder returns
        // at once.
        done.insert(path);
    }
    // fdopendir takes the descriptor and closedir closes it, so a duplicate keeps the caller's
    // folder descriptor open.
    const int listing = ::dup(folder);
    if (listing < 0)
        return;
    DIR* directory = ::fdopendir(listing);
    if (directory == nullptr) {
        ::close(listing);
        return;
    }
    ::rewinddir(directory);
    while (const dirent* entry = ::readdir(directory)) {
        const QByteArray name(entry->d_name);
        if (IsLeftover(name))
            ::unlinkat(folder, name.constData(), 0);
    }
    ::closedir(directory);
}

void Slot::Release()
{
    // State 0 makes the handler skip the entry and lets Register reuse it.
    if (index_ >= 0)
        entries[size_t(index_)].state.store(0);
    index_ = -1;
}

Slot Register(const QString& folder, const QByteArray& name)
{
    const QByteArray path = QFile::encodeName(folder) + '/' + name;
    // The fixed buffer cannot hold this path, so it is left to a later run's clean-up.
    if (path.size() >= PATH_MAX)
        return {};
    for (size_t i = 0; i < entries.size(); ++i) {
        int free = 0;
        // Exchanging 0 for 1 claims a free entry even while another thread registers. State 1
        // keeps the handler off while the path is copied.
        if (!entries[i].state.compare_exchange_strong(free, 1))
            continue;
        // The +1 copies the terminating null that constData provides.
        std::memcpy(entries[i].path, path.constData(), size_t(path.size()) + 1);
        entries[i].state.store(2);
        return Slot(int(i));
    }
    return {};
}

void RemoveOnInterrupt()
{
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction current {};
        if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler == SIG_IGN)
            continue; // nohup and friends asked for it to be ignored
        struct sigaction removing {};
        removing.sa_handler = RemoveRegisteredAndRaise;
        sigemptyset(&removing.sa_mask);
        ::sigaction(signal, &removing, nullptr);
    }
}

} // namespace TemporaryNames
