/*
 * Puts a refused bus address into this process's environment when neither the variable nor a
 * socket offers a bus, and notes that in a flag, which the two child functions read to take the
 * address out again.
 */
#include "frame/session_bus.h"

#include <QtGlobal>

#include <sys/stat.h>

#include <cstdlib>
#include <string>

namespace hv {

namespace {

constexpr char kAddressVariable[] = "DBUS_SESSION_BUS_ADDRESS";
// libdbus 1.14 knows no transport of this name and fails the connection without starting
// anything; the name says why to whoever reads the environment.
constexpr char kNoBus[] = "disabled:";

// Stays false when the same text was inherited from outside, so children then receive it
// unchanged.
bool turnedOff = false;

// A null, empty or relative folder counts as no bus; stat follows links, so a link to a socket
// passes.
bool BusSocketAt(const char* runtimeFolder) {
    if (!runtimeFolder || runtimeFolder[0] != '/') return false;
    struct stat st {};
    const std::string path = std::string(runtimeFolder) + "/bus";
    return ::stat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

}  // namespace

void NoSessionBusOfOurOwn() {
    const char* address = std::getenv(kAddressVariable);
    if (address && address[0] != '\0') return;
    if (BusSocketAt(std::getenv("XDG_RUNTIME_DIR"))) return;
    ::setenv(kAddressVariable, kNoBus, 1);
    turnedOff = true;
}

QProcessEnvironment ChildEnvironment() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // An address set since then differs from kNoBus and is kept.
    if (turnedOff && environment.value(QLatin1String(kAddressVariable)) == QLatin1String(kNoBus))
        environment.remove(QLatin1String(kAddressVariable));
    return environment;
}

void WithChildEnvironment(const std::function<void()>& start) {
    // Decided before start runs, because once the variable is unset this test would fail and
    // nothing would be put back.
    const bool swapped = turnedOff && qEnvironmentVariable(kAddressVariable) == QLatin1String(kNoBus);
    if (swapped) ::unsetenv(kAddressVariable);
    start();
    if (swapped) ::setenv(kAddressVariable, kNoBus, 1);
}

}  // namespace hv
