#include "cli/interruption.h"

#include "transport/file_descriptor.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <thread>
#include <unistd.h>

namespace netlark {

namespace {

sigset_t interruptingSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGHUP);
    return signals;
}

} // namespace

/// The signals blocked in every thread and read from a signalfd by a thread
/// that waits for them, or for the watch to end.
struct Interruption::Watch {
    sigset_t signals = interruptingSignals();
    sigset_t previousMask{};
    FileDescriptor signalFd;
    FileDescriptor stop{::eventfd(0, EFD_CLOEXEC)};
    std::thread thread;

    void watch(const std::function<void(int)>& onSignal) const {
        std::array<pollfd, 2> watched{{{signalFd.get(), POLLIN, 0}, {stop.get(), POLLIN, 0}}};
        while (::poll(watched.data(), watched.size(), -1) >= 0 || errno == EINTR) {
            if ((watched[1].revents & POLLIN) != 0) {
                return;
            }
            signalfd_siginfo info{};
            if ((watched[0].revents & POLLIN) != 0 &&
                ::read(signalFd.get(), &info, sizeof info) == sizeof info) {
                onSignal(static_cast<int>(info.ssi_signo));
            }
        }
    }
};

Interruption::Interruption(std::function<void(int signal)> onSignal)
    : m_watch(std::make_unique<Watch>()) {
    ::pthread_sigmask(SIG_BLOCK, &m_watch->signals, &m_watch->previousMask);
    m_watch->signalFd = FileDescriptor(::signalfd(-1, &m_watch->signals, SFD_CLOEXEC));
    m_watch->thread = std::thread(
        [watch = m_watch.get(), onSignal = std::move(onSignal)] { watch->watch(onSignal); });
}

Interruption::~Interruption() {
    ::eventfd_write(m_watch->stop.get(), 1);
    m_watch->thread.join();
    // A signal that came after the last one was taken is dropped: the
    // command has ended in good order, and unblocking would end it again.
    pollfd pending{m_watch->signalFd.get(), POLLIN, 0};
    signalfd_siginfo info{};
    while (::poll(&pending, 1, 0) > 0 && ::read(pending.fd, &info, sizeof info) == sizeof info) {
    }
    ::pthread_sigmask(SIG_SETMASK, &m_watch->previousMask, nullptr);
}

} // namespace netlark
