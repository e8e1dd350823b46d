#include "platform/services/SystemUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>

#include "platform/core/Log.h"

extern char** environ;

namespace platform {

bool SystemUrlOpener::isOpenable(const std::string& address) {
    const auto colon = address.find(':');
    if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(address[0]))) return false;
    const bool scheme = std::all_of(address.begin(), address.begin() + static_cast<std::ptrdiff_t>(colon), [](unsigned char c) {
        return std::isalnum(c) || c == '+' || c == '-' || c == '.';
    });
    const bool clean = std::none_of(address.begin(), address.end(),
                                    [](unsigned char c) { return c <= ' ' || c == 0x7f; });
    return scheme && clean && colon + 1 < address.size();
}

void SystemUrlOpener::open(const std::string& address) {
    if (!isOpenable(address)) {
        log_.error("not opening '" + address + "': it is not a URL");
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
