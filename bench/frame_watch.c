/* Watches a program's windows from outside through the X DAMAGE extension:
 * when its first complete frame appears, and how long a click takes to repaint.
 * Reports on stdout, one line per result, times in milliseconds.
 *
 *   frame_watch startup W H -- PROGRAM ARGS...
 *     execs PROGRAM; prints "pid N", "window 0x..", then "startup MS": exec to the
 *     first time the W x H top-level window has been drawn over its whole area.
 *     It then keeps PROGRAM running and reads commands from stdin:
 *       click X Y RX RY RW RH   click at window pixel (X, Y); print "click MS": from the
 *                               button's release to the end of the drawing into the
 *                               rectangle RX RY RW RH of the window
 *       popup X Y               press at (X, Y); print "popup MS": from the press (a
 *                               drop-down list opens on it) to the first complete frame
 *                               of a new top-level window; then release
 *       key                     press Escape (closes a popup)
 *       settle                  lets the drawing of the last 150 ms pass; prints "settled"
 *       quit                    ends PROGRAM (SIGTERM) and exits
 * A window's entry is freed when the window is destroyed, so a program that makes a new
 * popup window for every opening can be watched for as long as it runs.
 * FRAME_WATCH_DEBUG=1 in the environment logs every event on stderr.
 */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

enum { kMaxWindows = 64 };

struct watched {
    Window window; /* None: a free entry */
    Damage damage;
    int width, height;
    long covered; /* pixels drawn so far, counted on a coarse grid */
    unsigned char *grid;
};

static Display *dpy;
static int damage_event;
static struct watched windows[kMaxWindows];
static int nwindows; /* entries in use or freed: windows[nwindows..] were never used */
static pid_t child;

