#include "platform/services/SystemUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>

#include "platform/core/Log.h"

extern char** environ;

namespace platform {

bool SystemUrlOpener::isWebAddress(const std::string& address) {
    const bool scheme = address.rfind("https://", 0) == 0 || address.rfind("http://", 0) == 0;
    const bool clean = std::none_of(address.begin(), address.end(),
                                    [](unsigned char c) { return c <= ' ' || c == 0x7f; });
    return scheme && clean;
}

void SystemUrlOpener::open(const std::string& address) {
    if (!isWebAddress(address)) {
        log_.error("not opening '" + address + "': only http and https addresses are opened");
        return;
    }
    std::string program = "xdg-open";
    std::string argument = address;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        log_.error("could not open " + address + ": xdg-open is not available");
        return;
    }
    // xdg-open hands the page to the browser and exits; reap it so it leaves no zombie.
    int status = 0;
    waitpid(pid, &status, 0);
}

}  // namespace platform
