// A TCP socket of the kind the trade link was written against: it listens on a port and
// takes one connection, or connects to a dotted IPv4 address; it sends and receives bytes.
// Every call returns at once (the socket is non-blocking, no threads); Poll, run from the
// window's event pump, looks at the socket and fires the events of what happened.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace kz {

enum class SocketState {
    kClosed,      // idle: may listen or connect
    kListening,   // waiting for a connection request
    kConnecting,  // a connection is under way
    kConnected,   // linked to the peer
    kPeerClosed,  // the peer ended the connection (what arrived before can still be read)
    kError,       // the connection failed or broke
};

class TcpSocket {
public:
    TcpSocket() = default;
    ~TcpSocket();
    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;

    // ---- events, fired by Poll (any may be empty) ----
    // A peer asks to connect to the listening socket; the request is refused unless the
    // handler takes it with Accept.
    std::function<void(int64_t request)> ConnectionRequest;
    // The connection started by Connect is made.
    std::function<void()> Connected;
    // Bytes arrived; Receive takes them.
    std::function<void(size_t bytes)> DataArrival;

    SocketState State() const { return state_; }

    // Listens on every IPv4 address of the machine at `port` (0: one the system picks).
    // False when the socket is not closed or the port cannot be had; `in_use` then tells
    // whether another program holds it.
    bool Listen(uint16_t port, bool* in_use = nullptr);
    // The local port of a listening or connected socket (0 when closed).
    uint16_t LocalPort() const;

    // Starts a connection to a dotted IPv4 address (blanks after it are allowed) and port.
    // False when the socket is not closed. An address that is not one leaves the socket
    // failed (kError), as a refused connection does.
    bool Connect(std::string_view host, uint16_t port);

    // Takes the connection of a request on this socket, which must be closed by then.
    bool Accept(int64_t request);

    // Sends the bytes, all of them: what the system does not take at once is kept and sent
    // by the next polls. False when the socket is not connected or the connection is gone.
    // Never raises SIGPIPE.
    bool Send(std::string_view bytes);

    // Everything that arrived since the last call.
    std::string Receive();

    // Dotted addresses: the socket's own address while connected (else the machine's first
    // address that is not a loopback one, "127.0.0.1" when it has none), and the peer's
    // ("" when not connected).
    std::string LocalIP() const;
    std::string RemoteHostIP() const;

    // Closes the socket and forgets any bytes not yet read or sent; allowed in every state.
    void Close();

    // Looks at the socket without waiting: takes a connection request, finishes a
    // connection, sends what is kept, reads what arrived; then fires the events.
    void Poll();

private:
    void Fail();
    void Flush();

    int fd_ = -1;
    int64_t pending_request_ = -1;  // an accepted connection offered to ConnectionRequest
    SocketState state_ = SocketState::kClosed;
    std::string inbox_;   // received and not yet taken
    std::string outbox_;  // to send
};

// The bytes a poll reads at most, so a flooding peer cannot keep the window thread busy.
inline constexpr size_t kSocketReadPerPoll = 64 * 1024;
// What Send keeps at most for a slow peer; past it the connection counts as gone.
inline constexpr size_t kSocketSendBacklog = 256 * 1024;

}  // namespace kz
