// The TCP socket: listening and taking one connection, connecting, bytes both ways, the
// addresses of a link, and every way a link fails.
#include "platform/net/socket.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace kz {
namespace {

// Polls the sockets until `done` holds (at most two seconds).
bool PollUntil(std::initializer_list<TcpSocket*> sockets, const std::function<bool()>& done) {
    for (int i = 0; i < 400; ++i) {
        for (TcpSocket* s : sockets) s->Poll();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
}

// A host listening on a port of the system's choice, and a joiner.
class SocketTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.Listen(0));
        port = host.LocalPort();
        ASSERT_NE(port, 0);
        host.ConnectionRequest = [this](int64_t request) {
            ++requests;
            if (!take_requests) return;
            host.Close();  // as the trade does: the listener goes, the request comes in its place
            accepted = host.Accept(request);
        };
    }

    // Connects the joiner to `address` and waits until both ends are linked.
    void Link(const char* address = "127.0.0.1") {
        ASSERT_TRUE(joiner.Connect(address, port));
        bool made = false;
        joiner.Connected = [&] { made = true; };
        ASSERT_TRUE(PollUntil({&host, &joiner}, [&] { return made && accepted; }));
        EXPECT_EQ(joiner.State(), SocketState::kConnected);
        EXPECT_EQ(host.State(), SocketState::kConnected);
    }

    // What arrives at `to` until it holds `size` bytes.
    std::string ReceiveAll(TcpSocket& to, size_t size) {
        std::string got;
        PollUntil({&host, &joiner}, [&] {
            got += to.Receive();
            return got.size() >= size;
        });
        return got;
    }

    TcpSocket host, joiner;
    uint16_t port = 0;
    bool take_requests = true;
    bool accepted = false;
    int requests = 0;
};

TEST_F(SocketTest, LinkedSocketsCarryBytesBothWaysAndKnowTheirAddresses) {
    Link();
    size_t announced = 0;
    host.DataArrival = [&](size_t bytes) { announced += bytes; };
    ASSERT_TRUE(joiner.Send("OK\xd5\xc5\xc8\xfd*"));
    EXPECT_EQ(ReceiveAll(host, 7), "OK\xd5\xc5\xc8\xfd*");
    EXPECT_EQ(announced, 7u);
    ASSERT_TRUE(host.Send("YZ1*"));
    EXPECT_EQ(ReceiveAll(joiner, 4), "YZ1*");
    EXPECT_EQ(host.LocalIP(), "127.0.0.1");
    EXPECT_EQ(host.RemoteHostIP(), "127.0.0.1");
    EXPECT_EQ(joiner.RemoteHostIP(), "127.0.0.1");
}

TEST_F(SocketTest, AJoinerOverAnotherLoopbackAddressMeetsTheHostThere) {
    Link("127.0.0.2");
    EXPECT_EQ(host.LocalIP(), "127.0.0.2");
    EXPECT_EQ(host.RemoteHostIP(), "127.0.0.1");
}

TEST_F(SocketTest, TheHostListensNoMoreOnceItTookAConnection) {
    Link();
    TcpSocket late;
    ASSERT_TRUE(late.Connect("127.0.0.1", port));
    EXPECT_TRUE(PollUntil({&host, &late}, [&] { return late.State() == SocketState::kError; }));
    EXPECT_EQ(requests, 1);
}

TEST_F(SocketTest, ARequestNotTakenIsRefused) {
    take_requests = false;
    ASSERT_TRUE(joiner.Connect("127.0.0.1", port));
    ASSERT_TRUE(PollUntil({&host, &joiner}, [&] { return requests == 1; }));
    EXPECT_EQ(host.State(), SocketState::kListening);
    // The joiner's connection was made by the system and is then ended by the host.
    EXPECT_TRUE(PollUntil({&host, &joiner}, [&] {
        joiner.Send("x");
        return joiner.State() == SocketState::kPeerClosed || joiner.State() == SocketState::kError;
    }));
}

TEST_F(SocketTest, ASecondListenerOnThePortIsToldItIsInUse) {
    TcpSocket second;
    bool in_use = false;
    EXPECT_FALSE(second.Listen(port, &in_use));
    EXPECT_TRUE(in_use);
    EXPECT_EQ(second.State(), SocketState::kClosed);
    EXPECT_FALSE(host.Listen(port)) << "a socket that is not closed cannot listen again";
}

TEST_F(SocketTest, APeerThatVanishesMakesTheNextSendsFailWithoutASignal) {
    Link();
    host.Close();
    ASSERT_TRUE(PollUntil({&joiner}, [&] { return joiner.State() == SocketState::kPeerClosed; }));
    EXPECT_FALSE(joiner.Send("SY1hi*"));
    joiner.Close();
    EXPECT_EQ(joiner.State(), SocketState::kClosed);
    EXPECT_FALSE(joiner.Send("SY1hi*"));
}

TEST_F(SocketTest, ABrokenLinkFailsSendsWithoutKillingTheProgram) {
    Link();
    // The host reads nothing and goes: the joiner's sends run into a reset link.
    host.Close();
    bool failed = false;
    for (int i = 0; i < 200 && !failed; ++i) {
        failed = !joiner.Send(std::string(4096, 'x'));
        joiner.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(failed);
}

TEST(SocketConnect, NoListenerLeavesTheSocketFailedUntilClosed) {
    TcpSocket probe;
    ASSERT_TRUE(probe.Listen(0));
    const uint16_t free_port = probe.LocalPort();
    probe.Close();
    TcpSocket joiner;
    ASSERT_TRUE(joiner.Connect("127.0.0.1", free_port));
    EXPECT_FALSE(joiner.Connect("127.0.0.1", free_port)) << "only a closed socket connects";
    EXPECT_TRUE(PollUntil({&joiner}, [&] { return joiner.State() == SocketState::kError; }));
    joiner.Close();
    EXPECT_EQ(joiner.State(), SocketState::kClosed);
}

TEST(SocketConnect, AnAddressThatIsNoAddressFailsLikeARefusal) {
    TcpSocket joiner;
    EXPECT_FALSE(joiner.Connect("host.example", 8305));
    EXPECT_EQ(joiner.State(), SocketState::kError);
    joiner.Close();
    EXPECT_FALSE(joiner.Connect("", 8305));
    EXPECT_EQ(joiner.State(), SocketState::kError);
}

TEST(SocketConnect, BlanksAfterTheAddressAreAllowed) {
    TcpSocket host;
    ASSERT_TRUE(host.Listen(0));
    bool requested = false;
    host.ConnectionRequest = [&](int64_t) { requested = true; };
    TcpSocket joiner;
    EXPECT_TRUE(joiner.Connect("127.0.0.1 ", host.LocalPort()));
    EXPECT_TRUE(PollUntil({&host, &joiner}, [&] { return requested; }));
}

TEST(SocketAddress, AClosedSocketNamesTheMachine) {
    TcpSocket idle;
    EXPECT_FALSE(idle.LocalIP().empty());
    EXPECT_EQ(idle.RemoteHostIP(), "");
    EXPECT_EQ(idle.LocalPort(), 0);
}

}  // namespace
}  // namespace kz
