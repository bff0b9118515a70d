#pragma once
#include <QByteArray>
#include <QString>
#include <utility>

// The names of temporary files that a write gives a name in the user's folder, and their
// removal: at once when the process is interrupted, or by a later run when it was killed.
namespace TemporaryNames {

// ".vennory-partial-HOST-PID-RANDOM-TARGET": says what it is to whoever lists the folder,
// and which run on which machine made it, so that a later run knows whether it is stale.
QByteArray NameFor(const QByteArray& targetName);

// Whether `name` is one of ours whose run has ended on this machine.
bool IsLeftover(const QByteArray& name);

// Removes the leftovers of ended runs from the folder (an open descriptor of `path`),
// once per folder and process: a folder of thousands of exported files is listed once.
void RemoveLeftoversIn(int folder, const QString& path);

// A name that an interrupt removes while it is registered.
class Slot {
public:
    Slot() = default;
    explicit Slot(int index) : index_(index) {}
    Slot(Slot&& other) noexcept : index_(std::exchange(other.index_, -1)) {}
    Slot& operator=(Slot&& other) noexcept
    {
        Release();
        index_ = std::exchange(other.index_, -1);
        return *this;
    }
    ~Slot() { Release(); }
    void Release();

private:
    int index_ = -1;
};

// Registers folder/name; an empty slot when every place is taken (the name is then left
// to a later run's clean-up).
Slot Register(const QString& folder, const QByteArray& name);

// SIGINT, SIGTERM and SIGHUP (unless ignored) remove the registered names first.
void RemoveOnInterrupt();

} // namespace TemporaryNames
