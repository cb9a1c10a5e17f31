#pragma once

// The commands make each write durable with fsync. To time a command with and
// without that, this program defines fsync, fdatasync and syncfs itself (SyncSwitch.cpp);
// the register code, linked in statically, calls these instead of the C
// library's. While skipping, they return at once; they always count calls.

namespace SyncSwitch {

void SetSkip(bool skip);
bool Skipping();
// fsync and fdatasync calls so far, skipped or not.
long long Calls();

// Skips syncs for as long as it lives.
class ScopedSkip {
public:
    explicit ScopedSkip(bool skip) : m_was(Skipping()) { SetSkip(skip); }
    ~ScopedSkip() { SetSkip(m_was); }
    ScopedSkip(const ScopedSkip&) = delete;
    ScopedSkip& operator=(const ScopedSkip&) = delete;

private:
    bool m_was;
};

} // namespace SyncSwitch
