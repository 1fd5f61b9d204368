/* LD_PRELOAD shim that gives a process a fake wall clock.
 *
 * The offset (signed nanoseconds, one decimal integer) lives in the file named
 * by DAYWHEEL_TIMESHIFT_FILE; a missing or empty file means no shift.  Reads of
 * the realtime clocks get the offset added, and attempts to set the realtime
 * clock move the offset instead of the machine's clock.  Nothing in here ever
 * passes a call that could change the machine's clock on to libc or the kernel.
 *
 * The file is re-read on every call on purpose: it keeps the shim stateless,
 * so clock reads are thread- and signal-safe without locks, and another process (the
 * test timedated) can move the offset at any time.  That costs three cheap
 * syscalls per realtime read, which is nothing at a few reads per clock tick.
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/timex.h>
#include <time.h>
#include <unistd.h>

#define NSEC_PER_SEC 1000000000LL
#define ENV_NAME "DAYWHEEL_TIMESHIFT_FILE"

typedef int (*clock_gettime_fn)(clockid_t, struct timespec *);
typedef int (*gettimeofday_fn)(struct timeval *, void *);
typedef int (*timex_fn)(struct timex *);
typedef int (*clock_adjtime_fn)(clockid_t, struct timex *);
typedef int (*adjtime_fn)(const struct timeval *, struct timeval *);

static void *next_symbol(const char *name)
{
    void *sym = dlsym(RTLD_NEXT, name);
    if (!sym) {
        /* Without the real function we cannot tell the time at all. */
        static const char msg[] = "daywheel_timeshift: dlsym failed\n";
        (void)!write(2, msg, sizeof msg - 1);
        abort();
    }
    return sym;
}

/* Resolved on first use, which may come from another library's constructor
 * before ours has run; racing threads store the same value. */
static void *resolve(void **slot, const char *name)
{
    void *fn = __atomic_load_n(slot, __ATOMIC_ACQUIRE);
    if (!fn) {
        fn = next_symbol(name);
        __atomic_store_n(slot, fn, __ATOMIC_RELEASE);
    }
    return fn;
}

#define REAL(type, name) ((type)resolve(&real_##name, #name))
static void *real_clock_gettime, *real_gettimeofday, *real_adjtimex, *real_clock_adjtime, *real_adjtime;

static int next_clock_gettime(clockid_t clk, struct timespec *ts)
{
    return REAL(clock_gettime_fn, clock_gettime)(clk, ts);
}

/* Resolve while still single-threaded and outside any signal handler. */
__attribute__((constructor)) static void timeshift_init(void)
{
    struct timespec ts;
    next_clock_gettime(CLOCK_MONOTONIC, &ts);
    resolve(&real_gettimeofday, "gettimeofday");
}

/* glibc declares the time pointers nonnull, which lets the compiler drop our
 * NULL checks; hiding the pointer's origin keeps them. */
static int is_null(const void *p)
{
    __asm__("" : "+r"(p));
    return p == NULL;
}

static int parse_offset(const char *text, long long *out)
{
    char *end;
    errno = 0;
    long long value = strtoll(text, &end, 10);
    if (errno != 0 || end == text)
        return -1;
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r')
        ++end;
    if (*end != '\0')
        return -1;
    *out = value;
    return 0;
}

/* A broken offset file must not go unnoticed, but the clock keeps working. */
static void warn_unreadable(void)
{
    static int warned;
    if (!__atomic_exchange_n(&warned, 1, __ATOMIC_RELAXED)) {
        static const char msg[] = "daywheel_timeshift: unreadable offset file, using no shift\n";
        (void)!write(2, msg, sizeof msg - 1);
    }
}

/* Current offset in nanoseconds; 0 when unset, missing, empty or unreadable.
 * Leaves errno as it found it: callers of clock_gettime don't expect ENOENT. */
static long long read_offset(void)
{
    const char *path = getenv(ENV_NAME);
    if (!path || !*path)
        return 0;

    int saved_errno = errno;
    long long offset = 0;
    char buf[64];
    ssize_t len = -1;
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        len = read(fd, buf, sizeof buf - 1);
        close(fd);
    }
    if (len > 0) {
        buf[len] = '\0';
        int blank = strspn(buf, " \t\r\n") == (size_t)len;
        if (!blank && (len == (ssize_t)sizeof buf - 1 || parse_offset(buf, &offset) != 0)) {
            warn_unreadable();
            offset = 0;
        }
    } else if (len < 0 && !(fd < 0 && errno == ENOENT)) {
        warn_unreadable();
    }
    errno = saved_errno;
    return offset;
}

static void add_offset(struct timespec *ts, long long offset)
{
    long long nsec = ts->tv_nsec + offset % NSEC_PER_SEC;
    ts->tv_sec += offset / NSEC_PER_SEC + nsec / NSEC_PER_SEC;
    nsec %= NSEC_PER_SEC;
    if (nsec < 0) {
        nsec += NSEC_PER_SEC;
        ts->tv_sec -= 1;
    }
    ts->tv_nsec = nsec;
}

static int is_shifted_clock(clockid_t clk)
{
    return clk == CLOCK_REALTIME || clk == CLOCK_REALTIME_COARSE || clk == CLOCK_TAI;
}

static int shifted_now(struct timespec *ts)
{
    int ret = next_clock_gettime(CLOCK_REALTIME, ts);
    if (ret == 0)
        add_offset(ts, read_offset());
    return ret;
}

