#pragma once
// What the window benchmarks share: an X server of their own (Xvfb, with or without a window
// manager), programs started in a folder of their own, and an observer on the X protocol that
// sees each window of a new client mapped and drawn (DAMAGE extension) without slowing the
// program down: the program talks to the server directly, as it does for a player.

#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace hv::xbench {

namespace fs = std::filesystem;

// Milliseconds on the monotonic clock.
inline double Now() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

[[noreturn]] inline void Die(const std::string& why) {
    std::fprintf(stderr, "bench: %s\n", why.c_str());
    std::exit(1);
}

inline double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The median of some figures with their least and greatest; all 0 for none.
struct Spread {
    double median = 0, least = 0, most = 0;
};

inline Spread SpreadOf(const std::vector<double>& v) {
    if (v.empty()) return {};
    const auto [least, most] = std::minmax_element(v.begin(), v.end());
    return {Median(v), *least, *most};
}

// Starts argv with extra environment variables, output thrown away. Returns the pid.
inline pid_t Spawn(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env) {
    std::map<std::string, std::string> all;
    for (char** e = environ; *e; ++e) {
        const std::string kv = *e;
        const std::size_t eq = kv.find('=');
        if (eq != std::string::npos) all[kv.substr(0, eq)] = kv.substr(eq + 1);
    }
    all.erase("WAYLAND_DISPLAY");
    for (const auto& [k, v] : env) all[k] = v;
    std::vector<std::string> envStrings;
    for (const auto& [k, v] : all) envStrings.push_back(k + "=" + v);
    std::vector<char*> envp, args;
    for (auto& s : envStrings) envp.push_back(s.data());
    envp.push_back(nullptr);
    std::vector<std::string> argCopy = argv;
    for (auto& s : argCopy) args.push_back(s.data());
    args.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int err = posix_spawn(&pid, args[0], &fa, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&fa);
    if (err != 0) Die(argv[0] + ": " + std::strerror(err));
    return pid;
}

inline void Stop(pid_t pid) {
    if (pid <= 0) return;
    ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
}

// CPU time of every thread of a process, in ms (the scheduler's own accounting, to the
// nanosecond), and its user and system clock ticks as `ps` counts them.
inline double CpuMs(pid_t pid) {
    double ns = 0;
    std::error_code ec;
    for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
        std::ifstream in(task.path() / "schedstat");
        double run = 0;
        if (in >> run) ns += run;
    }
    return ns / 1e6;
}

inline long CpuTicks(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream rest(text.substr(close + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14) utime = std::stol(field);
        if (i == 15) stime = std::stol(field);
    }
    return utime + stime;
}

// Resident memory of a process in kB: the whole, its anonymous part and its file-backed part.
struct Resident {
    long total = 0, anon = 0, file = 0;
};
inline Resident ResidentOf(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    Resident r;
    std::string key;
    long value = 0;
    std::string unit;
    while (in >> key) {
        if (key == "VmRSS:" || key == "RssAnon:" || key == "RssFile:") {
            in >> value >> unit;
            (key == "VmRSS:" ? r.total : key == "RssAnon:" ? r.anon : r.file) = value;
        } else {
            std::getline(in, unit);
        }
    }
    return r;
}

// Resident kB of each mapping of a process (a file, [heap], [anon] ...), for telling where
// one program's memory goes beyond another's.
inline std::map<std::string, long> ResidentByMapping(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/smaps");
    std::map<std::string, long> kb;
    std::string line, name = "[anon]";
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string first;
        words >> first;
        if (first.find('-') != std::string::npos && first.back() != ':') {
            std::string perms, offset, dev, inode;
            words >> perms >> offset >> dev >> inode;
            name.clear();  // a mapping without a name is anonymous, not the one before it
            std::getline(words >> std::ws, name);
            if (name.empty()) name = "[anon]";
        } else if (first == "Rss:") {
            long v = 0;
            words >> v;
            kb[name] += v;
        }
    }
    return kb;
}

