/*
 * Runs one non-blocking TCP connection as a state machine that its owner drives by calling Poll.
 * Listen or Connect leaves kClosed, Poll moves the state on and fires the events, and Send and
 * Receive work on two buffers that Poll drains and fills. The descriptor fd_ is held in every
 * state but kClosed and kError. A failed or ended connection fires no event of its own, so the
 * owner has to watch State, and a socket that has failed needs Close before it can be used again.
 */
#include "platform/net/socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace kz {
namespace {

constexpr int kListenBacklog = 1;

std::string Dotted(const sockaddr_in& address) {
    char text[INET_ADDRSTRLEN] = {};
    if (!inet_ntop(AF_INET, &address.sin_addr, text, sizeof text)) return "";
    return text;
}

// One message of the trade is one send: it leaves at once instead of waiting to be joined
// with the next.
void SendAtOnce(int fd) {
    const int on = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

std::string MachineAddress() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return "127.0.0.1";
    std::string found = "127.0.0.1";
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        // An interface may have no address at all, so the pointer is tested before the family is
        // read.
        if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET) continue;
        if ((a->ifa_flags & IFF_UP) == 0 || (a->ifa_flags & IFF_LOOPBACK) != 0) continue;
        found = Dotted(*reinterpret_cast<const sockaddr_in*>(a->ifa_addr));
        break;
    }
    freeifaddrs(list);
    return found;
}

}  // namespace

TcpSocket::~TcpSocket() {
    Close();
}

bool TcpSocket::Listen(uint16_t port, bool* in_use) {
    if (in_use) *in_use = false;
    if (state_ != SocketState::kClosed) return false;
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    // A host started again soon after a trade can listen at once; a second listener on the
    // same port is still refused.
    const int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    address.sin_port = htons(port);
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(fd, kListenBacklog) != 0) {
        // Read before close, which may change errno.
        if (in_use) *in_use = errno == EADDRINUSE;
        close(fd);
        return false;
    }
    // Stored only after success, so a failed Listen leaves the socket closed and another port can
    // be tried at once.
    fd_ = fd;
    state_ = SocketState::kListening;
    return true;
}

uint16_t TcpSocket::LocalPort() const {
    if (fd_ < 0) return 0;
    sockaddr_in address{};
    socklen_t size = sizeof address;
    if (getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0) return 0;
    return ntohs(address.sin_port);
}

bool TcpSocket::Connect(std::string_view host, uint16_t port) {
    if (state_ != SocketState::kClosed) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    // inet_aton reads the address and allows blanks after it, as the address box may hold.
    if (inet_aton(std::string(host).c_str(), &address.sin_addr) == 0) {
        state_ = SocketState::kError;
        return false;
    }
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        state_ = SocketState::kError;
        return false;
    }
    SendAtOnce(fd);
    // Stored before the connection is tried, because Fail closes the descriptor through fd_.
    fd_ = fd;
    // Even a connection made at once is reported by the next poll, as the event it is.
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 &&
        errno != EINPROGRESS) {
        Fail();
        return false;
    }
    state_ = SocketState::kConnecting;
    return true;
}

// The request is valid only inside the ConnectionRequest handler of this same object. As the
// socket is still listening there, the handler calls Close first, which ends the listening but
// leaves pending_request_ alone, and then Accept. Clearing pending_request_ tells Poll that the
// descriptor now has an owner.
bool TcpSocket::Accept(int64_t request) {
    if (state_ != SocketState::kClosed || request < 0 || request != pending_request_) return false;
    fd_ = static_cast<int>(request);
    pending_request_ = -1;
    SendAtOnce(fd_);
    state_ = SocketState::kConnected;
    return true;
}