/* Replaces the offset file atomically so readers never see a half-written number. */
static int write_offset(const char *path, long long offset)
{
    size_t n = strlen(path);
    char *tmp = malloc(n + sizeof ".XXXXXX");
    if (!tmp)
        return -1;
    memcpy(tmp, path, n);
    memcpy(tmp + n, ".XXXXXX", sizeof ".XXXXXX");

    int fd = mkstemp(tmp);
    if (fd < 0) {
        free(tmp);
        return -1;
    }
    char buf[32];
    int len = snprintf(buf, sizeof buf, "%lld\n", offset);
    int ok = fchmod(fd, 0644) == 0 && write(fd, buf, len) == len;
    ok = (close(fd) == 0) && ok;
    ok = ok && rename(tmp, path) == 0;
    if (!ok) {
        int saved_errno = errno;
        unlink(tmp);
        errno = saved_errno;
    }
    free(tmp);
    return ok ? 0 : -1;
}

/* Moves the fake clock so that it reads `wanted` now. */
static int set_fake_now(const struct timespec *wanted)
{
    const char *path = getenv(ENV_NAME);
    const char *refuse = getenv("DAYWHEEL_TIMESHIFT_REFUSE_SET");
    /* Without the file, or when told to, refuse as the kernel does without CAP_SYS_TIME. */
    if (!path || !*path || (refuse && *refuse && strcmp(refuse, "0") != 0)) {
        errno = EPERM;
        return -1;
    }
    struct timespec real;
    if (next_clock_gettime(CLOCK_REALTIME, &real) != 0)
        return -1;
    long long offset = (wanted->tv_sec - real.tv_sec) * NSEC_PER_SEC + (wanted->tv_nsec - real.tv_nsec);
    return write_offset(path, offset);
}

/* Lets tests confirm the shim is loaded (dlsym) and read the offset. */
int64_t daywheel_timeshift_offset_ns(void)
{
    return read_offset();
}

int clock_gettime(clockid_t clk, struct timespec *ts)
{
    int ret = next_clock_gettime(clk, ts);
    if (ret == 0 && is_shifted_clock(clk))
        add_offset(ts, read_offset());
    return ret;
}

int gettimeofday(struct timeval *restrict tv, void *restrict tz)
{
    if (tz) {
        struct timeval ignored;
        if (REAL(gettimeofday_fn, gettimeofday)(&ignored, tz) != 0)
            return -1;
    }
    if (!is_null(tv)) {
        struct timespec ts;
        if (shifted_now(&ts) != 0)
            return -1;
        tv->tv_sec = ts.tv_sec;
        tv->tv_usec = ts.tv_nsec / 1000;
    }
    return 0;
}

time_t time(time_t *out)
{
    struct timespec ts;
    if (shifted_now(&ts) != 0)
        return (time_t)-1;
    if (out)
        *out = ts.tv_sec;
    return ts.tv_sec;
}

/* glibc's timespec_get reads the clock internally, past clock_gettime. */
int timespec_get(struct timespec *ts, int base)
{
    if (base != TIME_UTC)
        return 0;
    return shifted_now(ts) == 0 ? base : 0;
}

int clock_settime(clockid_t clk, const struct timespec *ts)
{
    if (clk != CLOCK_REALTIME) {
        errno = EINVAL;
        return -1;
    }
    if (is_null(ts)) {
        errno = EFAULT;
        return -1;
    }
    /* Same limits as the kernel; they also keep the offset within 64 bits. */
    if (ts->tv_sec < 0 || ts->tv_sec > INT64_MAX / NSEC_PER_SEC || ts->tv_nsec < 0 || ts->tv_nsec >= NSEC_PER_SEC) {
        errno = EINVAL;
        return -1;
    }
    return set_fake_now(ts);
}

int settimeofday(const struct timeval *tv, const struct timezone *tz)
{
    if (tv && tz) {
        errno = EINVAL; /* as glibc */
        return -1;
    }
    if (!tv) {
        /* Setting the kernel timezone can warp the real clock; not emulated. */
        errno = EPERM;
        return -1;
    }
    if (tv->tv_sec < 0 || tv->tv_sec > INT64_MAX / NSEC_PER_SEC || tv->tv_usec < 0 || tv->tv_usec >= 1000000) {
        errno = EINVAL;
        return -1;
    }
    struct timespec ts = {.tv_sec = tv->tv_sec, .tv_nsec = tv->tv_usec * 1000};
    return set_fake_now(&ts);
}

/* The adjtimex family can step or slew the real clock too.  Pure queries
 * (no mode bits) pass through; anything that would change it is refused. */
static int changes_clock(const struct timex *tx)
{
    return tx->modes != 0 && tx->modes != ADJ_OFFSET_SS_READ;
}

/* A query passes to the real call; anything that would change the clock is refused. */
static int refused(const struct timex *tx)
{
    if (is_null(tx)) {
        errno = EFAULT;
        return 1;
    }
    if (changes_clock(tx)) {
        errno = EPERM;
        return 1;
    }
    return 0;
}

int adjtimex(struct timex *tx)
{
    return refused(tx) ? -1 : REAL(timex_fn, adjtimex)(tx);
}

int ntp_adjtime(struct timex *tx)
{
    return adjtimex(tx);
}

int clock_adjtime(clockid_t clk, struct timex *tx)
{
    return refused(tx) ? -1 : REAL(clock_adjtime_fn, clock_adjtime)(clk, tx);
}

int adjtime(const struct timeval *delta, struct timeval *olddelta)
{
    if (delta) {
        errno = EPERM;
        return -1;
    }
    return REAL(adjtime_fn, adjtime)(delta, olddelta);
}