// A temporary folder, removed with everything in it.
struct TempDir {
    fs::path path;
    explicit TempDir(const char* prefix) {
        std::string tmpl = (fs::temp_directory_path() / (std::string(prefix) + "XXXXXX")).string();
        if (!::mkdtemp(tmpl.data())) Die("mkdtemp failed");
        path = tmpl;
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// A copy of a built program (with the game's sheets, if beside it) in a folder of its own, so
// that its records and its single-copy lock belong to the benchmark.
struct GameCopy {
    TempDir dir{"hv-bench-game-"};
    std::string program;
    std::string runtime;
    explicit GameCopy(const std::string& built) {
        const fs::path from(built);
        const fs::path game = dir.path / "game";
        fs::create_directories(game);
        fs::copy_file(from, game / from.filename());
        if (fs::exists(from.parent_path() / "assets"))
            fs::copy(from.parent_path() / "assets", game / "assets", fs::copy_options::recursive);
        program = (game / from.filename()).string();
        runtime = (dir.path / "runtime").string();
        fs::create_directory(runtime);
        fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
    }
    std::map<std::string, std::string> Env(const std::string& display) const {
        // The copy's own settings, so that a zoom the developer chose never changes the figures.
        return {{"DISPLAY", display},
                {"XDG_RUNTIME_DIR", runtime},
                {"XDG_CONFIG_HOME", (dir.path / "config").string()},
                {"QT_QPA_PLATFORM", "xcb"}};
    }
};

// Xvfb on a display of its own, and openbox on it when asked for, with a D-Bus session bus of
// its own as every desktop session has: the programs started under it find the bus in their
// environment, so that their accessibility layer connects as on a player's desktop instead of
// trying to start a bus on its own.
class XServer {
public:
    // `screenSize` as Xvfb takes it: width x height x depth.
    explicit XServer(bool windowManager, const std::string& screenSize = "1024x768x24") {
        StartSessionBus();
        const std::string number = StartTellingLine(xvfb_, [&screenSize](const std::string& fd) {
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screenSize.c_str(), "-nolisten", "tcp",
                     static_cast<char*>(nullptr));
        });
        if (number.empty()) Die("Xvfb did not start");
        display_ = ":" + number;
        if (windowManager) {
            wm_ = Spawn({"/usr/bin/openbox"}, {{"DISPLAY", display_}});
            WaitForWindowManager();
        }
    }
    ~XServer() {
        Stop(wm_);
        Stop(xvfb_);
        Stop(bus_);
        ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
    const std::string& display() const { return display_; }

private:
    // Starts a server that writes one line, its display or its address, to the descriptor given
    // to `exec`, and returns that line; the server's own output goes nowhere.
    template <class Exec>
    static std::string StartTellingLine(pid_t& pid, Exec exec) {
        int fds[2];
        if (::pipe(fds) != 0) Die("pipe failed");
        pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            const int devnull = ::open("/dev/null", O_RDWR);
            ::dup2(devnull, 1);
            ::dup2(devnull, 2);
            exec(std::to_string(fds[1]));
            ::_exit(127);
        }
        ::close(fds[1]);
        std::string line;
        char c = 0;
        while (::read(fds[0], &c, 1) == 1 && c != '\n') line += c;
        ::close(fds[0]);
        return line;
    }

    void StartSessionBus() {
        const std::string address = StartTellingLine(bus_, [](const std::string& fd) {
            const std::string print = "--print-address=" + fd;
            ::execlp("dbus-daemon", "dbus-daemon", "--session", "--nofork", print.c_str(), static_cast<char*>(nullptr));
        });
        if (address.empty()) Die("dbus-daemon did not start");
        ::setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
    }

    // A window manager is up once it owns the screen's WM_S0 selection.
    void WaitForWindowManager() {
        xcb_connection_t* c = xcb_connect(display_.c_str(), nullptr);
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, 5, "WM_S0"), nullptr);
        const double end = Now() + 10000;
        bool owned = false;
        while (!owned && Now() < end) {
            xcb_get_selection_owner_reply_t* r =
                xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atom->atom), nullptr);
            owned = r && r->owner != XCB_NONE;
            free(r);
            if (!owned) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        free(atom);
        xcb_disconnect(c);
        if (!owned) Die("openbox did not take the screen");
        std::this_thread::sleep_for(std::chrono::milliseconds(300));  // its own start-up settles
    }
    pid_t xvfb_ = -1, wm_ = -1, bus_ = -1;
    std::string display_;
};

// A window of a client that connected after the observer noted the clients already there.
struct Seen {
    double created = -1, mapped = -1, drawn = -1;  // ms on the monotonic clock
    // With raw rectangles, the first whole frame: the moment the client's drawing since the map
    // has covered every pixel of the window. Both the bare window and the game send their first
    // picture as one request over the whole window (a shared-memory PutImage, sent twice at the
    // first expose), so for them this is that request; a client that sends its first picture
    // in pieces is counted when the last piece lands, and one that draws only a part first (a
    // cleared background, a single control) is not counted until the rest is there. Drawing
    // before the map is not a frame: nothing of it is on screen.
    double framed = -1;
    // Mapped before the observer's damage object on it existed: the server then reports the
    // whole window when the object is made, and what the client drew before is unseen, so its
    // drawing and frame times mean nothing.
    bool mappedUnwatched = false;
    uint16_t damageRequest = 0;  // the sequence number of the observer's DamageCreate on it
    uint64_t pixelsDrawn = 0;    // with raw rectangles: every drawing request's area
    int width = 0, height = 0;
    bool destroyed = false;
    // The bounding box of what was drawn since the last look, for the play benchmark's captures.
    int dx0 = 1 << 30, dy0 = 1 << 30, dx1 = -1, dy1 = -1;
    // The pixels drawn since the map, until the first frame is whole.
    std::vector<uint8_t> covered;
    long uncovered = 0;

