// Kill point shim for the kill-point test: preloaded into the game, it counts the durable
// writes (fsync and fdatasync calls, whichever file they flush) and kills the process with
// SIGKILL right after the Nth one has returned, N taken from EMBLEMIX_KILL_AFTER_SYNC. Without
// it (or with 0) nothing is killed. So a run with N = 1, 2, 3, ... stops once after every
// durable write the game makes.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <signal.h>
#include <stdatomic.h>
#include <stdlib.h>
#include <unistd.h>

static atomic_long syncs;

static long limit(void) {
    static long n = -1;
    if (n < 0) {
        const char* s = getenv("EMBLEMIX_KILL_AFTER_SYNC");
        n = s ? atol(s) : 0;
        if (n < 0) n = 0;
    }
    return n;
}

static int after(int rc) {
    long n = limit();
    if (n > 0 && atomic_fetch_add(&syncs, 1) + 1 == n) raise(SIGKILL);
    return rc;
}

int fsync(int fd) {
    static int (*real)(int);
    if (!real) real = (int (*)(int))dlsym(RTLD_NEXT, "fsync");
    return after(real(fd));
}

int fdatasync(int fd) {
    static int (*real)(int);
    if (!real) real = (int (*)(int))dlsym(RTLD_NEXT, "fdatasync");
    return after(real(fd));
}
