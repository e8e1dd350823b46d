// SPDX-License-Identifier: GPL-3.0-or-later
// How a second launch brings the running window to the front: the copy holding a preference
// file's instance lock listens on a local socket in a folder only this user may enter, and a
// second launch on the same preferences sends it "raise" before it exits. That one message, from
// this user, sent whole and then closed, is all the socket understands: anything else is dropped
// unread, and nothing else is ever acted on. The request arrives on the socket's own thread.
//
//   RaiseSocket socket(RaiseSocket::pathFor(prefs), [&] { window.raiseSoon(); });  // the running copy
//   if (RaiseSocket::ask(RaiseSocket::pathFor(prefs))) ...                          // a second launch
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

namespace pipit {

class RaiseSocket {
public:
    static constexpr std::string_view kMessage = "raise\n";
    static constexpr std::string_view kReply = "ok\n";

    // Where the copy on `prefsFile` listens: in $XDG_RUNTIME_DIR/pipit when the session has a
    // runtime folder, else in a "pipit-run" folder beside the preference file; one socket a
    // preference file.
    static std::filesystem::path pathFor(const std::filesystem::path& prefsFile);

    // Listens at `path`, making its folder (mode 0700) when missing. A folder that is not ours, is
    // a link or lets others in is refused: see listening() and problem(). Only the holder of the
    // instance lock may call this, as it removes an old socket left at `path`.
    RaiseSocket(std::filesystem::path path, std::function<void()> onRaise);
    ~RaiseSocket();  // stops listening and removes the socket
    RaiseSocket(const RaiseSocket&) = delete;
    RaiseSocket& operator=(const RaiseSocket&) = delete;

    bool listening() const { return fd_ >= 0; }
    const std::string& problem() const { return problem_; }

    // Sends the request to the copy listening at `path`; true once it said it took it. False
    // (with the reason in `problem`, if given) when nothing listens there or it did not answer.
    static bool ask(const std::filesystem::path& path, std::string* problem = nullptr);

private:
    void serve();
    void answer(int client) const;

    std::filesystem::path path_;
    std::function<void()> onRaise_;
    int fd_ = -1;
    int stop_[2] = {-1, -1};  // a pipe: writing to it ends serve()
    std::string problem_;
    std::thread thread_;
};

}  // namespace pipit
