#include "platform/services/SystemUrlOpener.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "platform/core/Log.h"

namespace platform {

namespace {

// The scheme before the first ':' in lower case, or empty when there is none.
std::string schemeOf(const std::string& address) {
    const auto colon = address.find(':');
    if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(address[0]))) return {};
    std::string scheme = address.substr(0, colon);
    for (char& c : scheme) {
        const auto u = static_cast<unsigned char>(c);
        if (!std::isalnum(u) && c != '+' && c != '-' && c != '.') return {};
        c = static_cast<char>(std::tolower(u));
    }
    return scheme;
}

}  // namespace

SystemUrlOpener::SystemUrlOpener(Log& log, std::vector<std::string> schemes, std::string program)
    : log_(log), schemes_(std::move(schemes)), program_(std::move(program)) {}

std::vector<std::string> SystemUrlOpener::schemesFor(const std::string& storePageAddress) {
    std::vector<std::string> schemes = {"https"};
    const std::string store = schemeOf(storePageAddress);
    // Whatever the settings say, these open local files or run code.
    static const char* const kNever[] = {"file", "javascript", "data", "vbscript", "about", "blob"};
    const bool never = std::any_of(std::begin(kNever), std::end(kNever), [&](const char* s) { return store == s; });
    if (!store.empty() && !never && store != "https") schemes.push_back(store);
    return schemes;
}

bool SystemUrlOpener::allows(const std::string& address) const {
    const std::string scheme = schemeOf(address);
    if (scheme.empty() || std::find(schemes_.begin(), schemes_.end(), scheme) == schemes_.end()) return false;
    const bool clean = std::none_of(address.begin(), address.end(),
                                    [](unsigned char c) { return c <= ' ' || c == 0x7f; });
    const std::string rest = address.substr(scheme.size() + 1);
    if (!clean || rest.empty()) return false;
    if (scheme == "https") return rest.size() > 2 && rest.starts_with("//") && rest[2] != '/';
    return true;
}

size_t SystemUrlOpener::reap() {
    std::erase_if(running_, [](ChildProcess& child) { return child.ended(); });
    return running_.size();
}

void SystemUrlOpener::open(const std::string& address) {
    reap();
    if (!allows(address)) {
        log_.error("not opening '" + address + "': only https and the store's own addresses are opened");
        return;
    }
    auto child = ChildProcess::start({program_, address});
    if (!child) {
        log_.error("could not open " + address + ": " + program_ + " cannot be started (" + std::strerror(errno) + ")");
        return;
    }
    running_.push_back(*child);
}

}  // namespace platform