    void StartFrame() {
        covered.assign(static_cast<std::size_t>(std::max(0, width)) * std::max(0, height), 0);
        uncovered = static_cast<long>(covered.size());
    }
    // Notes a drawn rectangle; true when it completes the first frame.
    bool Cover(int x, int y, int w, int h) {
        if (framed >= 0 || mapped < 0 || mappedUnwatched || covered.empty()) return false;
        const int x0 = std::max(0, x), y0 = std::max(0, y);
        const int x1 = std::min(width, x + w), y1 = std::min(height, y + h);
        for (int j = y0; j < y1; ++j)
            for (int i = x0; i < x1; ++i) {
                uint8_t& c = covered[static_cast<std::size_t>(j) * width + i];
                uncovered -= !c;
                c = 1;
            }
        return uncovered == 0;
    }
};

class Observer {
public:
    // rawRectangles: a DamageNotify for every drawing request (to count pixels); otherwise one
    // when a window is first drawn.
    Observer(const std::string& display, bool rawRectangles) : raw_(rawRectangles) {
        c_ = xcb_connect(display.c_str(), nullptr);
        if (xcb_connection_has_error(c_)) Die("cannot connect to " + display);
        const xcb_setup_t* setup = xcb_get_setup(c_);
        mask_ = setup->resource_id_mask;
        screen_ = xcb_setup_roots_iterator(setup).data;
        const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c_, &xcb_damage_id);
        if (!ext || !ext->present) Die("the X server has no DAMAGE extension");
        damageEvent_ = ext->first_event;
        free(xcb_damage_query_version_reply(c_, xcb_damage_query_version(c_, 1, 1), nullptr));
        const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(c_, screen_->root, XCB_CW_EVENT_MASK, &events);
        NoteExistingClients();
    }
    ~Observer() { xcb_disconnect(c_); }

    xcb_connection_t* connection() { return c_; }
    xcb_window_t root() const { return screen_->root; }
    std::map<xcb_window_t, Seen>& windows() { return windows_; }

    // Forgets the windows seen so far: the next program's windows are counted afresh.
    void Forget() { windows_.clear(); }

    // The earliest map and draw among the new clients' windows, or -1.
    double FirstMapped() const { return Earliest(&Seen::mapped); }
    double FirstDrawn() const { return Earliest(&Seen::drawn); }
    // The earliest whole frame (raw rectangles only), or -1.
    double FirstFramed() const { return Earliest(&Seen::framed); }
    // The new client's window of the given size, or XCB_NONE.
    xcb_window_t WindowOfSize(int w, int h) const {
        for (const auto& [id, s] : windows_)
            if (!s.destroyed && s.mapped >= 0 && s.width == w && s.height == h) return id;
        return XCB_NONE;
    }
    // Whether a new client's window was mapped before the observer could watch it.
    bool AnyMappedUnwatched() const {
        return std::any_of(windows_.begin(), windows_.end(), [](const auto& kv) { return kv.second.mappedUnwatched; });
    }
    bool AllDestroyed() const {
        return std::all_of(windows_.begin(), windows_.end(), [](const auto& kv) { return kv.second.destroyed; });
    }

    // Serves events until `done()` holds or the monotonic clock reaches `until`; true if done.
    template <class Done>
    bool Pump(double until, Done done) {
        xcb_flush(c_);
        while (!done()) {
            while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) {
                Handle(e);
                free(e);
            }
            xcb_flush(c_);
            if (done()) return true;
            const double left = until - Now();
            if (left <= 0) return false;
            pollfd p{xcb_get_file_descriptor(c_), POLLIN, 0};
            ::poll(&p, 1, static_cast<int>(std::min(left, 50.0)) + 1);
            if (xcb_connection_has_error(c_)) Die("lost the X server");
        }
        return true;
    }
    void Wait(double ms) {
        const double until = Now() + ms;
        Pump(until, [] { return false; });
    }

    // Ends a program as a player closes a window: the window manager's close message to each of
    // its mapped windows, so that it exits on its own (and leaves no stale lock behind). One
    // that has not exited within two seconds is killed.
    void Close(pid_t pid) {
        const xcb_atom_t protocols = Atom("WM_PROTOCOLS"), del = Atom("WM_DELETE_WINDOW");
        for (const auto& [id, s] : windows_) {
            if (s.destroyed || s.mapped < 0) continue;
            xcb_client_message_event_t ev{};
            ev.response_type = XCB_CLIENT_MESSAGE;
            ev.format = 32;
            ev.window = id;
            ev.type = protocols;
            ev.data.data32[0] = del;
            ev.data.data32[1] = XCB_CURRENT_TIME;
            xcb_send_event(c_, 0, id, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&ev));
        }
        xcb_flush(c_);
        int status = 0;
        const bool exited = Pump(Now() + 2000, [&] { return ::waitpid(pid, &status, WNOHANG) == pid; });
        if (!exited) Stop(pid);
    }

    xcb_atom_t Atom(const char* name) {
        xcb_intern_atom_reply_t* r =
            xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : XCB_NONE;
        free(r);
        return a;
    }