bool TcpSocket::Send(std::string_view bytes) {
    if (state_ != SocketState::kConnected) return false;
    // Counted before anything is sent: with 200000 bytes waiting, 70000 more make 270000, above
    // the limit of 262144, and the connection is dropped. A single message above the limit fails
    // even when nothing waits.
    if (outbox_.size() + bytes.size() > kSocketSendBacklog) {
        Fail();
        return false;
    }
    // New bytes go behind those still waiting, which keeps the stream in order.
    outbox_.append(bytes);
    Flush();
    return state_ == SocketState::kConnected;
}

std::string TcpSocket::Receive() {
    std::string bytes;
    bytes.swap(inbox_);
    return bytes;
}

std::string TcpSocket::LocalIP() const {
    if (fd_ >= 0 && (state_ == SocketState::kConnected || state_ == SocketState::kPeerClosed)) {
        sockaddr_in address{};
        socklen_t size = sizeof address;
        if (getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
            return Dotted(address);
        }
    }
    return MachineAddress();
}

std::string TcpSocket::RemoteHostIP() const {
    if (fd_ < 0) return "";
    sockaddr_in address{};
    socklen_t size = sizeof address;
    if (getpeername(fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0) return "";
    return Dotted(address);
}

void TcpSocket::Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    state_ = SocketState::kClosed;
    inbox_.clear();
    outbox_.clear();
}

// Keeps inbox_, unlike Close, so bytes that arrived before the failure can still be received.
void TcpSocket::Fail() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    state_ = SocketState::kError;
    outbox_.clear();
}

// The system may take only part: of 10000 bytes it may accept 6000, and the loop then offers the
// other 4000. Once it would block, the rest stays in outbox_ for the next poll.
void TcpSocket::Flush() {
    while (!outbox_.empty()) {
        const ssize_t sent = send(fd_, outbox_.data(), outbox_.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent > 0) {
            outbox_.erase(0, static_cast<size_t>(sent));
            continue;
        }
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
        Fail();
        return;
    }
}

void TcpSocket::Poll() {
    switch (state_) {
        case SocketState::kListening: {
            const int fd = accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd < 0) return;
            // Set before the handler runs, since Accept compares its argument with it. The members
            // are read again afterwards, so the handler must not destroy this socket.
            pending_request_ = fd;
            if (ConnectionRequest) ConnectionRequest(fd);
            // A request the handler did not take is refused.
            if (pending_request_ >= 0) close(static_cast<int>(pending_request_));
            pending_request_ = -1;
            return;
        }
        case SocketState::kConnecting: {
            // The socket turns writable when the attempt ends, whether it succeeded or not;
            // SO_ERROR then tells which.
            pollfd p{fd_, POLLOUT, 0};
            if (poll(&p, 1, 0) <= 0) return;
            int error = 0;
            socklen_t size = sizeof error;
            if (getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0) {
                Fail();
                return;
            }
            // Set before the event, so the handler can already call Send.
            state_ = SocketState::kConnected;
            if (Connected) Connected();
            return;
        }
        case SocketState::kConnected: {
            // This may fail and close the descriptor; the loop's state test then keeps recv from
            // running on it.
            Flush();
            size_t got = 0;
            char buffer[8192];
            // The limit is tested before each read, so the last one may pass it: after 65535 bytes
            // another 8192 can still come, 73727 in all.
            while (state_ == SocketState::kConnected && got < kSocketReadPerPoll) {
                const ssize_t n = recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
                if (n > 0) {
                    inbox_.append(buffer, static_cast<size_t>(n));
                    got += static_cast<size_t>(n);
                } else if (n == 0) {
                    state_ = SocketState::kPeerClosed;
                } else if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) {
                    break;
                } else {
                    Fail();
                }
            }
            // Fired once with the total of this poll, after the state is settled. If the peer
            // closed in the same poll, the handler already sees kPeerClosed and can still take the
            // bytes.
            if (got > 0 && DataArrival) DataArrival(got);
            return;
        }
        case SocketState::kClosed:
        case SocketState::kPeerClosed:
        case SocketState::kError:
            return;
    }
}

}  // namespace kz
