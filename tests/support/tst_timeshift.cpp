// Checks libdaywheel_timeshift from inside a process that has it preloaded.
// Reference times come from raw syscalls, which the shim cannot see, so every
// shifted reading is checked against the kernel's own clocks.
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <dlfcn.h>
#include <fstream>
#include <functional>
#include <string>
#include <sys/syscall.h>
#include <sys/time.h>
#include <sys/timex.h>
#include <time.h>
#include <unistd.h>
#include <vector>

#ifdef WITH_QT
#include <QDateTime>
#include <QElapsedTimer>
#endif

namespace {

// Nanoseconds in one second. Times and offsets are handled as int64_t nanoseconds, which reach
// about 292 years either side of 1970, so the ten-year shift backwards used below fits easily.
constexpr int64_t kSec = 1000000000;
int passed = 0, failed = 0;
// Both are set once in main before the first test. offsetFile is also the path exported in
// DAYWHEEL_TIMESHIFT_FILE, so what writeFile puts there takes effect at the shim's next clock
// read.
std::string dir, offsetFile;
// Kernel realtime minus boot time, taken in main before a test runs; checkRealClockUntouched
// measures against it.
int64_t realMinusBoot = 0;
// Looked up at run time: the test does not link the shim, it must be preloaded.
int64_t (*shimOffset)() = nullptr;

// A failure is only counted and the run goes on; main turns the count into the exit status.
void check(bool ok, const std::string &what)
{
    std::printf("%s - %s\n", ok ? "ok" : "FAIL", what.c_str());
    (ok ? passed : failed)++;
}

int64_t kernelNs(clockid_t clk)
{
    timespec ts{};
    syscall(SYS_clock_gettime, clk, &ts);
    return ts.tv_sec * kSec + ts.tv_nsec;
}

// Calls clock_gettime by name, which binds to the preloaded shim. It should differ from kernelNs
// by the offset for the realtime clocks and by nothing but elapsed time for the others.
int64_t shimNs(clockid_t clk)
{
    timespec ts{};
    clock_gettime(clk, &ts);
    return ts.tv_sec * kSec + ts.tv_nsec;
}

int64_t floorTo(int64_t v, int64_t unit)
{
    // Integer division cuts towards zero, so a negative value with a remainder needs one step
    // further down. With a unit of 1000, -1500 gives q = -1, then -2, and the result is -2000.
    int64_t q = v / unit;
    if (v % unit < 0)
        --q;
    return q * unit;
}

// How a reader comes to its resolution: cut down, or to the nearest.
enum class Rounding { Down, Nearest };

int64_t roundTo(int64_t v, int64_t unit, Rounding rounding)
{
    // Adding half a unit before flooring rounds to the nearest, with halves going up. With a unit
    // of 1000000, 1499999 becomes 1000000 and 1500000 becomes 2000000.
    return floorTo(rounding == Rounding::Nearest ? v + unit / 2 : v, unit);
}

// True when read() lies between two kernel readings of ref, shifted by offset
// and brought to the reader's resolution as it rounds.
bool bracketed(clockid_t ref, int64_t offset, int64_t unit, const std::function<int64_t()> &read,
               Rounding rounding = Rounding::Down)
{
    // The order of the three readings is the whole test: the reader must run between the two
    // kernel readings, so no tolerance is needed. Rounding the bounds as the reader rounds is
    // essential: if time() reads 5 s when lo is 5.9 s, an unrounded lower bound would reject it.
    // If a second begins in between, both 5 s and 6 s pass.
    int64_t lo = kernelNs(ref);
    int64_t v = read();
    int64_t hi = kernelNs(ref);
    return roundTo(lo + offset, unit, rounding) <= v && v <= roundTo(hi + offset, unit, rounding);
}

void writeFile(const std::string &text)
{
    std::string tmp = offsetFile + ".new";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the rename puts it in place. The rename also leaves no second entry for
    // dirEntries to find.
    std::ofstream(tmp) << text;
    std::rename(tmp.c_str(), offsetFile.c_str());
}

std::string fileText()
{
    std::ifstream in(offsetFile);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

int64_t fileOffset()
{
    // strtoll stops at the newline the shim writes after the number; an empty or missing file
    // gives 0.
    return std::strtoll(fileText().c_str(), nullptr, 10);
}

// NTP slews by microseconds; only a step of the machine's clock moves this much.
void checkRealClockUntouched(const std::string &when)
{
    // Setting the time does not move CLOCK_BOOTTIME, and it counts on through suspend, so ordinary
    // running time cancels out of this difference. The limit of one second leaves ample room for
    // the gap between the two reads.
    int64_t drift = (kernelNs(CLOCK_REALTIME) - kernelNs(CLOCK_BOOTTIME)) - realMinusBoot;
    check(drift > -kSec && drift < kSec, "real clock not stepped " + when);
}

// Names come in whatever order readdir gives. A caller may compare the result directly only when
// it expects a single entry.
std::vector<std::string> dirEntries()
{
    std::vector<std::string> names;
    if (DIR *d = opendir(dir.c_str())) {
        while (dirent *e = readdir(d))
            if (std::strcmp(e->d_name, ".") && std::strcmp(e->d_name, ".."))
                names.push_back(e->d_name);
        closedir(d);
    }
    return names;
}

// Refuses to go on unless every clock-setting entry point is the shim's:
// as root, reaching libc's versions would really set this machine's clock.
bool shimOwnsSetters()
{
    const char *names[] = {"clock_settime",
                           "settimeofday",
                           "adjtimex",
                           "ntp_adjtime",
                           "clock_adjtime",
                           "adjtime",
                           "clock_gettime",
                           "gettimeofday",
                           "time",
                           "timespec_get",
                           "daywheel_timeshift_offset_ns"};
    for (const char *name : names) {
        Dl_info info{};
        // RTLD_DEFAULT searches in the order the dynamic linker uses, so this finds the definition
        // a plain call would reach. dladdr then names the library holding it; without the preload
        // that would be another library and the run stops here.
        void *sym = dlsym(RTLD_DEFAULT, name);
        if (!sym || !dladdr(sym, &info) || !info.dli_fname || !std::strstr(info.dli_fname, "daywheel_timeshift")) {
            std::fprintf(stderr, "%s is not provided by libdaywheel_timeshift; run with LD_PRELOAD set\n", name);
            return false;
        }
    }
    return true;
}

// One way of reading a clock, in the form bracketed needs: read returns nanoseconds, ref is the
// kernel clock it must agree with, and unit is its resolution in nanoseconds.
struct Reader {
    const char *name;
    clockid_t ref;
    int64_t unit;
    std::function<int64_t()> read;
    Rounding rounding = Rounding::Down;
};

#ifdef WITH_QT
// Qt 6.8 (Debian 13) rounds the current time to the nearest millisecond; 6.4 cuts it down.
constexpr Rounding kQtRounding = QT_VERSION >= QT_VERSION_CHECK(6, 8, 0) ? Rounding::Nearest : Rounding::Down;
#endif

std::vector<Reader> shiftedReaders()
{
    using namespace std::chrono;
    // Each reader is compared with the kernel clock it really follows. CLOCK_REALTIME_COARSE lags
    // behind CLOCK_REALTIME by up to a tick, and CLOCK_TAI may stand whole seconds away, so
    // bracketing either with CLOCK_REALTIME could fail.
    std::vector<Reader> r = {
        {"clock_gettime(CLOCK_REALTIME)", CLOCK_REALTIME, 1, [] { return shimNs(CLOCK_REALTIME); }},
        {"clock_gettime(CLOCK_REALTIME_COARSE)", CLOCK_REALTIME_COARSE, 1,
         [] { return shimNs(CLOCK_REALTIME_COARSE); }},
        {"clock_gettime(CLOCK_TAI)", CLOCK_TAI, 1, [] { return shimNs(CLOCK_TAI); }},
        {"gettimeofday", CLOCK_REALTIME, 1000,
         [] {
             timeval tv{};
             gettimeofday(&tv, nullptr);
             return tv.tv_sec * kSec + tv.tv_usec * 1000;
         }},
        {"time", CLOCK_REALTIME, kSec,
         [] {
             time_t stored = 0;
             time_t returned = time(&stored);
             // time() reports its result twice. If the two differ, INT64_MIN lies below any
             // bracket used here, so the check fails.
             return returned == stored ? int64_t(returned) * kSec : INT64_MIN;
         }},
        {"timespec_get", CLOCK_REALTIME, 1,
         [] {
             timespec ts{};
             return timespec_get(&ts, TIME_UTC) == TIME_UTC ? ts.tv_sec * kSec + ts.tv_nsec : INT64_MIN;
         }},
        {"std::chrono::system_clock::now", CLOCK_REALTIME, 1,
         [] { return int64_t(duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count()); }},
#ifdef WITH_QT
        {"QDateTime::currentMSecsSinceEpoch", CLOCK_REALTIME, 1000000,
         [] { return QDateTime::currentMSecsSinceEpoch() * 1000000; }, kQtRounding},
        {"QDateTime::currentDateTime", CLOCK_REALTIME, 1000000,
         [] { return QDateTime::currentDateTime().toMSecsSinceEpoch() * 1000000; }, kQtRounding},
        {"QDateTime::currentDateTimeUtc", CLOCK_REALTIME, 1000000,
         [] { return QDateTime::currentDateTimeUtc().toMSecsSinceEpoch() * 1000000; }, kQtRounding},
#endif
    };
    return r;
}

std::vector<Reader> unshiftedReaders()
{
    std::vector<Reader> r;
    // The first element spells out std::pair because the list's type is deduced from it. The
    // lambda copies clk, since it is called long after the loop variable is gone. The CPU-time
    // clocks can be bracketed too, because the reader and both kernel readings run on the same
    // thread.
    for (auto [name, clk] : {std::pair{"CLOCK_MONOTONIC", CLOCK_MONOTONIC},
                             {"CLOCK_MONOTONIC_RAW", CLOCK_MONOTONIC_RAW},
                             {"CLOCK_MONOTONIC_COARSE", CLOCK_MONOTONIC_COARSE},
                             {"CLOCK_BOOTTIME", CLOCK_BOOTTIME},
                             {"CLOCK_PROCESS_CPUTIME_ID", CLOCK_PROCESS_CPUTIME_ID},
                             {"CLOCK_THREAD_CPUTIME_ID", CLOCK_THREAD_CPUTIME_ID}})
        r.push_back({name, clk, 1, [clk = clk] { return shimNs(clk); }});
    r.push_back({"std::chrono::steady_clock::now", CLOCK_MONOTONIC, 1, [] {
                     using namespace std::chrono;
                     return int64_t(duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count());
                 }});
#ifdef WITH_QT
    r.push_back({"QElapsedTimer::msecsSinceReference", CLOCK_MONOTONIC, 1000000, [] {
                     QElapsedTimer t;
                     // msecsSinceReference reports the moment stored by start(), so start() has to
                     // run inside the lambda, between the two kernel readings.
                     t.start();
                     return t.msecsSinceReference() * 1000000;
                 }});
#endif
    return r;
}

void testReadersFollowOffset()
{
    // The values exercise the carry and borrow between seconds and nanoseconds. At a real time of
    // 10.2 s, -1500000000 gives -300000000 ns, which the shim turns into 700000000 ns with one
    // more second taken off: 8.7 s. The largest is about ten years backwards.
    const int64_t offsets[] = {0, 1, 86400 * kSec + kSec / 2, -1500000000, -315576000 * kSec, 123456789};
    for (int64_t off : offsets) {
        writeFile(std::to_string(off) + "\n");
        for (const Reader &r : shiftedReaders())
            check(bracketed(r.ref, off, r.unit, r.read, r.rounding),
                  std::string(r.name) + " shifted by " + std::to_string(off));
        for (const Reader &r : unshiftedReaders())
            check(bracketed(r.ref, 0, r.unit, r.read, r.rounding),
                  std::string(r.name) + " not shifted by " + std::to_string(off));
    }
}

void testFileContents()
{
    // offset is what the shim must settle on. Text is taken whole or not at all: "12abc" must give
    // 0, not the 12 that strtoll reads before the junk.
    struct Case {
        const char *what;
        const char *text;  // nullptr: no file at all
        int64_t offset;
    } cases[] = {
        {"missing file", nullptr, 0},    {"empty file", "", 0},
        {"blank line", "\n", 0},         {"surrounding blanks", "  42 \n", 42},
        {"negative", "-7", -7},          {"not a number", "soon\n", 0},
        {"trailing junk", "12abc\n", 0}, {"out of range", "99999999999999999999\n", 0},
    };
    for (const Case &c : cases) {
        if (c.text)
            writeFile(c.text);
        else
            std::remove(offsetFile.c_str());
        // This compares the parsed number exactly; the next check shows that clock_gettime follows
        // the same file.
        check(shimOffset() == c.offset, std::string("offset read from ") + c.what);
        check(bracketed(CLOCK_REALTIME, c.offset, 1, [] { return shimNs(CLOCK_REALTIME); }),
              std::string("clock follows ") + c.what);
    }

    std::remove(offsetFile.c_str());
    // With the file gone, the shim's open fails with ENOENT. A different value planted beforehand
    // shows whether that error leaks out to the caller.
    errno = EAGAIN;
    shimNs(CLOCK_REALTIME);
    check(errno == EAGAIN, "reading the clock without an offset file leaves errno alone");
}

// Every time set below lies before this machine booted, which the kernel
// refuses: were the shim ever to forward a call, the real clock still stays.
void testSettingMovesOffset()
{
    struct Setter {
        const char *name;
        int64_t unit;
        std::function<int(int64_t)> set;
    } setters[] = {
        {"clock_settime", 1,
         [](int64_t ns) {
             timespec ts{ns / kSec, ns % kSec};
             return clock_settime(CLOCK_REALTIME, &ts);
         }},
        {"settimeofday", 1000,
         [](int64_t ns) {
             // Cuts to whole microseconds: 999999999 ns becomes 999999 us, which is why the
             // expected time is floored to the setter's unit, here 999999000 ns.
             timeval tv{ns / kSec, (ns % kSec) / 1000};
             return settimeofday(&tv, nullptr);
         }},
    };
    const int64_t targets[] = {0, 250000000, 999999999};
    for (const Setter &s : setters) {
        for (int64_t target : targets) {
            // Starts from an offset that no correct result equals, so a setter that returns 0
            // without storing anything is caught.
            writeFile("5\n");
            std::string what = std::string(s.name) + " to " + std::to_string(target);
            int64_t wanted = floorTo(target, s.unit);
            // These readings must stay in this order. The shim takes its own real time between lo
            // and hi, and the shifted read falls between hi and after; both range checks below
            // rest on that.
            int64_t lo = kernelNs(CLOCK_REALTIME);
            int ret = s.set(target);
            int64_t hi = kernelNs(CLOCK_REALTIME);
            int64_t now = shimNs(CLOCK_REALTIME);
            int64_t after = kernelNs(CLOCK_REALTIME);
            int64_t off = fileOffset();
            check(ret == 0, what + " succeeds");
            // The shim stores wanted minus the real time it saw. With wanted 0, lo 1000, hi 1400
            // and 1200 seen by the shim, the file holds -1200, which lies between -1400 and -1000.
            check(wanted - hi <= off && off <= wanted - lo, what + " stores wanted - real in the file");
            // The fake clock runs on from the wanted time, so it may be ahead by no more than the
            // real time that passed between lo and after.
            check(now - wanted >= 0 && now - wanted <= after - lo, what + " makes the clock read the wanted time");
            check(dirEntries() == std::vector<std::string>{"offset"}, what + " leaves no temporary file");
            for (const Reader &r : unshiftedReaders())
                check(bracketed(r.ref, 0, r.unit, r.read, r.rounding), std::string(r.name) + " untouched by " + what);
            checkRealClockUntouched("by " + what);
        }
    }
}

void testRefusals()
{
    // volatile keeps the compiler from seeing a constant null passed to a parameter declared
    // nonnull. Being static, it can be used by a lambda that captures nothing.
    static timespec *const volatile noTime = nullptr;
    // Well formed, so a refusal in the cases using it comes from the clock id or the environment,
    // not from the time itself.
    const timespec valid{0, 500000000};  // before boot: see testSettingMovesOffset
    struct Case {
        const char *what;
        // When false, the variable is unset for the call; the file itself stays, so its text can
        // still be compared afterwards.
        bool withFile;
        int err;
        std::function<int()> call;
        bool toldToRefuse = false;
    } cases[] = {
        {"clock_settime(CLOCK_MONOTONIC)", true, EINVAL, [&] { return clock_settime(CLOCK_MONOTONIC, &valid); }},
        {"clock_settime(CLOCK_BOOTTIME)", true, EINVAL, [&] { return clock_settime(CLOCK_BOOTTIME, &valid); }},
        {"clock_settime(CLOCK_REALTIME_COARSE)", true, EINVAL,
         [&] { return clock_settime(CLOCK_REALTIME_COARSE, &valid); }},
        {"clock_settime(CLOCK_TAI)", true, EINVAL, [&] { return clock_settime(CLOCK_TAI, &valid); }},
        {"clock_settime negative nanoseconds", true, EINVAL,
         [] {
             timespec ts{0, -1};
             return clock_settime(CLOCK_REALTIME, &ts);
         }},
        {"clock_settime nanoseconds overflow", true, EINVAL,
         [] {
             timespec ts{0, kSec};
             return clock_settime(CLOCK_REALTIME, &ts);
         }},
        {"clock_settime before 1970", true, EINVAL,
         [] {
             timespec ts{-1, 0};
             return clock_settime(CLOCK_REALTIME, &ts);
         }},
        {"clock_settime null time", true, EFAULT, [] { return clock_settime(CLOCK_REALTIME, noTime); }},
        {"settimeofday microseconds overflow", true, EINVAL,
         [] {
             timeval tv{0, 1000000};
             return settimeofday(&tv, nullptr);
         }},
        {"settimeofday with timezone", true, EINVAL,
         [] {
             timeval tv{0, 500000};
             struct timezone tz {};
             return settimeofday(&tv, &tz);
         }},
        {"settimeofday timezone only", true, EPERM,
         [] {
             struct timezone tz {
                 16 * 60, 0
             };  // out of the kernel's range
             return settimeofday(nullptr, &tz);
         }},
        {"adjtimex stepping", true, EPERM,
         [] {
             timex tx{};
             // Any mode bits other than a pure query are enough for the shim to refuse, before the
             // time is looked at.
             tx.modes = ADJ_SETOFFSET | ADJ_NANO;
             tx.time.tv_usec = 2 * kSec;  // invalid, so the kernel would refuse it too
             return adjtimex(&tx);
         }},
        {"ntp_adjtime tick", true, EPERM,
         [] {
             timex tx{};
             tx.modes = ADJ_TICK;
             tx.tick = 1;  // out of the kernel's range
             return ntp_adjtime(&tx);
         }},
        {"clock_adjtime stepping", true, EPERM,
         [] {
             timex tx{};
             tx.modes = ADJ_SETOFFSET | ADJ_NANO;
             tx.time.tv_usec = 2 * kSec;
             return clock_adjtime(CLOCK_REALTIME, &tx);
         }},
        {"adjtime slewing", true, EPERM,
         [] {
             timeval delta{INT32_MAX, 0};  // beyond what glibc passes on
             return adjtime(&delta, nullptr);
         }},
        {"clock_settime without DAYWHEEL_TIMESHIFT_FILE", false, EPERM,
         [&] { return clock_settime(CLOCK_REALTIME, &valid); }},
        {"settimeofday without DAYWHEEL_TIMESHIFT_FILE", false, EPERM,
         [] {
             timeval tv{0, 500000};
             return settimeofday(&tv, nullptr);
         }},
        {"clock_settime with DAYWHEEL_TIMESHIFT_REFUSE_SET", true, EPERM,
         [&] { return clock_settime(CLOCK_REALTIME, &valid); }, true},
        {"settimeofday with DAYWHEEL_TIMESHIFT_REFUSE_SET", true, EPERM,
         [] {
             timeval tv{0, 500000};
             return settimeofday(&tv, nullptr);
         },
         true},
    };
    for (const Case &c : cases) {
        writeFile("77\n");
        if (!c.withFile)
            unsetenv("DAYWHEEL_TIMESHIFT_FILE");
        if (c.toldToRefuse)
            setenv("DAYWHEEL_TIMESHIFT_REFUSE_SET", "1", 1);
        // Cleared so that an error left by an earlier case cannot pass for this one, and copied
        // right after the call because the calls that follow may change it.
        errno = 0;
        int ret = c.call();
        int err = errno;
        // Refusal applies only to setting. This must run before the variable is unset, or it would
        // not show that reads still shift while setting is refused.
        if (c.toldToRefuse)
            check(shimOffset() == 77, std::string(c.what) + " still shifts the clock it refuses to set");
        unsetenv("DAYWHEEL_TIMESHIFT_REFUSE_SET");
        // Restored for every case, whether or not it was unset, so that the next one starts from
        // the same environment.
        setenv("DAYWHEEL_TIMESHIFT_FILE", offsetFile.c_str(), 1);
        check(ret == -1 && err == c.err, std::string(c.what) + " fails with " + std::strerror(c.err));
        check(fileText() == "77\n", std::string(c.what) + " leaves the offset alone");
    }
    checkRealClockUntouched("by refused calls");

    // The shim creates its temporary file beside the target, so a missing parent directory makes
    // that step fail, and its ENOENT must reach the caller instead of the EPERM used for refusals.
    std::string missing = dir + "/no-such-dir/offset";
    setenv("DAYWHEEL_TIMESHIFT_FILE", missing.c_str(), 1);
    errno = 0;
    int ret = clock_settime(CLOCK_REALTIME, &valid);
    check(ret == -1 && errno == ENOENT, "clock_settime reports a file it cannot write");
    setenv("DAYWHEEL_TIMESHIFT_FILE", offsetFile.c_str(), 1);

    timex query{};
    // Zeroed modes make this a pure query. On success adjtimex returns a clock state, which may be
    // above 0, so only a negative result is a failure.
    check(adjtimex(&query) >= 0, "adjtimex query still reaches the kernel");
}

}  // namespace

int main()
{
    // Must stay ahead of everything that calls a setter. It also establishes that the symbol
    // looked up next exists, so shimOffset is not null.
    if (!shimOwnsSetters())
        return 1;
    shimOffset = reinterpret_cast<int64_t (*)()>(dlsym(RTLD_DEFAULT, "daywheel_timeshift_offset_ns"));

    const char *tmp = std::getenv("TMPDIR");
    std::string templ = std::string(tmp && *tmp ? tmp : "/tmp") + "/tst_timeshift.XXXXXX";
    // mkdtemp writes the final name over the X's in place, so templ must be a writable buffer and
    // is the real path only after this succeeds.
    if (!mkdtemp(templ.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    dir = templ;
    offsetFile = dir + "/offset";
    // The shim calls getenv at each realtime read, so setting the variable in the running process
    // is enough.
    setenv("DAYWHEEL_TIMESHIFT_FILE", offsetFile.c_str(), 1);
    realMinusBoot = kernelNs(CLOCK_REALTIME) - kernelNs(CLOCK_BOOTTIME);

    testReadersFollowOffset();
    testFileContents();
    testSettingMovesOffset();
    testRefusals();
    checkRealClockUntouched("at the end");

    // rmdir removes only an empty directory, so whatever the tests left behind goes first.
    for (const std::string &name : dirEntries())
        std::remove((dir + "/" + name).c_str());
    rmdir(dir.c_str());
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed ? 1 : 0;
}