private:
    bool IsNew(xcb_window_t w) const { return !oldClients_.count(w & ~mask_); }

    void NoteExistingClients() {
        oldClients_.insert(xcb_generate_id(c_) & ~mask_);  // ourselves
        xcb_query_tree_reply_t* t = xcb_query_tree_reply(c_, xcb_query_tree(c_, screen_->root), nullptr);
        if (!t) return;
        const xcb_window_t* kids = xcb_query_tree_children(t);
        for (int i = 0; i < xcb_query_tree_children_length(t); ++i) oldClients_.insert(kids[i] & ~mask_);
        free(t);
    }

    void Handle(xcb_generic_event_t* e) {
        const uint8_t type = e->response_type & 0x7F;
        const double now = Now();
        if (type == XCB_CREATE_NOTIFY) {
            const auto* ev = reinterpret_cast<xcb_create_notify_event_t*>(e);
            if (!IsNew(ev->window) || windows_.count(ev->window)) return;
            Seen& s = windows_[ev->window];
            s.created = now;
            s.width = ev->width;
            s.height = ev->height;
            // Watched at once, before the client's first expose can be answered.
            const uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
            xcb_change_window_attributes(c_, ev->window, XCB_CW_EVENT_MASK, &events);
            s.damageRequest = static_cast<uint16_t>(
                xcb_damage_create(c_, xcb_generate_id(c_), ev->window,
                                  raw_ ? XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES : XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY)
                    .sequence);
            xcb_flush(c_);
        } else if (type == XCB_MAP_NOTIFY) {
            const auto* ev = reinterpret_cast<xcb_map_notify_event_t*>(e);
            auto it = windows_.find(ev->window);
            if (it != windows_.end() && it->second.mapped < 0) {
                it->second.mapped = now;
                // An event carries the sequence number of the last of our requests the server
                // had done when it made the event.
                it->second.mappedUnwatched = static_cast<int16_t>(ev->sequence - it->second.damageRequest) < 0;
                it->second.StartFrame();
            }
        } else if (type == XCB_CONFIGURE_NOTIFY) {
            const auto* ev = reinterpret_cast<xcb_configure_notify_event_t*>(e);
            auto it = windows_.find(ev->window);
            if (it != windows_.end() && (it->second.width != ev->width || it->second.height != ev->height)) {
                it->second.width = ev->width;
                it->second.height = ev->height;
                // A frame is whole at the window's present size.
                if (it->second.mapped >= 0 && it->second.framed < 0) it->second.StartFrame();
            }
        } else if (type == XCB_DESTROY_NOTIFY) {
            const auto* ev = reinterpret_cast<xcb_destroy_notify_event_t*>(e);
            auto it = windows_.find(ev->window);
            if (it != windows_.end()) it->second.destroyed = true;
        } else if (type == damageEvent_ + XCB_DAMAGE_NOTIFY) {
            const auto* ev = reinterpret_cast<xcb_damage_notify_event_t*>(e);
            auto it = windows_.find(ev->drawable);
            if (it == windows_.end()) return;
            Seen& s = it->second;
            if (s.drawn < 0) s.drawn = now;
            const xcb_rectangle_t& a = ev->area;
            s.pixelsDrawn += static_cast<uint64_t>(a.width) * a.height;
            if (raw_ && s.Cover(a.x, a.y, a.width, a.height)) s.framed = now;
            s.dx0 = std::min<int>(s.dx0, a.x);
            s.dy0 = std::min<int>(s.dy0, a.y);
            s.dx1 = std::max<int>(s.dx1, a.x + a.width);
            s.dy1 = std::max<int>(s.dy1, a.y + a.height);
        }
        // Errors (a damage on an input-only window of the client) are of no interest.
    }

    double Earliest(double Seen::*field) const {
        double best = -1;
        for (const auto& [id, s] : windows_)
            if (s.*field >= 0 && (best < 0 || s.*field < best)) best = s.*field;
        return best;
    }

    xcb_connection_t* c_ = nullptr;
    xcb_screen_t* screen_ = nullptr;
    uint32_t mask_ = 0;
    uint8_t damageEvent_ = 0;
    bool raw_;
    std::set<uint32_t> oldClients_;
    std::map<xcb_window_t, Seen> windows_;
};

}  // namespace hv::xbench
