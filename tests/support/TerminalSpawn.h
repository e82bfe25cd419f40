#pragma once

#include <csignal>
#include <spawn.h>

// Spawn attributes that start a program as from a terminal, whatever the test's own dispositions: no
// signal blocked, and SIGINT and SIGTERM at their defaults. A suite run as a background job ignores
// SIGINT, and the game keeps a quit signal it was started with ignored.
class TerminalSpawnAttributes {
public:
    TerminalSpawnAttributes()
    {
        posix_spawnattr_init(&_attributes);
        sigset_t signals;
        sigemptyset(&signals);
        posix_spawnattr_setsigmask(&_attributes, &signals);
        sigaddset(&signals, SIGINT);
        sigaddset(&signals, SIGTERM);
        posix_spawnattr_setsigdefault(&_attributes, &signals);
        posix_spawnattr_setflags(&_attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~TerminalSpawnAttributes() { posix_spawnattr_destroy(&_attributes); }
    TerminalSpawnAttributes(const TerminalSpawnAttributes&) = delete;
    TerminalSpawnAttributes& operator=(const TerminalSpawnAttributes&) = delete;

    const posix_spawnattr_t* get() const { return &_attributes; }

private:
    posix_spawnattr_t _attributes;
};