static double now_ms(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

static int ignore_errors(Display *d, XErrorEvent *e)
{
    (void)d;
    (void)e; /* a window may vanish between its event and our request */
    return 0;
}

/* The entry of window w; find(None) gives an entry a destroyed window left free. */
static struct watched *find(Window w)
{
    for (int i = 0; i < nwindows; ++i)
        if (windows[i].window == w)
            return &windows[i];
    return NULL;
}

/* Damage is created when the window is, so no drawing can come before it. */
static void watch(Window w, int width, int height)
{
    if (w == None || find(w) || width <= 0 || height <= 0)
        return;
    struct watched *s = find(None);
    if (!s && nwindows < kMaxWindows)
        s = &windows[nwindows++];
    if (!s)
        return;
    s->window = w;
    s->width = width;
    s->height = height;
    s->covered = 0;
    s->grid = calloc((size_t)width * height, 1);
    s->damage = XDamageCreate(dpy, w, XDamageReportRawRectangles);
}

/* The X server destroys the window's damage object with the window. */
static void unwatch(Window w)
{
    struct watched *s = w == None ? NULL : find(w);
    if (!s)
        return;
    free(s->grid);
    memset(s, 0, sizeof *s);
}

/* Adds a drawn rectangle; returns whether the whole window has now been drawn. */
static int cover(struct watched *s, int x, int y, int w, int h)
{
    for (int j = y < 0 ? 0 : y; j < y + h && j < s->height; ++j)
        for (int i = x < 0 ? 0 : x; i < x + w && i < s->width; ++i)
            if (!s->grid[j * s->width + i]) {
                s->grid[j * s->width + i] = 1;
                ++s->covered;
            }
    return s->covered == (long)s->width * s->height;
}

static void reset_cover(struct watched *s)
{
    memset(s->grid, 0, (size_t)s->width * s->height);
    s->covered = 0;
}

/* Handles one event; returns the damage event, if it was one, through *out. */
static int next_event(XDamageNotifyEvent *out, int timeout_ms)
{
    while (!XPending(dpy)) {
        struct pollfd p = {ConnectionNumber(dpy), POLLIN, 0};
        if (poll(&p, 1, timeout_ms) <= 0)
            return -1;
        if (!XPending(dpy))
            XSync(dpy, False); /* read what arrived */
        if (!XPending(dpy))
            return -1;
    }
    XEvent ev;
    XNextEvent(dpy, &ev);
    if (getenv("FRAME_WATCH_DEBUG")) {
        if (ev.type == damage_event + XDamageNotify) {
            XDamageNotifyEvent *d = (XDamageNotifyEvent *)&ev;
            fprintf(stderr, "%.3f damage 0x%lx %d,%d %dx%d\n", now_ms(), d->drawable, d->area.x, d->area.y,
                    d->area.width, d->area.height);
        } else {
            fprintf(stderr, "%.3f event %d window 0x%lx", now_ms(), ev.type, ev.xany.window);
            if (ev.type == CreateNotify)
                fprintf(stderr, " created 0x%lx %dx%d", ev.xcreatewindow.window, ev.xcreatewindow.width,
                        ev.xcreatewindow.height);
            fprintf(stderr, "\n");
        }
    }
    if (ev.type == CreateNotify && ev.xcreatewindow.parent == DefaultRootWindow(dpy)) {
        watch(ev.xcreatewindow.window, ev.xcreatewindow.width, ev.xcreatewindow.height);
    } else if (ev.type == DestroyNotify) {
        unwatch(ev.xdestroywindow.window);
    } else if (ev.type == ConfigureNotify) {
        struct watched *s = find(ev.xconfigure.window);
        if (s && (s->width != ev.xconfigure.width || s->height != ev.xconfigure.height)) {
            free(s->grid);
            s->width = ev.xconfigure.width;
            s->height = ev.xconfigure.height;
            s->grid = calloc((size_t)s->width * s->height, 1);
            s->covered = 0;
        }
    } else if (ev.type == damage_event + XDamageNotify) {
        *out = *(XDamageNotifyEvent *)&ev;
        return 1;
    }
    return 0;
}

static void fail(const char *what)
{
    fprintf(stderr, "frame_watch: %s\n", what);
    if (child > 0)
        kill(child, SIGKILL);
    exit(1);
}

static struct watched *main_window(int width, int height)
{
    for (int i = 0; i < nwindows; ++i)
        if (windows[i].window != None && windows[i].width == width && windows[i].height == height)
            return &windows[i];
    return NULL;
}

/* Waits until WANT is drawn over completely (want == NULL: any new window but
 * `except`); returns the time, or a negative number after 10 s. */
static double wait_complete(struct watched *want, Window except, int width, int height)
{
    const double deadline = now_ms() + 10000;
    while (now_ms() < deadline) {
        XDamageNotifyEvent d;
        int r = next_event(&d, 100);
        if (r != 1)
            continue;
        XDamageSubtract(dpy, d.damage, None, None);
        struct watched *s = find(d.drawable);
        if (!s)
            continue;
        if (want ? s != want : (s->window == except || (width && (s->width != width || s->height != height))))
            continue;
        if (cover(s, d.area.x, d.area.y, d.area.width, d.area.height))
            return now_ms();
    }
    return -1;
}

/* Waits for the drawing into the rectangle of window s and returns the time of its
 * last piece: a repaint reaches the server as many rectangles, one burst. The burst
 * ends when nothing more is drawn into the rectangle for 30 ms. */
static double wait_rect(struct watched *s, int rx, int ry, int rw, int rh)
{
    const double deadline = now_ms() + 10000;
    double last = -1;
    while (now_ms() < deadline) {
        XDamageNotifyEvent d;
        const int r = next_event(&d, last < 0 ? 100 : 30);
        if (r < 0 && last >= 0 && now_ms() - last >= 30)
            return last;
        if (r != 1)
            continue;
        XDamageSubtract(dpy, d.damage, None, None);
        if (d.drawable != s->window)
            continue;
        if (d.area.x < rx + rw && rx < d.area.x + d.area.width && d.area.y < ry + rh && ry < d.area.y + d.area.height)
            last = now_ms();
    }
    return last;
}

/* Lets every drawing of the last 150 ms pass, so the next measure starts quiet. */
static void settle(void)
{
    double quiet_since = now_ms();
    while (now_ms() - quiet_since < 150) {
        XDamageNotifyEvent d;
        int r = next_event(&d, 20);
        if (r == 1) {
            XDamageSubtract(dpy, d.damage, None, None);
            quiet_since = now_ms();
        }
    }
}

/* Raises the window (other programs' windows may lie over it: no window manager
 * places them) and moves the pointer to (x, y) in it. */
static void pointer_to(struct watched *s, int x, int y)
{
    int rx, ry;
    Window ignored;
    XRaiseWindow(dpy, s->window);
    XSync(dpy, False);
    settle();
    XTranslateCoordinates(dpy, s->window, DefaultRootWindow(dpy), x, y, &rx, &ry, &ignored);
    XTestFakeMotionEvent(dpy, DefaultScreen(dpy), rx, ry, CurrentTime);
    XSync(dpy, False);
}

/* Presses, lets the pressed look be drawn, and releases: returns the release time. */
static double click(struct watched *s, int x, int y)
{
    pointer_to(s, x, y);
    settle();
    XTestFakeButtonEvent(dpy, 1, True, CurrentTime);
    XSync(dpy, False);
    settle();
    XTestFakeButtonEvent(dpy, 1, False, CurrentTime);
    XSync(dpy, False);
    return now_ms();
}

int main(int argc, char **argv)
{
    if (argc < 6 || strcmp(argv[1], "startup") != 0 || strcmp(argv[4], "--") != 0)
        fail("usage: frame_watch startup W H -- PROGRAM ARGS...");
    const int width = atoi(argv[2]), height = atoi(argv[3]);
    dpy = XOpenDisplay(NULL);
    if (!dpy)
        fail("cannot open the display");
    XSetErrorHandler(ignore_errors);
    int damage_error, xtest_event, xtest_error, major, minor;
    if (!XDamageQueryExtension(dpy, &damage_event, &damage_error))
        fail("the X server has no DAMAGE extension");
    if (!XTestQueryExtension(dpy, &xtest_event, &xtest_error, &major, &minor))
        fail("the X server has no XTEST extension");
    XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureNotifyMask);
    XSync(dpy, False);

    const double start = now_ms();
    child = fork();
    if (child < 0)
        fail("fork");
    if (child == 0) {
        execvp(argv[5], argv + 5);
        _exit(127);
    }
    printf("pid %d\n", (int)child);
    fflush(stdout);

    /* The first complete frame of the window of the given size. */
    double done = -1;
    const double deadline = start + 20000;
    while (done < 0 && now_ms() < deadline) {
        XDamageNotifyEvent d;
        if (next_event(&d, 100) != 1)
            continue;
        XDamageSubtract(dpy, d.damage, None, None);
        struct watched *s = find(d.drawable);
        if (s && s->width == width && s->height == height && cover(s, d.area.x, d.area.y, d.area.width, d.area.height))
            done = now_ms();
    }
    struct watched *win = main_window(width, height);
    if (done < 0 || !win)
        fail("no complete frame of the window within 20 s");
    printf("window 0x%lx\nstartup %.3f\n", win->window, done - start);
    fflush(stdout);

    char line[256];
    while (fgets(line, sizeof line, stdin)) {
        int x, y, rx, ry, rw, rh;
        if (sscanf(line, "click %d %d %d %d %d %d", &x, &y, &rx, &ry, &rw, &rh) == 6) {
            const double t0 = click(win, x, y);
            const double t1 = wait_rect(win, rx, ry, rw, rh);
            printf("click %.3f\n", t1 < 0 ? -1 : t1 - t0);
        } else if (sscanf(line, "popup %d %d", &x, &y) == 2) {
            for (int i = 0; i < nwindows; ++i)
                if (windows[i].window != None && &windows[i] != win)
                    reset_cover(&windows[i]);
            /* A drop-down list opens on the press: time it from there, release after. */
            pointer_to(win, x, y);
            settle();
            XTestFakeButtonEvent(dpy, 1, True, CurrentTime);
            XSync(dpy, False);
            const double t0 = now_ms();
            const double t1 = wait_complete(NULL, win->window, 0, 0);
            XTestFakeButtonEvent(dpy, 1, False, CurrentTime);
            XSync(dpy, False);
            settle();
            printf("popup %.3f\n", t1 < 0 ? -1 : t1 - t0);
        } else if (strncmp(line, "key", 3) == 0) {
            const KeyCode esc = XKeysymToKeycode(dpy, XK_Escape);
            XTestFakeKeyEvent(dpy, esc, True, CurrentTime);
            XTestFakeKeyEvent(dpy, esc, False, CurrentTime);
            XSync(dpy, False);
            settle();
            printf("key\n");
        } else if (strncmp(line, "settle", 6) == 0) {
            settle();
            printf("settled\n");
        } else if (strncmp(line, "quit", 4) == 0) {
            break;
        }
        fflush(stdout);
    }
    kill(child, SIGTERM);
    int status;
    waitpid(child, &status, 0);
    XCloseDisplay(dpy);
    return 0;
}
